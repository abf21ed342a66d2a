// Editor command bodies on the level mesh's materials; material numbers n are 1-based.
// A number that names no material makes a command do nothing, or return the empty text.
#include "model/materials/material_commands.h"

#include <cstring>
#include <string>

#include "mesh/mesh_globals.h"
#include "model/materials/material_list.h"
#include "model/materials/material_text.h"
#include "model/model_globals.h"
#include "runtime/lua/lua_globals.h"
#include "runtime/name_list.h"
#include "runtime/result_string.h"
#include "runtime/text_helpers.h"

// The level material of number n, or null.
static Material *MaterialNumbered(int32_t n)
{
    return n >= 1 && (uint32_t)n <= gNumMaterials ? &gMaterials[n - 1] : nullptr;
}

// qvx7_MaterialNameTaken is true when the name fits the material's name record; otherwise it notes
// a refused call on the Lua state and no material is added.
void qvx7_CreateMaterial_s(const char *name)
{
    if (qvx7_MaterialNameTaken(g_qvx7_LuaState, name)) qvx7_MeshEditorAddMaterial(name);
}

void qvx7_DeleteMaterial_i(int32_t n)
{
    // The rest goes by index n - 1, so n = 3 deletes index 2; its triangles pass to the current
    // material, or to index 0 when it was the current one.
    if (n <= 1 || !MaterialNumbered(n)) return;  // material 1 ("Default") stays for ever
    qvx7_DeleteMaterial((uint32_t)(n - 1));
}

void qvx7_SetCurrentMaterialNumber_i(int32_t n)
{
    // A number outside 1 to gNumMaterials leaves the current material as it was.
    if (MaterialNumbered(n)) gCurMaterial = (uint32_t)(n - 1);
}

char *qvx7_GetCurrentMaterialNumber__i(void)
{
    // The stored index is 0-based, so an index of 0 is reported as "1".
    return qvx7_NewResultString("%d", (int)gCurMaterial + 1);
}

void qvx7_SetMaterialForSelectedMesh_i(int32_t n)
{
    if (!MaterialNumbered(n)) return;
    // Only triangles whose three corners are all selected take the material.
    qvx7_SetMaterialForSelection((uint32_t)(n - 1));
}

void qvx7_SelectMeshOfMaterial_i(int32_t n)
{
    if (!MaterialNumbered(n)) return;
    // Clearing every vertex first makes the selection exactly the corners of material n's
    // triangles; a corner index past gNumVertices is skipped.
    for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = 0;
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        if (gTriangles[t].material != (uint32_t)(n - 1)) continue;
        for (uint32_t corner : gTriangles[t].vertices)
            if (corner < gNumVertices) gVertices[corner].selected = 1;
    }
}

void qvx7_SetMeshMaterialName_is(int32_t n, const char *name)
{
    Material *m = MaterialNumbered(n);
    if (m && qvx7_MaterialNameTaken(g_qvx7_LuaState, name)) qvx7_CopyNameLine(m->name, sizeof m->name, name);
}

char *qvx7_GetMeshMaterialsList__s(void)
{
    // Names come in list order, so the k-th name is material number k.
    return qvx7_NameListText(gNumMaterials, [](size_t m) { return gMaterials[m].name; }, kNewlineBetween);
}

char *qvx7_GetMeshMaterialInfo_i_s(int32_t n)
{
    Material *m = MaterialNumbered(n);
    return m ? qvx7_TurnMaterialIntoInstructions(m) : qvx7_CopyText("");
}

void qvx7_SetMeshMaterialInfo_is(int32_t n, const char *text)
{
    Material *m = MaterialNumbered(n);
    // A null text is ignored.
    if (m && text) qvx7_ReadMaterialInstructions(text, m);
}
