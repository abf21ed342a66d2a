// Particle systems made from definition texts in a scene, with the game clock in the test's hands.
#pragma once

#include <string>

#include "runtime/loop/loop_globals.h"
#include "scene/particles/particle_system.h"
#include "scene/particles/particle_text.h"
#include "scene/scene_fixture.h"
#include "scene/scene_globals.h"

class ParticleTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        gCurrentTime = gOldTime = 100000;
    }

    // A system made from a definition file holding the text.
    ParticleSystem *Make(const std::string &definition, const char *name = "p")
    {
        WriteFile(std::string(routePath) + "Data/def.txt", definition);
        return qvx7_MakeParticleSystem(name, "Data/def.txt");
    }

    // One game-loop pass ms after the last.
    static void Pass(uint32_t ms)
    {
        gOldTime = gCurrentTime;
        gCurrentTime += ms;
        qvx7_ParticlesFollowClockBack();
        qvx7_Particle_idle();
    }
};
