// Contacts: the begin filter with its disabled pairs, and the delivery of the queue to the scripts'
// collision functions after the step.
#include <cstdlib>
#include <string>

#include "app/script/lua_state.h"
#include "physics/contacts.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_globals.h"
#include "scene/scene_fixture.h"
#include "support/lua_test_state.h"

namespace {

// Each test has two scene objects, a ground body and a Lua state whose gOLT names them; the
// collision functions append one string per call to calls.
class Contacts : public SceneTest {
protected:
    LuaTestState lua;
    NewtonBody *ground = nullptr;  // a body of the default group, like the level's

    void SetUp() override
    {
        SceneTest::SetUp();
        AddObjects(2);
        NewtonCollision *box = NewtonCreateBox(nWorld, 10, 1, 10, nullptr);
        ground = NewtonCreateBody(nWorld, box);
        // The body holds its own reference to the shape, so the creator's reference is dropped
        // here.
        NewtonReleaseCollision(nWorld, box);
        g_qvx7_LuaState = lua.L;
        // dropQueue lets a script empty the queue from inside a collision callback by setting the
        // count to zero.
        lua_pushcfunction(lua.L, [](lua_State *) {
            gNumActiveCollisions = 0;
            return 0;
        });
        lua_setglobal(lua.L, "dropQueue");
        // Each call records "name,id,name,id,x", so tests can check which records arrived and in
        // what order through x.
        lua.run("gOLT = {o1 = {name = 'first'}, o2 = {name = 'second'}}\n"
                "calls = {}\n"
                "function coll_obj_obj(a, ida, b, idb, x, y, z)\n"
                "  calls[#calls + 1] = a.name .. ',' .. ida .. ',' .. b.name .. ',' .. idb .. ',' .. x\n"
                "end\n"
                "function coll_obj_mesh(a, id, x, y, z) calls[#calls + 1] = a.name .. ',' .. id .. ',' .. x end");
    }
    void TearDown() override
    {
        // The handler must not reach this fixture's Lua state after the test.
        g_qvx7_LuaState = nullptr;
        // One test sets levelLoad, so it is cleared to keep it from reaching the tests after it.
        levelLoad = 0;
        SceneTest::TearDown();
    }

    // Queues n records of two bodies, the i-th at x = first + i.
    static void Queue(uint32_t n, uint32_t kind, const NewtonBody *a, const NewtonBody *b, float first = 0)
    {
        // The queue grows to exactly the needed size; realloc of a null queue allocates it. Ids 0
        // and 3 in each record come back as ida and idb in the calls.
        const uint32_t needed = gNumActiveCollisions + n;
        if (needed > gCollisionQueueSize) {
            gCollisionQueue = static_cast<StoredCollision *>(realloc(gCollisionQueue, needed * sizeof(StoredCollision)));
            gCollisionQueueSize = needed;
        }
        for (uint32_t i = 0; i < n; i++)
            gCollisionQueue[gNumActiveCollisions++] = StoredCollision{a, b, 0, 3, {first + i, 0, 0}, {0, 1, 0}, kind};
    }
    // Strings come back quoted, numbers bare.
    std::string Calls(const std::string &expression) { return lua.eval(expression); }
};

TEST_F(Contacts, AtMost2048RecordsAreDeliveredInQueueOrder)
{
    // Of 3000 records, only the first 2048 (x from 0 to 2047) are delivered, and the other 952 are
    // dropped with the queue rather than kept.
    Queue(3000, kContactObjectObject, gObjects[0].body, gObjects[1].body);
    qvx7_HandleStoredCollisions();
    EXPECT_EQ(Calls("#calls"), "2048");
    EXPECT_EQ(Calls("calls[1]"), "\"first,0,second,3,0\"");
    EXPECT_EQ(Calls("calls[2048]"), "\"first,0,second,3,2047\"");
    EXPECT_EQ(gNumActiveCollisions, 0u);
}

// A body held awake on the ground makes contacts at every step; a thousand steps before one
// delivery, as one long newtonPass makes, queue no more than the delivery hands out.
TEST_F(Contacts, StepsBeforeADeliveryQueueAtMostOneDeliveryOfContacts)
{
    // Identity rotation with position (0, 0.2, 0) in the last four values.
    const float onTheGround[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0.2f, 0, 1};
    NewtonBodySetMatrix(gObjects[0].body, onTheGround);
    // With auto freeze off, the body does not go to sleep and keeps touching the ground at each
    // step.
    NewtonBodySetAutoFreeze(gObjects[0].body, 0);
    gObjects[0].gravityFactor = 1;
    for (int step = 0; step < 1000; step++)
        NewtonUpdate(nWorld, 0.017f);
    // The queue fills up to gMaxCollisionsPerFrame and its allocation never grows past it, however
    // many steps run.
    EXPECT_EQ(gNumActiveCollisions, (uint32_t)gMaxCollisionsPerFrame);
    EXPECT_LE(gCollisionQueueSize, (uint32_t)gMaxCollisionsPerFrame);
    qvx7_HandleStoredCollisions();
    EXPECT_EQ(Calls("#calls"), "2048");
}

TEST_F(Contacts, RecordsOfDestroyedBodiesNeverReachTheScripts)
{
    Queue(2, kContactObjectObject, gObjects[0].body, gObjects[1].body);
    Queue(1, kContactObjectMesh, ground, gObjects[1].body, 7);
    Queue(1, kContactObjectMesh, gObjects[0].body, ground, 9);
    // Three of the four records name object 1's body, directly or as the other side of a mesh
    // contact; only the record at x = 9 survives.
    qvx7_RemoveHuman(&gObjects[1]);
    AddObjects(1);  // may take the destroyed body's slot in the kit
    qvx7_HandleStoredCollisions();
    EXPECT_EQ(Calls("#calls"), "1");
    EXPECT_EQ(Calls("calls[1]"), "\"first,0,9\"");
}

TEST_F(Contacts, DroppingTheQueueInACallbackEndsTheDelivery)
{
    // The first callback empties the queue, so only one of the five records is delivered.
    lua.run("function coll_obj_obj() calls[#calls + 1] = 1; dropQueue() end");
    Queue(5, kContactObjectObject, gObjects[0].body, gObjects[1].body);
    qvx7_HandleStoredCollisions();
    EXPECT_EQ(Calls("#calls"), "1");
}

TEST_F(Contacts, ScriptErrorsMissingFunctionsAndLevelLoadsAreHandled)
{
    // Each obj-obj call raises an error, coll_obj_mesh is nil, and gOLT is nil, so the two mesh
    // records find no function.
    lua.run("function coll_obj_obj(a) calls[#calls + 1] = 1; error('boom') end; coll_obj_mesh = nil; gOLT = nil");
    Queue(3, kContactObjectObject, gObjects[0].body, gObjects[1].body);
    Queue(2, kContactObjectMesh, gObjects[0].body, ground);
    qvx7_HandleStoredCollisions();
    EXPECT_EQ(Calls("#calls"), "3");  // every record, each error discarded
    // Neither errors nor missing functions may leave values on the Lua stack.
    EXPECT_EQ(lua_gettop(lua.L), 0);

    levelLoad = 1;
    // While a level loads, the queue is emptied without any calls.
    Queue(3, kContactObjectObject, gObjects[0].body, gObjects[1].body);
    qvx7_HandleStoredCollisions();
    EXPECT_EQ(Calls("#calls"), "3");
    EXPECT_EQ(gNumActiveCollisions, 0u);
}

TEST_F(Contacts, TheBeginFilterRejectsDisabledPairsSwitchedOffEntitiesAndObjectContacts)
{
    Human *a = &gObjects[0], *b = &gObjects[1];
    struct Row {
        const char *name;
        void (*set)(Human *, Human *);
        int expected;
    } rows[] = {
        {"plain pair", [](Human *, Human *) {}, 1},
        {"disabled pair", [](Human *x, Human *y) { qvx7_AddDisabledCollision(y->entity->id, x->entity->id); }, 0},
        {"enabled again",
         [](Human *x, Human *y) {
             // The pair is added in one order and removed in the other, so the list matches either
             // order.
             qvx7_AddDisabledCollision(x->entity->id, y->entity->id);
             qvx7_RemoveDisabledCollision(y->entity->id, x->entity->id);
         },
         1},
        {"entity switched off", [](Human *x, Human *) { x->entity->collides = 0; }, 0},
        {"no object contact", [](Human *, Human *y) { y->noObjectContact = 1; }, 0},
    };
    for (const Row &row : rows) {
        row.set(a, b);
        EXPECT_EQ(qvx7_StandardContactBegin(nullptr, a->body, b->body), row.expected) << row.name;
        // Each row starts again from the plain pair: the flags are restored and the disabled list
        // is emptied.
        a->entity->collides = b->entity->collides = 1;
        a->noObjectContact = b->noObjectContact = 0;
        qvx7_FreeDisabledCollisions();
    }
    // The level body has no entity: accepted before any flag is read.
    a->entity->collides = 0;
    // The ground body has no entity, so the pair is accepted even though a no longer collides.
    EXPECT_EQ(qvx7_StandardContactBegin(nullptr, a->body, ground), 1);
}

}  // namespace
