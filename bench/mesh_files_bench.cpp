// Benchmarks of the mesh files on a terrain of about a million triangles: OBJ and 3DS import side by side
// with the general-purpose importer library (when it is installed), in this process and each in a fresh
// one; the memory of the level made from the file, per triangle, at two sizes; and the reduction to a
// tenth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <vector>

#ifdef QVX_BENCH_ASSIMP
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#endif

#include "mesh/mesh_reduce.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/obj_file.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"
#include "platform/plat_memory.h"
#include "runtime/app_globals.h"
#include "runtime/file_loaded_list.h"
#include "support/le_bytes.h"
#include "terrain_level.h"

namespace {

const int kTerrainSide = 708;  // 708 x 708 quads: 1,002,528 triangles, 502,681 vertices
const int kSmallTerrainSide = 245;  // 245 x 245 quads: 120,050 triangles


// The terrain as a 3DS file of bands of quad rows, each band one object under the 65535 vertices an
// object can count.
std::string TerrainAs3DS(int side)
{
    // An object counts its vertices and its faces in 16 bits.
    const int columns = side + 1, rowsPerBand = std::min(65535 / columns - 1, 65535 / (2 * side));
    std::string objects;
    for (int first = 0, band = 0; first < side; first += rowsPerBand, band++) {
        const int rows = std::min(rowsPerBand, side - first);
        std::string vertices = U16((uint32_t)((rows + 1) * columns)), uvs = vertices, faces;
        for (int z = first; z <= first + rows; z++)
            for (int x = 0; x < columns; x++) {
                const MeshVertex &v = gVertices[z * columns + x];
                vertices += F32(v.x * 660) + F32(-v.z * 660) + F32(v.y * 660);
                uvs += F32((float)x / (float)side) + F32((float)z / (float)side);
            }
        faces = U16((uint32_t)(2 * rows * side));
        for (int z = 0; z < rows; z++)
            for (int x = 0; x < side; x++) {
                const uint32_t a = (uint32_t)(z * columns + x), b = a + 1, c = a + (uint32_t)columns, d = c + 1;
                faces += U16(a) + U16(c) + U16(b) + U16(0) + U16(b) + U16(c) + U16(d) + U16(0);
            }
        const std::string name = "band" + std::to_string(band);
        objects += Chunk(0x4000, name + std::string(1, '\0') +
                                     Chunk(0x4100, Chunk(0x4110, vertices) + Chunk(0x4120, faces) + Chunk(0x4140, uvs)));
    }
    return Chunk(0x4D4D, Chunk(0x0002, U32(3)) + Chunk(0x3D3D, objects));
}

// The terrain written once as OBJ (by the engine's writer) and as 3DS into a scratch application folder.
struct TerrainFiles {
    std::string folder, obj, threeDS;
    uint32_t triangles = 0;

    explicit TerrainFiles(int side)
    {
        plat_KeepFreedMemoryForReuse();  // as the program does at start-up
        char name[] = "/tmp/qvx_mesh_files_bench_XXXXXX";
        folder = std::string(mkdtemp(name)) + "/";
        snprintf(routePath, sizeof routePath, "%s", folder.c_str());
        qvx7_InitLevelMaterialsAndBones();
        MakeRollingTerrain(side);
        triangles = gNumTriangles;
        obj = folder + "terrain.obj";
        qvx7_ExportToWavefrontOBJ(obj.c_str(), 1.0f);
        threeDS = folder + "terrain.3ds";
        const std::string bytes = TerrainAs3DS(side);
        FILE *file = fopen(threeDS.c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }

    // The files are some hundred megabytes: none are left behind.
    ~TerrainFiles()
    {
        for (const char *name : {"terrain.obj", "terrain.mtl", "terrain.3ds"}) remove((folder + name).c_str());
        rmdir(folder.c_str());
    }
};

// The files of a terrain of side x side quads, written at the first call for that side.
const TerrainFiles &Files(int side = kTerrainSide)
{
    static std::map<int, TerrainFiles> files;
    return files.try_emplace(side, side).first->second;
}

void ReportTriangles(benchmark::State &state, uint32_t triangles)
{
    state.counters["triangles"] = triangles;
    state.counters["triangles_per_s"] =
        benchmark::Counter((double)triangles * (double)state.iterations(), benchmark::Counter::kIsRate);
}

void ImportWithEngine(benchmark::State &state, const std::string &path)
{
    for (auto _ : state) {
        state.PauseTiming();
        ResetMesh();
        qvx7_ResetModelGlobals();
        qvx7_InitLevelMaterialsAndBones();
        qvx7_ClearLoadedFileList();
        state.ResumeTiming();
        if (qvx7_ImportModelWithAutoDetect(path.c_str(), 1.0f) != 1) {
            state.SkipWithError("the import failed");
            break;
        }
    }
    ReportTriangles(state, gNumTriangles);
}

void BM_ImportObj(benchmark::State &state) { ImportWithEngine(state, Files().obj); }
BENCHMARK(BM_ImportObj)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Import3DS(benchmark::State &state) { ImportWithEngine(state, Files().threeDS); }
BENCHMARK(BM_Import3DS)->Unit(benchmark::kMillisecond)->Iterations(3);

#ifdef QVX_BENCH_ASSIMP
// The reference: the importer library reading the same file into its own scene, without any
// post-processing step.
void ImportWithLibrary(benchmark::State &state, const std::string &path)
{
    uint32_t triangles = 0;
    for (auto _ : state) {
        Assimp::Importer importer;
        const aiScene *scene = importer.ReadFile(path, 0);
        if (!scene) {
            state.SkipWithError(importer.GetErrorString());
            break;
        }
        triangles = 0;
        for (unsigned m = 0; m < scene->mNumMeshes; m++) triangles += scene->mMeshes[m]->mNumFaces;
    }
    ReportTriangles(state, triangles);
}

void BM_ImportObjLibraryReference(benchmark::State &state) { ImportWithLibrary(state, Files().obj); }
BENCHMARK(BM_ImportObjLibraryReference)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Import3DSLibraryReference(benchmark::State &state) { ImportWithLibrary(state, Files().threeDS); }
BENCHMARK(BM_Import3DSLibraryReference)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

// ---------------------------------------------------------------- in fresh processes

// The import probe's name=value lines for one run in a fresh process (see import_probe.cpp), which is
// built beside this program; false when it failed.
bool RunProbe(const char *mode, const std::string &path, std::map<std::string, double> *values)
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return false;
    self[length] = '\0';
    std::string probe = self;
    probe = probe.substr(0, probe.rfind('/') + 1) + "quorvex_import_probe";
    int out[2];
    if (pipe(out) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execl(probe.c_str(), probe.c_str(), mode, path.c_str(), (char *)nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char chunk[4096];
    for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, (size_t)n);
    close(out[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    values->clear();
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const size_t equals = text.find('=', at);
        if (equals < end) (*values)[text.substr(at, equals - at)] = strtod(text.c_str() + equals + 1, nullptr);
    }
    return true;
}

// The comparison with the importer library, when it is installed.
#ifdef QVX_BENCH_ASSIMP
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

double LoadAverage()
{
    double load[1] = {0.0};
    return getloadavg(load, 1) == 1 ? load[0] : 0.0;
}

// Each round imports the file once with the engine and once with the library, each in a fresh process,
// the two taking turns at going first. The time shown is the engine's thread CPU time; `speedup` is the
// median over rounds of the library's time over the engine's.
void ImportInFreshProcesses(benchmark::State &state, const std::string &path)
{
    std::vector<double> ratios, engine, library;
    std::map<std::string, double> ours, theirs;
    for (auto _ : state) {
        const bool engineFirst = ratios.size() % 2 == 0;
        if (!(engineFirst ? RunProbe("engine", path, &ours) && RunProbe("library", path, &theirs)
                          : RunProbe("library", path, &theirs) && RunProbe("engine", path, &ours))) {
            state.SkipWithError("a probe run failed");
            break;
        }
        state.SetIterationTime(ours["seconds"]);
        engine.push_back(ours["seconds"]);
        library.push_back(theirs["seconds"]);
        ratios.push_back(theirs["seconds"] / ours["seconds"]);
    }
    state.counters["speedup"] = Median(ratios);
    state.counters["engine_ms"] = 1e3 * Median(engine);
    state.counters["library_ms"] = 1e3 * Median(library);
    state.counters["triangles"] = ours["triangles"];
    state.counters["load"] = LoadAverage();
}

void BM_FreshImportObj(benchmark::State &state) { ImportInFreshProcesses(state, Files().obj); }
BENCHMARK(BM_FreshImportObj)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();

void BM_FreshImport3DS(benchmark::State &state) { ImportInFreshProcesses(state, Files().threeDS); }
BENCHMARK(BM_FreshImport3DS)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();
#endif

// The memory of the level made from the terrain's OBJ file in a fresh process, in bytes per triangle:
// what each step added to the resident set and to the heap, the mesh records' arrays as allocated, and
// the totals (the resident growth over the whole build; the process's whole resident size).
void BM_LevelMemory(benchmark::State &state)
{
    std::map<std::string, double> values;
    for (auto _ : state) {
        if (!RunProbe("memory", Files((int)state.range(0)).obj, &values)) {
            state.SkipWithError("the probe failed");
            break;
        }
    }
    for (const auto &value : values) state.counters[value.first] = value.second;
}
BENCHMARK(BM_LevelMemory)->Arg(kSmallTerrainSide)->Arg(kTerrainSide)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- reduction

// The whole terrain selected and reduced to a tenth of its vertices. Timed by hand around the reduction
// alone, so that the rate leaves out building the terrain.
void BM_ReduceTerrainToATenth(benchmark::State &state)
{
    plat_KeepFreedMemoryForReuse();  // as the program does at start-up
    uint32_t triangles = 0, after = 0;
    for (auto _ : state) {
        MakeRollingTerrain(kTerrainSide);
        for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = 1;
        triangles = gNumTriangles;
        const auto start = std::chrono::steady_clock::now();
        qvx7_PolyReduce((int32_t)(gNumVertices / 10));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        after = gNumTriangles;
    }
    ReportTriangles(state, triangles);
    state.counters["triangles_after"] = after;
}
BENCHMARK(BM_ReduceTerrainToATenth)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

}  // namespace
