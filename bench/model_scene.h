// A benchmark's scene of one model: a temporary application folder holding the model's text file
// in Data/WTF, routePath pointing at it, and the scene and physics world set up; all of it is
// reset and removed again at the end.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/model_cache.h"
#include "physics/contacts.h"
#include "physics/newton_world.h"
#include "physics/physics_globals.h"
#include "runtime/app_globals.h"
#include "scene/groups/groups.h"
#include "scene/lights.h"
#include "scene/scene_clear.h"

struct ModelScene {
    std::string root;
    // folderPattern is a mkdtemp pattern; file is the model's file name, text its contents.
    ModelScene(const char *folderPattern, const char *file, const std::string &text)
    {
        std::string name = folderPattern;
        root = std::string(mkdtemp(&name[0])) + "/";
        system(("mkdir -p '" + root + "Data/WTF'").c_str());
        snprintf(routePath, sizeof routePath, "%s", root.c_str());
        FILE *f = fopen((root + "Data/WTF/" + file).c_str(), "wb");
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
        qvx7_InitLights();
        qvx7_InitRootGroup();
        qvx7_MakeCollisionQueue();
        qvx7_InstallContactCallbacks();
        qvx7_InitNewtonWorld();
    }
    ~ModelScene()
    {
        qvx7_ReturnToNothing(false);
        qvx7_ClearModelCache();
        qvx7_ResetSceneGlobals();
        qvx7_ResetPhysicsGlobals();
        system(("rm -rf '" + root + "'").c_str());
    }
    ModelScene(const ModelScene &) = delete;
    ModelScene &operator=(const ModelScene &) = delete;
};
