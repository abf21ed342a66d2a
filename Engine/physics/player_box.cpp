// The player box around the camera.
#include "physics/player_box.h"

#include "physics/physics_globals.h"
#include "physics/segment_triangle.h"
#include "runtime/app_globals.h"

namespace {

// Offsets from the camera of each face's corner and two neighbours, as fractions: -1 and 1 are the
// half width in x and z, 0 and 1 in y the bottom and the top.
const float kFaceOffsets[6][9] = {
    {-1, 0, -1, -1, 1, -1, 1, 0, -1},
    {-1, 0, 1, -1, 1, 1, 1, 0, 1},
    {-1, 0, -1, -1, 1, -1, -1, 0, 1},
    {1, 0, -1, 1, 1, -1, 1, 0, 1},
    {-1, 0, -1, 1, 0, -1, -1, 0, 1},
    {-1, 1, -1, 1, 1, -1, -1, 1, 1},
};

}  // namespace

void qvx7_GeneratePlayerBox(void)
{
    const Vector3 p = gPlayerPos[0];
    for (int face = 0; face < 6; face++)
        for (int corner = 0; corner < 3; corner++) {
            const float *offset = &kFaceOffsets[face][3 * corner];
            float *out = &playerBox.faces[face][3 * corner];
            out[0] = p.x + kPlayerBoxHalfWidth * offset[0];
            out[1] = p.y + kPlayerBoxHeight * offset[1];
            out[2] = p.z + kPlayerBoxHalfWidth * offset[2];
        }
}

bool qvx7_PlayerIsIntersected(Vector3 start, Vector3 end)
{
    for (const auto &face : playerBox.faces) {
        Vector3 point;
        if (qvx7_LineSegmentCollidesWithTriangle(face, start, end, &point) != 0) return true;
    }
    return false;
}
