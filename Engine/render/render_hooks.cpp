// The renderer's part in the work of lower layers: the scene clear frees what the renderer keeps of
// the level.
#include "render/render_hooks.h"

#include "model/model_dispose.h"
#include "render/mesh_draw_arrays.h"
#include "render/render_globals.h"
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
}
