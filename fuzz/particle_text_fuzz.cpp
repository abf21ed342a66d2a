// The particle definition reader on any bytes as a definition file, the same bytes as the editor's
// full text form, then a start and two passes of the update with what they set.
#include "fuzz_support.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "scene/particles/particle_system.h"
#include "scene/particles/particle_text.h"
#include "scene/scene_globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string path = fuzz_ScratchPath("def.txt");
    static bool once = [] {
        snprintf(routePath, sizeof routePath, "%s", fuzz_ScratchFolder().c_str());
        return true;
    }();
    (void)once;
    fuzz_WriteFile(path, data, size);
    ParticleSystem *s = qvx7_MakeParticleSystem("fuzz", "def.txt");
    if (!s) return 0;
    const std::string text(reinterpret_cast<const char *>(data), size);
    qvx7_SetParticle_emitterInfo_2s("fuzz", ("fuzz\n" + text).c_str());
    char *written = qvx7_TurnParticleIntoInstructions(s);
    free(written);
    gCurrentTime = gOldTime = 100000;
    qvx7_StartParticleSystem(s);
    for (int pass = 0; pass < 2; pass++) {
        gOldTime = gCurrentTime;
        gCurrentTime += 700;
        qvx7_Particle_idle();
    }
    qvx7_DeleteAllParticleSystems();
    qvx7_ResetSceneGlobals();
    return 0;
}
