// The scene clear. It coordinates the reset of every subsystem below the renderer; what the renderer
// keeps of the level (its skybox and draw arrays) goes through the hook the renderer installs.
#include "scene/scene_clear.h"

#include <cstdlib>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_groups.h"
#include "mesh/mesh_primitives.h"
#include "mesh/paths.h"
#include "model/animation/animation_player.h"
#include "model/bones/bone_level.h"
#include "model/bones/bone_pose_edit.h"
#include "model/gl/fonts.h"
#include "model/gl/shaders.h"
#include "model/gl/textures.h"
#include "model/materials/material_list.h"
#include "model/model_cache.h"
#include "model/model_globals.h"
#include "physics/box_tree.h"
#include "physics/object_body.h"
#include "physics/physics_globals.h"
#include "runtime/file_loaded_list.h"
#include "runtime/loop/loop_globals.h"
#include "scene/groups/groups.h"
#include "scene/objects/human_name_index.h"
#include "scene/objects/human_ops.h"
#include "scene/particles/particle_system.h"
#include "scene/scene_globals.h"
#include "scene/script_joints.h"
#include "scene/sound/sound_emitters.h"
#include "scene/sound/sound_samples.h"
#include "scene/textbox.h"

// Every object, last first: its body (joint, body, collision) and its models; then their entries
// leave the root and the nested groups, each group in one pass.
static void RemoveAllObjects(void)
{
    for (uint32_t i = gNumObjects; i-- > 0;) {
        Human *o = &gObjects[i];
        qvx7_DestroyObjectBody(o);
        qvx7_DisposeHuman(o);
    }
    qvx7_RemoveAllObjectEntries();
    free(gObjects);
    free(gObjectOrder);
    gObjects = nullptr;
    gObjectOrder = nullptr;
    gObjectsRoom = 0;
    gNumObjects = 0;
    qvx7_ForgetAllHumanNames();
    gSelBone = nullptr;
}

static void RemoveAllGroups(void)
{
    for (uint32_t i = gAllEntities.count; i-- > kFixedRootEntries;)
        if (i < gAllEntities.count && gAllEntities.members[i].kind == kEntityGroup)
            qvx7_DeleteGroup(qvx7_EntityGroup(gAllEntities.members[i]));
}

static void FreeSharedResources(void)
{
    gRestartLuaInNextLoop = 1;
    free(gCacheScript);
    gCacheScript = nullptr;
    qvx7_DeleteAllTextures();
    qvx7_ClearLoadedFileList();
    qvx7_DeleteAllShaders();
    qvx7_CutFontsToDefault();
    qvx7_ClearModelCache();
    qvx7_FreeGlobalAnimations();
}

// The level mesh goes at once, and with it its file, its materials and its bones; material 0 and
// bone 0 are as a fresh start makes them.
static void EmptyLevelMesh(void)
{
    qvx7_DeleteVertices(true);
    qvx7_ForgetMeshFile();
    gSendUpdateMeshEvent = 1;
    qvx7_KeepOnlyDefaultMaterial();
    qvx7_KeepOnlyLevelRootBone();
}

unsigned gSceneClears = 0;

void qvx7_ReturnToNothing(bool full)
{
    gSceneClears++;
    RemoveAllObjects();
    // A partial clear keeps the emitters that are playing; they leave every group.
    qvx7_DeleteSoundEmitters(full);
    // Samples and fonts stay loaded for the next level; it names in its script only those it loads.
    qvx7_ForgetLevelSoundSamples();
    qvx7_ForgetLevelFonts();
    // Queued contacts name the bodies just destroyed; a clear asked for by a collision callback
    // also ends that delivery here.
    gNumActiveCollisions = 0;
    if (g_qvx7_ReleaseRenderedLevel) g_qvx7_ReleaseRenderedLevel(full);
    qvx7_DeleteAllPaths();
    for (uint32_t g = gNumMGs; g-- > 0;) qvx7_DeleteMG((int32_t)g);
    if (full) {
        FreeSharedResources();
        qvx7_DeleteAllSoundSamples();
    }
    qvx7_FreeAABBTree();
    qvx7_FreeTextboxes();
    qvx7_FreeDisabledCollisions();
    qvx7_FreeScriptJoints();
    RemoveAllGroups();
    qvx7_DeleteAllParticleSystems();
    gSelectedGroup = nullptr;
    selHuman = nullptr;
    gHitPersonIndex = -1;
    EmptyLevelMesh();
    gBiggestID = 0;
    gNextEntityId = kFixedRootEntries;
    qvx7_RecreateNewtonWorld();
}
