// The hit key: where a segment meets a posed model or the level, for scripts.
#include "app/script/exact_hit_info.h"

#include "model/model_globals.h"
#include "model/model_records.h"
#include "physics/exact_hit.h"
#include "runtime/lua/script_args.h"

int qvx7_PushExactHit(lua_State *L, const Model *m, int k)
{
    // Arguments k to k + 2 are the segment's start and k + 3 to k + 5 its end; getObjectInfo's hit
    // key passes k = 3.
    const Vector3 start = {qvx7_ArgFloat(L, k), qvx7_ArgFloat(L, k + 1), qvx7_ArgFloat(L, k + 2)};
    const Vector3 end = {qvx7_ArgFloat(L, k + 3), qvx7_ArgFloat(L, k + 4), qvx7_ArgFloat(L, k + 5)};
    ExactHit hit = {};
    const bool found = qvx7_CalculateExactCollisionPointAndUVCoords(m, start, end, &hit);
    // A miss resets the hit, so the point, u, v and normal push as zeros whatever the search left
    // in it.
    if (!found) hit = ExactHit{};
    lua_pushboolean(L, found);
    const float point[3] = {hit.point.x, hit.point.y, hit.point.z}, uv[2] = {hit.u, hit.v};
    qvx7_PushFloats(L, point, 3);
    qvx7_PushFloats(L, uv, 2);
    // With no model the hit is on the level mesh, so the material index refers to the global
    // material list.
    Material *materials = m ? m->materials : gMaterials;
    const uint32_t count = m ? m->numMaterials : gNumMaterials;
    // Only an index inside that list gives a handle; any other pushes nil.
    if (found && materials && hit.material < count) lua_pushlightuserdata(L, &materials[hit.material]);
    else lua_pushnil(L);
    const float normal[3] = {hit.normal.x, hit.normal.y, hit.normal.z};
    qvx7_PushFloats(L, normal, 3);
    // 1 flag + 3 point + 2 uv + 1 material + 3 normal = 10 values.
    return 10;
}
