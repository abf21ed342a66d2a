// Selecting level-mesh vertices: along edges, by bone, all, inverted, or the first visible one.
#include "mesh/mesh_select.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "mesh/mesh_globals.h"
#include "runtime/shell/keyboard.h"
#include "runtime/text_helpers.h"

// ---------------------------------------------------------------- growing along edges

// Repeats passes until one selects nothing new. A pass visits the selected vertices in index order and
// selects the visible far end of each of their edges, so a vertex selected in a pass already spreads in
// the same pass when its index comes later. The edges are gathered per vertex once, in edge order.
void qvx7_SelectConnected(void)
{
    std::vector<uint32_t> start(gNumVertices + 1, 0), ends(2 * (size_t)gNumEdges);
    for (uint32_t e = 0; e < gNumEdges; e++) {
        if (gEdges[e].a < gNumVertices) start[gEdges[e].a + 1]++;
        if (gEdges[e].b < gNumVertices) start[gEdges[e].b + 1]++;
    }
    for (uint32_t v = 0; v < gNumVertices; v++) start[v + 1] += start[v];
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (uint32_t e = 0; e < gNumEdges; e++) {
        const uint32_t a = gEdges[e].a, b = gEdges[e].b;
        if (a < gNumVertices) ends[fill[a]++] = b;
        if (b < gNumVertices) ends[fill[b]++] = a;
    }
    for (bool grew = true; grew;) {
        grew = false;
        for (uint32_t v = 0; v < gNumVertices; v++) {
            if (!gVertices[v].selected) continue;
            for (uint32_t k = start[v]; k < start[v + 1]; k++) {
                uint32_t other = ends[k];
                if (other >= gNumVertices || gVertices[other].selected || !gVertices[other].visible) continue;
                gVertices[other].selected = 1;
                grew = true;
            }
        }
    }
}

// ---------------------------------------------------------------- by bone

// Selects the vertices of a bone; unless Shift is held, every other vertex is deselected as it is visited.
void qvx7_SelectOfBone(const char *code)
{
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (!qvx7_IsKeyDown(kShiftKey)) gVertices[i].selected = 0;
        if (qvx7_EqualString(gVertices[i].boneCode, code)) gVertices[i].selected = 1;
    }
}

// Adds to the selection the vertices of the bone and of every bone below it, where a joint vertex names
// its own bone and its parent's. Each code is followed once, so a cycle of codes ends the walk.
void qvx7_SelectOfBoneAndSubBones(const char *code)
{
    if (!code) return;
    std::set<std::string> reached = {code};
    std::vector<std::string> pending = {code};
    while (!pending.empty()) {
        std::string parent = pending.back();
        pending.pop_back();
        for (uint32_t i = 0; i < gNumVertices; i++) {
            const MeshVertex &v = gVertices[i];
            if (v.isBoneJoint && parent == v.parentBoneCode && reached.insert(v.boneCode).second)
                pending.push_back(v.boneCode);
        }
    }
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (reached.count(gVertices[i].boneCode)) gVertices[i].selected = 1;
    }
}

// ---------------------------------------------------------------- whole, inverted, first visible

bool qvx7_SelectAVisibleVertex(void)
{
    for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = 0;
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (gVertices[i].visible) {
            gVertices[i].selected = 1;
            return true;
        }
    }
    return false;
}

void qvx7_SelectWholeMesh(void)
{
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (gVertices[i].visible) gVertices[i].selected = 1;
    }
}

void qvx7_InvertMeshSelection(void)
{
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (gVertices[i].visible) gVertices[i].selected = !gVertices[i].selected;
    }
}

void qvx7_SelectConnectedMesh(void)
{
    qvx7_SelectConnected();
}
