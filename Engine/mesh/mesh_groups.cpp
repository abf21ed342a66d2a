// Mesh groups (mesh tags): named sets of level-mesh vertices, recorded on both sides.
#include "mesh/mesh_groups.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "mesh/mesh_primitives.h"
#include "runtime/name_list.h"
#include "runtime/record_array.h"
#include "runtime/text_helpers.h"

// Both checks test the sign before the unsigned compare, so a negative index such as the -1 of
// gOpenedMG is refused instead of wrapping to a huge value.
static bool ValidVertex(int32_t v) { return v >= 0 && (uint32_t)v < gNumVertices; }
static bool ValidGroup(int32_t g) { return g >= 0 && (uint32_t)g < gNumMGs; }

// The index of group number n (1 = the first), or -1 when there is no such group. Checked before
// subtracting: scripts pass any integer, INT_MIN included.
static int32_t GroupIndex(int32_t n) { return n >= 1 && (uint32_t)n <= gNumMGs ? n - 1 : -1; }

// ---------------------------------------------------------------- index lists

static int32_t FindInList(const uint32_t *list, uint32_t count, uint32_t value)
{
    // Linear scan that returns the position of the first match, or -1 when the value is absent.
    for (uint32_t i = 0; i < count; i++) {
        if (list[i] == value) return (int32_t)i;
    }
    return -1;
}

static void SetName(MeshGroup &group, const char *name)
{
    qvx7_CopyNameLine(group.name, sizeof group.name, name);
}

// ---------------------------------------------------------------- operations

void qvx7_CreateMG(const char *name)
{
    // The new group is the last record, so its number at the command interface is gNumMGs after
    // the append; it starts with no vertices.
    MeshGroup &group = qvx7_AppendRecord(gMGs, gNumMGs, "the mesh groups");
    SetName(group, name);
}

void qvx7_AddVertexToMG(int32_t g, int32_t v)
{
    if (!ValidGroup(g) || !ValidVertex(v)) return;
    MeshVertex &vertex = gVertices[v];
    // Only the vertex's side is searched, because every add and remove here touches both lists
    // together; a vertex already in the group is left alone, so neither list gets a duplicate
    // entry.
    if (FindInList(vertex.groups, vertex.numGroups, (uint32_t)g) >= 0) return;
    qvx7_AppendRecord(vertex.groups, vertex.numGroups, "a vertex's mesh groups") = (uint32_t)g;
    qvx7_AppendRecord(gMGs[g].vertices, gMGs[g].numVertices, "a mesh group's vertices") = (uint32_t)v;
}

void qvx7_RemoveVertexFromGroup(int32_t v, int32_t g)
{
    if (!ValidGroup(g) || !ValidVertex(v)) return;
    MeshGroup &group = gMGs[g];
    // Each side is searched and removed on its own, so a pair recorded on only one side is still
    // cleared from that side.
    int32_t at = FindInList(group.vertices, group.numVertices, (uint32_t)v);
    if (at >= 0) qvx7_RemoveRecord(group.vertices, group.numVertices, (uint32_t)at);
    MeshVertex &vertex = gVertices[v];
    at = FindInList(vertex.groups, vertex.numGroups, (uint32_t)g);
    if (at >= 0) qvx7_RemoveRecord(vertex.groups, vertex.numGroups, (uint32_t)at);
}

void qvx7_RemoveVertexFromItsGroups(int32_t v)
{
    // Each pass removes entry 0 of the vertex's list, which shrinks it by one, so the loop ends
    // when the list is empty; a rising counter would skip entries as the list shifts down.
    if (!ValidVertex(v)) return;
    while (gVertices[v].numGroups > 0) qvx7_RemoveVertexFromGroup(v, (int32_t)gVertices[v].groups[0]);
}

void qvx7_RemoveAllVerticesFromMG(int32_t g)
{
    // Same shrinking-list loop as above, driven by the group's list instead of the vertex's.
    if (!ValidGroup(g)) return;
    while (gMGs[g].numVertices > 0) qvx7_RemoveVertexFromGroup((int32_t)gMGs[g].vertices[0], g);
}

void qvx7_DeleteMG(int32_t g)
{
    if (gNumMGs == 0 || !ValidGroup(g)) return;
    // The opened group is cleared whichever group is deleted, because the removal below renumbers
    // every later group and a stored index could end up naming another one.
    gOpenedMG = -1;
    // Vertices leave while g still names this group, so each member vertex's list loses its entry
    // for g before the renumbering below.
    qvx7_RemoveAllVerticesFromMG(g);
    // The emptied member list's storage is freed before its record is removed from gMGs and lost.
    free(gMGs[g].vertices);
    qvx7_RemoveRecord(gMGs, gNumMGs, (uint32_t)g);
    // Every group above g has moved down one, so each vertex's stored group numbers follow.
    // Example: deleting group 1 of groups 0, 1, 2 turns a vertex's entry 2 into 1.
    for (uint32_t i = 0; i < gNumVertices; i++) {
        for (uint32_t k = 0; k < gVertices[i].numGroups; k++) {
            if (gVertices[i].groups[k] > (uint32_t)g) gVertices[i].groups[k]--;
        }
    }
}

MeshGroup *qvx7_GetMGByName(const char *name)
{
    for (uint32_t g = 0; g < gNumMGs; g++) {
        // The first group in array order wins when names repeat; the returned pointer may move
        // with the next append or removal in gMGs.
        if (qvx7_EqualNameLine(gMGs[g].name, name, sizeof gMGs[g].name)) return &gMGs[g];
    }
    return nullptr;
}

// ---------------------------------------------------------------- editor commands

void qvx7_CreateMesh_tag_s(const char *name)
{
    // sizeof does not evaluate its operand, so gMGs[0] gives the field size even while there are
    // no groups.
    if (qvx7_NameLineFits(name, sizeof gMGs[0].name)) qvx7_CreateMG(name);
}

void qvx7_DeleteMesh_tag_i(int32_t n) { qvx7_DeleteMG(GroupIndex(n)); }

void qvx7_SetMesh_tagName_is(int32_t n, const char *name)
{
    // The && stops at GroupIndex, so gMGs[n - 1] is reached only once n is known to be in
    // 1..gNumMGs.
    if (GroupIndex(n) >= 0 && qvx7_NameLineFits(name, sizeof gMGs[0].name)) SetName(gMGs[n - 1], name);
}

void qvx7_AddToMesh_tag_i(int32_t n)
{
    const int32_t g = GroupIndex(n);
    if (g < 0) return;
    // Only vertices that are both selected and visible join, so selected vertices hidden by a
    // group's visibility stay out.
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (gVertices[i].selected && gVertices[i].visible) qvx7_AddVertexToMG(g, (int32_t)i);
    }
}

void qvx7_RemoveFromMesh_tag_i(int32_t n)
{
    const int32_t g = GroupIndex(n);
    if (g < 0) return;
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (gVertices[i].selected && gVertices[i].visible) qvx7_RemoveVertexFromGroup((int32_t)i, g);
    }
}

void qvx7_SelectMesh_tagVertices_ib(int32_t n, bool clear)
{
    const int32_t g = GroupIndex(n);
    if (g < 0) return;
    // With clear, every vertex loses its selection, hidden ones included, so only the group's
    // members end up selected; without it, the group adds to the current selection.
    if (clear) {
        for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = 0;
    }
    const MeshGroup &group = gMGs[g];
    for (uint32_t m = 0; m < group.numVertices; m++) gVertices[group.vertices[m]].selected = 1;
}

void qvx7_SetMesh_tagVisibility_ib(int32_t n, bool flag)
{
    const int32_t g = GroupIndex(n);
    if (g < 0) return;
    const MeshGroup &group = gMGs[g];
    for (uint32_t m = 0; m < group.numVertices; m++) gVertices[group.vertices[m]].visible = flag;
    // After the member flags change, each triangle and edge is recomputed from all its ends, so a
    // triangle that shares corners with vertices outside the group shows only when every corner is
    // visible; records that name a vertex past the array keep their flag.
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        if (!qvx7_TriangleCornersExist(gTriangles[t])) continue;
        const uint32_t *c = gTriangles[t].vertices;
        gTriangles[t].visible = gVertices[c[0]].visible && gVertices[c[1]].visible && gVertices[c[2]].visible;
    }
    for (uint32_t e = 0; e < gNumEdges; e++) {
        if (gEdges[e].a >= gNumVertices || gEdges[e].b >= gNumVertices) continue;
        gEdges[e].visible = gVertices[gEdges[e].a].visible && gVertices[gEdges[e].b].visible;
    }
}

void qvx7_SetDefaultMesh_tag_i(int32_t n)
{
    // An out-of-range n stores -1, so new vertices join no group.
    gOpenedMG = GroupIndex(n);
}

char *qvx7_GetMesh_tagsList__s(void)
{
    // Names come in index order, so line k is group number k at the command interface.
    return qvx7_NameListText(gNumMGs, [](size_t g) { return gMGs[g].name; }, kNewlineAfterEach);
}
