// The ten values of the hit key of getObjectInfo and getSceneInfo.
#pragma once

#include <lua.hpp>

struct Model;

// Reads a segment from the arguments k to k + 5 and pushes the exact hit on the model (the level mesh
// for none): true, the point, u, v, the material's handle, the unit normal; on a miss false, zeros and
// nil for the material. Gives the count, 10.
int qvx7_PushExactHit(lua_State *L, const Model *model, int k);
