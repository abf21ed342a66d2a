// Installing the hooks of every layer (app/startup/layer_hooks.h).
#include "app/startup/layer_hooks.h"

#include "app/frame/frame_draw.h"
#include "model/model_hooks.h"
#include "physics/physics_hooks.h"
#include "render/render_globals.h"
#include "render/render_hooks.h"

// The renderer's frame hook points at the same drawing function that init later appends as the
// second timed task.
void qvx7_InstallLayerHooks(void)
{
    qvx7_InstallModelHooks();
    qvx7_InstallPhysicsHooks();
    qvx7_InstallRenderHooks();
    g_qvx7_DrawFrame = qvx7_DrawGLScene;
}
