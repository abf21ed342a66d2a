// Particle systems: making one, the emission over passes, the ring, odd settings that must neither
// crash nor overflow, and the bodies of model particles.
#include "particle_fixture.h"

#include "model/model_records.h"
#include "physics/particle_body.h"
#include "runtime/app_globals.h"

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

TEST_F(ParticleTest, MakeReadsEveryLineAndAMissingFileMakesNothing)
{
    // CR LF lines read as key lines with empty lines between them; the last line has no line end.
    ParticleSystem *s = Make("amount=7\r\nlife=1\r\nfade=9\r\nsize=0.5");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->amount, 7);
    EXPECT_EQ(s->life, 1000);
    EXPECT_EQ(s->duration, 1500);
    EXPECT_EQ(s->fade, 0) << "a fade longer than the duration is dropped";
    EXPECT_EQ(s->size, 0.5f);
    EXPECT_EQ(gSelParticleSystem, s);
    EXPECT_EQ(s->entity->link, s);
    EXPECT_EQ(gNumPSystems, 1);

    EXPECT_EQ(qvx7_MakeParticleSystem("q", "Data/none.txt"), nullptr);
    // A path whose first 1023 characters name the file is longer than the field: not that file.
    std::string padded = "Data/";
    while (padded.size() + 2 + strlen("def.txt") <= 1023) padded += "./";
    padded.resize(1023 - strlen("def.txt"), '/');
    padded += "def.txt";
    EXPECT_NE(qvx7_MakeParticleSystem("fits", padded.c_str()), nullptr);
    EXPECT_EQ(qvx7_MakeParticleSystem("cut", (padded + ".more").c_str()), nullptr);
    EXPECT_EQ(gNumPSystems, 2);
}

// A file's fade is kept unless it is negative or longer than the particles are shown, whatever the
// emitter's interval. Rows: the case, the file, the fade in ms after the making.
TEST_F(ParticleTest, AFileFadeIsKeptWithinTheParticlesLife)
{
    const struct {
        const char *name;
        const char *text;
        int32_t fade;
    } cases[] = {
        {"smoke: one every 3 s, life 2", "amount=-1\nemission rate=3\nlife=2\nfade=1", 1000},
        {"a drip: one every second, life 0.4", "amount=-1\nemission rate=1\nlife=0.4\nfade=0.3", 300},
        {"the fade before the life", "fade=1\namount=-1\nemission rate=3\nlife=2", 1000},
        {"one every 0.1 s", "amount=-1\nemission rate=0.1\nlife=2\nfade=1", 1000},
        {"unlimited, longer than the life and half a second", "amount=-1\nemission rate=3\nlife=2\nfade=2.6", 0},
        {"limited: up to the time its amount takes", "amount=10\nemission rate=0.1\nlife=2\nfade=3.5", 3500},
        {"limited: beyond it", "amount=10\nemission rate=0.1\nlife=2\nfade=3.6", 0},
        {"negative", "amount=-1\nemission rate=0.1\nlife=2\nfade=-1", 0},
    };
    for (const auto &c : cases) {
        ParticleSystem *s = Make(c.text, c.name);
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_EQ(s->fade, c.fade) << c.name;
        qvx7_DeleteParticleSystem(s);
    }
}

TEST_F(ParticleTest, LimitedSystemEmitsAtItsIntervalAndStopsAfterItsLastParticleDied)
{
    ParticleSystem *s = Make("amount=5\nemission rate=0.1\nlife=0.25\narea=1");
    qvx7_StartParticleSystem(s);
    Pass(20);
    EXPECT_EQ(s->emittedCount, 1) << "the first particle comes in the first pass";
    for (int k = 0; k < 20; k++) Pass(20);  // 420 ms after the start
    EXPECT_EQ(s->emittedCount, 5);
    EXPECT_TRUE(s->emitting);
    int passes = 0;
    while (s->emitting && passes++ < 100) Pass(20);
    EXPECT_EQ(s->liveCount, 0);
    EXPECT_LT(passes, 20) << "stopped soon after the last one died";
}

// A long pass (a sped game clock makes every pass seconds long) emits what it owes, up to 1024 a pass
// and the system's amount; the clock passes all that was owed, so the next pass owes only its own.
TEST_F(ParticleTest, LongFrameEmitsWhatItOwesUpToTheLimits)
{
    const struct {
        const char *name;
        const char *text;
        uint32_t pass;    // ms of the long pass
        int32_t emitted;  // after it
    } rows[] = {{"1.5 s at 0.1 s: the first and 15 owed", "amount=-1\nemission rate=0.1\narea=1", 1500, 16},
                {"5 s at 1 ms: the most in a pass", "amount=-1\nemission rate=0.001\narea=100", 5000, 1024},
                {"5 s at 0.01 s: the amount", "amount=30\nemission rate=0.01\narea=100", 5000, 30}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ParticleSystem *s = Make(row.text, row.name);
        ASSERT_NE(s, nullptr);
        qvx7_StartParticleSystem(s);
        Pass(row.pass);
        EXPECT_EQ(s->emittedCount, row.emitted);
        Pass(1);
        EXPECT_LE(s->emittedCount, row.emitted + 2) << "the next pass owes its own millisecond, nothing carried";
    }
}

// A clock that goes back (a negative game speed) steps the particles by 0: none is born or dies,
// ages stand; a clock that then stands still (speed 0) bears none either, and forward again the
// emission goes on at its interval.
TEST_F(ParticleTest, AClockGoingBackStepsTheParticlesByNothing)
{
    const struct {
        const char *name;
        uint32_t back;  // ms the clock goes back in each pass
    } rows[] = {{"back a millisecond a pass", 1}, {"back 20 ms a pass", 20}, {"back 5 s at once", 5000}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ParticleSystem *s = Make("amount=-1\nemission rate=0.05\nlife=2\narea=1");
        qvx7_StartParticleSystem(s);
        for (int k = 0; k < 10; k++) Pass(20);
        const int32_t emitted = s->emittedCount, living = s->liveCount;
        const uint32_t firstAge = gCurrentTime - s->particles[s->ringTail].birthTime;
        for (int k = 0; k < 8; k++) Pass(0u - row.back);
        for (int k = 0; k < 8; k++) Pass(0);
        EXPECT_EQ(s->emittedCount, emitted) << "none born";
        EXPECT_EQ(s->liveCount, living) << "none died";
        EXPECT_EQ(gCurrentTime - s->particles[s->ringTail].birthTime, firstAge) << "ages stand";
        for (int k = 0; k < 10; k++) Pass(20);
        EXPECT_NEAR(s->emittedCount - emitted, 4, 1) << "one every 50 ms again";
        qvx7_DeleteParticleSystem(s);
    }
}

// The emissions follow the interval over the game time gone forward, whatever the passes: none in a
// pass where the clock stands still or goes back, and as many as are due, an interval under a
// millisecond included. Rows from intervals that kept emitting in a pause; then a seeded sweep of
// intervals and passes forward, still and back.
TEST_F(ParticleTest, EmissionsFollowTheIntervalOverTheTimeGoneForward)
{
    // Plays the passes (ms, 0 still, negative back); the first failure, or "".
    auto play = [this](float interval, const std::vector<int32_t> &passes) -> std::string {
        ParticleSystem *s = Make("amount=-1\nlife=1000\narea=100\nemission rate=" + std::to_string(interval), "timed");
        if (!s) return "not made";
        qvx7_StartParticleSystem(s);
        const double intervalMs = 1000.0f * s->emissionInterval;
        double forward = trunc(intervalMs);  // the start sets the clock one interval back, in whole ms
        std::string failure;
        for (size_t k = 0; k < passes.size() && failure.empty(); k++) {
            const int32_t before = s->emittedCount;
            Pass((uint32_t)passes[k]);
            if (passes[k] > 0) forward += passes[k];
            else if (s->emittedCount != before)
                failure = "pass " + std::to_string(k) + " (" + std::to_string(passes[k]) + " ms) emitted " +
                          std::to_string(s->emittedCount - before);
        }
        const double due = floor(forward / intervalMs);
        if (failure.empty() && fabs(s->emittedCount - due) > 1)
            failure = "emitted " + std::to_string(s->emittedCount) + " where " + std::to_string(due) + " are due";
        qvx7_DeleteParticleSystem(s);
        return failure;
    };
    const struct {
        const char *name;
        float interval;
        int32_t pass;  // ms of each of the passes after 20 of 16 ms
    } rows[] = {{"0.9 ms, paused", 0.0009f, 0}, {"0.4 ms, paused", 0.0004f, 0}, {"0.37 ms, paused", 0.00037f, 0},
                {"0.9 ms, clock back", 0.0009f, -16}, {"1.1 ms, paused", 0.0011f, 0},
                {"0.6 ms at speed 1", 0.0006f, 16}};
    for (const auto &row : rows) {
        std::vector<int32_t> passes(20, 16);
        passes.insert(passes.end(), 100, row.pass);
        EXPECT_EQ(play(row.interval, passes), "") << row.name;
    }
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::mt19937 draw(seed);
        const float interval = std::uniform_real_distribution<float>(0.00005f, 0.05f)(draw);
        std::vector<int32_t> passes(200);
        for (int32_t &ms : passes) {
            const int kind = (int)(draw() % 10);
            ms = kind < 2 ? 0 : kind < 3 ? -(int32_t)(draw() % 40) : 1 + (int32_t)(draw() % 40);
        }
        EXPECT_EQ(play(interval, passes), "") << "seed " << seed << ", interval " << interval;
    }
}

// A rate or amount changed by a script applies from then on: no burst for the time the emitter was
// off, had made its amount, or went at the old rate, and nothing while the clock stands. Rows: the
// case, the file, the game ms run at 16 ms a pass, the change (with any passes of its own), the
// pass after it, and the most made from the change on.
TEST_F(ParticleTest, ARateOrAmountChangedAppliesFromThenOn)
{
    auto run = [](uint32_t ms) {
        for (; ms >= 16; ms -= 16) Pass(16);
        Pass(ms);
    };
    const struct {
        const char *name;
        const char *definition;
        uint32_t runMs;
        void (*change)(ParticleSystem *);
        uint32_t afterMs;
        int32_t mostMade;
    } rows[] = {
        {"rate 0, then back after 3 s", "amount=-1\nemission rate=0.01\nlife=100\narea=5", 160,
         [](ParticleSystem *s) {
             qvx7_SetParticleEmissionInterval(s, 0);
             for (int k = 0; k < 188; k++) Pass(16);
             qvx7_SetParticleEmissionInterval(s, 0.01f);
         },
         5, 1},
        {"rate raised while paused", "amount=-1\nemission rate=1\nlife=100\narea=5", 1850,
         [](ParticleSystem *s) {
             for (int k = 0; k < 5; k++) Pass(0);
             qvx7_SetParticleEmissionInterval(s, 0.01f);
             for (int k = 0; k < 20; k++) Pass(0);
         },
         0, 0},
        {"rate raised while paused, then a pass", "amount=-1\nemission rate=1\nlife=100\narea=5", 1850,
         [](ParticleSystem *s) { qvx7_SetParticleEmissionInterval(s, 0.01f); }, 16, 2},
        {"rate raised just before the next one", "amount=-1\nemission rate=1\nlife=100\narea=5", 1900,
         [](ParticleSystem *s) { qvx7_SetParticleEmissionInterval(s, 0.001f); }, 16, 17},
        {"amount raised after it was made", "amount=5\nemission rate=0.5\nlife=100\narea=5", 6500,
         [](ParticleSystem *s) { s->amount = 12; }, 16, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ParticleSystem *s = Make(row.definition);
        ASSERT_NE(s, nullptr);
        qvx7_StartParticleSystem(s);
        run(row.runMs);
        const int32_t before = s->emittedCount;
        row.change(s);
        Pass(row.afterMs);
        EXPECT_LE(s->emittedCount - before, row.mostMade);
        run(1000);
        EXPECT_GT(s->emittedCount - before, row.mostMade) << "and it goes on at the new setting";
        qvx7_DeleteParticleSystem(s);
    }
}

// Settings that the text accepts but that cannot be used as they stand: each must run without a
// fault under the sanitizers and behave as described.
TEST_F(ParticleTest, OddSettingsNeitherCrashNorOverflow)
{
    struct Case {
        const char *name;
        const char *definition;
        int32_t liveAfterOnePass;
    } cases[] = {
        {"no texture columns", "num_textures=0,0\nanim=true,0.01\namount=3", 3},
        {"negative grid", "num_textures=-3,-2\nanim=true,0.01\namount=3", 3},
        {"frame time 0", "anim=true,0\namount=3", 3},
        {"tiny interval emits at most 1024", "emission rate=1e-30\namount=-1", 1024},
        {"negative interval emits nothing", "emission rate=-0.1\namount=-1", 0},
        {"huge life and fade", "life=1e30\nfade=1e30\namount=3", 3},
    };
    for (const Case &c : cases) {
        ParticleSystem *s = Make(std::string("area=100\nlife=5\n") + c.definition, c.name);
        ASSERT_NE(s, nullptr) << c.name;
        qvx7_StartParticleSystem(s);
        Pass(20);
        Pass(1000);
        EXPECT_EQ(s->liveCount, c.liveAfterOnePass) << c.name;
        for (int32_t i = 0; i < s->liveCount; i++) {
            const Particle &p = s->particles[qvx7_ParticleSlot(s, i)];
            EXPECT_GE(p.animFrame, 0) << c.name;
            EXPECT_LE(p.texCoords[2], 1.0f) << c.name;
        }
        qvx7_DeleteParticleSystem(s);
    }
}

TEST_F(ParticleTest, FrameTimeOfZeroShowsTheFirstFrame)
{
    ParticleSystem *s = Make("num_textures=2,2\nanim=true,0\namount=1\nlife=-1");
    qvx7_StartParticleSystem(s);
    Pass(700);
    const Particle &p = s->particles[0];
    EXPECT_EQ(p.animFrame, 0);
    EXPECT_EQ(p.texCoords[0], 0.0f);
    EXPECT_EQ(p.texCoords[1], 0.5f);
}

TEST_F(ParticleTest, ParticlesThatNeverDieAreOverwrittenInTheFullRing)
{
    ParticleSystem *s = Make("amount=1024\nlife=-1\narea=100");
    qvx7_StartParticleSystem(s);
    EXPECT_EQ(s->liveCount, kParticleRingSize);
    const int32_t emitted = s->emittedCount;
    qvx7_StartParticleSystem(s);
    EXPECT_EQ(s->liveCount, kParticleRingSize);
    EXPECT_EQ(s->ringTail, 0);
    EXPECT_EQ(s->emittedCount, emitted) << "the start counts from 0 again";
}

TEST_F(ParticleTest, AParticleIsNotBornWhereALivingOneStands)
{
    ParticleSystem *s = Make("amount=3\nlife=1");  // area 0: every candidate at the emitter
    qvx7_StartParticleSystem(s);
    EXPECT_EQ(s->emittedCount, 1);
    EXPECT_EQ(s->liveCount, 1);
    EXPECT_FALSE(s->emitting);
}

/*
==============================================================================
Model particles
==============================================================================
*/

static int32_t Bodies(const ParticleSystem *s)
{
    int32_t n = 0;
    for (int32_t i = 0; i < s->liveCount; i++) n += s->particles[qvx7_ParticleSlot(s, i)].hasBody;
    return n;
}

TEST_F(ParticleTest, ModelParticlesGetBodiesThatGoWithThemAndWithTheirModel)
{
    ParticleSystem *s = Make("model=fixture.wtf\nweight=1\namount=4\nlife=-1\narea=5");
    ASSERT_NE(s->model, nullptr);
    EXPECT_EQ(s->model->ownerEmitter, s);
    qvx7_StartParticleSystem(s);
    EXPECT_EQ(Bodies(s), 4);
    NewtonUpdate(nWorld, 0.02f);  // the bodies write their particles back

    qvx7_SetParticleModel(s, "missing.wtf");
    EXPECT_EQ(s->model, nullptr);
    EXPECT_EQ(Bodies(s), 0) << "the old model's bodies went with it";
    NewtonUpdate(nWorld, 0.02f);

    // A billboard system that gets a model while its particles live: they have no body to destroy.
    ParticleSystem *b = Make("amount=3\nlife=-1\narea=5", "b");
    qvx7_StartParticleSystem(b);
    qvx7_SetParticleModel(b, "fixture.wtf");
    ASSERT_NE(b->model, nullptr);
    qvx7_SetParticleModel(b, "fixture.wtf");
    qvx7_DeleteParticleSystem(b);

    s->weight = 1;
    qvx7_SetParticleModel(s, "fixture.wtf");
    qvx7_StartParticleSystem(s);
    EXPECT_EQ(Bodies(s), 4);
    qvx7_DeleteParticleSystem(s);  // under the leak checker: bodies, model and buffers all go
    NewtonUpdate(nWorld, 0.02f);
    EXPECT_EQ(gNumPSystems, 0);
}

TEST_F(ParticleTest, DyingOfOldAgeOrOnContactDestroysTheBody)
{
    ParticleSystem *s = Make("model=fixture.wtf\nweight=1\namount=2\nlife=0.1\narea=5\ndestroy=true");
    qvx7_StartParticleSystem(s);
    ASSERT_EQ(Bodies(s), 2);
    Particle *first = &s->particles[0];
    qvx7_KillParticleOnContact(first);
    EXPECT_FALSE(first->alive);
    EXPECT_FALSE(first->hasBody);
    qvx7_KillParticleOnContact(first);  // a second contact of the same particle changes nothing
    Pass(200);
    EXPECT_EQ(s->liveCount, 0);
    EXPECT_FALSE(s->particles[1].hasBody) << "died of old age";
}

}  // namespace
