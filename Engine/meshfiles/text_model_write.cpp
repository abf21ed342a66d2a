// Writing the level mesh, its bones, paths, mesh groups, edges and materials as a text model file.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "mesh/path_records.h"
#include "meshfiles/mesh_file_number_choice.h"
#include "meshfiles/mesh_file_numbers.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/text_model_file.h"
#include "model/bones/bone_boxes.h"
#include "model/bones/bone_codes.h"
#include "model/bones/model_bones.h"
#include "model/materials/material_resources.h"
#include "model/materials/material_text.h"
#include "model/model_globals.h"
#include "platform/physics/physics_kit.h"
#include "platform/plat_file.h"
#include "runtime/c_locale.h"
#include "runtime/float_text.h"
#include "runtime/file_helpers.h"
#include "runtime/lua/lua_output.h"
#include "runtime/math/math_angles.h"

namespace {

const char kHeadLine[] = "Quorvex Mdl\n";
const char kSkipPlaceholder[] = "skip=xxxxxxxx";

// A bone code as one number, for the look-ups by code.
uint32_t CodeKey(const BoneCode code)
{
    uint32_t key = 0;
    memcpy(&key, code, 4);
    return key;
}

// Bones: the joint vertices in vertex order are bones 1 to J. Every other vertex of a joint's code
// takes that joint's number in its `bone` scratch (the last joint of a code wins); parents name the
// first joint of their code.
void AppendBones(std::string *out, std::vector<uint32_t> *joints)
{
    std::unordered_map<uint32_t, uint32_t> firstJoint, lastJoint;
    for (uint32_t i = 0; i < gNumVertices; i++) {
        gVertices[i].index = i;
        gVertices[i].bone = 0;
        if (!gVertices[i].isBoneJoint) continue;
        joints->push_back(i);
        uint32_t number = uint32_t(joints->size());
        firstJoint.emplace(CodeKey(gVertices[i].boneCode), number);
        lastJoint[CodeKey(gVertices[i].boneCode)] = number;
    }
    qvx7_AppendFormatC(out, "%d\n", int(joints->size()));
    for (uint32_t v : *joints)
        qvx7_AppendFormatC(out, "%s\n", qvx7_GetBoneNameFromFourCharCode(qvx7_BoneCodeText(gVertices[v].boneCode).c_str()));
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (gVertices[i].isBoneJoint) continue;
        auto found = lastJoint.find(CodeKey(gVertices[i].boneCode));
        if (found != lastJoint.end()) gVertices[i].bone = found->second;
    }
    for (uint32_t v : *joints) {
        int parent = 1;
        if (qvx7_BoneCodeText(gVertices[v].parentBoneCode) != "None") {
            auto found = firstJoint.find(CodeKey(gVertices[v].parentBoneCode));
            if (found != firstJoint.end()) parent = int(found->second) + 1;
        }
        qvx7_AppendFormatC(out, "%d,%d\n", int(v), parent);
    }
}

// The numbers joined by commas, each "%f" or, where that does not read back as the same float, with
// the digits it takes; then end.
void AppendExactNumbers(std::string *out, std::initializer_list<float> numbers, const char *end)
{
    const char *between = "";
    for (float x : numbers) {
        *out += between;
        qvx7_AppendExactFloatC(out, x);
        between = ",";
    }
    *out += end;
}

// Vertices and path points go in so that the import at the inverse scale takes them back: a vertex
// coordinate c as c / 660 × (1 / scale), a path point's as c × (1 / scale). Each is written with the
// fewest digits that do, so that a number typed into the file comes back as typed after a save.
float FileCoordinate(float x, float scale)
{
    const float f = meshwork_modelScaleFactor * scale, inverse = 1.0f / scale;
    return qvx7_FileNumberReadingBack(x, [f](float m) { return m * f; },
                                      [inverse](float c) { return c / meshwork_modelScaleFactor * inverse; });
}

float FilePathCoordinate(float x, float scale)
{
    const float inverse = 1.0f / scale;
    return qvx7_FileNumberReadingBack(x, [scale](float m) { return m * scale; }, [inverse](float c) { return c * inverse; });
}

void AppendVertices(std::string *out, float scale)
{
    qvx7_AppendFormatC(out, "#Vertices:\n%d\n", int(gNumVertices));
    for (uint32_t i = 0; i < gNumVertices; i++) {
        const MeshVertex &v = gVertices[i];
        AppendExactNumbers(out, {FileCoordinate(v.x, scale), FileCoordinate(v.y, scale), FileCoordinate(v.z, scale)}, ",");
        qvx7_AppendFormatC(out, "%d\n", int(v.bone));
    }
}

// Path points scale with the vertices (the import scales them back alike), in level units.
void AppendPathsAndGroups(std::string *out, float scale)
{
    qvx7_AppendFormatC(out, "#Paths:\n%d\n", int(gNumPaths));
    for (uint32_t p = 0; p < gNumPaths; p++) {
        qvx7_AppendFormatC(out, "%s\n%d\n", gPaths[p].name, int(gPaths[p].numPoints));
        for (uint32_t k = 0; k < gPaths[p].numPoints; k++) {
            const PathPoint &pt = gPaths[p].points[k];
            AppendExactNumbers(out, {FilePathCoordinate(pt.x, scale), FilePathCoordinate(pt.y, scale), FilePathCoordinate(pt.z, scale)}, "\n");
        }
    }
    qvx7_AppendFormatC(out, "#Groups:\n%d\n", int(gNumMGs));
    for (uint32_t g = 0; g < gNumMGs; g++) {
        qvx7_AppendFormatC(out, "%s\n%d\n", gMGs[g].name, int(gMGs[g].numVertices));
        for (uint32_t k = 0; k < gMGs[g].numVertices; k++) qvx7_AppendFormatC(out, "%d\n", int(gMGs[g].vertices[k]));
    }
}

// Whether the angles as "%f" texts read back into this rest matrix. A load keeps the matrix, not the
// angles, and angles worked out from it seldom come back as the very floats read: the matrix decides.
bool SixDecimalAnglesReadBack(const float degrees[3], const float restMatrix[16])
{
    Bone probe{};
    qvx7_SetBoneRestRotation(&probe, qvx7_SixDecimalsReadBackAs(degrees[0]), qvx7_SixDecimalsReadBackAs(degrees[1]),
                             qvx7_SixDecimalsReadBackAs(degrees[2]));
    return std::equal(restMatrix, restMatrix + 16, probe.restMatrix);
}

void AppendOrientation(std::string *out, int number, const Bone *bone)
{
    float radians[3] = {0, 0, 0};
    if (bone) NewtonGetEulerAngle(bone->restMatrix, radians);
    float degrees[3];
    for (int k = 0; k < 3; k++) degrees[k] = float(radians[k] * kDegreesPerRadian);
    // Where "%f" would turn the bone another way, each angle reads back as the float worked out.
    const bool sixDecimals = !bone || SixDecimalAnglesReadBack(degrees, bone->restMatrix);
    qvx7_AppendFormatC(out, "%d,", number);
    if (sixDecimals) qvx7_AppendFormatC(out, "%f,%f,%f", degrees[0], degrees[1], degrees[2]);
    else AppendExactNumbers(out, {degrees[0], degrees[1], degrees[2]}, "");
    *out += '/';
    const float unit[3] = {1, 1, 1};
    const float *s = bone ? bone->boxScale : unit;  // held to what the bone's vertices take before
    AppendExactNumbers(out, {s[0], s[1], s[2]}, "\n");
}

// Line 0 is the root record; joint k takes the level bone its code names, so a bone keeps its
// orientation whatever order the joints and the bone records are in.
void AppendOrientations(std::string *out, const std::vector<uint32_t> &joints)
{
    qvx7_AppendFormatC(out, "#BoneOrientations:\n%d\n", int(joints.size() + 1));
    AppendOrientation(out, 0, gNumBones ? &gBones[0] : nullptr);
    for (size_t k = 0; k < joints.size(); k++)
        AppendOrientation(out, int(k + 1), qvx7_GetBoneFromFourCharCode(qvx7_BoneCodeText(gVertices[joints[k]].boneCode).c_str()));
}

// Every triangle of a material is counted and written, hidden ones too: they are collision geometry.
// A material number beyond the list stands for material 0, as the drawing takes it (some mesh files
// keep their own numbers); a triangle naming a missing vertex would break the file and is left out.
// A material without triangles is left out: materials stay in the scene when their triangles are
// deleted or an import is taken back, so writing every one would pile them up save after save.
void AppendMaterials(std::string *out)
{
    std::vector<std::vector<uint32_t>> byMaterial(gNumMaterials);
    for (uint32_t t = 0; gNumMaterials && t < gNumTriangles; t++)
        if (qvx7_TriangleCornersExist(gTriangles[t]))
            byMaterial[gTriangles[t].material < gNumMaterials ? gTriangles[t].material : 0].push_back(t);
    int used = 0;
    for (const auto &list : byMaterial) used += list.empty() ? 0 : 1;
    qvx7_AppendFormatC(out, "#Materials:\n%d\n", used);
    for (uint32_t m = 0; m < gNumMaterials; m++) {
        if (byMaterial[m].empty()) continue;
        char *block = qvx7_TurnMaterialIntoInstructions(&gMaterials[m]);
        qvx7_AppendFormatC(out, "%s\n%d\n", block, int(byMaterial[m].size()));
        free(block);
        for (uint32_t t : byMaterial[m]) {
            const MeshTriangle &tr = gTriangles[t];
            qvx7_AppendFormatC(out, "%d,%d,%d,", int(tr.vertices[0]), int(tr.vertices[1]), int(tr.vertices[2]));
            AppendExactNumbers(out, {tr.u[0], tr.v[0], tr.u[1], tr.v[1], tr.u[2], tr.v[2]}, "\n");
        }
    }
}

}  // namespace

namespace {

// Whether the "#Materials:" line of the text begins at the offset these digits give, as the writer
// writes it (no leading zero).
bool MaterialsLineAt(const std::string &text, const std::string &digits)
{
    const size_t offset = size_t(strtoull(digits.c_str(), nullptr, 10));
    const char head[] = "#Materials:";
    const size_t after = offset + strlen(head);
    return std::to_string(offset) == digits && offset > 0 && after < text.size() &&
           (text[offset - 1] == '\n' || text[offset - 1] == '\r') && text.compare(offset, strlen(head), head) == 0 &&
           (text[after] == '\n' || text[after] == '\r');
}

// A name of the level mesh that an import cut from a longer one; null when it holds none.
const char *CutName(void)
{
    auto cut = [](const char *name) {
        return std::find(gMeshNamesCut.begin(), gMeshNamesCut.end(), name) != gMeshNamesCut.end();
    };
    for (uint32_t m = 0; m < gNumMaterials; m++)
        if (cut(gMaterials[m].name)) return gMaterials[m].name;
    for (uint32_t p = 0; p < gNumPaths; p++)
        if (cut(gPaths[p].name)) return gPaths[p].name;
    for (uint32_t g = 0; g < gNumMGs; g++)
        if (cut(gMGs[g].name)) return gMGs[g].name;
    for (uint32_t b = 0; b < gNumBones; b++)
        if (cut(gBones[b].name)) return gBones[b].name;
    return nullptr;
}

// A texture path of a level material that its "texture=" line would not read back; null when none.
const char *TexturePathNotReadBack(void)
{
    for (uint32_t m = 0; m < gNumMaterials; m++)
        for (int u = 0; u < kMaxTextureUnits; u++) {
            const char *texture = qvx7_MaterialTexturePath(&gMaterials[m], u);
            if ((gMaterials[m].textureUnitMask & gTexMaskBits[u]) && !qvx7_TexturePathReadsBack(texture)) return texture;
        }
    return nullptr;
}

}  // namespace

size_t qvx7_WritersNotesTagLength(const std::string &notes, const std::string &fileText)
{
    const size_t digitsAt = strlen("skip="), end = strlen(kSkipPlaceholder);
    if (notes.compare(0, digitsAt, kSkipPlaceholder, digitsAt) != 0) return 0;
    size_t at = digitsAt;
    while (at < end && at < notes.size() && isdigit((unsigned char)notes[at])) at++;
    const bool allDigits = at == end;
    while (at < end && at < notes.size() && notes[at] == 'x') at++;
    if (at < end) return 0;
    if (allDigits && !MaterialsLineAt(fileText, notes.substr(digitsAt, end - digitsAt))) return 0;
    if (notes.compare(end, 1, "\n") == 0) return end + 1;
    if (notes.compare(end, 2, "\r\n") == 0) return end + 2;
    return 0;
}

bool qvx7_MeshNamesWritable(const char *path)
{
    if (const char *texture = TexturePathNotReadBack()) {
        qvx7_MessageAboutQuotedObject("-- Not written: a texture path ends in a blank or holds a line break, which a "
                                      "load would not read back:", texture);
        qvx7_MessageAboutQuotedObject("-- Rename the texture file and set it again; not written:", path);
        return false;
    }
    const char *name = gMeshNamesCut.empty() ? nullptr : CutName();
    if (!name) return true;
    qvx7_MessageAboutQuotedObject("-- Not written: the mesh holds a name cut to fit, which would stand for the whole one:", name);
    qvx7_MessageAboutQuotedObject("-- Rename it and save again; not written:", path);
    return false;
}

std::string qvx7_TextModelFileText(float scale, const std::string &animations)
{
    if (!qvx7_MeshNumbersFinite(scale, kTextModelNumbers)) return std::string();
    qvx7_HoldOutgrownMeshBoxScales();  // the load would drop a factor the bone's vertices outgrew
    const MeshFileTexts &texts = gMeshFileTexts;
    std::string out = std::string(kHeadLine) + "0\n#Author: " + texts.author + "\n#Date: " + texts.date + "\n#Notes: ";
    const size_t skipAt = out.size();
    out += kSkipPlaceholder;
    out += "\n";
    if (!texts.notes.empty()) out += texts.notes + "\n";  // the notes run on to the "#" of "#PNG:"
    out += "#PNG: 0\n\n#Bones:\n";
    std::vector<uint32_t> joints;
    AppendBones(&out, &joints);
    AppendVertices(&out, scale);
    AppendPathsAndGroups(&out, scale);
    AppendOrientations(&out, joints);
    qvx7_AppendFormatC(&out, "#Edges:\n%d\n", int(gNumEdges));
    for (uint32_t e = 0; e < gNumEdges; e++) qvx7_AppendFormatC(&out, "%d,%d\n", int(gEdges[e].a), int(gEdges[e].b));
    const size_t materialsAt = out.size();
    AppendMaterials(&out);
    out += "#Animations:\n";
    out += animations.empty() ? std::string("0") : animations;
    // The offset goes over the placeholder's x's; one too long for it leaves the placeholder, and
    // the reader then reads the edges line by line.
    const std::string offset = std::to_string(materialsAt);
    if (offset.size() <= strlen(kSkipPlaceholder) - 5) out.replace(skipAt + 5, offset.size(), offset);
    return out;
}

int qvx7_Export_Quorvex_Mdl(const char *path, float scale)
{
    if (strlen(path) >= sizeof gMeshFile) {
        qvx7_ErrorFileNotFound(path);
        return 0;
    }
    if (!qvx7_ImportTakesExportAs(MeshFileKind::kTextModel, kHeadLine, path) || !qvx7_MayWriteMeshFile(path) || !qvx7_MeshNumbersWritable(scale, kTextModelNumbers, path) ||
        !qvx7_MeshNamesWritable(path))
        return 0;
    std::string old, animations;
    plat_ReadFileToString(path, &old);
    if (!qvx7_LevelMeshAnimations(old, &animations)) {
        qvx7_MessageAboutQuotedObject("-- Could not save the mesh: the file did not read whole; saves keep it as it is:", path);
        return 0;
    }
    const std::string text = qvx7_TextModelFileText(scale, animations);
    if (!qvx7_WriteMeshFile(path, text)) return 0;
    // Only a file written becomes the level's mesh file: a failed save changes nothing.
    if (path != gMeshFile) snprintf(gMeshFile, sizeof gMeshFile, "%s", path);
    return 1;
}

void qvx7_SaveMeshAsWTF_sf(const char *path, float percent)
{
    qvx7_Export_Quorvex_Mdl(path, float(0.01 * percent));
}

bool qvx7_SaveMesh_sf_b(const char *path, float percent)
{
    return qvx7_Export_Quorvex_Mdl(path, percent / 100.0f) == 1;
}
