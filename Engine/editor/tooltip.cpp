// The tooltip text of the entity under the mouse.
#include "editor/tooltip.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "editor/editor_globals.h"
#include "editor/editor_picking.h"
#include "model/human.h"
#include "model/particle_records.h"
#include "runtime/entity_kind.h"
#include "runtime/shell/shell_globals.h"
#include "scene/groups/group_pick.h"
#include "scene/scene_globals.h"
#include "scene/sound/sound_records.h"

// "label: name", cut to the room of the tooltip.
static void SetTooltip(const char *label, const char *name)
{
    // Built whole, then cut: min leaves one byte for the terminator, so a name too long for
    // gTooltipString is truncated.
    const std::string text = std::string(label) + ": " + name;
    const size_t length = std::min(text.size(), sizeof gTooltipString - 1);
    memcpy(gTooltipString, text.data(), length);
    gTooltipString[length] = '\0';
}

void qvx7_BuildTooltipString(void)
{
    // Depths 0 and 1 give the near and far ends of the ray under the mouse pixel; the root group
    // is picked along that segment.
    const Vector3 nearPoint = qvx7_Get3DPointFromScreenCoord(gMouseLoc.h, gMouseLoc.v, 0, true);
    const Vector3 farPoint = qvx7_Get3DPointFromScreenCoord(gMouseLoc.h, gMouseLoc.v, 1, true);
    const Entity *e = qvx7_GetGroupEntityFromLineIntersection(&gAllEntities, nearPoint, farPoint);
    // Emptied before the pick, so nothing under the mouse, or a kind with no case below, leaves no
    // text and qvx7_DrawTooltip draws nothing.
    gTooltipString[0] = '\0';
    if (!e)
        return;
    switch (e->kind) {
    case kEntityObject:
        // An object index past gNumObjects leaves the text empty.
        if (e->index < gNumObjects)
            SetTooltip("Object", gObjects[e->index].name);
        break;
    case kEntityLight:
        // Light numbers are shown from 1, so light 0 reads "Light: 1".
        snprintf(gTooltipString, sizeof gTooltipString, "Light: %d", e->light + 1);
        break;
    case kEntityParticleEmitter: SetTooltip("Particle emitter", static_cast<const ParticleSystem *>(e->link)->name); break;
    case kEntitySoundEmitter: SetTooltip("Sound emitter", static_cast<const SoundEmitter *>(e->link)->name); break;
    default: break;
    }
}
