// The game-script functions on particle systems and single particles.
#pragma once

#include <lua.hpp>

int l_setParticle_emitterInfo(lua_State *L);
int l_getParticle_emitterInfo(lua_State *L);
int l_setParticleInfo(lua_State *L);
int l_getParticleInfo(lua_State *L);
