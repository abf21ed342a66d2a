// The benchmarks' scene of dolls: a temporary application folder holding a doll model (a torso on two
// legs, three bones below the root), the scene and physics world set up, and a rolling terrain level.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/model_cache.h"
#include "model_scene.h"
#include "physics/box_tree_split.h"
#include "physics/contacts.h"
#include "physics/newton_world.h"
#include "physics/physics_globals.h"
#include "runtime/app_globals.h"
#include "scene/groups/groups.h"
#include "scene/lights.h"
#include "scene/objects/human_ops.h"
#include "scene/scene_clear.h"
#include "terrain_level.h"

// The doll's boxes in engine units: minimum and maximum corner, bone, joint (x, y, z) or none.
struct DollPart {
    float lo[3], hi[3];
    int bone;
    bool jointed;
    float joint[3];
};
// Torso over two legs: each leg's box ends at height 0.9, where the torso's begins, and every
// part's joint lies on that height.
static const DollPart kDollParts[3] = {
    {{-0.3f, 0.9f, -0.15f}, {0.3f, 1.7f, 0.15f}, 1, true, {0.0f, 0.9f, 0.0f}},
    {{0.02f, 0.0f, -0.12f}, {0.28f, 0.9f, 0.12f}, 2, true, {0.15f, 0.9f, 0.0f}},
    {{-0.28f, 0.0f, -0.12f}, {-0.02f, 0.9f, 0.12f}, 3, true, {-0.15f, 0.9f, 0.0f}},
};

// Builds the doll's model text: per part, eight box corners and one joint vertex, each tagged with
// its bone, plus twelve triangles. The three parts give 27 vertices and 36 triangles.
inline std::string DollModelText()
{
    std::string vertices, triangles;
    int count = 0, joints[3] = {0, 0, 0}, tris = 0;
    static const int kBoxTriangles[12][3] = {{0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}, {0, 1, 3}, {0, 3, 2},
                                             {4, 6, 7}, {4, 7, 5}, {0, 4, 5}, {0, 5, 1}, {2, 3, 7}, {2, 7, 6}};
    char line[128];
    for (const DollPart &p : kDollParts) {
        // First vertex index of this part's box: 0, 9 and 18, since each part adds nine vertices.
        const int base = count;
        for (int v = 0; v < 8; v++) {
            // Bit 2 of v picks the x side, bit 1 the y side and bit 0 the z side, so v = 5 is (hi
            // x, lo y, hi z). kBoxTriangles numbers the corners the same way.
            const float x = (v >> 2 & 1) ? p.hi[0] : p.lo[0], y = (v >> 1 & 1) ? p.hi[1] : p.lo[1], z = (v & 1) ? p.hi[2] : p.lo[2];
            // Coordinates are scaled by 660 into the file's units.
            snprintf(line, sizeof line, "%f,%f,%f,%d\n", 660 * x, 660 * y, 660 * z, p.bone);
            vertices += line;
            count++;
        }
        for (const auto &t : kBoxTriangles) {
            snprintf(line, sizeof line, "%d,%d,%d,0,0,0,0,0,0\n", base + t[0], base + t[1], base + t[2]);
            triangles += line;
            tris++;
        }
        // The index the joint vertex is about to take: 8, 17 and 26.
        joints[p.bone - 1] = count;
        snprintf(line, sizeof line, "%f,%f,%f,%d\n", 660 * p.joint[0], 660 * p.joint[1], 660 * p.joint[2], p.bone);
        vertices += line;
        count++;
    }
    // Sections given as 0 are empty; the single material holds every triangle.
    return "Quorvex Mdl\n0\n#Author: bench\n#Date: today\n#Notes: a doll\n#PNG: 0\n\n#Bones:\n3\ntorso\nrleg\nlleg\n" +
           std::to_string(joints[0]) + ",1\n" + std::to_string(joints[1]) + ",2\n" + std::to_string(joints[2]) + ",2\n" +
           "#Vertices:\n" + std::to_string(count) + "\n" + vertices +
           "#Paths:\n0\n#Groups:\n0\n#BoneOrientations:\n0\n#Edges:\n0\n#Materials:\n1\nCloth\n1\nsmooth=0\n" +
           std::to_string(tris) + "\n" + triangles + "#Animations:\n0\n";
}

struct DollScene : ModelScene {
    DollScene() : ModelScene("/tmp/qvx_doll_bench_XXXXXX", "doll.wtf", DollModelText()) {}
};

// Terrain height stays within 7 of zero; at the origin it is 3.
inline float TerrainHeight(float x, float z) { return 4.0f * std::sin(x * 0.05f) + 3.0f * std::cos(z * 0.07f); }
