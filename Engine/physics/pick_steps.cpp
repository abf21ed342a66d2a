// The level and player-box steps of a pick, and the ray form of the level step.
#include "physics/pick_steps.h"

#include <cmath>
#include <cstdint>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "model/model_globals.h"
#include "physics/physics_globals.h"
#include "physics/player_box.h"
#include "physics/segment_level.h"
#include "physics/segment_triangle.h"
#include "runtime/app_globals.h"

namespace {

double DistanceFrom(Vector3 start, float x, float y, float z)
{
    const double dx = (double)x - start.x, dy = (double)y - start.y, dz = (double)z - start.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void SetReported(float x, float y, float z)
{
    s1 = oldS1 = x;
    s2 = oldS2 = y;
    s3 = oldS3 = z;
}

// The point in s1..s3 becomes the nearest recorded hit at this distance.
void RecordReported(double distance)
{
    vecDistance = (float)distance;
    oldS1 = s1;
    oldS2 = s2;
    oldS3 = s3;
}

// The nearest recorded hit becomes the reported point.
void ReportRecorded(int32_t collType)
{
    s1 = oldS1;
    s2 = oldS2;
    s3 = oldS3;
    gCollType = collType;
}

}  // namespace

void qvx7_DetectWallCollision(Vector3 start, Vector3 end)
{
    // The query writes its point only for a hit nearer than vecDistance; otherwise the point is its
    // scratch, so only a lowered distance means there is a point to record.
    const float before = vecDistance;
    Vector3 point;
    if (!qvx7_CollideLineSegmentWorld(start, end, &point) || !(vecDistance < before)) return;
    hitPerson = kHitLevelOrObject;
    SetReported(point.x, point.y, point.z);
    const double distance = DistanceFrom(start, point.x, point.y, point.z);
    if (distance < vecDistance) vecDistance = (float)distance;
    gCollType = kCollTypeLevel;
}

void qvx7_DetectPlayerCollision(Vector3 start, Vector3 end)
{
    if (editMode != kEditGame || !selHuman) return;
    qvx7_GeneratePlayerBox();
    bool found = false;
    for (const auto &face : playerBox.faces) {
        if (qvx7_LineSegmentCollidesWithTriangle(face, start, end, nullptr) == 0) continue;
        const double distance = DistanceFrom(start, s1, s2, s3);
        if (vecDistance > distance) {
            hitPerson = kHitPlayerBox;
            RecordReported(distance);
            found = true;
        }
    }
    if (found) ReportRecorded(kCollTypePlayerBox);
}

void qvx7_DetectWallCollisionRay(Vector3 origin, Vector3 second)
{
    bool nearer = false;
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshTriangle &triangle = gTriangles[t];
        if (!qvx7_TriangleCornersExist(triangle)) continue;
        if (qvx7_RayCollidesWithTriangle(qvx7_TriangleCollPlane(&triangle), origin, second, nullptr) != 1) continue;
        hitPerson = kHitByRay;
        const double distance = DistanceFrom(origin, s1, s2, s3);
        if (distance < vecDistance) {
            RecordReported(distance);
            for (int k = 0; k < 3; k++) gCollisionWallNormal[k] = triangle.faceNormal[k];
            nearer = true;
        }
    }
    if (nearer) ReportRecorded(kCollTypeLevel);
}
