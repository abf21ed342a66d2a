// Bone clustering: attaching the free level vertices to the level bones by distance and direction.
//
// A bone scores a free vertex by its distance from the bone's joint, grown by how far the vertex lies
// off the bone's y axis (times the weight of the bone's name). The root takes every vertex first; each
// bone of the tree then takes the vertices on the positive side of its axis that it scores lower.
#include "model/bones/bone_clustering.h"

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "mesh/mesh_globals.h"
#include "model/bones/bone_codes.h"
#include "model/model_globals.h"
#include "model/files/text_lines.h"
#include "runtime/math/math_vector.h"
#include "runtime/text_helpers.h"

float qvx7_BoneClusterWeight(const char *name)
{
    static const struct {
        const char *ending;
        float weight;
    } kWeights[] = {{"Arm", 8.0f}, {"Leg", 2.0f}, {"Chest", 2.0f}, {"Hand", 9.0f}, {"Head", 0.1f}};
    size_t length = strlen(name);
    for (const auto &w : kWeights) {
        size_t n = strlen(w.ending);
        if (length >= n && memcmp(name + length - n, w.ending, n) == 0) return w.weight;
    }
    return 1.0f;
}

// For every level bone, the first joint vertex that carries its code, or kNoIndex. Clustering changes
// only the codes of vertices that are not joints, so this holds for the whole walk.
static std::vector<uint32_t> FirstJoints(void)
{
    std::unordered_map<std::string, uint32_t> jointOfCode;
    for (uint32_t i = 0; i < gNumVertices; i++)
        if (gVertices[i].isBoneJoint) jointOfCode.emplace(qvx7_BoneCodeText(gVertices[i].boneCode), i);
    std::vector<uint32_t> joints(gNumBones, kNoIndex);
    for (uint32_t b = 0; b < gNumBones; b++) {
        auto found = jointOfCode.find(qvx7_BoneCodeText(gBones[b].code));
        if (found != jointOfCode.end()) joints[b] = found->second;
    }
    return joints;
}

// Lets bone b (index into gBones, joint at j) score every free vertex; bone 0 takes them all.
static void ScoreFreeVertices(uint32_t b, Vector3 j)
{
    const Bone &bone = gBones[b];
    const Vector3 axis = {bone.restMatrix[4], bone.restMatrix[5], bone.restMatrix[6]};
    const float weight = qvx7_BoneClusterWeight(qvx7_GetBoneNameFromFourCharCode(bone.code));
    for (uint32_t i = 0; i < gNumVertices; i++) {
        MeshVertex &v = gVertices[i];
        if (v.isBoneJoint) continue;
        Vector3 off = {v.x - j.x, v.y - j.y, v.z - j.z};
        float d = std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z);
        qvx7_Normalize(&off);
        float c = axis.x * off.x + axis.y * off.y + axis.z * off.z;
        float score = d * ((1.0f - c) * weight + 1.0f);
        if (b == 0 || (v.clusterScore > score && c > 0.0f)) {
            v.clusterScore = score;
            qvx7_CopyField(v.boneCode, sizeof(BoneCode), bone.code);
        }
    }
}

static void Cluster(const std::string &parentCode, const std::vector<uint32_t> &joints, std::set<std::string> *walked)
{
    const bool fromRoot = parentCode == "None";
    Vector3 joint = {0.0f, 0.0f, 0.0f};  // a bone without a joint vertex keeps the joint of the bone before
    for (uint32_t b = 0; b < gNumBones; b++) {
        bool takesPart = fromRoot;
        if (b > 0) {
            uint32_t j = joints[b];
            if (j != kNoIndex) {
                takesPart = parentCode == gVertices[j].parentBoneCode;
                joint = {gVertices[j].x, gVertices[j].y, gVertices[j].z};
            }
        }
        if (!takesPart) continue;
        ScoreFreeVertices(b, joint);
        if (b == 0) continue;
        std::string code = qvx7_BoneCodeText(gBones[b].code);
        if (walked->insert(code).second) Cluster(code, joints, walked);
    }
}

void qvx7_BoneClustering(const char *parentCode)
{
    if (!parentCode) return;
    std::set<std::string> walked = {parentCode};
    Cluster(parentCode, FirstJoints(), &walked);
}
