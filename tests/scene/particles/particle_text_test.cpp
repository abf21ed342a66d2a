// The particle text form: written and read back unchanged, the header lines, the rules of single key
// lines, and lines longer than the fields they fill.
#include "particle_fixture.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Returns the named emitter's info text as a string. The returned buffer is the caller's to free,
// so it is copied before the free. An unknown name gives back an empty text, as the header test
// shows.
std::string Info(const char *name)
{
    char *text = qvx7_GetParticle_emitterInfo_s_s(name);
    std::string copy = text;
    free(text);
    return copy;
}

// A full definition is written out as text, read into another system under that system's own name,
// and written again. The two texts must match character for character, so every key written must
// read back to the same value.
TEST_F(ParticleTest, TextFormReadsBackIntoTheSameText)
{
    Make("amount=12\nemission rate=0.25\nlife=1.5\nfade=0.5\narea=2\nsize=0.75\nsize variance=10\nsize max=3\n"
         "speed=4\nlux=true\ndestroy=true\nweight=0.5\nmove=true,30\nexplode=false\nscale=true,0.5\n"
         "rotate=true,2\nanim=true,0.125\nplane=true,10,20,30\nnum_textures=4,2\nmodel=fixture.wtf",
         "source");
    Make("", "copy");
    std::string text = Info("source");
    // Everything from the first line end on, so the name line is the only part that differs
    // between the two systems.
    const std::string body = text.substr(text.find('\n'));
    qvx7_SetParticle_emitterInfo_2s("copy", ("copy" + body).c_str());
    EXPECT_EQ(Info("copy"), "copy" + body);
    EXPECT_NE(body.find("\nmodel=fixture.wtf\n"), std::string::npos) << body;
    // Floats are written with six decimals, so life 1.5 reads back as 1.500000.
    EXPECT_NE(body.find("\nlife=1.500000\n"), std::string::npos) << body;
}

// The first four lines of the info text are the name, the definition file, the position and the
// rotation, followed by key lines. A rotation of 450 wraps to 90. The amount=9 after the empty
// line is never read.
TEST_F(ParticleTest, HeaderLinesSetNamePlaceAndWrappedRotationWithTheEmissionDirection)
{
    ParticleSystem *s = Make("speed=2");
    qvx7_SetParticle_emitterInfo_2s("p", "q\nData/other.txt\n1,2,3\n450,0,0\namount=4\n\namount=9\n");
    EXPECT_STREQ(s->name, "q");
    EXPECT_STREQ(s->definitionFile, "Data/other.txt");
    EXPECT_EQ(s->position.y, 2);
    EXPECT_FLOAT_EQ(s->rotation.x, 90);
    EXPECT_EQ(s->amount, 4) << "reading stops at the first empty line";
    // Turning the emission axis z by 90 degrees about x lays it along y. The velocity keeps the
    // speed as its length, so its length is 2 and it lies wholly on y.
    const float length = sqrtf(s->emitVelocity.x * s->emitVelocity.x + s->emitVelocity.y * s->emitVelocity.y +
                               s->emitVelocity.z * s->emitVelocity.z);
    EXPECT_NEAR(length, 2, 1e-5) << "the turned z axis at the speed";
    EXPECT_NEAR(fabsf(s->emitVelocity.y), 2, 1e-5);

    // Each number that is not finite (nan, 1e39 beyond float range, inf, -nan) keeps its old
    // component. The finite ones, 5 and 20, are still written.
    qvx7_SetParticle_emitterInfo_2s("q", "q\nData/other.txt\nnan,1e39,5\ninf,-nan,20\n");
    EXPECT_TRUE(s->position.x == 1 && s->position.y == 2 && s->position.z == 5) << "numbers not finite keep the place";
    EXPECT_TRUE(s->rotation.x == 90 && s->rotation.y == 0 && s->rotation.z == 20) << "and the rotation";

    // A name that matches no system changes nothing.
    qvx7_SetParticle_emitterInfo_2s("nobody", "x\n");
    EXPECT_STREQ(s->name, "q");
    EXPECT_EQ(Info("nobody"), "");
}

TEST_F(ParticleTest, KeyLinesFollowTheirOwnRules)
{
    // Each case is a definition made into a fresh system and a check on the result. The expected
    // durations are the life plus 500 ms, plus the 10 × 100 ms of the amount when the amount and
    // interval come before the life: 2000 + 500 = 2500, and 2000 + 1000 + 500 = 3500.
    struct Case {
        const char *name;
        const char *lines;
        bool (*holds)(const ParticleSystem *);
    } cases[] = {
        {"life before amount and interval", "life=2\namount=10\nemission rate=0.1",
         [](const ParticleSystem *s) { return s->duration == 2500 && s->life == 2000; }},
        {"life after them", "amount=10\nemission rate=0.1\nlife=2",
         [](const ParticleSystem *s) { return s->duration == 3500; }},
        {"speed 0 is 1", "speed=0", [](const ParticleSystem *s) { return s->speed == 1 && s->emitVelocity.z == 1; }},
        {"anim without a number keeps the frame time", "anim=true,0.5\nanim=true",
         [](const ParticleSystem *s) { return s->animated && s->animFrameTime == 0.5f; }},
        {"lux must be exactly true", "lux=true \n", [](const ParticleSystem *s) { return !s->lux; }},
        {"move without true clears only its bit", "scale=true,2\nmove=maybe",
         [](const ParticleSystem *s) { return s->motionFlags == kParticleScale && s->scaleRate == 2; }},
        {"a grid number missing keeps its field", "num_textures=3",
         [](const ParticleSystem *s) { return s->textureColumns == 3 && s->textureRows == 1; }},
        {"unknown keys and lines without = change nothing", "colour=red\nlife",
         [](const ParticleSystem *s) { return s->life == 0; }},
        {"keys are case-sensitive", "Amount=5", [](const ParticleSystem *s) { return s->amount == 0; }},
        {"velocity is read but never written", "velocity=1,2,3",
         [](const ParticleSystem *s) { return s->addedVelocity.z == 3; }},
        // Numbers that are not finite as floats are damage: a plain number reads as text that is no
        // number, one of a list or after true keeps its field.
        {"a number not finite is 0", "size=2\nsize=nan\narea=1e39\nspeed=inf\nweight=-nan\nsize variance=-inf",
         [](const ParticleSystem *s) {
             // size=nan after size=2 reads as 0 and does not keep the 2. speed=inf also reads as
             // 0, which the speed rule then turns into 1.
             return s->size == 0 && s->area == 0 && s->speed == 1 && s->weight == 0 && s->sizeVariance == 0;
         }},
        {"a listed number not finite keeps its field", "velocity=1,2,3\nvelocity=nan,inf,5\nplane=true,1,2,3\nplane=true,1e39,7,-inf",
         [](const ParticleSystem *s) {
             // In velocity=nan,inf,5 only z is taken, so x and y stay 1 and 2. In the plane line,
             // 1e39 and -inf keep x = 1 and z = 3, and 7 replaces y.
             return s->addedVelocity.x == 1 && s->addedVelocity.y == 2 && s->addedVelocity.z == 5 && s->planeOriented &&
                    s->planeAngles.x == 1 && s->planeAngles.y == 7 && s->planeAngles.z == 3;
         }},
        {"a switch number not finite keeps its field", "move=true,4\nmove=true,nan\nanim=true,0.5\nanim=true,inf",
         [](const ParticleSystem *s) { return s->moveSpread == 4 && s->animFrameTime == 0.5f; }},
    };
    // Each case gets its own system, deleted afterwards, so no case sees the settings of another.
    for (const Case &c : cases) {
        ParticleSystem *s = Make(c.lines, c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(c.holds(s)) << c.name;
        qvx7_DeleteParticleSystem(s);
    }
}

// Under the address checker: lines longer than the key and value fields, a name longer than the name
// field, and a texture path longer than its field are cut.
TEST_F(ParticleTest, LongLinesAreCutToTheirFields)
{
    // A key of 600 characters overruns the key field and must not harm the lines after it. A value
    // of 600 sevens is too large for an int32 and saturates to INT32_MAX.
    ParticleSystem *s = Make(std::string(600, 'k') + "=1\namount=" + std::string(600, '7'));
    EXPECT_EQ(s->amount, INT32_MAX);
    const std::string longName(400, 'n');
    // The texture path of 2000 characters is longer than its field and leaves the texture handle
    // at 0.
    qvx7_InterpretParticlesInstruction(("texture=" + std::string(2000, 't')).c_str(), s);
    EXPECT_EQ(s->texture, 0u);
    // The 400-character name is refused and the old name p is kept. The 3000-character definition
    // path is cut to 1023 characters.
    qvx7_SetParticle_emitterInfo_2s("p", (longName + "\n" + std::string(3000, 'd') + "\n0,0,0\n0,0,0\n").c_str());
    EXPECT_STREQ(s->name, "p") << "a name too long for the field is refused, not cut";
    EXPECT_EQ(strlen(s->definitionFile), 1023u);
    // The emitter list still holds the one system under its kept name.
    char *list = qvx7_GetParticle_emittersList__s();
    EXPECT_EQ(std::string(list), "p\n");
    free(list);
}

}  // namespace
