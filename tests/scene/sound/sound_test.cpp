// Sound samples and emitters: whole-file decoding and its failures, the memory file's seek, loadSound,
// the gain from distance and volume, the info text and the pause and mode switches.
#include "scene/sound/sound_fixture.h"

#include <cstring>
#include <string>

#include "runtime/app_globals.h"
#include "scene/sound/ogg_decode.h"

namespace {

// Each case writes a tone, decodes the whole file and checks format, rate and byte count, which is
// frames × channels × 2 bytes of 16-bit PCM. For example, 0.5 s of stereo at 44100 Hz gives 22050
// × 2 × 2 = 88200 bytes.
TEST_F(SoundTest, DecodesWholeFilesIntoSixteenBitPcm)
{
    struct Case {
        int channels;
        long rate;
        double seconds;
        int32_t format;
    } cases[] = {{1, 22050, 1.0, AL_FORMAT_MONO16}, {2, 44100, 0.5, AL_FORMAT_STEREO16}};
    for (const Case &c : cases) {
        const std::string path = std::string(routePath) + "tone.ogg";
        ASSERT_TRUE(WriteOggTone(path, c.seconds, c.channels, c.rate, 440));
        int32_t format = 0, size = -1, rate = 0;
        char *pcm = qvx7_LoadOGG(path.c_str(), &format, &size, &rate);
        ASSERT_NE(pcm, nullptr);
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(rate, c.rate);
        EXPECT_EQ(size, (int32_t)(c.seconds * c.rate) * c.channels * 2) << c.channels << " channels";
        // The caller owns the decoded buffer and releases it with free.
        free(pcm);
    }
}

// Under the leak checker: the memory copy of a file that is no Ogg stream is freed once.
TEST_F(SoundTest, FilesThatAreNoOggStreamGiveNothing)
{
    const std::string root = routePath;
    WriteFile(root + "text.ogg", "not a sound at all, just some words\n");
    WriteFile(root + "empty.ogg", "");
    WriteFile(root + "cut.ogg", "OggS\0\0\0\0");
    // Plain text, an empty file, a file that starts like an Ogg page but stops short, and a path
    // with no file behind it must each give a null buffer and a size of 0.
    for (const char *name : {"text.ogg", "empty.ogg", "cut.ogg", "missing.ogg"}) {
        int32_t format = 0, size = -1, rate = 0;
        EXPECT_EQ(qvx7_LoadOGG((root + name).c_str(), &format, &size, &rate), nullptr) << name;
        EXPECT_EQ(size, 0) << name;
    }
}

// A chained file whose second link begins with a damaged identification header (a version other
// than 0): the file is refused. libvorbisfile loses 8 bytes of its own on it, named in the leak
// checker's suppressions; nothing else may leak.
TEST_F(SoundTest, ChainedFileWithADamagedLaterHeaderGivesNothing)
{
    const std::string root = routePath;
    ASSERT_TRUE(WriteOggTone(root + "first.ogg", 0.2, 1, 22050, 440));
    // The second link uses serial 2, so the two links of the chain differ in serial.
    ASSERT_TRUE(WriteOggTone(root + "second.ogg", 0.2, 1, 22050, 440, 0.5, 2));
    std::string second = ReadFile(root + "second.ogg");
    // The identification header packet begins with the type byte 1 and "vorbis", and the byte
    // after those seven is the first byte of its version field.
    const size_t version = second.find("\x01vorbis") + 7;
    ASSERT_LT(version, second.size());
    second[version] = 5;
    // Altering a byte breaks the page's CRC, so the first page, which holds the identification
    // header, is viewed in place. The view is 27 fixed header bytes plus a segment table whose
    // length is byte 26, then a body whose length is the sum of the lacing values. Setting the
    // checksum again lets the page pass the CRC, so the damage reaches the Vorbis header check.
    ogg_page page;
    page.header = reinterpret_cast<unsigned char *>(&second[0]);
    page.header_len = 27 + page.header[26];
    page.body = page.header + page.header_len;
    page.body_len = 0;
    for (int s = 0; s < page.header[26]; s++) page.body_len += page.header[27 + s];
    ogg_page_checksum_set(&page);
    ASSERT_TRUE(WriteFile(root + "chained.ogg", ReadFile(root + "first.ogg") + second));
    int32_t format = 0, size = -1, rate = 0;
    EXPECT_EQ(qvx7_LoadOGG((root + "chained.ogg").c_str(), &format, &size, &rate), nullptr);
    EXPECT_EQ(size, 0);
}

TEST_F(SoundTest, MemoryFileSeeksStayWithinTheFile)
{
    char data[10] = {};
    struct Case {
        const char *name;
        int32_t from;
        int64_t offset;
        int origin;
        int32_t to;
    } cases[] = {
        {"from the start", 5, 3, SEEK_SET, 3},          {"back before the start", 5, -8, SEEK_CUR, 0},
        {"end with offset 0", 2, 0, SEEK_END, 10},      {"past the end", 2, 4, SEEK_CUR, 6},
        {"beyond the end", 2, 40, SEEK_SET, 10},        {"unknown origin", 4, 1, 7, 4},
        {"only the low 32 bits", 0, (int64_t)1 << 32 | 7, SEEK_SET, 7},
    };
    // Every seek returns 0, and the offset is held within 0 to the size of 10. From 5, -8 from the
    // current place gives 0, and 40 from the start gives 10. An unknown origin leaves the offset
    // where it was, and only the low 32 bits count, so 2^32 + 7 lands on 7.
    for (const Case &c : cases) {
        OggMemoryFile f = {data, 10, c.from};
        EXPECT_EQ(qvx7_Ov_seek(&f, c.offset, c.origin), 0) << c.name;
        EXPECT_EQ(f.offset, c.to) << c.name;
        EXPECT_EQ(qvx7_Ov_tell(&f), c.to) << c.name;
    }
    OggMemoryFile f = {data, 10, 8};
    char into[10];
    // From offset 8 of 10, asking for five 1-byte items reads the 2 bytes left, and the next read
    // gets 0.
    EXPECT_EQ(qvx7_Ov_read(into, 1, 5, &f), 2u) << "a read stops at the end";
    EXPECT_EQ(qvx7_Ov_read(into, 1, 5, &f), 0u);
}

TEST_F(SoundTest, LoadSoundKeepsOneSamplePerPathAndLeavesUndecodableBuffersEmpty)
{
    const int32_t tone = LoadTone("tone.ogg");
    ASSERT_EQ(tone, 0);
    qvx7_LoadSoundSample("Data/tone.ogg");
    EXPECT_EQ(gNumSamples, 1u);
    ALint bytes = 0;
    alGetBufferi(gAllSamples[0].buffer, AL_SIZE, &bytes);
    // One second of mono 16-bit PCM at 22050 Hz fills 22050 × 2 = 44100 bytes of the OpenAL
    // buffer.
    EXPECT_EQ(bytes, 22050 * 2);

    qvx7_LoadSoundSample("Data/none.ogg");
    EXPECT_EQ(gNumSamples, 1u) << "a missing file makes no sample";
    // A path that names the file only when cut to the 1024-byte buffer is not that file.
    std::string padded = "Data/";
    // routePath plus the padded name fills exactly 1023 characters, the most a 1024-byte buffer
    // holds beside its terminator. The "./" pairs and extra slashes keep that path naming
    // tone.ogg. Adding "x" makes 1024 characters, so a buffer that cut the path would drop the x
    // and find tone.ogg.
    const size_t room = 1023 - strlen(routePath);
    while (padded.size() + 2 + strlen("tone.ogg") <= room) padded += "./";
    padded.resize(room - strlen("tone.ogg"), '/');
    padded += "tone.ogg";
    qvx7_LoadSoundSample((padded + "x").c_str());
    EXPECT_EQ(gNumSamples, 1u) << "a path longer than the buffer";

    // A file that does not decode still makes a sample, at index 1, but its buffer is given no
    // data.
    WriteFile(std::string(routePath) + "Data/words.ogg", "no sound here");
    // Clears any pending OpenAL error, so the check below sees only errors raised by this load.
    alGetError();
    qvx7_LoadSoundSample("Data/words.ogg");
    EXPECT_EQ(gNumSamples, 2u);
    EXPECT_EQ(alGetError(), AL_NO_ERROR) << "nothing is handed to OpenAL without data";
    alGetBufferi(gAllSamples[1].buffer, AL_SIZE, &bytes);
    EXPECT_EQ(bytes, 0);
    char *list = qvx7_GetSamplesList__s();
    // The list gives each sample's path followed by a newline, in load order, and the caller frees
    // it.
    EXPECT_STREQ(list, "Data/tone.ogg\nData/words.ogg\n");
    free(list);
}

TEST_F(SoundTest, GainFallsWithDistanceAndIsHeldWithinZeroAndOne)
{
    SoundEmitter *e = qvx7_MakeSoundEmitter("e");
    struct Case {
        const char *name;
        float distance, volume, linear;
        float gain;
    } cases[] = {
        {"10 units", 10, 100, 0.065f, 0.35f},   {"20 units", 20, 100, 0.065f, 0},
        {"beside the listener", 0, 300, 0.065f, 1}, {"half volume", 0, 50, 0.065f, 0.5f},
        {"past the maximum distance", 101, 100, 0, 0},
    };
    // The expected gains match 1 − linear × distance, scaled by volume / 100 and held within 0 to
    // 1. At 10 units this gives 0.35, at 20 units −0.3 is held at 0, and volume 300 at distance 0
    // gives 3, held at 1. At 101 units the gain is 0 even with no linear term.
    for (const Case &c : cases) {
        gSoundDamping[2] = c.linear;
        e->volume = c.volume;
        // Since SetUp puts the camera at the origin, y = 1 matches the listener's height, so the
        // distance is the x value alone.
        qvx7_SetSoundEmitterPosition(e, c.distance, 1, 0);  // the listener is 1 above the camera
        qvx7_UpdateSounds();
        EXPECT_NEAR(Gain(e), c.gain, 1e-4) << c.name;
    }
}

TEST_F(SoundTest, InfoTextOfAnEmitterWithoutSampleReadsBackUnchanged)
{
    SoundEmitter *e = qvx7_MakeSoundEmitter("drip");
    qvx7_SetSoundEmitterPosition(e, 1, 2, 3);
    e->volume = 80;
    char *text = qvx7_GetSound_emitterInfo_s_s("drip");
    // The info text has one line each for the name, the sample path (empty without a sample), the
    // position with six decimals, the volume and the looping flag.
    EXPECT_STREQ(text, "drip\n\n1.000000,2.000000,3.000000\n80.000000\nfalse\n");
    qvx7_SetSound_emitterInfo_2s("drip", text);
    char *again = qvx7_GetSound_emitterInfo_s_s("drip");
    EXPECT_STREQ(again, text);
    EXPECT_EQ(e->sample, -1);
    free(text);
    free(again);
}

TEST_F(SoundTest, InfoTextSetsNameSampleAndLoopingByItsRules)
{
    const int32_t tone = LoadTone("tone.ogg");
    SoundEmitter *a = qvx7_MakeSoundEmitter("a");
    qvx7_MakeSoundEmitter("b");
    // Tries to rename "a" to "b", a name another emitter already has, while also giving "a" the
    // tone, a negative volume and looping.
    qvx7_SetSound_emitterInfo_2s("a", "b\nData/tone.ogg\n0,0,5\n-20\ntrue\n");
    EXPECT_STREQ(a->name, "a") << "another emitter's name is refused";
    EXPECT_EQ(a->sample, tone);
    EXPECT_EQ(a->volume, 0) << "a volume below 0 becomes 0";
    EXPECT_EQ(a->position.z, 5);
    ALint buffer = 0, looping = 0;
    // The source itself must receive the sample's buffer and the looping flag, not only the
    // emitter's fields.
    alGetSourcei(a->source, AL_BUFFER, &buffer);
    alGetSourcei(a->source, AL_LOOPING, &looping);
    EXPECT_EQ((ALuint)buffer, gAllSamples[tone].buffer);
    EXPECT_EQ(looping, AL_TRUE);

    qvx7_SetSound_emitterInfo_2s("a", "c\nData/unknown.ogg\n0,0,5\n50\nfalse\n");
    EXPECT_STREQ(a->name, "c");
    EXPECT_EQ(a->sample, -1);
    EXPECT_EQ(a->looping, 0);
    alGetSourcei(a->source, AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE) << "an unknown sample leaves the source alone";

    // With only a name given, the name changes and z stays 5, while the volume reads 0.
    qvx7_SetSound_emitterInfo_2s("c", "d");  // the words that are missing count as empty
    EXPECT_STREQ(a->name, "d");
    EXPECT_EQ(a->position.z, 5);
    EXPECT_EQ(a->volume, 0);
    const std::string longName(600, 'n');
    qvx7_SetSound_emitterInfo_2s("d", (longName + "\n\n1,1,1\n10\nfalse").c_str());
    EXPECT_STREQ(a->name, "d") << "a name too long for the field is refused, not cut";
}

TEST_F(SoundTest, PauseSilencesAndLeavingTheGamePausesLoopsAndStopsTheRest)
{
    const int32_t tone = LoadTone("tone.ogg");
    SoundEmitter *loop = qvx7_MakeSoundEmitter("loop");
    SoundEmitter *once = qvx7_MakeSoundEmitter("once");
    for (SoundEmitter *e : {loop, once}) {
        alSourcei(e->source, AL_BUFFER, (ALint)gAllSamples[tone].buffer);
        alSourcePlay(e->source);
        e->playState = kSoundPlaying;
    }
    loop->looping = 1;
    alSourcei(loop->source, AL_LOOPING, AL_TRUE);
    qvx7_UpdateSounds();
    EXPECT_GT(Gain(loop), 0.9f);
    qvx7_SilenceSoundEmitters();
    EXPECT_EQ(Gain(loop), 0);
    qvx7_UpdateSounds();
    EXPECT_GT(Gain(loop), 0.9f) << "the update brings the gain back";

    // The editor pause pauses the looping emitter's source and marks it kSoundPausedByEditor,
    // while the one-shot emitter is stopped. Only the paused emitter comes back on resume.
    qvx7_PauseSoundEmittersForEditor();
    EXPECT_EQ(loop->playState, kSoundPausedByEditor);
    EXPECT_EQ(once->playState, kSoundStopped);
    ALint state = 0;
    alGetSourcei(loop->source, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_PAUSED);
    qvx7_ResumeSoundEmittersForGame();
    EXPECT_EQ(loop->playState, kSoundPlaying);
    EXPECT_TRUE(qvx7_SoundEmitterIsPlaying(loop));
    EXPECT_FALSE(qvx7_SoundEmitterIsPlaying(once));
}

TEST_F(SoundTest, PartialClearKeepsPlayingEmittersAndFullClearRemovesThem)
{
    const int32_t tone = LoadTone("tone.ogg");
    SoundEmitter *playing = qvx7_MakeSoundEmitter("playing");
    qvx7_MakeSoundEmitter("silent");
    alSourcei(playing->source, AL_BUFFER, (ALint)gAllSamples[tone].buffer);
    alSourcei(playing->source, AL_LOOPING, AL_TRUE);
    alSourcePlay(playing->source);
    // A partial clear keeps the emitter whose source is playing, drops the silent one and keeps
    // the loaded sample.
    qvx7_ReturnToNothing(false);
    char *list = qvx7_GetSound_emittersList__s();
    EXPECT_STREQ(list, "playing\n");
    free(list);
    // qvx7_LivingSoundEmitter returns the pointer while that emitter still exists, and null once
    // the full clear has removed it.
    EXPECT_EQ(qvx7_LivingSoundEmitter(playing), playing);
    EXPECT_EQ(gNumSamples, 1u);
    qvx7_ReturnToNothing(true);
    EXPECT_EQ(qvx7_LivingSoundEmitter(playing), nullptr);
    EXPECT_EQ(gNumSamples, 0u);
}

}  // namespace
