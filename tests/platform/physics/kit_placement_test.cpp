// Placed bodies' broadphase boxes wait for the next kit call that reads or changes the broadphase.
// Each such call must apply them first: a pile is simulated after placements and one such call,
// once as the kit does it and once with every box updated right at its placement (the kit's own
// update, reached from inside the kit), and everything the engine can observe must agree bit for
// bit: the callbacks in their order and every body's state.
#include "kit_fixture.h"
#include "platform/physics/kit_internal.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

using namespace kit;

namespace {

// Callbacks as numbers, in order: kind << 24 | bodies.
std::vector<uint32_t> *gTrace = nullptr;

uint32_t indexOf(const NewtonBody *b) { return (uint32_t)(uintptr_t)NewtonBodyGetUserData(b); }

void traceForce(const NewtonBody *b)
{
    gravity(b);
    gTrace->push_back(1u << 24 | indexOf(b));
}

void traceTransform(const NewtonBody *b) { gTrace->push_back(2u << 24 | indexOf(b)); }

int traceBegin(const NewtonMaterial *, const NewtonBody *a, const NewtonBody *b)
{
    gTrace->push_back(3u << 24 | indexOf(a) << 12 | indexOf(b));
    return 1;
}

uint32_t bitsOf(float f)
{
    uint32_t u;
    memcpy(&u, &f, sizeof u);
    return u;
}

// Twelve boxes resting on a level in a 4 x 3 grid, and a body of two boxes too far apart for
// Bullet's broadphase (Bullet parks a body whose box is that large whenever it updates the box).
struct Pile {
    NewtonWorld *world = nullptr;
    std::vector<NewtonBody *> bodies;  // the level first
    NewtonBody *longBox = nullptr;
    int objectGroup = 0;

    NewtonBody *add(NewtonCollision *c, float x, float y, float z)
    {
        float m[16];
        translation(m, x, y, z);
        NewtonBody *b = NewtonCreateBody(world, c);
        NewtonReleaseCollision(world, c);
        NewtonBodySetMatrix(b, m);
        NewtonBodySetUserData(b, (void *)(uintptr_t)bodies.size());
        NewtonBodySetMaterialGroupID(b, objectGroup);
        NewtonBodySetMassMatrix(b, 1, 1 / 6.0f, 1 / 6.0f, 1 / 6.0f);
        NewtonBodySetForceAndTorqueCallback(b, traceForce);
        NewtonBodySetTransformCallback(b, traceTransform);
        bodies.push_back(b);
        return b;
    }

    NewtonBody *addBox(float x, float y, float z) { return add(NewtonCreateBox(world, 1, 1, 1, nullptr), x, y, z); }

    Pile()
    {
        world = NewtonCreate(nullptr, nullptr);
        const float lo[3] = {-10000, -10000, -10000}, hi[3] = {10000, 10000, 10000};
        NewtonSetWorldSize(world, lo, hi);
        const int meshGroup = NewtonMaterialGetDefaultGroupID(world);
        objectGroup = NewtonMaterialCreateGroupID(world);
        NewtonMaterialSetCollisionCallback(world, meshGroup, objectGroup, nullptr, traceBegin, nullptr, nullptr);
        NewtonMaterialSetCollisionCallback(world, objectGroup, objectGroup, nullptr, traceBegin, nullptr, nullptr);
        bodies.push_back(makeGridLevel(world, 20, 1.0f));
        for (int i = 0; i < 12; i++) addBox(1.5f * (i % 4) - 2.25f, 0.55f, 1.5f * (i / 4) - 1.5f);
        float ends[2][16];
        translation(ends[0], -1.5e6f, 0, 0);
        translation(ends[1], 1.5e6f, 0, 0);
        NewtonCollision *parts[2] = {NewtonCreateBox(world, 0.5f, 0.5f, 0.5f, ends[0]),
                                     NewtonCreateBox(world, 0.5f, 0.5f, 0.5f, ends[1])};
        longBox = add(NewtonCreateCompoundCollision(world, 2, parts), 0, 50, 0);
        for (NewtonCollision *part : parts) NewtonReleaseCollision(world, part);
    }

    ~Pile() { NewtonDestroy(world); }

    void place(NewtonBody *b, float x, float y, float z, bool boxAtOnce)
    {
        float m[16];
        translation(m, x, y, z);
        m[0] = m[5] = std::cos(0.3f);  // turned about z
        m[1] = std::sin(0.3f);
        m[4] = -m[1];
        NewtonBodySetMatrix(b, m);
        if (boxAtOnce) kitcore::settleBoxes(world);
    }
};

// Forty steps, then every body's state bit by bit.
void runAndTrace(Pile &pile, std::vector<uint32_t> &trace)
{
    for (int i = 0; i < 40; i++) NewtonUpdate(pile.world, 0.01f);
    for (NewtonBody *b : pile.bodies) {
        float state[22];
        NewtonBodyGetMatrix(b, state);
        NewtonBodyGetVelocity(b, state + 16);
        NewtonBodyGetOmega(b, state + 19);
        for (float f : state) trace.push_back(bitsOf(f));
        trace.push_back((uint32_t)NewtonBodyGetSleepingState(b));
    }
}

struct ReaderCase {
    const char *name;
    std::function<void(Pile &)> reader;
};

// Lets the pile find its pairs, places the first four boxes once each on the four boxes behind
// them and the woken long box higher up, calls the reader, then runs on.
std::vector<uint32_t> simulate(const ReaderCase &tc, bool boxAtOnce)
{
    std::vector<uint32_t> trace;
    gTrace = &trace;
    {
        Pile pile;
        for (int i = 0; i < 5; i++) NewtonUpdate(pile.world, 0.01f);
        for (int i = 1; i <= 4; i++) {
            float m[16];
            NewtonBodyGetMatrix(pile.bodies[i + 4], m);
            pile.place(pile.bodies[i], m[12] + 0.2f, m[13] + 0.9f, m[14], boxAtOnce);
        }
        NewtonWorldUnfreezeBody(pile.world, pile.longBox);  // the steps parked it
        pile.place(pile.longBox, 0, 60, 0, boxAtOnce);
        trace.push_back(0xffffffffu);
        tc.reader(pile);
        EXPECT_TRUE(pile.world->pendingBoxes.empty());
        trace.push_back(0xffffffffu);
        runAndTrace(pile, trace);
    }
    gTrace = nullptr;
    return trace;
}

class BoxReaders : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(BoxReaders, SeeEveryPlacementAsIfItsBoxWereUpdatedAtOnce)
{
    const std::vector<uint32_t> now = simulate(GetParam(), true), later = simulate(GetParam(), false);
    ASSERT_EQ(now.size(), later.size());
    size_t firstDifference = 0;
    while (firstDifference < now.size() && now[firstDifference] == later[firstDifference]) firstDifference++;
    EXPECT_EQ(firstDifference, now.size()) << "traces differ from entry " << firstDifference;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoxReaders,
    ::testing::Values(
        ReaderCase{"update", [](Pile &p) { NewtonUpdate(p.world, 0.01f); }},
        ReaderCase{"makeBody", [](Pile &p) { p.addBox(0.2f, 3, 0.1f); }},
        ReaderCase{"destroyPlacedBody",
                   [](Pile &p) {
                       NewtonDestroyBody(p.world, p.bodies[1]);
                       p.bodies.erase(p.bodies.begin() + 1);
                   }},
        ReaderCase{"destroyOtherBody",
                   [](Pile &p) {
                       NewtonDestroyBody(p.world, p.bodies[6]);
                       p.bodies.erase(p.bodies.begin() + 6);
                   }},
        ReaderCase{"destroyAllBodies",
                   [](Pile &p) {
                       NewtonDestroyAllBodies(p.world);
                       p.bodies.clear();
                       p.bodies.push_back(makeGridLevel(p.world, 4, 1.0f));
                       p.addBox(0, 2, 0);
                   }},
        ReaderCase{"massMakesItFixed", [](Pile &p) { NewtonBodySetMassMatrix(p.bodies[2], 0, 0, 0, 0); }},
        ReaderCase{"collision", [](Pile &p) { NewtonBodySetCollision(p.bodies[3], NewtonCreateSphere(p.world, 0.5f, 0.5f, 0.5f, nullptr)); }},
        ReaderCase{"centreOfMass",
                   [](Pile &p) {
                       const float com[3] = {0.2f, 0, 0};
                       NewtonBodySetCentreOfMass(p.bodies[4], com);
                   }},
        ReaderCase{"freeze",
                   [](Pile &p) {
                       NewtonWorldFreezeBody(p.world, p.longBox);
                       NewtonWorldFreezeBody(p.world, p.bodies[1]);
                   }},
        ReaderCase{"wake", [](Pile &p) { NewtonWorldUnfreezeBody(p.world, p.longBox); }},
        ReaderCase{"autoFreezeOff", [](Pile &p) { NewtonBodySetAutoFreeze(p.longBox, 0); }},
        ReaderCase{"sleepingState", [](Pile &p) { gTrace->push_back((uint32_t)NewtonBodyGetSleepingState(p.longBox)); }}),
    [](const ::testing::TestParamInfo<ReaderCase> &info) { return std::string(info.param.name); });

// Beside the pile, 200 boxes are made one after the other at the origin, where they overlap two
// boxes of the pile and the level, made with their mass at once or made fixed and given it right
// after. Most are placed in four touching layers; every eighth stays where it was made, among them
// the two whose boxes set off the rebuilds of the broadphase tree.
std::vector<uint32_t> makeLayers(bool massAtMaking)
{
    std::vector<uint32_t> trace;
    gTrace = &trace;
    {
        Pile pile;
        const float inertia = 1 / 6.0f;
        for (int i = 0; i < 200; i++) {
            NewtonCollision *c = NewtonCreateBox(pile.world, 1, 1, 1, nullptr);
            NewtonBody *b = massAtMaking ? NewtonCreateBodyWithMass(pile.world, c, 1, inertia, inertia, inertia)
                                         : NewtonCreateBody(pile.world, c);
            if (!massAtMaking) NewtonBodySetMassMatrix(b, 1, inertia, inertia, inertia);
            NewtonReleaseCollision(pile.world, c);
            NewtonBodySetUserData(b, (void *)(uintptr_t)pile.bodies.size());
            NewtonBodySetMaterialGroupID(b, pile.objectGroup);
            NewtonBodySetForceAndTorqueCallback(b, traceForce);
            NewtonBodySetTransformCallback(b, traceTransform);
            pile.bodies.push_back(b);
            if (i % 8 == 1) continue;
            float m[16];
            translation(m, 4 + 1.01f * float(i % 10), 0.55f + 1.01f * float(i / 50), 4 + 1.01f * float(i / 10 % 5));
            NewtonBodySetMatrix(b, m);
        }
        runAndTrace(pile, trace);
    }
    gTrace = nullptr;
    return trace;
}

}  // namespace

TEST(KitPlacement, BodiesMadeWithTheirMassRunAsBodiesGivenItAfter)
{
    const std::vector<uint32_t> after = makeLayers(false), atOnce = makeLayers(true);
    ASSERT_EQ(after.size(), atOnce.size());
    size_t firstDifference = 0;
    while (firstDifference < after.size() && after[firstDifference] == atOnce[firstDifference]) firstDifference++;
    EXPECT_EQ(firstDifference, after.size()) << "traces differ from entry " << firstDifference;
}


// The body matrix read back after a change that moves the centre of mass is still the placed one:
// the kit keeps what it made for the last read and must not reuse it for the new centre.
TEST(KitPlacement, ReadsThePlacedMatrixAfterTheCentreOfMassMoves)
{
    struct Change {
        const char *name;
        std::function<void(NewtonWorld *, NewtonBody *)> apply;
    };
    const Change changes[] = {
        {"centreOfMass",
         [](NewtonWorld *, NewtonBody *b) {
             const float com[3] = {0.3f, -0.2f, 0.1f};
             NewtonBodySetCentreOfMass(b, com);
         }},
        {"offsetCollision",
         [](NewtonWorld *w, NewtonBody *b) {
             float offset[16];
             translation(offset, 0.5f, 0.25f, 0);
             NewtonCollision *c = NewtonCreateBox(w, 1, 1, 1, offset);
             NewtonBodySetCollision(b, c);
             NewtonReleaseCollision(w, c);
         }},
    };
    const float c = std::cos(30 * kDeg), s = std::sin(30 * kDeg);
    const float placed[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 4, 5, -6, 1};
    for (const Change &change : changes) {
        NewtonWorld *w = NewtonCreate(nullptr, nullptr);
        NewtonCollision *box = NewtonCreateBox(w, 1, 2, 3, nullptr);
        NewtonBody *b = NewtonCreateBody(w, box);
        NewtonReleaseCollision(w, box);
        NewtonBodySetMatrix(b, placed);
        bodyMatrix(b);
        change.apply(w, b);
        const Matrix read = bodyMatrix(b);
        for (int i = 0; i < 16; i++) EXPECT_NEAR(read.m[i], placed[i], 1e-5f) << change.name << " element " << i;
        NewtonDestroy(w);
    }
}
