// Model loading from the text model file and from its binary cache file, and triangle
// connectivity, on a grid model of about 50,000 triangles.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "model/files/model_binary_file.h"
#include "model/model_connectivity.h"
#include "model/model_dispose.h"
#include "model/files/model_text_reader.h"
#include "platform/plat_memory.h"
#include "runtime/app_globals.h"

namespace {

const int kGrid = 159;  // 158 x 158 quads, 49,928 triangles

// A grid of vertices on four bones (one per quadrant) with two materials.
std::string GridModelText()
{
    std::string s = "Quorvex Mdl\n0\n#Author: bench\n#Date: today\n#Notes: none\n#PNG: 0\n\n#Bones:\n4\n";
    s += "A\nB\nC\nD\n0,1\n1,2\n2,3\n3,4\n#Vertices:\n" + std::to_string(kGrid * kGrid) + "\n";
    char line[128];
    for (int z = 0; z < kGrid; z++)
        for (int x = 0; x < kGrid; x++) {
            int bone = 1 + (x >= kGrid / 2) + 2 * (z >= kGrid / 2);
            snprintf(line, sizeof line, "%f,%f,%f,%d\n", x * 66.0, (x * z % 7) * 10.0, z * 66.0, bone);
            s += line;
        }
    int quads = (kGrid - 1) * (kGrid - 1);
    s += "#Materials:\n2\n";
    for (int m = 0; m < 2; m++) {
        s += m ? "Rock\n1\nsmooth=1\n" : "Grass\n1\nsmooth=0\n";
        s += std::to_string(quads) + "\n";
        for (int q = 0; q < quads; q++) {
            int x = q % (kGrid - 1), z = q / (kGrid - 1), a = z * kGrid + x, b = a + 1, c = a + kGrid, d = c + 1;
            if (m == 0) snprintf(line, sizeof line, "%d,%d,%d,0,0,1,0,0,1\n", a, c, b);
            else snprintf(line, sizeof line, "%d,%d,%d,1,0,1,1,0,1\n", b, c, d);
            s += line;
        }
    }
    return s;
}

struct GridFiles {
    std::string folder, text, path;
    GridFiles()
    {
        plat_KeepFreedMemoryForReuse();  // as the program does at start-up
        char name[] = "/tmp/qvx_model_bench_XXXXXX";
        folder = std::string(mkdtemp(name)) + "/";
        snprintf(routePath, sizeof routePath, "%s", folder.c_str());
        path = folder + "grid.wtf";
        text = GridModelText();
    }
    ~GridFiles() { system(("rm -rf '" + folder + "'").c_str()); }
    void WriteText() const
    {
        FILE *f = fopen(path.c_str(), "wb");
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
};

GridFiles &Files()
{
    static GridFiles files;
    return files;
}

// A full text load: the parse, the derived data and the binary file written beside it. From the
// second iteration on, each load refills the memory the one before freed, as a load after a clear
// does; a single iteration in a fresh process (a tiny --benchmark_min_time) is a first load.
void BM_LoadModelFromText(benchmark::State &state)
{
    GridFiles &files = Files();
    for (auto _ : state) {
        state.PauseTiming();
        files.WriteText();  // the cache flag back to 0
        state.ResumeTiming();
        Model m{};
        if (!qvx7_Load_Quorvex_Mdl(files.path.c_str(), &m)) state.SkipWithError("text load failed");
        state.counters["triangles"] = m.numTriangles;
        qvx7_FreeModelContents(&m);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)files.text.size());
}
BENCHMARK(BM_LoadModelFromText)->Unit(benchmark::kMillisecond);

void BM_LoadModelFromBinary(benchmark::State &state)
{
    GridFiles &files = Files();
    files.WriteText();
    Model first{};
    qvx7_Load_Quorvex_Mdl(files.path.c_str(), &first);
    qvx7_FreeModelContents(&first);
    std::string binary = files.path + "b";
    for (auto _ : state) {
        Model m{};
        if (!qvx7_Load_Quorvex_Binary_Mdl(&m, binary.c_str())) state.SkipWithError("binary load failed");
        qvx7_FreeModelContents(&m);
    }
}
BENCHMARK(BM_LoadModelFromBinary)->Unit(benchmark::kMillisecond);

void BM_TriangleConnectivity(benchmark::State &state)
{
    GridFiles &files = Files();
    files.WriteText();
    Model m{};
    qvx7_Load_Quorvex_Mdl(files.path.c_str(), &m);
    for (auto _ : state) qvx7_CalculateModelTriangleConnectivity(&m);
    state.counters["triangles"] = m.numTriangles;
    qvx7_FreeModelContents(&m);
}
BENCHMARK(BM_TriangleConnectivity)->Unit(benchmark::kMillisecond);

}  // namespace
