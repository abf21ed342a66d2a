// Picking a group's entry with a line segment, as the editor's mouse does.
#include "scene/groups/group_pick.h"

#include <GL/gl.h>

#include "model/bones/bone_posing.h"
#include "model/model_records.h"
#include "physics/segment_box.h"
#include "runtime/app_globals.h"
#include "runtime/math/math_vector.h"
#include "scene/scene_globals.h"

// Whether the entry can be picked; an object's entry takes its model's box on the way.
static bool Pickable(Entity &e)
{
    switch (e.kind) {
    case kEntityObject: {
        // An entry whose index names no object cannot be picked.
        if (e.index >= gNumObjects) return false;
        const Human &o = gObjects[e.index];
        // The model is posed before its box is read, so the entry's box is the current one.
        qvx7_PoseForReading();
        for (int k = 0; k < 3; k++) e.boxMin[k] = o.model->boxMin[k], e.boxMax[k] = o.model->boxMax[k];
        // HUD objects are never picked. In the running game, objects that do not collide are
        // skipped too.
        return !o.hud && !(editMode == kEditGame && !o.collides);
    }
    case kEntityLight:
        // The range check comes before glIsEnabled, so GL_LIGHT0 + light is always one of the
        // light enums.
        return gLightsVisibleInEditor && e.light >= 0 && e.light < kNumLights && glIsEnabled(GL_LIGHT0 + (GLenum)e.light);
    case kEntityParticleEmitter:
    case kEntitySoundEmitter: return true;
    default: return false;
    }
}

Entity *qvx7_GetGroupEntityFromLineIntersection(Group *group, Vector3 a, Vector3 b)
{
    // bestDistance is read only once best is set. The strict < keeps the first member on equal
    // distances.
    Entity *best = nullptr;
    float bestDistance = 0;
    for (uint32_t i = 0; i < group->count; i++) {
        Entity &e = group->members[i];
        if (!Pickable(e)) continue;
        // The box is laid out as min x, y, z, then max x, y, z, as the segment test takes it.
        const float box[6] = {e.boxMin[0], e.boxMin[1], e.boxMin[2], e.boxMax[0], e.boxMax[1], e.boxMax[2]};
        Vector3 entry;
        if (!qvx7_Collide_linesegment_boundingbox(box, a, b, &entry)) continue;
        const float distance = qvx7_VectorDistance(a, entry);
        if (!best || distance < bestDistance) {
            best = &e;
            bestDistance = distance;
        }
    }
    return best;
}
