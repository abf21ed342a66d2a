// The script functions drawVertex and drawLine: placing a vertex, and joining the selection to a point.
#include "mesh/mesh_draw_line.h"

#include <cmath>

#include "mesh/mesh_extrude.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "mesh/mesh_topology.h"
#include "runtime/lua/script_args.h"

static bool VisibleEdgeJoins(uint32_t e, uint32_t p, uint32_t q)
{
    return gEdges[e].visible && qvx7_EqualEdges(gEdges[e].a, gEdges[e].b, p, q);
}

static bool AnyVisibleEdgeJoins(uint32_t p, uint32_t q)
{
    for (uint32_t e = 0; e < gNumEdges; e++) {
        if (VisibleEdgeJoins(e, p, q)) return true;
    }
    return false;
}

// Joins v to w with a new edge and makes triangle (v, w, o) for every pair of visible older edges v-o and
// o-w, turned about gFacePos by gFaceOut.
static void JoinAndClose(uint32_t v, uint32_t w)
{
    const uint32_t older = gNumEdges;
    qvx7_NewEdge(v, w);
    for (uint32_t i = 0; i < older; i++) {
        const MeshEdge side = gEdges[i];
        if (!side.visible || (side.a != v && side.b != v)) continue;
        const uint32_t o = side.a == v ? side.b : side.a;
        for (uint32_t j = 0; j < older; j++) {
            if (j == i || !VisibleEdgeJoins(j, o, w)) continue;
            uint32_t t = qvx7_NewTriangle(v, w, o);
            qvx7_FixTriangleFacing(&gTriangles[t], gFacePos.x, gFacePos.y, gFacePos.z, gFaceOut);
        }
    }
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
    for (uint32_t v = 0; v < gNumVertices; v++) {
        if (!gVertices[v].visible) continue;
        if (gVertices[v].selected && v != w && !AnyVisibleEdgeJoins(v, w)) JoinAndClose(v, w);
        gVertices[v].selected = gVertices[v].newestPlaced = 0;
    }
    gVertices[w].selected = 1;
    gSendUpdateMeshEvent = 1;
}

int l_drawVertex(lua_State *L)
{
    qvx7_CreateVertex_3f(qvx7_ArgFloat(L, 1), qvx7_ArgFloat(L, 2), qvx7_ArgFloat(L, 3));
    return 0;
}

int l_drawLine(lua_State *L)
{
    qvx7_DrawLine(qvx7_ArgFloat(L, 1), qvx7_ArgFloat(L, 2), qvx7_ArgFloat(L, 3));
    return 0;
}
