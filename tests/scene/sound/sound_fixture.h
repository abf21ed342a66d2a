// A scene with OpenAL running (the driver that the environment names) for the sound tests.
#pragma once

#include <AL/al.h>
#include <AL/alut.h>

#include "scene/scene_fixture.h"
#include "scene/scene_globals.h"
#include "scene/sound/sound_emitters.h"
#include "scene/sound/sound_samples.h"
#include "support/ogg_writer.h"

class SoundTest : public SceneTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(alutInit(nullptr, nullptr)) << alutGetErrorString(alutGetError()); }
    static void TearDownTestSuite() { alutExit(); }

    void SetUp() override
    {
        SceneTest::SetUp();
        gPlayerPos[0] = {0, 0, 0};
    }
    void TearDown() override
    {
        qvx7_ReturnToNothing(true);
        SceneTest::TearDown();
    }

    static float Gain(const SoundEmitter *e)
    {
        float gain = -1;
        alGetSourcef(e->source, AL_GAIN, &gain);
        return gain;
    }

    // A sample of a one-second tone loaded from "Data/<name>".
    int32_t LoadTone(const std::string &name, int channels = 1)
    {
        EXPECT_TRUE(WriteOggTone(std::string(routePath) + "Data/" + name, 1.0, channels, 22050, 440));
        qvx7_LoadSoundSample(("Data/" + name).c_str());
        return qvx7_GetSoundSampleIndexFromName(("Data/" + name).c_str());
    }
};
