// Material defaults and the material text form ("key=value" setting lines).
#pragma once

#include <string>

#include "model/model_records.h"

// Clears the whole record and gives it the settings of a new material (no arrays, no textures).
void qvx7_SetMaterialDefaults(Material *m);

// The text form of a material: name, line count, settings; a new text the caller frees.
char *qvx7_TurnMaterialIntoInstructions(const Material *m);

// What became of a setting line: taken into the material; taken in part (the value is followed by
// other text, holds a number that is not finite, or does not fit the setting: what the material took
// is not all the line says); skipped (no "=", a key it does not know, a texture unit outside 1 to 8);
// or naming a texture or shader that did not load, so that the material holds none for it.
enum class MaterialSetting { kTaken, kTakenInPart, kSkipped, kNotLoaded };

// Whether a texture path comes back whole from a "texture=" setting line: one line that does not end
// in a blank or tab (the reader trims those, as a hand-edited file may carry them).
bool qvx7_TexturePathReadsBack(const char *path);

// Applies one "key=value" setting line; with kNotLoaded the texture path or shader name is in *missing.
MaterialSetting qvx7_ApplyMaterialSetting(const char *line, Material *m, std::string *missing);

// What of the material a setting line sets: its key, and for a texture its unit ("diffuse",
// "texture2"). Of two lines of one material with the same, the later replaces what the earlier set.
std::string qvx7_MaterialSettingTarget(const char *line);

// Applies one "key=value" setting line; unknown keys and lines without "=" are skipped. A number
// that is not finite is not taken: that value and those after it on the line stay as they were.
void qvx7_InterpretShaderInstruction(const char *line, Material *m);

// Reads a whole text form into a material: the first line is the name, the second the number of
// setting lines that follow. Settings the text does not mention keep their values.
void qvx7_ReadMaterialInstructions(const char *text, Material *m);
