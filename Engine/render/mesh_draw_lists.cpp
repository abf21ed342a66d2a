// The level mesh's per-material index lists and the far-to-near order of its transparent triangles.
#include "render/mesh_draw_lists.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "mesh/mesh_globals.h"
#include "model/model_globals.h"
#include "render/frustum_mesh_culling.h"
#include "render/mesh_draw_arrays.h"
#include "render/render_globals.h"
#include "runtime/allocate.h"
#include "runtime/app_globals.h"
#include "runtime/math/math_vector.h"

// ---------------------------------------------------------------- helpers

// The material a triangle draws with: an index beyond the list counts as material 0.
static Material &MaterialOf(const MeshTriangle &t)
{
    return gMaterials[t.material < gNumMaterials ? t.material : 0];
}

// Drawn, visible and not hidden, with corners in the flat arrays. In the running game the arrays
// keep their last build while scripts may delete triangles, so a triangle can name corners beyond the
// current count; it still draws from them. Corners beyond the last build name nothing to draw.
static bool Listed(const MeshTriangle &t)
{
    const uint32_t corners = 3 * gMeshArrayTriangles;
    return t.drawn && t.visible && !t.hidden && t.flatCorners[0] < corners && t.flatCorners[1] < corners &&
           t.flatCorners[2] < corners;
}

static bool DrawnTransparent(const MeshTriangle &t)
{
    return t.drawn && MaterialOf(t).blend == 1;
}

// ---------------------------------------------------------------- room

// Gives every material room for the whole mesh: three corner numbers per triangle and, for a material
// with textures, a (u, v) pair per flat corner (the draw of one without reads none). They follow the
// triangle count in every mode, since scripts may add and delete triangles while the game runs, and
// the corners cover the flat arrays' last build too. A level material keeps no face normals of its
// own: the draw reads them from the flat arrays.
static void MakeListRoom(void)
{
    const size_t triangles = gNumTriangles;
    const size_t corners = 3 * (size_t)std::max(gNumTriangles, gMeshArrayTriangles);
    for (uint32_t i = 0; i < gNumMaterials; i++) {
        Material &m = gMaterials[i];
        m.triangleVertices = qvx7_ReallocateRecords(m.triangleVertices, 3 * triangles, "a material's triangle list");
        if (m.textureUnitMask) {
            m.texCoords = qvx7_ReallocateRecords(m.texCoords, 2 * corners, "a material's texture coordinates");
        } else {
            free(m.texCoords);
            m.texCoords = nullptr;
        }
    }
}

// ---------------------------------------------------------------- transparent order

// Counts a listed triangle for its material, mending a material number beyond the list; a listed
// transparent triangle takes its distance from the camera.
static void CountListed(MeshTriangle &t, const Vector3 &camera)
{
    if (!Listed(t)) return;
    if (t.material >= gNumMaterials) t.material = 0;
    Material &m = gMaterials[t.material];
    if (m.blend == 1)
        t.viewDistance = qvx7_VectorDistance(t.centroid[0], t.centroid[1], t.centroid[2], camera.x, camera.y,
                                             camera.z);
    m.numTriangles++;
}

// One walk over the triangles: counts the listed ones and moves every drawn transparent triangle to
// the front, keeping their order (a triangle is counted before any exchange moves it). Returns how
// many lead.
static uint32_t CountAndMoveTransparentToFront(void)
{
    const Vector3 camera = gPlayerPos[0];
    uint32_t front = 0;
    for (uint32_t i = 0; i < gNumTriangles; i++) {
        CountListed(gTriangles[i], camera);
        if (!DrawnTransparent(gTriangles[i])) continue;
        if (i != front) std::swap(gTriangles[i], gTriangles[front]);
        front++;
    }
    return front;
}

struct DistanceKey {
    float distance;
    uint32_t triangle;
};

// Orders keys nearest first, equal distances keeping their order: the order that exchanging
// neighbours while the left one is farther gives. Without NaN a stable sort reaches it in n log n even
// when the camera reshuffled the run; a NaN distance compares as neither nearer nor farther, which
// only the exchanges themselves (an insertion sort) reproduce.
static void SortKeys(std::vector<DistanceKey> &keys)
{
    bool hasNaN = false;
    for (const DistanceKey &k : keys) hasNaN |= std::isnan(k.distance);
    if (!hasNaN) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const DistanceKey &a, const DistanceKey &b) { return a.distance < b.distance; });
        return;
    }
    for (size_t i = 1; i < keys.size(); i++)
        for (size_t j = i; j > 0 && keys[j - 1].distance > keys[j].distance; j--) std::swap(keys[j - 1], keys[j]);
}

// Sorts the leading run of drawn transparent triangles by camera distance, nearest first. A still
// camera leaves the run sorted, which one pass confirms.
static void SortTransparentRun(uint32_t run)
{
    bool sorted = true;
    for (uint32_t i = 0; i + 1 < run && sorted; i++)
        sorted = !(gTriangles[i].viewDistance > gTriangles[i + 1].viewDistance);
    if (sorted) return;
    static std::vector<DistanceKey> keys;
    static std::vector<MeshTriangle> copies;
    keys.resize(run);
    for (uint32_t i = 0; i < run; i++) keys[i] = {gTriangles[i].viewDistance, i};
    SortKeys(keys);
    copies.assign(gTriangles, gTriangles + run);
    for (uint32_t i = 0; i < run; i++) gTriangles[i] = copies[keys[i].triangle];
}

// ---------------------------------------------------------------- filling the lists

// Lists a triangle in its material: an opaque material in array order, any other from the end of its
// list backwards, so that its triangles enter far to near (the array holds them nearest first).
static void ListTriangle(const MeshTriangle &t)
{
    Material &m = gMaterials[t.material];
    const uint32_t slot = m.blend == 0 ? m.fillCursor : 3 * m.numTriangles - 3 - m.fillCursor;
    for (int k = 0; k < 3; k++) {
        const uint32_t corner = t.flatCorners[k];
        m.triangleVertices[slot + k] = corner;
        if (!m.texCoords) continue;
        m.texCoords[2 * corner] = t.u[k];
        m.texCoords[2 * corner + 1] = t.v[k];
    }
    m.fillCursor += 3;
}

// Whether every material draws opaque: then nothing moves or fills from the back, and the lists
// fill in one walk that counts as it goes.
static bool AllOpaque(void)
{
    for (uint32_t m = 0; m < gNumMaterials; m++)
        if (gMaterials[m].blend != 0) return false;
    return true;
}

// The one walk of an all-opaque mesh; with marks, each triangle's drawn mark is set from them first.
static void FillOpaqueLists(const uint8_t *marks)
{
    const Vector3 camera = gPlayerPos[0];
    for (uint32_t i = 0; i < gNumTriangles; i++) {
        MeshTriangle &t = gTriangles[i];
        if (marks) t.drawn = marks[i];
        if (!Listed(t)) continue;
        CountListed(t, camera);
        ListTriangle(t);
    }
}

void qvx7_SetupMeshMaterialArrays(void)
{
    if (!gMaterials) return;
    for (uint32_t m = 0; m < gNumMaterials; m++) gMaterials[m].fillCursor = gMaterials[m].numTriangles = 0;
    if (gNumTriangles == 0) return;
    MakeListRoom();
    if (AllOpaque()) return FillOpaqueLists(nullptr);
    SortTransparentRun(CountAndMoveTransparentToFront());
    for (uint32_t i = 0; i < gNumTriangles; i++)
        if (Listed(gTriangles[i])) ListTriangle(gTriangles[i]);
}

void qvx7_MarkAllTriangles(int32_t first, uint8_t value)
{
    qvx7_MeshChanged();
    if (first < 0) return;
    for (uint32_t i = (uint32_t)first; i < gNumTriangles; i++) gTriangles[i].drawn = value;
}

void qvx7_SetupMeshMaterialArraysForVisible(const std::vector<uint32_t> &visible)
{
    if (!gMaterials || gNumTriangles == 0 || !AllOpaque()) {
        qvx7_MarkAllTriangles(0, 0);
        for (uint32_t t : visible) gTriangles[t].drawn = 1;
        qvx7_SetupMeshMaterialArrays();
        return;
    }
    static std::vector<uint8_t> marks;  // reused from frame to frame
    marks.assign(gNumTriangles, 0);
    for (uint32_t t : visible) marks[t] = 1;
    for (uint32_t m = 0; m < gNumMaterials; m++) gMaterials[m].fillCursor = gMaterials[m].numTriangles = 0;
    MakeListRoom();
    FillOpaqueLists(marks.data());
}

// ---------------------------------------------------------------- the running game's reuse

// What the running game's lists were last built from. The lists, the drawn marks and the order of
// the transparent triangles follow from these, so while they stay, the last build stands. Floats
// compare by their bits: a NaN plane must not make every frame a new view.
struct ListInputs {
    uint32_t generation = 0;
    float planes[24] = {};
    float camera[3] = {};
    const MeshTriangle *triangles = nullptr;
    uint32_t numTriangles = 0, arrayTriangles = 0;
    const Material *materials = nullptr;
    uint32_t numMaterials = 0;
    std::vector<int32_t> blends, textureMasks;
    std::vector<const void *> lists;  // two per material

    void Take(void)
    {
        generation = gMeshGeneration;
        memcpy(planes, planeEqs, sizeof planes);
        camera[0] = gPlayerPos[0].x, camera[1] = gPlayerPos[0].y, camera[2] = gPlayerPos[0].z;
        triangles = gTriangles;
        numTriangles = gNumTriangles;
        arrayTriangles = gMeshArrayTriangles;
        materials = gMaterials;
        numMaterials = gNumMaterials;
        blends.resize(gNumMaterials);
        textureMasks.resize(gNumMaterials);
        lists.resize(2 * (size_t)gNumMaterials);
        for (uint32_t i = 0; i < gNumMaterials; i++) {
            const Material &m = gMaterials[i];
            blends[i] = m.blend;
            textureMasks[i] = m.textureUnitMask;
            lists[2 * i] = m.triangleVertices;
            lists[2 * i + 1] = m.texCoords;
        }
    }

    bool operator==(const ListInputs &o) const
    {
        return generation == o.generation && memcmp(planes, o.planes, sizeof planes) == 0 &&
               memcmp(camera, o.camera, sizeof camera) == 0 && triangles == o.triangles &&
               numTriangles == o.numTriangles && arrayTriangles == o.arrayTriangles && materials == o.materials &&
               numMaterials == o.numMaterials && blends == o.blends && textureMasks == o.textureMasks && lists == o.lists;
    }
};

void qvx7_SetupRunningGameMeshLists(void)
{
    static ListInputs built, now;
    static bool valid = false;
    now.Take();
    if (valid && !gSendUpdateMeshEvent && now == built) return;
    qvx7_SetupMeshMaterialArraysForVisible(qvx7_VisibleMeshTriangles());
    built.Take();  // after the build, which moves the generation (marks) and may move the lists (room)
    valid = true;
}
