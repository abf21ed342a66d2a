// Entity boxes shared by the perspective overlay and the orthographic views.
#pragma once

#include "physics/entity_records.h"
#include "scene/scene_globals.h"

// An object entry takes its main model's box as its own, for the boxes drawn and later picks.
void qvx7_TakeObjectModelBox(Entity &entry);

// A group entry recomputes its group's box; a group with members is drawn in red in the second pass
// when it is the selected group, in dark red in the first pass when it is not.
void qvx7_DrawGroupEntryBox(Entity &entry, int pass);

void qvx7_DrawEntryBox(const Entity &entry);

// Whether the entity has a box of its own in the editor: objects, lights while they are shown, particle
// systems and sound emitters.
bool qvx7_EntityHasEditorBox(const Entity &entry);

// Walks every entity twice (pass 0, then pass 1): a group entry draws its box for the pass, every other
// entry goes to draw(entry, pass).
template <class Draw>
void qvx7_ForEachEntityInTwoPasses(Draw draw)
{
    for (int pass = 0; pass < 2; pass++)
        for (uint32_t i = 0; i < gAllEntities.count; i++) {
            Entity &e = gAllEntities.members[i];
            if (e.kind == kEntityGroup)
                qvx7_DrawGroupEntryBox(e, pass);
            else
                draw(e, pass);
        }
}
