// The game-script functions setObjectInfo and getObjectInfo.
#pragma once

#include <lua.hpp>

#include <cstdint>

struct Human;

int l_setObjectInfo(lua_State *L);
int l_getObjectInfo(lua_State *L);

// The physics keys of both functions; other keys do nothing.
void qvx7_SetObjectPhysicsKey(lua_State *L, Human *object, int key);
// Pushes the key's values and gives their count; -1 for a key it does not handle.
int qvx7_GetObjectPhysicsKey(lua_State *L, Human *object, int key);

// Key 80 for the entity of that id: the pair with the other entity that the arguments name (kind 2
// an object number, kind 4 a particle system) disabled or enabled by the flag; false when they name
// none.
bool qvx7_SetNoCollisionPair(lua_State *L, uint32_t id);

// An angle from a script, in -180 to 180; a value that is not finite becomes 0.
float qvx7_ScriptAngle(lua_State *L, int k);
