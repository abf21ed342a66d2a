// The level mesh's material list.
#include "model/materials/material_list.h"

#include <cstdlib>
#include <cstring>

#include "mesh/mesh_globals.h"
#include "model/bones/bone_level.h"
#include "model/files/text_lines.h"
#include "model/gl/gl_caps.h"
#include "model/materials/material_text.h"
#include "model/model_globals.h"
#include "runtime/allocate.h"
#include "runtime/lua/script_args.h"
#include "runtime/record_array.h"
#include "runtime/text_helpers.h"

// Name of the material at index 0, which deletions never remove.
static const char kDefaultMaterialName[] = "Default";

void qvx7_InitLevelMaterialsAndBones(void)
{
    // Leaves exactly one material, Default and current, and one level bone handed to
    // qvx7_KeepOnlyLevelRootBone.
    qvx7_MeshChanged();
    free(gMaterials);
    gMaterials = nullptr;
    gNumMaterials = 0;
    qvx7_MeshEditorAddMaterial(kDefaultMaterialName);
    gCurMaterial = 0;
    free(gBones);
    gBones = qvx7_AllocateRecords<Bone>(1, "the level bones");
    gNumBones = 1;
    qvx7_KeepOnlyLevelRootBone();
}

static void FreeMaterialArrays(Material *m)
{
    // The pointers are nulled after freeing so a later free of the same material, or a copy that
    // keeps them, finds nothing dangling.
    free(m->texCoords);
    free(m->triangleVertices);
    free(m->faceNormals);
    free(m->flatCorners);
    m->texCoords = nullptr;
    m->triangleVertices = nullptr;
    m->faceNormals = nullptr;
    m->flatCorners = nullptr;
}

void qvx7_FreeLevelMaterialsAndBones(void)
{
    // Unlike the init, this leaves no material and no bone at all, freeing each material's arrays
    // before the array itself.
    qvx7_MeshChanged();
    for (uint32_t m = 0; m < gNumMaterials; m++) FreeMaterialArrays(&gMaterials[m]);
    free(gMaterials);
    gMaterials = nullptr;
    gNumMaterials = 0;
    gCurMaterial = 0;
    free(gBones);
    gBones = nullptr;
    gNumBones = 0;
}

void qvx7_KeepOnlyDefaultMaterial(void)
{
    qvx7_MeshChanged();
    while (gNumMaterials > 1) qvx7_DeleteMaterial(gNumMaterials - 1);
    gCurMaterial = 0;
    if (!gNumMaterials) return;
    FreeMaterialArrays(&gMaterials[0]);
    qvx7_SetMaterialDefaults(&gMaterials[0]);
    qvx7_CopyNameLine(gMaterials[0].name, sizeof gMaterials[0].name, kDefaultMaterialName);
}

Material *qvx7_MeshEditorAddMaterial(const char *name)
{
    qvx7_MeshChanged();
    Material *m = &qvx7_AppendRecord(gMaterials, gNumMaterials, "the level materials");
    qvx7_SetMaterialDefaults(m);
    qvx7_CopyNameLine(m->name, sizeof m->name, name);
    // The new material becomes current and has the last index.
    gCurMaterial = gNumMaterials - 1;
    return m;
}

bool qvx7_MaterialNameFits(const char *name)
{
    // Strictly less, so the terminator still fits.
    return strlen(name) < sizeof gMaterials[0].name;
}

bool qvx7_MaterialNameTaken(lua_State *L, const char *name)
{
    if (qvx7_NameLineFits(name, sizeof gMaterials[0].name)) return true;
    if (L) qvx7_NoteRefusedCall(L);
    return false;
}

uint32_t qvx7_GetMaterialNumberByName(const char *name)
{
    for (uint32_t m = 0; name && m < gNumMaterials; m++)
        if (qvx7_EqualNameLine(gMaterials[m].name, name, sizeof gMaterials[m].name)) return m;
    // A null or unknown name gives the current index, not a failure value.
    return gCurMaterial;
}

static bool FullySelected(const MeshTriangle *t)
{
    for (int c = 0; c < 3; c++)
        if (t->vertices[c] >= gNumVertices || !gVertices[t->vertices[c]].selected) return false;
    return true;
}

void qvx7_SetMaterialForSelection(uint32_t index)
{
    qvx7_MeshChanged();
    // index is 0-based here, unlike the command numbers.
    if (index >= gNumMaterials) return;
    for (uint32_t t = 0; t < gNumTriangles; t++)
        if (FullySelected(&gTriangles[t])) gTriangles[t].material = index;
}

void qvx7_DeleteMaterial(uint32_t m)
{
    qvx7_MeshChanged();
    if (m == 0 || m >= gNumMaterials) return;
    // Triangles are moved to the heir before the renumbering test, so the heir is shifted too:
    // with 4 materials, current 3, deleting 1 sends its triangles to 3, then to 2, and current
    // also becomes 2.
    uint32_t heir = gCurMaterial == m ? 0 : gCurMaterial;
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        if (gTriangles[t].material == m) gTriangles[t].material = heir;
        if (gTriangles[t].material > m) gTriangles[t].material--;
    }
    FreeMaterialArrays(&gMaterials[m]);
    memmove(&gMaterials[m], &gMaterials[m + 1], (gNumMaterials - m - 1) * sizeof(Material));
    gNumMaterials--;
    if (gCurMaterial > m) gCurMaterial--;
    // Deleting the current last material steps back: with 3 materials and current 2, deleting 2
    // leaves current 1.
    if (gCurMaterial >= gNumMaterials) gCurMaterial = gNumMaterials - 1;
}

static bool EqualColor(const float a[4], const float b[4])
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

bool qvx7_EqualMaterials(const Material *a, const Material *b)
{
    if (a->smooth != b->smooth || !EqualColor(a->color, b->color) || !EqualColor(a->ambient, b->ambient) ||
        !EqualColor(a->diffuse, b->diffuse) || !EqualColor(a->specular, b->specular) ||
        !EqualColor(a->emission, b->emission) || a->shininess != b->shininess || a->blend != b->blend ||
        a->textureUnitMask != b->textureUnitMask || a->wire != b->wire || a->lux != b->lux)
        return false;
    // Textures count only on units enabled in the mask, up to both unit limits; colours above are
    // compared exactly as floats.
    for (int u = 0; u < gNumTextureUnits && u < kMaxTextureUnits; u++)
        if ((a->textureUnitMask & gTexMaskBits[u]) && a->textures[u] != b->textures[u]) return false;
    return true;
}

void qvx7_CopyPublicMaterialSettings(const Material *source, Material *target)
{
    // Everything, name included, is copied except the four per-material arrays, which the target
    // keeps so the two never share them.
    uint32_t *vertices = target->triangleVertices;
    float *normals = target->faceNormals, *texCoords = target->texCoords, *flatCorners = target->flatCorners;
    *target = *source;
    target->triangleVertices = vertices;
    target->faceNormals = normals;
    target->texCoords = texCoords;
    target->flatCorners = flatCorners;
}

// One pass: the first material i with an equal material j absorbs j; true when it merged.
static bool CombineOnce(void)
{
    for (uint32_t i = 0; i < gNumMaterials; i++) {
        for (uint32_t j = 0; j < gNumMaterials; j++) {
            // Index 0 is never chosen as j: a material equal to it is found first while i is 0, so
            // Default survives every merge.
            if (j == i || !qvx7_EqualMaterials(&gMaterials[i], &gMaterials[j])) continue;
            for (uint32_t t = 0; t < gNumTriangles; t++)
                if (gTriangles[t].material == j) gTriangles[t].material = i;
            qvx7_DeleteMaterial(j);
            return true;
        }
    }
    return false;
}

void qvx7_CombineEqualMeshMaterials(void)
{
    qvx7_MeshChanged();
    // Each true pass removes one material, so the loop ends after at most gNumMaterials - 1
    // passes.
    while (CombineOnce()) {
    }
}
