// The scene clear: the level's things in both depths, the shared resources in the full one.
#pragma once

// Removes the objects, groups, paths, text boxes, mesh groups, skybox, level mesh (material 0 and
// bone 0 stay), box tree, script joints, disabled pairs and queued contacts, and gives the physics
// world a fresh start. The full clear also frees the textures, shaders, fonts after the first,
// cached models, global animations and the loaded-files list, and has the game loop rebuild the
// Lua state at its next pass.
void qvx7_ReturnToNothing(bool full);

// How many scene clears this session has done, both depths: a level load tells by it whether its
// script cleared the scene.
extern unsigned gSceneClears;
