// A scene for the scene tests: a temporary application folder with the fixture model, the lights,
// the root group, the contact queue and a physics world; the scene clear and the model cache are
// emptied after every test.
#pragma once

#include <gtest/gtest.h>

#include "model/model_cache.h"
#include "model/model_fixture.h"
#include "physics/contacts.h"
#include "physics/physics_globals.h"
#include "scene/groups/groups.h"
#include "scene/lights.h"
#include "scene/objects/human_ops.h"
#include "scene/scene_clear.h"

class SceneTest : public ::testing::Test {
protected:
    TempAppFolder app;

    void SetUp() override
    {
        WriteFile(app.model("fixture.wtf"), FixtureModelText());
        qvx7_InitLights();
        qvx7_InitRootGroup();
        qvx7_MakeCollisionQueue();
        qvx7_InstallContactCallbacks();
        qvx7_InitNewtonWorld();
    }
    void TearDown() override
    {
        qvx7_ReturnToNothing(false);
        qvx7_ClearModelCache();
        qvx7_ResetSceneGlobals();
        qvx7_ResetPhysicsGlobals();
    }

    // n objects of the fixture model (a unit box: size 1, centre 0.5 on every axis).
    static void AddObjects(int n)
    {
        for (int i = 0; i < n; i++) ASSERT_NE(qvx7_AddHuman("fixture.wtf", kShapeBox), nullptr);
    }
};
