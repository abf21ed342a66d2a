// Picking among the level, the player box and the placed objects.
#include "physics/picking.h"

#include <cmath>
#include <cstring>

#include "model/bones/bone_posing.h"
#include "model/model_globals.h"
#include "model/model_records.h"
#include "physics/physics_globals.h"
#include "physics/pick_steps.h"
#include "physics/segment_box.h"
#include "physics/segment_triangle.h"
#include "runtime/app_globals.h"

// A pick starts with no limit on the distance, so that a hit however far along the segment is found,
// as the any-hit test finds it.
static const float kNoHitYet = INFINITY;

static double DistanceFrom(Vector3 start, Vector3 p)
{
    const double dx = (double)p.x - start.x, dy = (double)p.y - start.y, dz = (double)p.z - start.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The box around a segment: a model box it does not overlap is one that both ends lie beyond on
// the same side, which the segment-box test rejects first anyway; checked here before the call, it
// spares most objects of a pick the call.
struct SegmentBounds {
    float lo[3], hi[3];
    SegmentBounds(Vector3 a, Vector3 b)
    {
        const float p[3] = {a.x, a.y, a.z}, q[3] = {b.x, b.y, b.z};
        for (int k = 0; k < 3; k++) {
            lo[k] = p[k] < q[k] ? p[k] : q[k];
            hi[k] = p[k] < q[k] ? q[k] : p[k];
        }
    }
};

static bool ModelBoxMet(const Model *m, const SegmentBounds &around, Vector3 start, Vector3 end, Vector3 *point)
{
    for (int k = 0; k < 3; k++)
        if (around.lo[k] > m->boxMax[k] || around.hi[k] < m->boxMin[k]) return false;
    const float box[6] = {m->boxMin[0], m->boxMin[1], m->boxMin[2], m->boxMax[0], m->boxMax[1], m->boxMax[2]};
    return qvx7_Collide_linesegment_boundingbox(box, start, end, point);
}

Human *qvx7_HitPerson(void)
{
    if (gHitPersonIndex < 0 || (uint32_t)gHitPersonIndex >= gNumObjects) return nullptr;
    return &gObjects[gHitPersonIndex];
}

void qvx7_BoxToPlanes(const float corners[8][3], float faces[54])
{
    static const int kFaceCorners[6][3] = {{0, 1, 3}, {4, 5, 7}, {2, 3, 6}, {0, 1, 4}, {0, 3, 4}, {1, 2, 5}};
    for (int f = 0; f < 6; f++)
        for (int k = 0; k < 3; k++) memcpy(&faces[9 * f + 3 * k], corners[kFaceCorners[f][k]], 3 * sizeof(float));
}

bool qvx7_CubePlanesCollision(const float faces[54], float *best, Vector3 start, Vector3 end, Vector3 *hit)
{
    bool kept = false;
    for (int f = 0; f < 6; f++) {
        Vector3 point;
        if (qvx7_LineSegmentCollidesWithTriangle(&faces[9 * f], start, end, &point) == 0) continue;
        const double distance = DistanceFrom(start, point);
        if (*best > distance) {
            *best = (float)distance;
            *hit = point;
            kept = true;
        }
    }
    return kept;
}

// The object steps of a pick: the bone boxes of every object whose model box the segment meets.
// Gives the index of the nearest object hit nearer than vecDistance, or -1.
static int32_t DetectObjectCollision(Vector3 start, Vector3 end)
{
    int32_t recorded = -1;
    const SegmentBounds around(start, end);
    qvx7_PoseForReading();
    for (uint32_t i = 0; i < gNumObjects; i++) {
        const Human &o = gObjects[i];
        if (o.hud) continue;
        if (editMode == kEditGame && (!o.collides || o.noObjectContact)) continue;
        const Model *m = o.model;
        Vector3 entry;
        if (!m || !m->bones || !ModelBoxMet(m, around, start, end, &entry)) continue;
        for (uint32_t b = 0; b <= m->numBones; b++) {
            float faces[54];
            qvx7_BoxToPlanes(m->bones[b].worldBoxCorners, faces);
            Vector3 point;
            if (!qvx7_CubePlanesCollision(faces, &vecDistance, start, end, &point)) continue;
            hitPerson = kHitLevelOrObject;
            oldS1 = point.x, oldS2 = point.y, oldS3 = point.z;
            recorded = (int32_t)i;
        }
    }
    return recorded;
}

int qvx7_StandardCollision(Vector3 start, Vector3 end)
{
    const float saved = vecDistance;
    vecDistance = kNoHitYet;
    hitPerson = kHitNothing;
    gCollType = 0;
    qvx7_DetectWallCollision(start, end);
    qvx7_DetectPlayerCollision(start, end);
    const int32_t object = DetectObjectCollision(start, end);
    vecDistance = saved;
    if (hitPerson == kHitNothing) return kPickNothing;
    s1 = oldS1, s2 = oldS2, s3 = oldS3;
    if (object >= 0) {
        gHitPersonIndex = object;
        return kPickObject;
    }
    if (gCollType == kCollTypePlayerBox) {
        gHitPersonIndex = -1;
        return kPickObject;
    }
    return kPickLevel;
}

Human *qvx7_GetPersonFromLineIntersection(Vector3 start, Vector3 end)
{
    const float saved = vecDistance;
    vecDistance = kNoHitYet;
    Human *recorded = nullptr;
    const SegmentBounds around(start, end);
    qvx7_PoseForReading();
    for (uint32_t i = 0; i < gNumObjects; i++) {
        Human &o = gObjects[i];
        if ((editMode == kEditGame && !o.collides) || o.hud || !o.model) continue;
        Vector3 point;
        if (!ModelBoxMet(o.model, around, start, end, &point)) continue;
        const double distance = DistanceFrom(start, point);
        if (vecDistance > distance) {
            hitPerson = kHitLevelOrObject;
            vecDistance = (float)distance;
            oldS1 = point.x, oldS2 = point.y, oldS3 = point.z;
            recorded = &o;
        }
    }
    vecDistance = saved;
    s1 = oldS1, s2 = oldS2, s3 = oldS3;
    return recorded;
}
