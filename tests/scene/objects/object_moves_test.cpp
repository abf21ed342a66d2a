// Objects moved by setObjectInfo's position key: the pose of the move is made when something
// first looks at the bones or the posed box, and must then be the pose the move would have made
// at once.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <lua.hpp>

#include "app/script/object_info.h"
#include "app/script/script_material_bone.h"
#include "model/animation/animation_player.h"
#include "model/bones/bone_posing.h"
#include "model/human.h"
#include "model/model_records.h"
#include "physics/exact_hit.h"
#include "physics/object_body.h"
#include "physics/physics_globals.h"
#include "physics/picking.h"
#include "physics/space_go.h"
#include "render/model_draw_common.h"
#include "render/object_order.h"
#include "render/shadow_volume.h"
#include "runtime/loop/loop_globals.h"
#include "scene/groups/group_pick.h"
#include "scene/groups/group_transforms.h"
#include "scene/scene_fixture.h"
#include "scene/scene_globals.h"

namespace {

using Values = std::vector<float>;

// The origin, where readers place the object first, and the target that every case moves it to.
const float kStart[3] = {0.0f, 0.0f, 0.0f};
const float kThere[3] = {7.0f, 3.0f, -5.0f};

class ObjectMoves : public SceneTest {
public:
    lua_State *L = nullptr;

    void SetUp() override
    {
        SceneTest::SetUp();
        // twin.wtf must exist before any case loads it through key 115.
        WriteFile(app.model("twin.wtf"), FixtureModelText());
        L = luaL_newstate();
        // Only these four script functions exist in the state, which is all the cases call.
        lua_register(L, "setObjectInfo", l_setObjectInfo);
        lua_register(L, "getObjectInfo", l_getObjectInfo);
        lua_register(L, "setBoneInfo", l_setBoneInfo);
        lua_register(L, "getBoneInfo", l_getBoneInfo);
    }
    void TearDown() override
    {
        // The Lua state is closed before the scene is torn down.
        lua_close(L);
        SceneTest::TearDown();
    }

    // Calls the global f with the number arguments (a bone as the first when given) and gives
    // every number or flag it returned.
    Values Call(const char *f, const Bone *bone, std::initializer_list<double> args,
                const char *text = nullptr)
    {
        // The stack top is recorded so the results are read from top + 1 upward and the stack is
        // cut back to it afterwards. For example, three results lie at top + 1 to top + 3.
        const int top = lua_gettop(L);
        lua_getglobal(L, f);
        int n = 0;
        // Argument order is bone (as light userdata), then the numbers, then the optional text; n
        // counts them for lua_call.
        if (bone) lua_pushlightuserdata(L, const_cast<Bone *>(bone)), n++;
        for (double a : args) lua_pushnumber(L, a), n++;
        if (text) lua_pushstring(L, text), n++;
        lua_call(L, n, LUA_MULTRET);
        Values out;
        for (int i = top + 1; i <= lua_gettop(L); i++)
            out.push_back(lua_isboolean(L, i) ? (float)lua_toboolean(L, i) : (float)lua_tonumber(L, i));
        lua_settop(L, top);
        return out;
    }

    // The object under test: the last one made.
    static Human &Object() { return gObjects[gNumObjects - 1]; }

    // Scripts number objects from 1, so the object at index 1 is passed as 2, followed by key 17
    // and the three coordinates.
    void MoveBySetter(const float p[3]) { Call("setObjectInfo", nullptr, {1.0 + Object().index, 17, p[0], p[1], p[2]}); }

    // What the position key did before its pose waited for a reader.
    static void MoveAtOnce(const float p[3])
    {
        // Copies the position, rebuilds the entity matrix from it and poses the model at once.
        // This is the reference that the deferred pose must match.
        Human &o = Object();
        memcpy(o.position, p, sizeof o.position);
        qvx7_SetEntityMatrixFromAnglesAndPos(o.entity);
        qvx7_PoseObjectModel(o.model);
    }

    // Every posed value of the object's instances, its matrix and its body's, read after a look.
    static Values Snapshot(const Human &o)
    {
        // Pending poses are made first, so a move by the setter is posed before anything is read.
        qvx7_SettlePoses();
        Values v;
        auto add = [&v](const float *p, size_t n) { v.insert(v.end(), p, p + n); };
        // The shadow and low-detail models are read too, since a move must pose them as well.
        for (const Model *m : {o.model, o.shadowModel, o.lowDetailModel}) {
            // The bound is inclusive, so numBones + 1 bones are read per model; each bone adds 16
            // + 3 + 24 + 1 = 44 values.
            for (uint32_t b = 0; b <= m->numBones; b++) {
                const Bone &bone = m->bones[b];
                add(bone.worldMatrix, 16);
                add(bone.worldPosition, 3);
                add(&bone.worldBoxCorners[0][0], 24);
                v.push_back(bone.visible);
            }
            add(&m->poseCorners[0][0], 24);
            add(m->boxMin, 3);
            add(m->boxMax, 3);
            add(m->poseCentre, 3);
        }
        add(o.worldMatrix, 16);
        add(o.position, 3);
        add(o.rotation, 3);
        float body[16];
        // The body's matrix is read from Newton, so a body left behind by the move shows up as a
        // difference.
        NewtonBodyGetMatrix(o.body, body);
        add(body, 16);
        return v;
    }
};

// Bitwise, so that -0 and 0 or two NaNs tell apart.
void ExpectSameBits(const Values &a, const Values &b, const std::string &what)
{
    ASSERT_EQ(a.size(), b.size()) << what;
    // Values are compared with memcmp, float by float, so each mismatch is reported with its
    // position.
    for (size_t i = 0; i < a.size(); i++) EXPECT_EQ(memcmp(&a[i], &b[i], sizeof(float)), 0) << what << " value " << i << ": " << a[i] << " vs " << b[i];
}

// Steps around moves; `move` moves the object under test one way or the other.
using Move = std::function<void(const float *)>;
struct MoveCase {
    const char *name;
    // steps receives the fixture and the move to use, so the same steps run once with each way of
    // moving.
    std::function<void(ObjectMoves &, const Move &)> steps;
};

TEST_F(ObjectMoves, WhatEveryStepAfterAMoveSeesIsWhatItSawWithTheMovePosedAtOnce)
{
    const float above[3] = {2.0f, 4.0f, 1.0f};
    const std::vector<MoveCase> cases = {
        {"two moves", [&](ObjectMoves &, const Move &move) { move(kThere), move(above); }},
        {"a bone turned by a script", [](ObjectMoves &t, const Move &move) {
             move(kThere);
             t.Call("setBoneInfo", &Object().model->bones[1], {18, 10, 20, 30});
         }},
        {"a bone hidden by a script, with a low-detail model", [](ObjectMoves &t, const Move &move) {
             // Gives the object a low-detail model from twin.wtf before the move, so the hidden
             // bone must reach that model too.
             t.Call("setObjectInfo", nullptr, {1.0 + Object().index, 115}, "twin.wtf");
             move(kThere);
             t.Call("setBoneInfo", &Object().model->bones[2], {16, 0});
         }},
        {"an animation step", [](ObjectMoves &, const Move &move) {
             // Bone timelines are scanned before the move, so that the update 500 ms on animates
             // bones of a model whose pose may still be pending.
             qvx7_ScanAnimationForBoneTimelines(Object().model, &Object().model->animations[0], 0);
             move(kThere);
             qvx7_UpdateModelBones(Object().model, gCurrentTime + 500);
         }},
        {"the rotation key, which does not pose", [](ObjectMoves &t, const Move &move) {
             move(kThere);
             t.Call("setObjectInfo", nullptr, {1.0 + Object().index, 18, 0, 45, 0});
         }},
        {"a move of its group entry", [](ObjectMoves &, const Move &move) {
             move(kThere);
             qvx7_SetEntityPosition(*Object().entity, 1, 2, 3);
         }},
        {"a physics step", [&](ObjectMoves &t, const Move &move) {
             // Key 90 is set to 1 before the object is moved above the origin, then Newton steps
             // 0.01 s.
             t.Call("setObjectInfo", nullptr, {1.0 + Object().index, 90, 1});
             move(above);
             NewtonUpdate(nWorld, 0.01f);
         }},
        {"a move in its own frame", [](ObjectMoves &, const Move &move) {
             move(kThere);
             qvx7_SpaceGo(&Object(), 1, 0, 2, false);
         }},
        {"a rescale", [](ObjectMoves &, const Move &move) {
             move(kThere);
             qvx7_ScaleModelTo(&Object(), Object().model, 2, 1, 3, false);
         }},
        {"the removal of the object before it", [](ObjectMoves &, const Move &move) {
             move(kThere);
             // With two objects, removing the first renumbers the object under test from index 1
             // to 0 while its pose may still be pending.
             qvx7_RemoveHuman(&gObjects[0]);
         }},
    };
    // Each case runs twice in a fresh scene of two objects: first moving at once (bySetter 0),
    // then through the setter.
    for (const MoveCase &c : cases) {
        Values runs[2];
        for (int bySetter = 0; bySetter < 2; bySetter++) {
            // Clears the previous run, so both runs start from the same empty scene.
            qvx7_ReturnToNothing(false);
            AddObjects(2);
            c.steps(*this, [this, bySetter](const float *p) {
                if (bySetter) MoveBySetter(p);
                else MoveAtOnce(p);
            });
            runs[bySetter] = Snapshot(Object());
        }
        // The setter run is compared against the run posed at once.
        ExpectSameBits(runs[1], runs[0], c.name);
    }
}

// A reader of posed values, and what it gave; `prepare` runs before the object is placed.
struct ReaderCase {
    const char *name;
    std::function<Values(ObjectMoves &)> read;
    // By default prepare does nothing.
    std::function<void(ObjectMoves &)> prepare = [](ObjectMoves &) {};
};

Values HitValues(int kind)
{
    // Packs the hit kind, the hit person index and the s1, s2, s3 globals that the pick leaves
    // behind.
    return {(float)kind, (float)gHitPersonIndex, s1, s2, s3};
}

// A vertical segment from y 10 to y -10, 0.5 off kThere in x and in z, and far from the origin
// where the object starts.
const Vector3 kThrough[2] = {{7.5f, 10.0f, -4.5f}, {7.5f, -10.0f, -4.5f}};

TEST_F(ObjectMoves, EveryReaderOfPosedValuesSeesTheLastMove)
{
    const std::vector<ReaderCase> cases = {
        {"the bone getter", [](ObjectMoves &t) {
             // Asks for key 47 of bone 1.
             return t.Call("getBoneInfo", &Object().model->bones[1], {47});
         }},
        {"the bounds getter", [](ObjectMoves &t) {
             return t.Call("getObjectInfo", nullptr, {1, 101});
         }},
        {"the exact hit", [](ObjectMoves &) {
             ExactHit hit{};
             const bool found = qvx7_CalculateExactCollisionPointAndUVCoords(Object().model, kThrough[0], kThrough[1], &hit);
             return Values{(float)found, hit.point.x, hit.point.y, hit.point.z};
         }},
        {"the pick by bone boxes", [](ObjectMoves &) {
             // Seeded with -7 so that a value left over from an earlier read cannot pass for this
             // pick's result.
             gHitPersonIndex = -7;
             return HitValues(qvx7_StandardCollision(kThrough[0], kThrough[1]));
         }},
        {"the pick by model boxes", [](ObjectMoves &) {
             return Values{(float)(qvx7_GetPersonFromLineIntersection(kThrough[0], kThrough[1]) != nullptr), s1, s2, s3};
         }},
        {"the pick of group entries", [](ObjectMoves &) {
             const Entity *e = qvx7_GetGroupEntityFromLineIntersection(&gAllEntities, kThrough[0], kThrough[1]);
             return Values{(float)(e == Object().entity), Object().entity->boxMin[0], Object().entity->boxMax[1]};
         }},
        {"the shadow volume",
         [](ObjectMoves &) {
             Model *m = Object().model;
             qvx7_CalculateModelShadowVolume(m);
             Values v(m->shadowQuads, m->shadowQuads + 12 * m->numShadowQuads);
             v.insert(v.end(), m->shadowCaps, m->shadowCaps + 9 * m->numShadowCaps);
             return v;
         },
         [](ObjectMoves &) {
             const float fromAbove[4] = {0.3f, 1.0f, 0.2f, 0.0f};
             // Light 1 is set before the object is placed, so the volume is built for a light from
             // above.
             memcpy(LightPositions[1], fromAbove, sizeof fromAbove);
         }},
        {"the drawing of the low-detail twin",
         [](ObjectMoves &) {
             const Model *twin = Object().lowDetailModel;
             qvx7_ModelDrawable(twin, 0);
             return Values(twin->bones[2].worldMatrix, twin->bones[2].worldMatrix + 16);
         },
         [](ObjectMoves &t) { t.Call("setObjectInfo", nullptr, {1, 115}, "twin.wtf"); }},
        {"the drawing", [](ObjectMoves &) {
             const Model *m = Object().model;
             qvx7_ModelDrawable(m, 0);
             return Values(m->bones[2].worldMatrix, m->bones[2].worldMatrix + 16);
         }},
        {"the ragdoll's camera distance", [](ObjectMoves &) {
             return Values{qvx7_ComputeRagdollDistanceToViewpoint(Object().model)};
         }},
        {"the box carried along by the body", [](ObjectMoves &) {
             // Reads position and angles back from the entity matrix before the model's box is
             // read.
             qvx7_GetEntityPosAndAnglesFromMatrix(Object().entity);
             const Model *m = Object().model;
             return Values{m->boxMin[0], m->boxMin[1], m->boxMin[2], m->boxMax[0], m->boxMax[1], m->boxMax[2]};
         }},
    };
    // Each case places one object at the origin at once and reads, moves it by the setter and
    // reads with no explicit pose, then poses it by hand and reads again.
    for (const ReaderCase &c : cases) {
        qvx7_ReturnToNothing(false);
        AddObjects(1);
        c.prepare(*this);
        MoveAtOnce(kStart);
        const Values before = c.read(*this);
        MoveBySetter(kThere);
        const Values read = c.read(*this);
        qvx7_PoseObjectModel(Object().model);
        const Values posed = c.read(*this);
        // If placing and moving left the reading unchanged, the case could not tell a stale pose
        // from a fresh one.
        EXPECT_NE(before, posed) << c.name << ": the case does not depend on the pose";
        // The read without an explicit pose must equal the posed one bit for bit: the reader
        // itself must have made the pending pose.
        ExpectSameBits(read, posed, c.name);
    }
}

}  // namespace
