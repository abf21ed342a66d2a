// Reading animation lists (the animation part of a model file, or an animation file).
#pragma once

#include <cstdint>

#include "model/model_records.h"
#include "model/files/text_lines.h"

// Fills kind, bone, targetPosition and targetRotation from "morph=..." or "set=..." with seven
// numbers; returns the number of numbers read, up to the first that is missing or not finite. An
// unknown key or fewer than seven such numbers leaves the instruction ignored (kind 2) so that it
// never runs.
int qvx7_InterpretAnimationInstruction(const char *line, AnimationInstruction *ins);

// Seconds as unsigned milliseconds: 1000 x seconds, limited to 0..4294967295 and truncated.
uint32_t qvx7_SecondsToMilliseconds(double seconds);

// Reads the count line and the animations that follow it (the header line has been read) and
// appends them to *anims / *count. Instructions whose bone is negative or above maxBone become
// ignored. Only complete animations are kept; returns false when the text ended inside the list.
bool qvx7_ReadAnimationList(TextLines *t, int64_t maxBone, Animation **anims, uint32_t *count);

// Whether the list from its count line on reads whole: it does not end inside an animation, and no
// time or instruction line holds a number that is not finite (which the reader ignores, but a copy
// of the text would carry). Reads a copy of t.
bool qvx7_AnimationListWhole(TextLines t);

// Frees the instruction lists of `count` animations and the array.
void qvx7_FreeAnimations(Animation *anims, uint32_t count);
