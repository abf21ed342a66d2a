// The game-script functions make, get and delete.
#pragma once

#include <lua.hpp>
#include <string>

int l_make(lua_State *L);
int l_get(lua_State *L);
int l_delete(lua_State *L);

// The model file a script names, as `make` takes it: the name (its first 1019 characters), with
// ".wtf" added when it does not end in it, so "car" and "car.wtf" name the same model.
std::string qvx7_ModelFileName(const char *given);
