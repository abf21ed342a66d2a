// Entity boxes shared by the perspective overlay and the orthographic views.
#pragma once

#include "scene/groups/entity_records.h"

// An object entry takes its main model's box as its own, for the boxes drawn and later picks.
void qvx7_TakeObjectModelBox(Entity &entry);

// A group entry recomputes its group's box; a group with members is drawn in red in the second pass
// when it is the selected group, in dark red in the first pass when it is not.
void qvx7_DrawGroupEntryBox(Entity &entry, int pass);

void qvx7_DrawEntryBox(const Entity &entry);
