// The sound an emitter makes, rendered through OpenAL Soft's loopback device: its level follows the
// engine's distance attenuation as the camera moves away from it.
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <string>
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

// The mix rendered on demand through a loopback device: each stretch taken holds exactly the frames
// mixed after the calls made before it, however busy the machine is.
struct LoopbackAudio {
    static constexpr int kRate = 44100, kChannels = 2;
    ALCdevice *device = nullptr;
    ALCcontext *context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;

    // Opens the device and makes its context current; false when the library lacks the extension.
    bool Open()
    {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
        auto open = (LPALCLOOPBACKOPENDEVICESOFT)alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT");
        device = open ? open(nullptr) : nullptr;
        if (!device) return false;
        render = (LPALCRENDERSAMPLESSOFT)alcGetProcAddress(device, "alcRenderSamplesSOFT");
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY, kRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
        context = alcCreateContext(device, attributes);
        return render && context && alcMakeContextCurrent(context);
    }
    ~LoopbackAudio()
    {
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    // The next `seconds` of the mix, interleaved, -1 to 1.
    std::vector<float> Render(double seconds)
    {
        const int frames = (int)(seconds * kRate);
        std::vector<float> out((size_t)frames * kChannels);
        render(device, out.data(), frames);
        return out;
    }
};

// Root mean square from `from` seconds into the rendered stretch to its end, all channels.
double Level(const std::vector<float> &mix, double from)
{
    double sum = 0;
    size_t n = 0;
    for (size_t i = (size_t)(from * LoopbackAudio::kRate) * LoopbackAudio::kChannels; i < mix.size(); i++, n++)
        sum += (double)mix[i] * mix[i];
    return n ? sqrt(sum / (double)n) : -1;
}

TEST(WaveOutput, EmitterLevelFollowsTheEnginesDistanceAttenuation)
{
    TempAppFolder app;
    LoopbackAudio audio;
    ASSERT_TRUE(audio.Open()) << "a loopback device to render the mix on";
    qvx7_InitRootGroup();
    ASSERT_TRUE(WriteOggTone(std::string(routePath) + "Data/tone.ogg", 1.0, 1, 22050, 441, 0.5));
    qvx7_LoadSoundSample("Data/tone.ogg");
    ASSERT_EQ(gNumSamples, 1u);

    // The emitter stands at the listener's origin, so OpenAL's own attenuation stays 1 and only the
    // engine's gain changes as the camera moves back along z. Each distance gets its own stretch of
    // the mix, measured after the first 100 ms in which the mixer fades from the previous gain.
    SoundEmitter *e = qvx7_MakeSoundEmitter("tone");
    alSourcei(e->source, AL_BUFFER, (ALint)gAllSamples[0].buffer);
    alSourcei(e->source, AL_LOOPING, AL_TRUE);
    const float distances[] = {2, 10, 20};
    double level[3];
    gPlayerPos[0] = {0, -1, -distances[0]};
    qvx7_UpdateSounds();
    alSourcePlay(e->source);
    for (int i = 0; i < 3; i++) {
        gPlayerPos[0] = {0, -1, -distances[i]};
        qvx7_UpdateSounds();
        level[i] = Level(audio.Render(0.3), 0.1);
    }
    qvx7_ReturnToNothing(true);
    qvx7_ResetSceneGlobals();

    const double near = level[0], far = level[1], beyond = level[2];
    const double gainNear = 1 - 0.065 * 2, gainFar = 1 - 0.065 * 10;
    ASSERT_GT(near, 0.05) << "the tone is heard";
    EXPECT_NEAR(far / near, gainFar / gainNear, 0.05);
    EXPECT_LT(beyond, 0.01 * near) << "past the damping's reach the emitter is silent";
}

}  // namespace
