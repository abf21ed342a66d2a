// One frame of the game window: every pass in a fixed order, each setting the GL state it relies
// on, so that the parts drawn in between find the state they expect.
#include "app/frame/frame_draw.h"

#include <GL/gl.h>

#include "app/shell/shell_handlers.h"
#include "editor/editor_views.h"
#include "editor/overlays.h"
#include "editor/tooltip.h"
#include "model/gl/gl_caps.h"
#include "platform/plat_input.h"
#include "platform/platform.h"
#include "render/frame_objects.h"
#include "render/frame_screen.h"
#include "render/frustum_planes.h"
#include "render/lights_skybox.h"
#include "render/mesh_draw.h"
#include "render/mesh_draw_arrays.h"
#include "render/mesh_draw_lists.h"
#include "render/object_order.h"
#include "render/particle_draw.h"
#include "render/render_globals.h"
#include "render/shadow_volume.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/shell/shell.h"

// Whether the level mesh and the objects are drawn as in the running game (culled) or the editor.
static bool frame_Running(void)
{
    return editMode == kEditGame;
}

// The mouse in window pixels (in full screen the display's pixels are the window's).
static QvxPoint frame_MouseInWindow(void)
{
    PlatPoint where;
    plat_GetGlobalMouse(&where);
    QvxPoint mouse = {(int16_t)where.v, (int16_t)where.h};
    if (!fullscreenGL)
        qvx7_CustomGlobalToLocal(&mouse);
    return mouse;
}

// The frame draws into the game window's drawable: it is made current (nothing when it is already).
static void frame_SetPort(void)
{
    if (ctx && *ctx)
        plat_MakeCurrent(*ctx);
}

// The whole drawable: the last frame's scissor box (the perspective quadrant of the four views) is
// still on, and a drawable of another size (a double-size screenshot) would keep old pixels outside it.
static void frame_Clear(void)
{
    glDisable(GL_SCISSOR_TEST);
    glClearColor(backCol[0], backCol[1], backCol[2], 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    gTrigsDrawn = 0;
    if (!frame_Running())  // editing may have moved vertices since the last frame
        qvx7_SetupMeshArrays();
}

// Under the camera matrix that the views' set-up left loaded: the skybox around the eye, the lights
// fixed in the world, then the frustum planes.
static void frame_SetupView(void)
{
    qvx7_DrawSkybox();
    qvx7_SetupLightsIn3Dand2D();
    qvx7_RecalculatePlanes();
}

// White ambient and diffuse, no specular, shininess or emission.
static void frame_DefaultMaterial(void)
{
    static const GLfloat white[] = {1, 1, 1, 1}, none[] = {0, 0, 0, 0};
    glMaterialfv(GL_FRONT, GL_AMBIENT, white);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT, GL_SHININESS, none);
    glMaterialfv(GL_FRONT, GL_EMISSION, none);
}

static void frame_Fog(void)
{
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, fogColor);
    glFogf(GL_FOG_DENSITY, 1.0f);
    glHint(GL_FOG_HINT, GL_NICEST);
    glFogf(GL_FOG_START, gFogStart);
    glFogf(GL_FOG_END, gFogEnd);
    glLineWidth(1.0f);
    if (gDoFog)
        glEnable(GL_FOG);
    else
        glDisable(GL_FOG);
}

// The running game always culls back faces; the editor only when asked to.
static void frame_LevelCulling(void)
{
    if (gBackFaceCulling || frame_Running())
        glEnable(GL_CULL_FACE);
}

// The opaque level mesh: lit, textured, masking blend; the particles that emit models; then the
// objects' order far to near.
static void frame_OpaqueLevel(void)
{
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    qvx7_SetBlendingToMasking();
    frame_LevelCulling();
    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
    // The triangles' drawn flags are set again, with the lists built from them: by the box tree's
    // visible nodes in the running game, all of them in the editor.
    if (frame_Running()) {
        qvx7_SetupRunningGameMeshLists();
    } else {
        qvx7_MarkAllTriangles(0, 1);
        qvx7_SetupMeshMaterialArrays();
    }
    qvx7_DrawOpaqueMeshMaterials();
    qvx7_DrawModelParticles();
    qvx7_SetBlendingToMasking();
    qvx7_SortObjectsForBlending();
}

// The objects in the scene tint, with back faces culled.
static void frame_Objects(bool shadowTargets)
{
    glColor4f(tintColor[0], tintColor[1], tintColor[2], gAlpha);
    glEnable(GL_CULL_FACE);
    qvx7_DrawFrameObjects(shadowTargets);
}

// Untextured from here on.
static void frame_Shadows(bool shadowTargets)
{
    qvx7_DisableAllGLTextureUnits();
    qvx7_DrawFrameShadows(shadowTargets);
}

// The billboard particles, then the level's transparent materials, blended over the opaque scene
// and never culled.
static void frame_Transparent(void)
{
    glDepthMask(GL_FALSE);
    qvx7_SetBlendingToMasking();
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT, GL_FILL);
    qvx7_DrawSoundEmitters();
    qvx7_DrawBillboardParticles();
    glDisableClientState(GL_COLOR_ARRAY);
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    qvx7_DrawTransparentMeshMaterials();
    frame_LevelCulling();
}

static void frame_EditorOverlays(void)
{
    glLineWidth(gLineSize);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glPointSize(1.0f);
    qvx7_DrawMeshEdgesAndVertices();
    glLineWidth(1.0f);
    qvx7_DrawSelectionRectangle();
    qvx7_DrawGroupStuff();
    qvx7_DrawPaths();
}

static void frame_LightsAndController(void)
{
    qvx7_SetStandardMatrix();
    glDisable(GL_CULL_FACE);
    qvx7_DisableAllGLTextureUnits();
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    qvx7_DrawLights();
    qvx7_DrawOriginStuff();
}

// Leaves the 3D projection, the camera matrix, lighting and the depth test on for the next frame.
static void frame_Finish(void)
{
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    qvx7_Set3DProjectionMatrix();
    qvx7_SetStandardMatrix();
    if (gSwapBuffers && ctx && *ctx)
        plat_SwapBuffers(*ctx);
    gNumFrames++;
}

uint8_t qvx7_DrawGLScene(void)
{
    const bool shadowTargets = qvx7_ShadowTargetsExist() != 0;
    const QvxPoint mouse = frame_MouseInWindow();
    frame_SetPort();
    if (levelChanged)
        return 1;
    frame_Clear();
    qvx7_HandleAndDraw2DViews();
    frame_SetupView();
    frame_DefaultMaterial();
    frame_Fog();
    qvx7_DrawGridAndAuxiliaryBody();
    frame_OpaqueLevel();
    frame_Objects(shadowTargets);
    frame_Shadows(shadowTargets);
    frame_Transparent();
    frame_EditorOverlays();
    qvx7_DrawFrameHudObjects();
    frame_LightsAndController();
    qvx7_DrawScreenPass(mouse);
    qvx7_DrawTooltip(mouse);
    frame_Finish();
    return 1;
}
