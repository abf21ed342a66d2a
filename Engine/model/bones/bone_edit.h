// Making level bones from vertices, attaching vertices to them and selecting by bone (editor command bodies).
#pragma once

#include <cstdint>

// The only selected level vertex, or kNoIndex when no vertex or more than one is selected.
uint32_t qvx7_SingleVertexSelected(void);

// Makes the single selected vertex the joint of the named bone under the named parent; the name
// "None" makes it an ordinary vertex again. A name that already has a code keeps it, and its level
// bone gets a new box at the vertex, identity rest orientation and unit box scale.
void qvx7_MakeBoneFromVertex_2s(const char *name, const char *parentName);

// Every selected vertex that is not a joint takes the bone's code ("None" for an unknown name).
void qvx7_AttachVertexToBone_s(const char *name);

// Selects the vertices of the named bone (adding while Shift is held).
void qvx7_SelectMeshAttachedToBone_s(const char *name);

// Selects the joint vertex of the named bone (adding while Shift is held).
void qvx7_SelectMeshBone_s(const char *name);
