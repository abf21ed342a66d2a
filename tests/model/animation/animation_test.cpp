// Animation: starting animations on bone timelines, morphs, sets, loops, root motion, list files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "model/animation/animation_euler.h"
#include "model/animation/animation_list.h"
#include "model/animation/animation_player.h"
#include "model/bones/model_bones.h"
#include "model/bones/pose_inputs.h"
#include "model/human.h"
#include "model/model_dispose.h"
#include "model/model_fixture.h"
#include "model/model_globals.h"
#include "physics/newton_world.h"
#include "physics/physics_globals.h"
#include "platform/physics/physics_kit.h"
#include "runtime/app_globals.h"
#include "runtime/file_loaded_list.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "scene/scene_globals.h"

namespace {

// An animation from instruction lines "start,end" + "key=bone,x,y,z,rx,ry,rz".
struct TestAnimation {
    // Value-initialised so every Animation field the constructor does not set starts at zero.
    Animation a{};
    // Each pair is a "start,end" time in seconds plus one instruction line; times become
    // milliseconds, the line is interpreted into its slot, and quaternions are set up only after
    // every instruction is filled.
    TestAnimation(std::initializer_list<std::pair<const char *, const char *>> lines, bool loop = false)
    {
        a.numInstructions = uint32_t(lines.size());
        // calloc zeroes each instruction, so fields the interpreter leaves alone (such as
        // updateCount) start at 0; the destructor releases them with free.
        a.instructions = (AnimationInstruction *)calloc(lines.size(), sizeof(AnimationInstruction));
        a.loop = loop;
        int i = 0;
        for (auto &l : lines) {
            AnimationInstruction *ins = &a.instructions[i++];
            float s, e;
            // "0,1" gives s = 0 and e = 1, which become 0 and 1000 ms relative to whatever start
            // the timeline is later given.
            sscanf(l.first, "%f,%f", &s, &e);
            ins->startTime = qvx7_SecondsToMilliseconds(s);
            ins->endTime = qvx7_SecondsToMilliseconds(e);
            qvx7_InterpretAnimationInstruction(l.second, ins);
        }
        qvx7_SetupAnimationQuaternions(&a);
    }
    ~TestAnimation() { free(a.instructions); }
};

struct AnimationTest : ::testing::Test {
    Model *m = NewBareModel(3);
    // Each test starts at 5000 ms, so a scan with offset 0 puts a timeline's zero at 5000 and an
    // update at 4999 falls before it.
    void SetUp() override { gCurrentTime = 5000; }
    void TearDown() override { qvx7_Dispose_Quorvex_Mdl(m); }
};

TEST_F(AnimationTest, SetAppliesOnceAtItsStart)
{
    TestAnimation set({{"0,0", "set=1,1,2,3,10,0,0"}});
    qvx7_ScanAnimationForBoneTimelines(m, &set.a, 0);
    // One millisecond before the set's start, the bone still has its zero offset.
    qvx7_UpdateModelBones(m, 4999);
    EXPECT_FLOAT_EQ(m->bones[1].offset[0], 0.0f);
    qvx7_UpdateModelBones(m, 5000);
    EXPECT_FLOAT_EQ(m->bones[1].offset[2], 3.0f);
    EXPECT_FLOAT_EQ(m->bones[1].rotation[0], 10.0f);
    const float rest[3] = {0, 0, 0};
    // The rotation is reset by hand so the next update shows whether the set is applied again.
    qvx7_SetBoneRotation(&m->bones[1], rest);
    qvx7_UpdateModelBones(m, 6000);
    EXPECT_FLOAT_EQ(m->bones[1].rotation[0], 0.0f);  // a set runs only on its first update
}

TEST_F(AnimationTest, MorphInterpolatesFromThePoseItFindsAndStopsAtItsEnd)
{
    TestAnimation morph({{"0,1", "morph=2,0,0,8,0,0,40"}});
    const float offset[3] = {0, 0, 4};
    qvx7_SetBoneOffset(&m->bones[2], offset);
    qvx7_ScanAnimationForBoneTimelines(m, &morph.a, 0);
    qvx7_UpdateModelBones(m, 5250);
    EXPECT_FLOAT_EQ(m->bones[2].offset[2], 5.0f);  // 4 + (8 - 4) x 0.25
    // The rotation follows the same fraction: 0 + (40 - 0) x 0.25 = 10, checked with a tolerance
    // rather than exactly.
    EXPECT_NEAR(m->bones[2].rotation[2], 10.0f, 1e-3);
    qvx7_UpdateModelBones(m, 5500);
    // Halfway through, the value is 4 + (8 - 4) x 0.5 = 6, not a step from the 5 reached at 5250,
    // so the starting pose 4 is kept from the first update.
    EXPECT_FLOAT_EQ(m->bones[2].offset[2], 6.0f);
    qvx7_UpdateModelBones(m, 6500);  // past the end: not applied, the last pose stays
    EXPECT_FLOAT_EQ(m->bones[2].offset[2], 6.0f);
}

TEST_F(AnimationTest, NewAnimationTakesOnlyTheBonesItAddresses)
{
    TestAnimation a({{"0,10", "morph=1,1,0,0,0,0,0"}, {"0,10", "morph=2,1,0,0,0,0,0"}, {"0,10", "morph=3,1,0,0,0,0,0"}});
    TestAnimation b({{"0,1", "set=1,0,0,0,0,0,0"}, {"0,1", "set=2,0,0,0,0,0,0"}});
    // A addresses bones 1 to 3 and B only bones 1 and 2, so after both scans bone 3 still plays A.
    qvx7_ScanAnimationForBoneTimelines(m, &a.a, 0);
    qvx7_ScanAnimationForBoneTimelines(m, &b.a, 0);
    EXPECT_EQ(m->boneTimelines[1].animation, &b.a);
    EXPECT_EQ(m->boneTimelines[2].animation, &b.a);
    EXPECT_EQ(m->boneTimelines[3].animation, &a.a);
    // Starting B again restarts it rather than adding to it.
    gCurrentTime = 8000;
    // The third argument moves the start back: 8000 - 500 = 7500, and the 1000 ms set then ends at
    // 8500.
    qvx7_ScanAnimationForBoneTimelines(m, &b.a, 500);
    // One instruction, not two: the new scan replaced the bone's earlier copy of B.
    EXPECT_EQ(m->boneTimelines[1].numInstructions, 1);
    EXPECT_EQ(m->boneTimelines[1].instructions[0].startTime, 7500u);
    EXPECT_EQ(m->boneTimelines[1].endTime, 8500u);
}

TEST_F(AnimationTest, LoopsRestartAtTheLastWholeRepeat)
{
    TestAnimation loop({{"0,1", "morph=1,0,0,0,0,0,0"}}, true);
    qvx7_ScanAnimationForBoneTimelines(m, &loop.a, 0);
    qvx7_UpdateModelBones(m, 5500);
    // 7300 - 5000 = 2300 ms is two whole 1000 ms repeats, so the loop restarts at 7000, runs to
    // 8000 and its update count goes back to 0.
    qvx7_UpdateModelBones(m, 7300);
    const BoneTimeline &t = m->boneTimelines[1];
    EXPECT_EQ(t.startTime, 7000u);
    EXPECT_EQ(t.instructions[0].startTime, 7000u);
    EXPECT_EQ(t.instructions[0].endTime, 8000u);
    EXPECT_EQ(t.instructions[0].updateCount, 0u);

    // A loop of duration 0 cannot repeat: it ends, and the set ran once.
    TestAnimation instant({{"0,0", "set=2,0,0,0,0,0,20"}}, true);
    qvx7_ScanAnimationForBoneTimelines(m, &instant.a, 0);
    qvx7_UpdateModelBones(m, 7400);
    qvx7_UpdateModelBones(m, 9000);
    EXPECT_FLOAT_EQ(m->bones[2].rotation[2], 20.0f);
    EXPECT_EQ(m->boneTimelines[2].instructions[0].updateCount, 2u);
}

TEST_F(AnimationTest, InstructionsThatNameNoBoneNeverRun)
{
    AnimationInstruction ins{};
    // An unknown keyword reads no numbers and leaves the instruction ignored.
    EXPECT_EQ(qvx7_InterpretAnimationInstruction("turn=1,0,0,0,0,0,0", &ins), 0);
    EXPECT_EQ(ins.kind, kInstructionIgnored);
    // Three numbers fall short of the seven a set needs, so this is ignored too.
    EXPECT_EQ(qvx7_InterpretAnimationInstruction("set=1,2,3", &ins), 3);
    EXPECT_EQ(ins.kind, kInstructionIgnored);
    // A global animation may name bones this model lacks, or negative ones.
    TestAnimation wide({{"0,0", "set=-2,0,0,0,0,0,0"}, {"0,0", "set=9,0,0,0,0,0,0"}});
    qvx7_ScanAnimationForBoneTimelines(m, &wide.a, 0);
    // The bound is inclusive, so the root timeline at index 0 and the last bone are both checked.
    for (uint32_t b = 0; b <= m->numBones; b++) EXPECT_EQ(m->boneTimelines[b].numInstructions, 0);
    // An update with no filled timelines still runs over the model.
    qvx7_UpdateModelBones(m, 6000);
}

// A target that is not finite (or beyond a float) ends the numbers read, and the instruction never runs.
TEST_F(AnimationTest, InstructionsWithTargetsNotFiniteNeverRun)
{
    const struct {
        const char *line;
        int numbersRead;
    } rows[] = {{"morph=1,nan,0,0,0,0,0", 1}, {"set=1,0,0,inf,0,0,0", 3}, {"morph=1,0,0,0,1e39,0,0", 4},
                {"set=1,0,0,0,0,0,-inf", 6}};
    for (const auto &row : rows) {
        const char *line = row.line;
        AnimationInstruction ins{};
        EXPECT_EQ(qvx7_InterpretAnimationInstruction(line, &ins), row.numbersRead) << line;
        EXPECT_EQ(ins.kind, kInstructionIgnored) << line;
    }
}

TEST_F(AnimationTest, RootMotionDrivesTheBodyOfTheOwner)
{
    // The body needs a Newton world in the global nWorld; it is torn down at the end in reverse
    // order of creation.
    nWorld = NewtonCreate(nullptr, nullptr);
    NewtonCollision *box = NewtonCreateBox(nWorld, 1, 1, 1, nullptr);
    Human object{};
    qvx7_IdentityMatrix(object.worldMatrix);
    // With root motion on, bone 0's morph drives the owner's body velocity instead of the bone's
    // offset.
    object.rootMotion = 1;
    object.body = NewtonCreateBody(nWorld, box);
    // A nonzero mass makes the body dynamic, so it can carry a velocity.
    NewtonBodySetMassMatrix(object.body, 1, 1, 1, 1);
    gObjects = &object;
    gNumObjects = 1;
    // ownerObject indexes gObjects, so 0 selects the one object set up above.
    m->ownerObject = 0;
    TestAnimation walk({{"0,0.5", "morph=0,0,0,10,0,0,0"}});
    qvx7_ScanAnimationForBoneTimelines(m, &walk.a, 0);
    qvx7_UpdateModelBones(m, 5100);
    float v[3];
    NewtonBodyGetVelocity(object.body, v);
    EXPECT_NEAR(v[2], 40.0f, 1e-4);  // 2000 x 10 / 500
    // Root motion leaves bone 0's offset at 0.
    EXPECT_FLOAT_EQ(m->bones[0].offset[2], 0.0f);
    object.rootMotion = 0;
    qvx7_UpdateModelBones(m, 5250);
    // With root motion off, the bone moves itself: 10 x 250 / 500 = 5.
    EXPECT_FLOAT_EQ(m->bones[0].offset[2], 5.0f);
    // The globals are cleared so no later code reaches the stack object after this test returns.
    gObjects = nullptr;
    gNumObjects = 0;
    NewtonDestroyBody(nWorld, object.body);
    NewtonReleaseCollision(nWorld, box);
    NewtonDestroy(nWorld);
    nWorld = nullptr;
}

TEST_F(AnimationTest, ObjectsAdvanceToTheGameClock)
{
    Human object{};
    object.model = m;
    gObjects = &object;
    gNumObjects = 1;
    TestAnimation set({{"0.5,0.5", "set=3,0,7,0,0,0,0"}});
    qvx7_ScanAnimationForBoneTimelines(m, &set.a, 0);
    // At 5000 the set at 0.5 s (5500) has not started, so the offset stays 0.
    qvx7_Objects_idle();
    EXPECT_FLOAT_EQ(m->bones[3].offset[1], 0.0f);
    gCurrentTime = 5500;
    // Advancing the clock to 5500 and idling again brings the set's start, and it applies.
    qvx7_Objects_idle();
    EXPECT_FLOAT_EQ(m->bones[3].offset[1], 7.0f);
    gObjects = nullptr;
    gNumObjects = 0;
}

TEST(AnimationFiles, ListsAppendCompleteAnimationsAndRecordTheFile)
{
    TempAppFolder app;
    std::string path = app.model("moves.txt");
    WriteFile(path, "header\n#Animations:\n2\nNod\n1\n0,1\nmorph=1,0,0,0,10,0,0\nShake\n2\n0,1\nset=1,0,0,0,0,0,0\n");
    qvx7_ReadGlobalAnimationsFromFile(path.c_str(), 7);  // the list starts at its header line
    // "Shake" declares two instructions but the file holds only one, so it is dropped and only
    // "Nod" is appended.
    ASSERT_EQ(gNumGlobalAnimations, 1u);  // "Shake" is cut short and dropped
    EXPECT_STREQ(gGlobalAnimations[0].name, "Nod");

    WriteFile(path, "#Animations:\n0\n");
    // A list declaring zero animations appends nothing, and the count stays 1.
    qvx7_ReadGlobalAnimationsFromFile(path.c_str(), 0);
    EXPECT_EQ(gNumGlobalAnimations, 1u);
    bool recorded = false;
    // The loaded-file list is walked from the entry after baseLoadedFile, looking for the recorded
    // path.
    for (LoadedFileEntry *e = baseLoadedFile.next; e; e = e->next) recorded |= strcmp(e->path, "Data/WTF/moves.txt") == 0;
    EXPECT_TRUE(recorded);
    qvx7_FreeGlobalAnimations();
    EXPECT_EQ(gNumGlobalAnimations, 0u);

    // The model reader stops every running timeline first.
    Model *m = NewBareModel(1);
    WriteFile(path, "#Animations:\n1\nNod\n1\n0,1\nmorph=1,0,0,0,10,0,0\n");
    qvx7_ReadModelAnimationsFromFile(m, path.c_str(), 0);
    qvx7_ScanAnimationForBoneTimelines(m, &m->animations[0], 0);
    EXPECT_EQ(m->boneTimelines[1].numInstructions, 1);
    qvx7_ReadModelAnimationsFromFile(m, path.c_str(), 0);
    // A second read appends rather than replaces, and it also clears the timeline started from the
    // first copy.
    EXPECT_EQ(m->numAnimations, 2u);
    EXPECT_EQ(m->boneTimelines[1].numInstructions, 0);
    // A file that does not exist adds nothing.
    qvx7_ReadModelAnimationsFromFile(m, app.model("none.txt").c_str(), 0);
    EXPECT_EQ(m->numAnimations, 2u);
    // This model is not owned by a fixture, so the test disposes of it itself.
    qvx7_Dispose_Quorvex_Mdl(m);
}

}  // namespace
