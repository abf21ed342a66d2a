// Creating, naming, finding and removing placed objects.
#pragma once

#include <cstdint>

#include "scene/scene_globals.h"

// Creates an object of the model file (a name below the models folder, ".wtf" included) with the
// body shape; none when the model loads from neither file, and then nothing has changed. The new
// object is the last of gObjects and the only selected entry of the root group.
Human *qvx7_AddHuman(const char *modelName, uint32_t shape);
// Removes the object: out of every group, its body and joints, its root entry, its models; the
// later objects move down one place. Nothing for none or without objects.
void qvx7_RemoveHuman(Human *object);
// Disposes the record's model instances, each once.
void qvx7_DisposeHuman(Human *object);

// The object numbered n (1-based), or none when n is outside 1 to gNumObjects. Inline: every
// object property call of a script starts with it.
inline Human *qvx7_GetHumanByNumber1(int32_t n)
{
    if (n < 1 || (uint32_t)n > gNumObjects) return nullptr;
    return &gObjects[n - 1];
}
// The object whose name is the whole text, or none (a text longer than the name field finds none).
Human *qvx7_GetHumanByName(const char *name);
// Names the record after its model file (without ".wtf") and the smallest free number from 1;
// the base is cut so that base and number fit the name field.
void qvx7_BuildFreeHumanNameByModelSignature(Human *object);
// True when another object bears the record's name.
bool qvx7_HumanNameAlreadyUsed(const Human *object);
// Renames the object. Keeps the old name, with a console line, when the name is longer than the field
// holds (35 characters) or another object bears it: false then.
bool qvx7_RenameHuman(Human *object, const char *name);

// Among the paths of object `objectIndex`'s (0-based) main model, the first whose name equals the text.
Path *qvx7_GetObjectPathByName(int32_t objectIndex, const char *name);
