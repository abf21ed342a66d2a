// The script functions drawVertex and drawLine: placing a vertex, and joining the selection to a point.
#include "mesh/mesh_draw_line.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "mesh/mesh_extrude.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "mesh/mesh_topology.h"
#include "mesh/mesh_transforms.h"
#include "runtime/lua/script_args.h"

// The visible edges a drawLine looks at, found in one pass over the edges: how many join each vertex
// to the target vertex w, and those that touch each selected vertex (in edge order).
struct DrawLineEdges {
    uint32_t w;
    std::unordered_map<uint32_t, uint32_t> joiningW;
    std::unordered_map<uint32_t, std::vector<uint32_t>> atSelected;
};

static bool SelectedAndVisible(uint32_t v)
{
    return v < gNumVertices && gVertices[v].selected && gVertices[v].visible;
}

static void IndexVisibleEdges(DrawLineEdges &index)
{
    for (uint32_t e = 0; e < gNumEdges; e++) {
        const MeshEdge &edge = gEdges[e];
        if (!edge.visible) continue;
        if (edge.a == index.w) index.joiningW[edge.b]++;
        else if (edge.b == index.w) index.joiningW[edge.a]++;
        if (SelectedAndVisible(edge.a)) index.atSelected[edge.a].push_back(e);
        if (edge.b != edge.a && SelectedAndVisible(edge.b)) index.atSelected[edge.b].push_back(e);
    }
}

static uint32_t CountJoiningW(const DrawLineEdges &index, uint32_t v)
{
    auto found = index.joiningW.find(v);
    return found == index.joiningW.end() ? 0 : found->second;
}

// Joins v to w with a new edge and makes triangle (v, w, o) for every pair of visible older edges v-o and
// o-w, turned about gFacePos by gFaceOut.
static void JoinAndClose(DrawLineEdges &index, uint32_t v)
{
    const uint32_t w = index.w;
    auto sides = index.atSelected.find(v);
    if (sides != index.atSelected.end()) {
        for (uint32_t i : sides->second) {
            const uint32_t o = gEdges[i].a == v ? gEdges[i].b : gEdges[i].a;
            for (uint32_t n = CountJoiningW(index, o); n > 0; n--) {
                uint32_t t = qvx7_NewTriangle(v, w, o);
                qvx7_FixTriangleFacing(&gTriangles[t], gFacePos.x, gFacePos.y, gFacePos.z, gFaceOut);
            }
        }
    }
    qvx7_NewEdge(v, w);
    index.joiningW[v]++;
}

// Connects every visible selected vertex to the vertex at the point (an existing visible one, or a new
// one), which then becomes the only visible selected vertex. With no visible selected vertex it places a
// vertex as drawVertex does.
void qvx7_DrawLine(float x, float y, float z)
{
    bool anySelected = false;
    for (uint32_t i = 0; i < gNumVertices && !anySelected; i++) anySelected = gVertices[i].visible && gVertices[i].selected;
    if (!anySelected) {
        qvx7_CreateVertex_3f(x, y, z);
        gSendUpdateMeshEvent = 1;
        return;
    }
    int32_t found = qvx7_VertexLikeThis(x, y, z, 0.001f);
    const uint32_t w = found >= 0 ? (uint32_t)found : qvx7_NewVertex(x, y, z);
    DrawLineEdges index;
    index.w = w;
    IndexVisibleEdges(index);
    for (uint32_t v = 0; v < gNumVertices; v++) {
        if (!gVertices[v].visible) continue;
        if (gVertices[v].selected && v != w && CountJoiningW(index, v) == 0) JoinAndClose(index, v);
        gVertices[v].selected = gVertices[v].newestPlaced = 0;
    }
    gVertices[w].selected = 1;
    gSendUpdateMeshEvent = 1;
}

// A point beyond the reach the editor's placing holds (or not finite) is refused: the level could not
// save a mesh holding it, since its load would not take the file back.
int l_drawVertex(lua_State *L)
{
    const float x = qvx7_ArgFloat(L, 1), y = qvx7_ArgFloat(L, 2), z = qvx7_ArgFloat(L, 3);
    if (qvx7_VertexPlaceWithinReach({x, y, z})) qvx7_CreateVertex_3f(x, y, z);
    return 0;
}

int l_drawLine(lua_State *L)
{
    const float x = qvx7_ArgFloat(L, 1), y = qvx7_ArgFloat(L, 2), z = qvx7_ArgFloat(L, 3);
    if (qvx7_VertexPlaceWithinReach({x, y, z})) qvx7_DrawLine(x, y, z);
    return 0;
}
