// The boxes of selected entities and groups, and the level paths.
#include "editor/overlay_entities.h"

#include <GL/gl.h>

#include <cstring>

#include "editor/editor_globals.h"
#include "editor/overlays.h"
#include "mesh/mesh_globals.h"
#include "model/bones/bone_posing.h"
#include "model/model_records.h"
#include "render/box_lines.h"
#include "runtime/app_globals.h"
#include "scene/groups/group_transforms.h"
#include "scene/scene_globals.h"

void qvx7_TakeObjectModelBox(Entity &entry)
{
    // An out-of-range index or a missing model leaves the entry's box as it was.
    if (entry.index >= gNumObjects)
        return;
    const Model *model = gObjects[entry.index].model;
    if (!model)
        return;
    // Called before the box is copied, so the copy reads the model as that call leaves it.
    qvx7_PoseModelForReading(gObjects[entry.index].model);
    memcpy(entry.boxMin, model->boxMin, sizeof entry.boxMin);
    memcpy(entry.boxMax, model->boxMax, sizeof entry.boxMax);
}

void qvx7_DrawEntryBox(const Entity &entry)
{
    qvx7_DrawAABB(entry.boxMin[0], entry.boxMin[1], entry.boxMin[2], entry.boxMax[0], entry.boxMax[1],
                  entry.boxMax[2]);
}

void qvx7_DrawGroupEntryBox(Entity &entry, int pass)
{
    // An entry without a group draws nothing.
    Group *group = qvx7_EntityGroup(entry);
    if (!group)
        return;
    // The bounds are recomputed on every pass, even when this pass draws nothing and even for an
    // empty group.
    qvx7_UpdateGroupBounds(group, &entry);
    if (group->count == 0)
        return;
    const bool selected = group == gSelectedGroup;
    // Each group with members is drawn in exactly one of the two passes.
    if (selected && pass == 1) {
        glColor3f(1, 0, 0);
        qvx7_DrawEntryBox(entry);
    } else if (!selected && pass == 0) {
        glColor3f(0.5f, 0, 0);
        qvx7_DrawEntryBox(entry);
    }
}

// A selected object shows its bones' boxes when it collides bone by bone, else its own box.
static void DrawSelectedObject(Entity &entry)
{
    // The box is refreshed first, so both branches and later picks use the current box.
    qvx7_TakeObjectModelBox(entry);
    const Human *object = entry.index < gNumObjects ? &gObjects[entry.index] : nullptr;
    const Model *model = object ? object->model : nullptr;
    // Bone boxes are drawn only when the model exists, has a bone array and the object collides
    // per bone.
    if (model && model->bones && object->perBoneCollision) {
        for (uint32_t b = 0; b <= model->numBones; b++)
            qvx7_DrawBox(model->bones[b].worldBoxCorners);
    } else {
        qvx7_DrawEntryBox(entry);
    }
}

bool qvx7_EntityHasEditorBox(const Entity &entry)
{
    // Lights count only while they are shown, so hidden lights get no box in either two-pass walk.
    return entry.kind == kEntityObject || (entry.kind == kEntityLight && gLightsVisibleInEditor) ||
           entry.kind == kEntityParticleEmitter || entry.kind == kEntitySoundEmitter;
}

void qvx7_DrawGroupStuff(void)
{
    if (editMode == kEditGame)
        return;
    qvx7_ForEachEntityInTwoPasses([](Entity &e, int pass) {
        // Pass 0 is skipped so that each selected entity is drawn once, in white; group entries
        // still draw in both passes through the walker.
        if (pass == 0 || !e.selected)
            return;
        glColor3f(1, 1, 1);
        if (e.kind == kEntityObject)
            DrawSelectedObject(e);
        else if (qvx7_EntityHasEditorBox(e))
            qvx7_DrawEntryBox(e);
    });
}

void qvx7_DrawPaths(void)
{
    // Paths are drawn while they are switched on, and also whenever tool 6 is active.
    if (!gDrawPaths && levelingTool != 6)
        return;
    glColor3f(0.6f, 0, 0.6f);
    for (uint32_t p = 0; p < gNumPaths; p++) {
        const Path &path = gPaths[p];
        // A path with fewer than two points gets no loop, but its points are still drawn below.
        if (path.numPoints < 2)
            continue;
        // A line loop closes each path back to its first point.
        glBegin(GL_LINE_LOOP);
        for (uint32_t k = 0; k < path.numPoints; k++)
            glVertex3f(path.points[k].x, path.points[k].y, path.points[k].z);
        glEnd();
    }
    // The points at the size the overlays before left: the vertices' when they were drawn.
    for (int selected = 0; selected < 2; selected++) {
        if (selected)
            glColor3f(1, 0, 1);
        else
            glColor3f(0.6f, 0, 1);
        glBegin(GL_POINTS);
        for (uint32_t p = 0; p < gNumPaths; p++)
            for (uint32_t k = 0; k < gPaths[p].numPoints; k++) {
                const PathPoint &point = gPaths[p].points[k];
                if ((point.selected != 0) == (selected != 0))
                    glVertex3f(point.x, point.y, point.z);
            }
        glEnd();
    }
}
