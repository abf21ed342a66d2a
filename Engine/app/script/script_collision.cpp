// lineCollision: a segment against the level, the player box and the placed objects.
#include "app/script/script_collision.h"

#include "physics/contacts.h"
#include "physics/physics_globals.h"
#include "physics/picking.h"
#include "physics/segment_level.h"
#include "runtime/lua/script_args.h"

// lineCollision(x1, y1, z1, x2, y2, z2 [, anyHit]): with a seventh argument that is the boolean true,
// whether the segment meets the level; otherwise the kind of the nearest hit (0 nothing, 1 the level,
// 2 an object or the player box), its point (0, 0, 0 for none) and the script's value of the object
// hit (nil for the level, the player box and nothing).
int l_lineCollision(lua_State *L)
{
    const Vector3 start = {qvx7_ArgFloat(L, 1), qvx7_ArgFloat(L, 2), qvx7_ArgFloat(L, 3)};
    const Vector3 end = {qvx7_ArgFloat(L, 4), qvx7_ArgFloat(L, 5), qvx7_ArgFloat(L, 6)};
    if (lua_isboolean(L, 7) && lua_toboolean(L, 7)) {
        Vector3 scratch;
        lua_pushboolean(L, qvx7_LineSegmentColliding(start, end, &scratch));
        return 1;
    }
    const int kind = qvx7_StandardCollision(start, end);
    lua_pushnumber(L, kind);
    const float none[3] = {0, 0, 0}, point[3] = {s1, s2, s3};
    qvx7_PushFloats(L, kind == kPickNothing ? none : point, 3);
    if (kind == kPickObject) qvx7_PushObjectValue(L, qvx7_HitPerson());
    else lua_pushnil(L);
    return 5;
}
