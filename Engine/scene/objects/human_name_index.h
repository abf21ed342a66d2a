// The object names in use, so that naming a new object looks names up instead of walking every
// object. Naming, renaming, removal and the scene clear keep it in step with gObjects.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "scene/objects/human_name_counts.h"

struct HumanNameIndex {
    HumanNameCounts bearers;  // name -> how many objects bear it
    // Model base -> a number below which every numbered name of the base is taken; a numbered name
    // given up below it brings it down to that number.
    std::unordered_map<std::string, uint32_t> takenBelow;
};

void qvx7_NoteHumanName(const char *name);
void qvx7_ForgetHumanName(const char *name);
// Empties the index (no objects).
void qvx7_ForgetAllHumanNames(void);
