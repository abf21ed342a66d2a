// Reading a Wavefront MTL material file into level materials: names, colours, shininess and
// first-unit textures, each once a material.
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "mesh/mesh_globals.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/obj_file.h"
#include "meshfiles/obj_lines.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"
#include "platform/plat_file.h"
#include "runtime/app_globals.h"
#include "runtime/number_scan.h"
#include "runtime/text_helpers.h"

namespace {

// The level material a newmtl line fills: one of that name `targets` may still fill, else a new one.
void DefineMaterial(const char *name, MaterialFileTargets *targets)
{
    for (uint32_t m = 0; m < targets->fillable.size(); m++) {
        if (!targets->fillable[m] || !qvx7_EqualNameLine(gMaterials[m].name, name, sizeof gMaterials[m].name)) continue;
        targets->fillable[m] = false;
        qvx7_MeshChanged();
        gCurMaterial = m;
        targets->defined.push_back(m);
        return;
    }
    qvx7_MeshEditorAddMaterial(name);
    targets->defined.push_back(gNumMaterials - 1);
}

// Reads exactly `count` finite numbers, and nothing else, from text into out.
bool ReadFiniteNumbers(const char *text, float *out, int count)
{
    for (int k = 0; k < count; k++) {
        const char *end = number_scan::ReadDecimalFloat(text, &out[k]);
        if (!end || !std::isfinite(out[k]) || (*end && !ObjLineReader::IsBlank(*end))) return false;
        text = end;
    }
    while (ObjLineReader::IsBlank(*text)) text++;
    return *text == '\0';
}

// The colour or shininess line `line` gives the current material; false, with the material as it was,
// for a line of another keyword, one longer than a line's rest holds, or one whose value the material
// cannot hold (a colour of other than three finite numbers, a shininess beyond what drawing takes,
// 0 to 128).
bool ReadMaterialValue(const ObjLine &line)
{
    if (gCurMaterial >= gNumMaterials || line.restCut) return false;
    Material &m = gMaterials[gCurMaterial];
    float value[3];
    if (strcmp(line.keyword, "Ns") == 0) {
        if (!ReadFiniteNumbers(line.rest, value, 1) || value[0] < 0.0f || value[0] > 128.0f) return false;
        m.shininess = value[0];
        return true;
    }
    float *colour = strcmp(line.keyword, "Ka") == 0   ? m.ambient
                    : strcmp(line.keyword, "Kd") == 0 ? m.diffuse
                    : strcmp(line.keyword, "Ks") == 0 ? m.specular
                                                      : nullptr;
    if (!colour || !ReadFiniteNumbers(line.rest, value, 3)) return false;
    memcpy(colour, value, sizeof value);
    return true;
}

}  // namespace

MaterialFileTargets qvx7_MaterialFileTargets()
{
    MaterialFileTargets targets;
    targets.fillable.assign(gNumMaterials, true);
    for (uint32_t t = 0; t < gNumTriangles; t++)
        if (gTriangles[t].material < gNumMaterials) targets.fillable[gTriangles[t].material] = false;
    for (uint32_t m = 0; m < gNumMaterials; m++)
        if (gMaterials[m].textureUnitMask) targets.fillable[m] = false;
    return targets;
}

MaterialFileRead qvx7_ReadWavefrontMTL(const char *path, const std::string &folder, MaterialFileTargets *targets)
{
    std::string text;
    if (!plat_ReadFileToString(path, &text)) return MaterialFileRead::kNotRead;
    // The writer names a texture by its way from the folder on disk: a folder reached through a link
    // reads it from there, as its other spellings do.
    const std::string onDisk = qvx7_FolderOnDisk(folder);
    ObjLineReader lines(text);
    ObjLine line;
    bool cut = false, material = false, notKept = false;
    std::set<std::string> given;  // the settings of the material being read
    while (lines.Next(&line)) {
        const bool newMaterial = strcmp(line.keyword, "newmtl") == 0, texture = strcmp(line.keyword, "map_Kd") == 0;
        // Comments and blank lines hold nothing.
        const bool setting = !newMaterial && line.keyword[0] != '\0' && line.keyword[0] != '#';
        cut = cut || ((newMaterial || texture) && line.restCut) || (newMaterial && !qvx7_MaterialNameFits(line.rest));
        material = material || newMaterial;
        if (newMaterial) given.clear();
        // A setting given again takes the place of the first, which an export would then lose.
        if (setting) notKept = notKept || !given.insert(line.keyword).second;
        if (newMaterial) DefineMaterial(line.rest, targets);
        else if (texture) qvx7_PutTextureOnCurrentMaterial(qvx7_MeshFileTexturePath(onDisk, line.rest));
        // A value ahead of the first material has none to go to.
        else if (setting) notKept = !(material && ReadMaterialValue(line)) || notKept;
    }
    if (notKept) gMeshFilesWithContentsNotKept++;
    if (lines.HeldAZeroByte()) qvx7_TellMeshFileRefused(kObjZeroByteRefusal, path);
    if (!cut) return lines.HeldAZeroByte() ? MaterialFileRead::kInPart : MaterialFileRead::kWhole;
    qvx7_TellMeshFileRefused("-- A material name or texture path of the material file is too long and was cut; it did not read whole:",
                             path);
    return MaterialFileRead::kInPart;
}
