// The sound an emitter makes, captured with OpenAL Soft's wave-writer driver: its level follows the
// engine's distance attenuation as the camera moves away from it.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alut.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "model/model_fixture.h"
#include "runtime/app_globals.h"
#include "scene/groups/groups.h"
#include "scene/scene_clear.h"
#include "scene/scene_globals.h"
#include "scene/sound/sound_emitters.h"
#include "scene/sound/sound_samples.h"
#include "support/ogg_writer.h"

namespace {

struct Capture {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // interleaved, -1 to 1
};

uint32_t Word(const std::string &b, size_t at) { return (uint8_t)b[at] | (uint8_t)b[at + 1] << 8 | (uint8_t)b[at + 2] << 16 | (uint32_t)(uint8_t)b[at + 3] << 24; }
uint16_t Half(const std::string &b, size_t at) { return (uint16_t)((uint8_t)b[at] | (uint8_t)b[at + 1] << 8); }

// Reads a RIFF wave file of 16-bit or float samples.
Capture ReadWave(const std::string &bytes)
{
    Capture c;
    int bits = 0, tag = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        size_t size = Word(bytes, at + 4);
        const size_t body = at + 8;
        if (id == "fmt ") {
            tag = Half(bytes, body);
            c.channels = Half(bytes, body + 2);
            c.rate = (int)Word(bytes, body + 4);
            bits = Half(bytes, body + 14);
            if (tag == 0xFFFE) tag = Half(bytes, body + 24);  // the extensible form names its format later
        } else if (id == "data") {
            if (size > bytes.size() - body) size = bytes.size() - body;  // a writer may leave the size open
            for (size_t k = body; k + bits / 8 <= body + size; k += (size_t)bits / 8) {
                if (tag == 3 && bits == 32) {
                    float f;
                    const uint32_t w = Word(bytes, k);
                    memcpy(&f, &w, 4);
                    c.samples.push_back(f);
                } else if (bits == 16) {
                    c.samples.push_back((int16_t)Half(bytes, k) / 32768.0f);
                }
            }
        }
        at = body + size + (size & 1);
    }
    return c;
}

// Root mean square over the frames from `from` to `to` seconds after `start`, all channels.
double Level(const Capture &c, size_t start, double from, double to)
{
    const size_t a = start + (size_t)(from * c.rate) * c.channels, b = start + (size_t)(to * c.rate) * c.channels;
    double sum = 0;
    size_t n = 0;
    for (size_t i = a; i < b && i < c.samples.size(); i++, n++) sum += (double)c.samples[i] * c.samples[i];
    return n ? sqrt(sum / (double)n) : -1;
}

TEST(WaveOutput, EmitterLevelFollowsTheEnginesDistanceAttenuation)
{
    TempAppFolder app;
    const std::string root = routePath;
    const std::string wave = root + "out.wav", conf = root + "alsoft.conf";
    ASSERT_TRUE(WriteFile(conf, "[general]\nchannels = stereo\nsample-type = int16\nhrtf = false\n[wave]\nfile = " + wave + "\n"));
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    ASSERT_TRUE(alutInit(nullptr, nullptr)) << alutGetErrorString(alutGetError());
    qvx7_InitRootGroup();
    ASSERT_TRUE(WriteOggTone(root + "Data/tone.ogg", 1.0, 1, 22050, 441, 0.5));
    qvx7_LoadSoundSample("Data/tone.ogg");
    ASSERT_EQ(gNumSamples, 1u);

    // The emitter stands at the listener's origin, so OpenAL's own attenuation stays 1 and only the
    // engine's gain changes as the camera moves back along z.
    SoundEmitter *e = qvx7_MakeSoundEmitter("tone");
    alSourcei(e->source, AL_BUFFER, (ALint)gAllSamples[0].buffer);
    alSourcei(e->source, AL_LOOPING, AL_TRUE);
    const float distances[] = {2, 10, 20};
    gPlayerPos[0] = {0, -1, -distances[0]};
    qvx7_UpdateSounds();
    alSourcePlay(e->source);
    for (float d : distances) {
        gPlayerPos[0] = {0, -1, -d};
        qvx7_UpdateSounds();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    qvx7_ReturnToNothing(true);
    qvx7_ResetSceneGlobals();
    alutExit();

    const Capture c = ReadWave(ReadFile(wave));
    ASSERT_GT(c.channels, 0);
    ASSERT_GT(c.samples.size(), (size_t)c.rate * c.channels);
    size_t start = 0;
    while (start < c.samples.size() && fabsf(c.samples[start]) < 1e-3f) start++;
    start -= start % (size_t)c.channels;
    // The middle of each 400 ms stretch, away from the switches.
    const double near = Level(c, start, 0.1, 0.3), far = Level(c, start, 0.5, 0.7), beyond = Level(c, start, 0.9, 1.1);
    const double gainNear = 1 - 0.065 * 2, gainFar = 1 - 0.065 * 10;
    ASSERT_GT(near, 0.05) << "the tone is heard";
    EXPECT_NEAR(far / near, gainFar / gainNear, 0.05);
    EXPECT_LT(beyond, 0.01 * near) << "past the damping's reach the emitter is silent";
}

}  // namespace
