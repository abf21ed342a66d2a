// The level save's reading of the level script on disk for the mesh files it loads, on any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/level/level_paths.h"
#include "runtime/app_globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string script(reinterpret_cast<const char *>(data), size);
    const std::string folder = qvx7_NormalLevelPath(std::string(routePath) + "Data/Levels/a/");
    for (const std::string &path : qvx7_LevelScriptMeshPaths(script, folder)) qvx7_NormalLevelPath(path);
    return 0;
}
