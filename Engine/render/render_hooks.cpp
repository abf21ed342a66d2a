// The renderer's part in the work of lower layers: the scene clear frees what the renderer keeps of
// the level, a mesh file that replaced the level mesh ends with the level's rebuild, and posing an
// object's bones leaves the camera modelview loaded.
#include "render/render_hooks.h"

#include "mesh/mesh_globals.h"
#include "model/model_dispose.h"
#include "model/model_globals.h"
#include "render/level_rebuild.h"
#include "render/mesh_draw_arrays.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "scene/scene_globals.h"

static void render_ReleaseLevel(bool full)
{
    if (gSkybox) {
        qvx7_Dispose_Quorvex_Mdl(gSkybox);
        gSkybox = nullptr;
    }
    if (full) qvx7_FreeMeshRenderArrays();
}

void qvx7_InstallRenderHooks(void)
{
    g_qvx7_ReleaseRenderedLevel = render_ReleaseLevel;
    g_qvx7_RebuildLevel = qvx7_GenerateLevelFromMesh;
    g_qvx7_LoadCameraModelview = qvx7_SetStandardMatrix;
}
