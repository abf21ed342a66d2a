// The group listing: every top-level group's tree as lines of dashes and names.
#pragma once

#include <string>

#include "physics/entity_records.h"

// Appends the group's tree at depth counter d: d dashes and the name, then each member one level
// deeper; raises the group's depth to d when d is greater.
void qvx7_AppendGroupEntityNames(std::string &text, Group *group, int32_t d);

// Editor command: the trees of the groups that no group contains, as new text (empty without
// groups).
char *qvx7_GetGroupsList__s(void);
