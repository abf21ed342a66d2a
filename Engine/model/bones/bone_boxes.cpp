// The boxes of the level bones around their vertices, in each bone's rest frame.
#include "model/bones/bone_boxes.h"

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "mesh/mesh_globals.h"
#include "model/bones/bone_codes.h"
#include "model/model_globals.h"
#include "platform/physics/physics_kit.h"
#include "runtime/lua/lua_output.h"

namespace {

// The box around some vertices in the level's frame, in double.
struct VertexExtent {
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    bool any = false;

    void grow(const MeshVertex &v)
    {
        const double p[3] = {v.x, v.y, v.z};
        for (int a = 0; a < 3; a++) {
            if (!any || p[a] < lo[a]) lo[a] = p[a];
            if (!any || p[a] > hi[a]) hi[a] = p[a];
        }
        any = true;
    }

    double diagonal() const
    {
        const double d[3] = {hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
        return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    }
};

// Whether a box scale factor keeps the box of vertices spanning this diagonal, turned any way, within
// the widest body the physics takes, or makes it no wider than its vertices.
bool FactorFits(float factor, double diagonal)
{
    const double f = std::fabs(factor);
    return f <= 1 || f * diagonal <= NEWTON_LONGEST_REACH;  // false for NaN
}

}  // namespace

// The vertex position turned into the bone's rest frame (rotation only).
static void ToRestFrame(const Bone &bone, const MeshVertex &v, float p[3])
{
    const float *m = bone.inverseRestMatrix;
    for (int a = 0; a < 3; a++) p[a] = m[a] * v.x + m[4 + a] * v.y + m[8 + a] * v.z;
}

static void GrowBox(Bone *bone, const float p[3], bool first)
{
    float *lo = &bone->meshBox[0], *hi = &bone->meshBox[3];
    for (int a = 0; a < 3; a++) {
        if (first || p[a] < lo[a]) lo[a] = p[a];
        if (first || p[a] > hi[a]) hi[a] = p[a];
    }
}

static void ScaleAboutCentre(Bone *bone)
{
    float *lo = &bone->meshBox[0], *hi = &bone->meshBox[3];
    for (int a = 0; a < 3; a++) {
        double centre = ((double)lo[a] + hi[a]) / 2.0, size = (double)hi[a] - lo[a];
        lo[a] = (float)(centre - 0.5 * size * bone->boxScale[a]);
        hi[a] = (float)(centre + 0.5 * size * bone->boxScale[a]);
    }
}

// One pass over the vertices serves every bone: each vertex grows the boxes of the bones of its code,
// in vertex order, as a walk over the vertices per bone would.
void qvx7_UpdateMeshBoneBoundingBoxes(void)
{
    qvx7_HoldOutgrownMeshBoxScales();
    std::unordered_map<std::string, std::vector<uint32_t>> bonesOfCode;
    for (uint32_t b = 0; b < gNumBones; b++) bonesOfCode[qvx7_BoneCodeText(gBones[b].code)].push_back(b);
    std::vector<bool> seen(gNumBones, false);
    for (uint32_t i = 0; i < gNumVertices; i++) {
        auto found = bonesOfCode.find(qvx7_BoneCodeText(gVertices[i].boneCode));
        if (found == bonesOfCode.end()) continue;
        for (uint32_t b : found->second) {
            float p[3];
            ToRestFrame(gBones[b], gVertices[i], p);
            GrowBox(&gBones[b], p, !seen[b]);
            seen[b] = true;
        }
    }
    for (uint32_t b = 0; b < gNumBones; b++) ScaleAboutCentre(&gBones[b]);
}

bool qvx7_MeshBoneTakesBoxScale(const Bone *bone, const float scale[3])
{
    const std::string code = qvx7_BoneCodeText(bone->code);
    VertexExtent extent;
    for (uint32_t i = 0; i < gNumVertices; i++)
        if (qvx7_BoneCodeText(gVertices[i].boneCode) == code) extent.grow(gVertices[i]);
    const double diagonal = extent.diagonal();
    for (int a = 0; a < 3; a++)
        if (!FactorFits(scale[a], diagonal)) return false;
    return true;
}

// One pass over the vertices gives every code's extent.
void qvx7_HoldOutgrownMeshBoxScales(void)
{
    std::unordered_map<std::string, VertexExtent> extents;
    for (uint32_t b = 0; b < gNumBones; b++) extents[qvx7_BoneCodeText(gBones[b].code)];
    for (uint32_t i = 0; i < gNumVertices; i++) {
        auto found = extents.find(qvx7_BoneCodeText(gVertices[i].boneCode));
        if (found != extents.end()) found->second.grow(gVertices[i]);
    }
    for (uint32_t b = 0; b < gNumBones; b++) {
        Bone &bone = gBones[b];
        const double diagonal = extents[qvx7_BoneCodeText(bone.code)].diagonal();
        bool held = false;
        for (int a = 0; a < 3; a++)
            if (!FactorFits(bone.boxScale[a], diagonal)) {
                bone.boxScale[a] = 1;
                held = true;
            }
        if (held)
            qvx7_MessageAboutQuotedObject("-- A bone's box scale is 1 where its vertices have outgrown the box it gave:", bone.name);
    }
}
