// The mesh tools' click actions: placing vertices, building triangles, splitting and cutting edges.
#include "editor/mesh_tools.h"

#include "editor/editor_globals.h"
#include "editor/mesh_tool_picks.h"
#include "editor/editor_picking.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_grid.h"
#include "mesh/mesh_primitives.h"
#include "mesh/mesh_transforms.h"
#include "mesh/mesh_undo.h"
#include "runtime/shell/keyboard.h"

enum { kKeyShift = 310 };

static Vector3 qvx7_VertexPosition(uint32_t i)
{
    return {gVertices[i].x, gVertices[i].y, gVertices[i].z};
}

static bool qvx7_AnyVisibleVertexSelected(void)
{
    for (uint32_t i = 0; i < gNumVertices; i++)
        if (gVertices[i].visible && gVertices[i].selected)
            return true;
    return false;
}

static void qvx7_ClearVertexFlags(uint32_t i)
{
    gVertices[i].selected = 0;
    gVertices[i].newestPlaced = 0;
}

static Vector3 qvx7_SnappedToGrid(Vector3 p)
{
    if (!gAutoSnapPolys)
        return p;
    return {qvx7_RoundFloatInGridSystem(p.x, gSnapSize), qvx7_RoundFloatInGridSystem(p.y, gSnapSize),
            qvx7_RoundFloatInGridSystem(p.z, gSnapSize)};
}

static uint32_t qvx7_NewVertexAt(Vector3 p)
{
    return qvx7_NewVertex(p.x, p.y, p.z);  // it joins the open mesh group
}

// The first visible edge between the two vertices, in either direction; -1 for none.
static int32_t qvx7_VisibleEdgeBetween(uint32_t a, uint32_t b)
{
    for (uint32_t e = 0; e < gNumEdges; e++) {
        const MeshEdge &edge = gEdges[e];
        if (edge.visible && ((edge.a == a && edge.b == b) || (edge.a == b && edge.b == a)))
            return (int32_t)e;
    }
    return -1;
}

void qvx7_MakeVertexAt(const MouseRay &ray)
{
    const MeshPick pick = qvx7_TriangleFirstPick(ray);
    if (pick.vertex >= 0) {
        gVertices[pick.vertex].selected = 1;
        gVertices[pick.vertex].newestPlaced = 0;
        return;
    }
    if (!pick.found)
        return;
    const Vector3 p = qvx7_SnappedToGrid(pick.point);
    if (!qvx7_VertexPlaceWithinReach(p))
        return;
    qvx7_MakeMeshCopyForUndo();   // a placed vertex is an edit of its own
    for (uint32_t i = 0; i < gNumVertices; i++)
        qvx7_ClearVertexFlags(i);
    const uint32_t v = qvx7_NewVertexAt(p);
    gVertices[v].selected = 1;
    gVertices[v].newestPlaced = 1;
}

// The triangle (i, picked, t) turned toward the viewer, its face normal from its corners in order.
static void qvx7_NewFacingTriangle(uint32_t i, uint32_t picked, uint32_t t)
{
    // The append may move the array, so the record is looked up after it.
    const uint32_t n = qvx7_NewTriangle(i, picked, t);
    MeshTriangle &tri = gTriangles[n];
    if (!qvx7_IsFacingFront(qvx7_VertexPosition(tri.vertices[0]), qvx7_VertexPosition(tri.vertices[1]),
                            qvx7_VertexPosition(tri.vertices[2])))
        qvx7_InvertTrigFacing(&tri);  // which recomputes the face normal
}

// Joins i to the picked vertex with a new edge and closes a triangle over every pair of visible
// edges i-t and t-picked; nothing when a visible edge joins them already.
static void qvx7_JoinToPicked(uint32_t i, uint32_t picked)
{
    if (qvx7_VisibleEdgeBetween(i, picked) >= 0)
        return;
    const uint32_t e = qvx7_NewEdge(i, picked);
    for (uint32_t f = 0; f < gNumEdges; f++) {
        if (f == e || !gEdges[f].visible || (gEdges[f].a != i && gEdges[f].b != i))
            continue;
        const uint32_t t = gEdges[f].a == i ? gEdges[f].b : gEdges[f].a;
        for (uint32_t g = 0; g < gNumEdges; g++) {
            const MeshEdge &edge = gEdges[g];
            if (g == f || g == e || !edge.visible)
                continue;
            if ((edge.a == t && edge.b == picked) || (edge.a == picked && edge.b == t))
                qvx7_NewFacingTriangle(i, picked, t);
        }
    }
}

// The start of triangle building and edge split: vertex placement while nothing is selected, else the
// vertex-first pick and an undo snapshot, which the click keeps if it changes the mesh. False when the
// click ends here, as it does where a new vertex would lie beyond reach.
static bool qvx7_StartJoiningClick(const MouseRay &ray, MeshPick *pick)
{
    if (!qvx7_AnyVisibleVertexSelected()) {
        qvx7_MakeVertexAt(ray);
        return false;
    }
    *pick = qvx7_VertexFirstPick(ray);
    if (pick->vertex < 0 && !pick->found)
        return false;
    pick->point = qvx7_SnappedToGrid(pick->point);
    if (pick->vertex < 0 && !qvx7_VertexPlaceWithinReach(pick->point))
        return false;
    qvx7_TakeUndoBeforeAction();
    return true;
}

// Applies the join to every selected visible vertex other than the picked one, in index order (the
// joins may append vertices, which are visited too), clears every visible vertex's flags, and leaves
// the picked vertex as the selection.
static void qvx7_JoinSelectionTo(uint32_t picked, void (*join)(uint32_t i, uint32_t picked))
{
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (!gVertices[i].visible)
            continue;
        if (gVertices[i].selected && i != picked)
            join(i, picked);
        qvx7_ClearVertexFlags(i);
    }
    gVertices[picked].selected = 1;
}

void qvx7_BuildTrianglesAt(const MouseRay &ray)
{
    MeshPick pick;
    if (!qvx7_StartJoiningClick(ray, &pick))
        return;
    const uint32_t picked = pick.vertex >= 0 ? (uint32_t)pick.vertex : qvx7_NewVertexAt(pick.point);
    qvx7_JoinSelectionTo(picked, qvx7_JoinToPicked);
    qvx7_KeepUndoIfMeshChanged();
}

static int qvx7_CornerOf(const MeshTriangle &t, uint32_t v)
{
    for (int k = 0; k < 3; k++)
        if (t.vertices[k] == v)
            return k;
    return -1;
}

// Splits the edge from i to the picked vertex at a new middle vertex m, and every triangle on it into
// two halves that keep its winding, material and face normal; m is joined to each third corner.
static void qvx7_SplitEdge(uint32_t i, uint32_t picked)
{
    const int32_t old = qvx7_VisibleEdgeBetween(i, picked);
    if (old >= 0)
        qvx7_DeleteEdge(old);
    gVertices[i].selected = 0;
    const MeshVertex &a = gVertices[i], &b = gVertices[picked];
    const uint32_t m = qvx7_NewVertexAt({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2});
    qvx7_NewEdge(i, m);
    qvx7_NewEdge(m, picked);
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const int k = qvx7_CornerOf(gTriangles[t], picked), l = qvx7_CornerOf(gTriangles[t], i);
        if (k < 0 || l < 0)
            continue;
        const MeshTriangle before = gTriangles[t];
        const float mu = (before.u[k] + before.u[l]) / 2, mv = (before.v[k] + before.v[l]) / 2;
        MeshTriangle half = before;
        half.vertices[l] = m;
        half.u[l] = mu;
        half.v[l] = mv;
        MeshTriangle &first = gTriangles[t];
        first.vertices[k] = m;
        first.u[k] = mu;
        first.v[k] = mv;
        qvx7_AppendTriangleCopy(half);
        qvx7_NewEdge(m, before.vertices[3 - k - l]);
    }
}

void qvx7_SplitEdgesAt(const MouseRay &ray)
{
    MeshPick pick;
    if (!qvx7_StartJoiningClick(ray, &pick))
        return;
    if (pick.vertex < 0) {
        const uint32_t v = qvx7_NewVertexAt(pick.point);
        for (uint32_t i = 0; i < gNumVertices; i++)
            gVertices[i].selected = 0;
        gVertices[v].selected = 1;
    } else if (qvx7_IsKeyDown(kKeyShift)) {
        gVertices[pick.vertex].selected = 1;
    } else {
        qvx7_JoinSelectionTo((uint32_t)pick.vertex, qvx7_SplitEdge);
    }
    qvx7_KeepUndoIfMeshChanged();
}

static bool qvx7_JoinsPickedToSelected(uint32_t a, uint32_t b, uint32_t picked)
{
    if (a >= gNumVertices || b >= gNumVertices)
        return false;
    return (a == picked && gVertices[b].selected) || (b == picked && gVertices[a].selected);
}

void qvx7_CutAt(const MouseRay &ray)
{
    const MeshPick pick = qvx7_NearestVertexPick(ray);
    if (qvx7_IsKeyDown(kKeyShift)) {
        if (pick.vertex >= 0)
            gVertices[pick.vertex].selected = 1;
        return;
    }
    qvx7_TakeUndoBeforeAction();
    if (pick.vertex >= 0) {
        const uint32_t picked = (uint32_t)pick.vertex;
        if (qvx7_AnyVisibleVertexSelected()) {
            for (uint32_t e = gNumEdges; e-- > 0;)
                if (gEdges[e].visible && qvx7_JoinsPickedToSelected(gEdges[e].a, gEdges[e].b, picked))
                    qvx7_DeleteEdge((int32_t)e);
            for (uint32_t t = gNumTriangles; t-- > 0;) {
                const MeshTriangle &tri = gTriangles[t];
                const int k = qvx7_CornerOf(tri, picked);
                if (k >= 0 && qvx7_TriangleCornersExist(tri) &&
                    (gVertices[tri.vertices[(k + 1) % 3]].selected || gVertices[tri.vertices[(k + 2) % 3]].selected))
                    qvx7_DeleteTriangle((int32_t)t);
            }
        }
        gVertices[picked].selected = 1;
    }
    for (uint32_t i = 0; i < gNumVertices; i++)
        if ((int32_t)i != pick.vertex)
            gVertices[i].selected = 0;
    qvx7_KeepUndoIfMeshChanged();
}
