// Decoding a 60-second stereo Ogg Vorbis file whole: the engine's loader beside a plain vorbisfile
// decode loop over the same file, in the same run. The counter "realtime" is seconds of sound decoded
// per second of work.
#include <benchmark/benchmark.h>

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "scene/sound/ogg_decode.h"
#include "support/ogg_writer.h"

namespace {

const double kSeconds = 60;

// The file, written on first use into a folder of its own that goes when the run ends.
struct MinuteFile {
    std::string folder, path;
    MinuteFile()
    {
        char name[] = "/tmp/qvx_sound_bench_XXXXXX";
        if (!mkdtemp(name)) abort();
        folder = name;
        path = folder + "/minute.ogg";
        if (!WriteOggTone(path, kSeconds, 2, 44100, 440)) abort();
    }
    ~MinuteFile()
    {
        unlink(path.c_str());
        rmdir(folder.c_str());
    }
};

const std::string &SoundFile()
{
    static const MinuteFile file;
    return file.path;
}

void BM_LoadOGG(benchmark::State &state)
{
    const std::string &path = SoundFile();
    int64_t bytes = 0;
    for (auto _ : state) {
        int32_t format, size, rate;
        char *pcm = qvx7_LoadOGG(path.c_str(), &format, &size, &rate);
        benchmark::DoNotOptimize(pcm);
        bytes += size;
        free(pcm);
    }
    state.SetBytesProcessed(bytes);
    state.counters["realtime"] = benchmark::Counter(kSeconds * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadOGG)->Unit(benchmark::kMillisecond);

// The reference: vorbisfile reading the file itself, decoded chunk by chunk into one growing block.
void BM_PlainVorbisfileDecode(benchmark::State &state)
{
    const std::string &path = SoundFile();
    int64_t bytes = 0;
    for (auto _ : state) {
        OggVorbis_File stream;
        if (ov_fopen(path.c_str(), &stream) != 0) abort();
        std::string out;
        char chunk[4096];
        int section = 0;
        long got;
        while ((got = ov_read(&stream, chunk, sizeof chunk, 0, 2, 1, &section)) > 0) out.append(chunk, (size_t)got);
        ov_clear(&stream);
        benchmark::DoNotOptimize(out.data());
        bytes += (int64_t)out.size();
    }
    state.SetBytesProcessed(bytes);
    state.counters["realtime"] = benchmark::Counter(kSeconds * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainVorbisfileDecode)->Unit(benchmark::kMillisecond);

}  // namespace
