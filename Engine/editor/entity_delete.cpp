// Deleting the selected entities of the root group, each through its kind's own removal.
#include "editor/entity_delete.h"

#include "runtime/entity_kind.h"
#include "scene/objects/human_ops.h"
#include "scene/particles/particle_system.h"
#include "scene/scene_globals.h"
#include "scene/sound/sound_emitters.h"

void qvx7_DeleteSelectedEntities(void)
{
    // Downwards, so that a removal never moves a member still to be visited; the fixed entries below
    // kFixedRootEntries (the lights and the camera) are never deleted.
    for (uint32_t i = gAllEntities.count; i-- > kFixedRootEntries;) {
        if (i >= gAllEntities.count)
            continue;
        const Entity e = gAllEntities.members[i];
        if (!e.selected)
            continue;
        switch (e.kind) {
        case kEntityObject:
            if (e.index < gNumObjects)
                qvx7_RemoveHuman(&gObjects[e.index]);
            break;
        case kEntityParticleEmitter:
            if (ParticleSystem *system = qvx7_LivingParticleSystem(e.link))
                qvx7_DeleteParticleSystem(system);
            break;
        case kEntitySoundEmitter:
            if (SoundEmitter *emitter = qvx7_LivingSoundEmitter(e.link))
                qvx7_DeleteSoundEmitter(emitter);
            break;
        default:
            break;
        }
    }
}
