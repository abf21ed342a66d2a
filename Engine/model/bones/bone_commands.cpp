// Editor command bodies on the level bones that are not operations of their own: clustering and the list.
#include "model/bones/bone_commands.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "mesh/mesh_globals.h"
#include "model/bones/bone_clustering.h"
#include "model/bones/bone_codes.h"
#include "runtime/name_list.h"
#include "runtime/text_helpers.h"

void qvx7_ClusterMeshBones(void)
{
    qvx7_BoneClustering("None");
}

// Line k + 2 of the list describes the k-th joint vertex; a code names the line of its first joint.
// A parent code that no joint carries hangs the bone under the root (line 1), as "None" does.
char *qvx7_GetMeshBonesList__s(void)
{
    std::unordered_map<std::string, uint32_t> lineOfCode;
    std::vector<uint32_t> joints;
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (!gVertices[i].isBoneJoint) continue;
        lineOfCode.emplace(qvx7_BoneCodeText(gVertices[i].boneCode), uint32_t(joints.size()) + 2);
        joints.push_back(i);
    }
    return qvx7_NameListText(joints.size() + 1, [&](size_t line) -> std::string {
        if (line == 0) return "None 0";
        const MeshVertex &v = gVertices[joints[line - 1]];
        auto parent = lineOfCode.find(qvx7_BoneCodeText(v.parentBoneCode));
        bool underRoot = qvx7_EqualString(v.parentBoneCode, "None") || parent == lineOfCode.end();
        uint32_t parentLine = underRoot ? 1 : parent->second;
        return std::string(qvx7_GetBoneNameFromFourCharCode(v.boneCode)) + ' ' + std::to_string(parentLine);
    }, kNewlineBetween);
}
