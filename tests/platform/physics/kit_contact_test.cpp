// The contact protocol: begin, process and end per pair, rejection, collision ids of compound parts.
#include <string>

#include "kit_fixture.h"

using namespace kit;

namespace {

// One entry per callback call; only process entries carry a contact position and collision ids,
// and begin and end leave them zero.
struct Event {
    char kind;  // 'b'egin, 'p'rocess, 'e'nd
    const NewtonBody *body0, *body1;
    float position[3];
    unsigned id0, id1;
};

// The process and end callbacks are not given the bodies, so the pair saved by the last begin is
// used for them; the answers are what begin and process return, and 1 accepts.
struct ContactLog {
    std::vector<Event> events;
    const NewtonBody *body0 = nullptr, *body1 = nullptr;  // of the pair in progress
    int beginAnswer = 1, processAnswer = 1;
};

// A global, because the callbacks are plain functions; SetUp resets it for each test.
ContactLog gLog;

int logBegin(const NewtonMaterial *, const NewtonBody *b0, const NewtonBody *b1)
{
    gLog.body0 = b0;
    gLog.body1 = b1;
    gLog.events.push_back(Event{'b', b0, b1, {0, 0, 0}, 0, 0});
    return gLog.beginAnswer;
}

// Uses the pair stored by logBegin, so it relies on a begin coming first within the same pair,
// which expectContiguousPairs checks.
int logProcess(const NewtonMaterial *m, const NewtonContact *)
{
    Event e{'p', gLog.body0, gLog.body1, {0, 0, 0}, 0, 0};
    float normal[3];
    NewtonMaterialGetContactPositionAndNormal(m, e.position, normal);
    e.id0 = NewtonMaterialGetBodyCollisionID(m, gLog.body0);
    e.id1 = NewtonMaterialGetBodyCollisionID(m, gLog.body1);
    gLog.events.push_back(e);
    return gLog.processAnswer;
}

void logEnd(const NewtonMaterial *) { gLog.events.push_back(Event{'e', gLog.body0, gLog.body1, {0, 0, 0}, 0, 0}); }

class Contacts : public KitWorld {
protected:
    void SetUp() override
    {
        KitWorld::SetUp();
        gLog = ContactLog();
        // Callbacks are set for mesh-object and object-object pairs only, so pairs in the particle
        // group are never logged.
        NewtonMaterialSetCollisionCallback(world, meshGroup, objectGroup, nullptr, logBegin, logProcess, logEnd);
        NewtonMaterialSetCollisionCallback(world, objectGroup, objectGroup, nullptr, logBegin, logProcess, logEnd);
    }

    // Every begin is followed by its own process calls and one end before the next begin.
    void expectContiguousPairs()
    {
        // Points at the begin of the pair in progress, or is null between pairs.
        const Event *open = nullptr;
        for (const Event &e : gLog.events) {
            if (e.kind == 'b') {
                ASSERT_EQ(open, nullptr) << "a begin inside another pair";
                open = &e;
            } else {
                ASSERT_NE(open, nullptr) << "process or end outside a pair";
                EXPECT_EQ(e.body0, open->body0);
                EXPECT_EQ(e.body1, open->body1);
                if (e.kind == 'e')
                    open = nullptr;
            }
        }
        // Every pair must be closed by an end when the log finishes.
        EXPECT_EQ(open, nullptr);
    }
};

TEST_F(Contacts, PairsRunBeginProcessEndWithoutInterleaving)
{
    NewtonBody *a = dropBox(-2, 1, 0), *b = dropBox(2, 1, 0), *top = dropBox(2, 2.2f, 0);
    NewtonBody *particle = dropBox(5, 1, 5, 1.0f, particleGroup);  // its pairs have no callbacks
    run(2.0f);
    expectContiguousPairs();
    int meshProcesses = 0, stacked = 0;
    for (const Event &e : gLog.events) {
        EXPECT_NE(e.body0, particle);
        EXPECT_NE(e.body1, particle);
        // In mesh pairs the level is body0; contacts lie near y = 0 and within 0.52 of the box
        // centre in x and z, and the mesh side always has id 0.
        if (e.kind == 'p' && e.body0 == level) {
            meshProcesses++;
            EXPECT_EQ(e.body1 == a || e.body1 == b, true) << "only the lower boxes touch the level";
            EXPECT_NEAR(e.position[1], 0.0f, 0.02f);
            const float cx = e.body1 == a ? -2.0f : 2.0f;
            EXPECT_LE(std::fabs(e.position[0] - cx), 0.52f);
            EXPECT_LE(std::fabs(e.position[2]), 0.52f);
            EXPECT_EQ(e.id0, 0u);
        }
        if (e.kind == 'b') {
            EXPECT_NE(e.body1, level) << "the mesh group was registered first";
            // Counts the begins between top and another box, not the level.
            stacked += (e.body0 == top || e.body1 == top) && e.body0 != level;
        }
    }
    EXPECT_GT(meshProcesses, 0);
    EXPECT_GT(stacked, 0);
    // The top box comes to rest at 1.5, one box height above the lower boxes.
    EXPECT_NEAR(bodyMatrix(top).m[13], 1.5f, 0.02f);
}

TEST_F(Contacts, RejectedPairsPassThroughUntilAcceptedAgain)
{
    NewtonBody *lower = dropBox(0, 0.5f, 0);
    NewtonBody *upper = dropBox(0, 1.6f, 0);
    gLog.beginAnswer = 0;  // rejects box-mesh and box-box alike
    // With the mesh callbacks cleared, the lower box still lands on the level; only the box-box
    // begin is rejected, so the upper box ends at 0.5 as well.
    NewtonMaterialSetCollisionCallback(world, meshGroup, objectGroup, nullptr, nullptr, nullptr, nullptr);
    run(3.0f);
    EXPECT_NEAR(bodyMatrix(lower).m[13], 0.5f, 0.02f);
    EXPECT_NEAR(bodyMatrix(upper).m[13], 0.5f, 0.02f) << "the rejected box falls through the other";
    // A rejected begin is never followed by process calls.
    for (const Event &e : gLog.events)
        EXPECT_NE(e.kind, 'p');

    // The upper box is stopped, lifted back above the lower one and both are unfrozen so the next
    // run moves them, and then pairs are accepted again.
    NewtonBodySetVelocity(upper, std::vector<float>{0, 0, 0}.data());
    float m[16];
    translation(m, 0, 1.6f, 0);
    NewtonBodySetMatrix(upper, m);
    NewtonWorldUnfreezeBody(world, upper);
    NewtonWorldUnfreezeBody(world, lower);
    gLog.beginAnswer = 1;
    run(3.0f);
    EXPECT_NEAR(bodyMatrix(lower).m[13], 0.5f, 0.02f);
    EXPECT_NEAR(bodyMatrix(upper).m[13], 1.5f, 0.02f);
}

TEST_F(Contacts, ProcessRejectingTheMeshLetsTheBoxFallThrough)
{
    // Every contact is refused in process, so after one second the box is below -0.5.
    gLog.processAnswer = 0;
    NewtonBody *box = dropBox(0, 1, 0);
    run(1.0f);
    EXPECT_LT(bodyMatrix(box).m[13], -0.5f);
}

TEST_F(Contacts, CompoundPartsReportTheirUserIds)
{
    // Parts 0 and 1 stand out to the sides; part 2 hangs below the middle and carries the body.
    NewtonCollision *parts[3];
    const float places[3][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -0.5f, 0}};
    for (int i = 0; i < 3; i++) {
        float offset[16];
        translation(offset, places[i][0], places[i][1], places[i][2]);
        parts[i] = NewtonCreateBox(world, 0.5f, 0.5f, 0.5f, offset);
        NewtonConvexCollisionSetUserID(parts[i], (unsigned)i);
    }
    NewtonCollision *compound = NewtonCreateCompoundCollision(world, 3, parts);
    // The parts are released once the compound is built; the body uses the compound.
    for (NewtonCollision *p : parts)
        NewtonReleaseCollision(world, p);
    float m[16];
    translation(m, 0, 1.0f, 0);
    NewtonBody *bones = drop(compound, m);
    run(2.0f);
    int seen = 0;
    for (const Event &e : gLog.events) {
        if (e.kind != 'p')
            continue;
        EXPECT_EQ(e.body1, bones);
        // Only the hanging part 2 touches the ground, so every process reports id 2 for the
        // compound and 0 for the level, with the compound always body1.
        EXPECT_EQ(e.id1, 2u);
        EXPECT_EQ(e.id0, 0u);
        seen++;
    }
    EXPECT_GT(seen, 0);
}

}  // namespace
