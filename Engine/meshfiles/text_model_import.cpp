// Appending a text model file to the level mesh: its author, date and notes, bones, vertices, paths,
// mesh groups, bone orientations, edges, materials and triangles. The file comes from outside: every
// count is bounded by the text left and every index is checked before it is used. Whatever does not
// fit the format (a count line with more on it, a line where a section head or the end belongs, an
// index outside the file, a number that is not finite) makes the file one read only in part, never
// one read whole: the level must then keep the file, since a save of what was read would lose the
// rest. So does anything the level mesh does not keep for the writer to write back (text after the
// numbers of a line or of a material setting, a material setting it does not know or one a later line
// of the material replaces, an embedded image, a name too long for its record); a texture or shader
// that does not load counts as a file not found.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_groups.h"
#include "mesh/mesh_primitives.h"
#include "mesh/paths.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/mesh_text_lines.h"
#include "meshfiles/text_model_file.h"
#include "model/animation/animation_list.h"
#include "model/bones/bone_boxes.h"
#include "model/bones/bone_codes.h"
#include "model/bones/bone_level.h"
#include "model/bones/model_bones.h"
#include "model/files/model_text_parser.h"
#include "model/materials/material_list.h"
#include "model/materials/material_text.h"
#include "model/model_globals.h"
#include "platform/plat_file.h"
#include "runtime/file_loaded_list.h"
#include "runtime/lua/lua_output.h"
#include "runtime/number_scan.h"

namespace {

struct Import {
    ModelTextParser parser;
    float scale;
    uint32_t firstVertex;   // V0: the level's vertex count before the import
    uint32_t firstPath;     // the level's path count before the import
    uint32_t firstGroup;    // the level's mesh group count before the import
    uint32_t nextShell;     // the first of those groups a file's group may still fill (EmptiedGroup)
    uint32_t fileVertices;  // the file's vertex count
    uint32_t firstBone;     // G: the level bone record of the file's bone 1
    uint32_t fileBones;     // B
    bool badIndex;          // a record was skipped for an index outside the file's arrays
    bool leftOut;           // something of the file that the level mesh does not keep
    bool writersFile;       // the notes begin with the writer's tag: every section is there
    bool meshEmpty;         // the level mesh held nothing before the import
};

bool Fail(Import *im)
{
    im->parser.failed = true;
    return false;
}

// A line that the end of the text cut off rather than a line break: a file cut inside its last record
// (a number cut short still reads as one) would otherwise read as one that ends there.
bool EndedByABreak(Import *im)
{
    const TextLines &t = im->parser.text;
    return t.pos < t.size || (t.size && (t.data[t.size - 1] == '\n' || t.data[t.size - 1] == '\r')) || Fail(im);
}

bool Line(Import *im) { return qvx7_ParserLine(&im->parser) && EndedByABreak(im); }

// A line of the fields alone. A field missing is damage; more after them is left out.
template <class... Fields>
bool Numbers(Import *im, Fields &...fields)
{
    if (!Line(im)) return false;
    if (qvx7_ScanWholeLine(im->parser.line, fields...)) return true;
    if (qvx7_ScanNumbers(im->parser.line, fields...) != int(sizeof...(fields))) return Fail(im);
    im->leftOut = true;
    return true;
}

// A name line, which the record of `size` bytes holds only in part when it is too long.
const char *Name(Import *im, size_t size)
{
    if (strlen(im->parser.line) >= size) {
        im->leftOut = true;
        gMeshNamesCut.emplace_back(im->parser.line, size - 1);
    }
    return im->parser.line;
}

// A count line holds the count alone: more on it means the lines have slipped against the counts
// (a count one too small, a line written twice), and what follows would be read as something else.
bool Count(Import *im, uint32_t *n)
{
    if (!qvx7_ParserCount(&im->parser, n) || !EndedByABreak(im)) return false;
    char *end;
    strtoll(im->parser.line, &end, 10);
    return number_scan::OnlyBlanks(end) || Fail(im);
}

// Numbers read from the file must be finite: the level could not save them.
bool Finite(Import *im, std::initializer_list<float> values)
{
    for (float v : values)
        if (!std::isfinite(v)) return Fail(im);
    return true;
}

// Every index of a record line (vertex, bone, joint, edge, triangle, group member) is read as an
// `Index`: the number as written, however large, so that one beyond the int range is refused below
// rather than wrapped onto a record the file did not name.
using Index = int64_t;

// The level vertex of a file vertex index, or false (and the record is skipped) when out of range.
bool FileVertex(Import *im, Index index, uint32_t *level)
{
    if (index < 0 || index >= Index(im->fileVertices)) {
        im->badIndex = true;
        return false;
    }
    *level = im->firstVertex + uint32_t(index);
    return true;
}

// The level bone record of a file bone number (0 the root, k record G + k - 1), or false.
bool FileBone(Import *im, Index number, uint32_t *record)
{
    if (number < 0 || number > Index(im->fileBones)) {
        im->badIndex = true;
        return false;
    }
    *record = number == 0 ? 0 : im->firstBone + uint32_t(number) - 1;
    return *record < gNumBones;  // the root exists whenever the engine runs
}

std::string CodeOf(uint32_t record) { return record < gNumBones ? qvx7_BoneCodeText(gBones[record].code) : "None"; }

bool ReadBoneNames(Import *im)
{
    if (!Count(im, &im->fileBones)) return false;
    im->firstBone = gNumBones;
    for (uint32_t k = 0; k < im->fileBones; k++) {
        if (!Line(im)) return false;
        int32_t entry = qvx7_FindFreeBoneCodeAndAddToList(Name(im, sizeof(Bone::name)), true);
        const char *code = entry >= 0 ? boneTable[entry].code : "None";
        const char *name = entry >= 0 ? boneTable[entry].name : im->parser.line;
        const uint32_t record = qvx7_AppendLevelBone(code, name);  // gBones may move
        Bone &bone = gBones[record];
        qvx7_IdentityMatrix(bone.restMatrix);
        qvx7_IdentityMatrix(bone.inverseRestMatrix);
        bone.boxScale[0] = bone.boxScale[1] = bone.boxScale[2] = 1.0f;
    }
    return true;
}

struct JointLine {
    Index vertex, parent;
};

bool ReadJoints(Import *im, std::vector<JointLine> *joints)
{
    for (uint32_t k = 0; k < im->fileBones; k++) {
        JointLine j;
        if (!Numbers(im, j.vertex, j.parent)) return false;
        joints->push_back(j);
    }
    return true;
}

bool ReadVertices(Import *im)
{
    if (!Line(im)) return false;
    if (strcmp(im->parser.line, "#Vertices:") != 0) return Fail(im);
    if (!Count(im, &im->fileVertices)) return false;
    qvx7_ReserveMeshRecords(im->fileVertices, 0, 0);
    for (uint32_t i = 0; i < im->fileVertices; i++) {
        float x, y, z;
        Index number;
        if (!Numbers(im, x, y, z, number)) return false;
        if (!Finite(im, {x, y, z})) return false;
        const float k = meshwork_modelScaleFactor;
        uint32_t v = qvx7_NewVertex(x / k * im->scale, y / k * im->scale, z / k * im->scale);
        gVertices[v].selected = 1;
        uint32_t record = 0;
        FileBone(im, number, &record);
        gVertices[v].bone = record;  // scratch until the codes are set below
    }
    return true;
}

// Joint flags and codes, then every other imported vertex takes its bone's code.
void SetBoneCodes(Import *im, const std::vector<JointLine> &joints)
{
    std::vector<bool> isJoint(im->fileVertices, false);
    for (uint32_t k = 0; k < joints.size(); k++) {
        uint32_t v, parent = 0;
        if (!FileVertex(im, joints[k].vertex, &v)) continue;
        if (joints[k].parent != 1 && !FileBone(im, joints[k].parent - 1, &parent)) parent = 0;
        const uint32_t record = im->firstBone + k;
        MeshVertex &joint = gVertices[v];
        joint.isBoneJoint = 1;
        qvx7_CopyField(joint.boneCode, sizeof joint.boneCode, CodeOf(record).c_str());
        const bool rootOrSelf = parent == 0 || parent == record;
        std::string parentCode = rootOrSelf ? "None" : qvx7_GetFourCharCodeFromBoneName(gBones[parent].name);
        qvx7_CopyField(joint.parentBoneCode, sizeof joint.parentBoneCode, parentCode.c_str());
        isJoint[v - im->firstVertex] = true;
    }
    for (uint32_t i = 0; i < im->fileVertices; i++) {
        MeshVertex &v = gVertices[im->firstVertex + i];
        if (!isJoint[i]) qvx7_CopyField(v.boneCode, sizeof v.boneCode, CodeOf(v.bone).c_str());
        v.bone = 0;
    }
}

bool SamePoints(const Path &a, const Path &b)
{
    if (a.numPoints != b.numPoints) return false;
    for (uint32_t k = 0; k < a.numPoints; k++)
        if (a.points[k].x != b.points[k].x || a.points[k].y != b.points[k].y || a.points[k].z != b.points[k].z)
            return false;
    return true;
}

// Whether the level had the path, by name and points, before the import. The level's paths outlast a
// delete of the whole mesh, so a file saved, the mesh deleted and the file imported again would
// otherwise give every path a twin, and the next save twice as many.
bool LevelHadPath(const Import *im, const Path &path)
{
    for (uint32_t p = 0; p < im->firstPath; p++)
        if (strcmp(gPaths[p].name, path.name) == 0 && SamePoints(gPaths[p], path)) return true;
    return false;
}

bool ReadPaths(Import *im)
{
    uint32_t count, points;
    if (!Count(im, &count)) return false;
    for (uint32_t i = 0; i < count; i++) {
        if (!Line(im)) return false;
        qvx7_CreatePath(Name(im, sizeof gPaths[0].name));
        const uint32_t path = gNumPaths - 1;
        if (!Count(im, &points)) return false;
        for (uint32_t k = 0; k < points; k++) {
            float x, y, z;
            if (!Numbers(im, x, y, z)) return false;
            if (!Finite(im, {x, y, z})) return false;
            // Paths are written in level units, not the vertices' file units, but they scale with
            // the vertices, so that they keep their places on the mesh.
            qvx7_AppendPathPoint(&gPaths[path], x * im->scale, y * im->scale, z * im->scale);
        }
        if (LevelHadPath(im, gPaths[path])) qvx7_DeletePath(int32_t(path));
    }
    return true;
}

// The level's group that the file's group of this name fills, or -1 for a new one. A delete of the
// whole mesh keeps the groups, without vertices, at their numbers (scripts hold them); a file saved,
// the mesh deleted and the file imported again fills them in the file's order rather than giving
// every group a twin. Only into a level without vertices: there every group is such a shell.
int32_t EmptiedGroup(Import *im, const char *name)
{
    if (im->firstVertex != 0) return -1;
    for (uint32_t g = im->nextShell; g < im->firstGroup; g++) {
        if (gMGs[g].numVertices != 0 || strcmp(gMGs[g].name, name) != 0) continue;
        im->nextShell = g + 1;
        return int32_t(g);
    }
    return -1;
}

bool ReadGroups(Import *im)
{
    uint32_t count, members;
    if (!Count(im, &count)) return false;
    for (uint32_t i = 0; i < count; i++) {
        if (!Line(im)) return false;
        const char *name = Name(im, sizeof gMGs[0].name);
        int32_t group = EmptiedGroup(im, name);
        if (group < 0) {
            qvx7_CreateMG(name);
            group = int32_t(gNumMGs - 1);
        }
        if (!Count(im, &members)) return false;
        for (uint32_t k = 0; k < members; k++) {
            Index index;
            uint32_t v;
            if (!Numbers(im, index)) return false;
            if (FileVertex(im, index, &v)) qvx7_AddVertexToMG(group, int32_t(v));
        }
    }
    return true;
}

// Lines "bone,ax,ay,az" with an optional "/sx,sy,sz" box scale.
bool ReadOrientations(Import *im)
{
    uint32_t count;
    if (!Count(im, &count)) return false;
    for (uint32_t i = 0; i < count; i++) {
        Index number;
        float ax, ay, az;
        uint32_t record;
        if (!Line(im) || qvx7_ScanNumbers(im->parser.line, number, ax, ay, az) != 4) return Fail(im);
        float box[3] = {1.0f, 1.0f, 1.0f};
        const char *line = im->parser.line, *slash = strchr(line, '/');
        const std::string angles(line, slash ? size_t(slash - line) : strlen(line));
        if (slash) qvx7_ScanNumbers(slash + 1, box[0], box[1], box[2]);
        if (!qvx7_ScanWholeLine(angles.c_str(), number, ax, ay, az) ||
            (slash && !qvx7_ScanWholeLine(slash + 1, box[0], box[1], box[2])))
            im->leftOut = true;
        if (!Finite(im, {ax, ay, az, box[0], box[1], box[2]})) return false;
        if (!FileBone(im, number, &record)) continue;
        Bone &bone = gBones[record];
        // The box scale is held as the editor's command holds it; one the bone does not take is left out.
        if (slash && qvx7_MeshBoneTakesBoxScale(&bone, box)) std::copy(box, box + 3, bone.boxScale);
        else if (slash) im->leftOut = true;
        qvx7_SetBoneRestRotation(&bone, ax, ay, az);
    }
    return true;
}

bool ReadEdges(Import *im)
{
    uint32_t count;
    if (!Count(im, &count)) return false;
    for (uint32_t i = 0; i < count; i++) {
        Index a, b;
        uint32_t va, vb;
        if (!Numbers(im, a, b)) return false;
        if (FileVertex(im, a, &va) && FileVertex(im, b, &vb)) qvx7_NewEdge(va, vb);
    }
    return true;
}

bool ReadTriangles(Import *im)
{
    uint32_t count;
    if (!Count(im, &count)) return false;
    for (uint32_t i = 0; i < count; i++) {
        Index a, b, c;
        float uv[6];
        uint32_t v[3];
        if (!Numbers(im, a, b, c, uv[0], uv[1], uv[2], uv[3], uv[4], uv[5])) return false;
        if (!Finite(im, {uv[0], uv[1], uv[2], uv[3], uv[4], uv[5]})) return false;
        if (!FileVertex(im, a, &v[0]) || !FileVertex(im, b, &v[1]) || !FileVertex(im, c, &v[2])) continue;
        const uint32_t made = qvx7_NewTriangle(v[0], v[1], v[2]);  // gTriangles may move
        MeshTriangle &t = gTriangles[made];
        t.material = gCurMaterial;
        for (int k = 0; k < 3; k++) {
            t.u[k] = uv[2 * k];
            t.v[k] = uv[2 * k + 1];
        }
    }
    return true;
}

bool ReadMaterials(Import *im)
{
    uint32_t count, settings;
    if (!Count(im, &count)) return false;
    for (uint32_t m = 0; m < count; m++) {
        if (!Line(im)) return false;
        Material *mat = qvx7_MeshEditorAddMaterial(Name(im, sizeof(Material::name)));
        char name[sizeof mat->name];
        memcpy(name, mat->name, sizeof name);
        qvx7_SetMaterialDefaults(mat);
        memcpy(mat->name, name, sizeof name);
        if (!Count(im, &settings)) return false;
        std::set<std::string> targets;
        for (uint32_t i = 0; i < settings; i++) {
            if (!Line(im)) return false;
            std::string missing;
            const MaterialSetting setting = qvx7_ApplyMaterialSetting(im->parser.line, &gMaterials[gCurMaterial], &missing);
            // A line the material holds only in part, or one whose target a later line replaces.
            if (setting == MaterialSetting::kSkipped || setting == MaterialSetting::kTakenInPart ||
                !targets.insert(qvx7_MaterialSettingTarget(im->parser.line)).second)
                im->leftOut = true;
            if (setting == MaterialSetting::kNotLoaded) qvx7_NoteFileNotFound(missing.c_str());
        }
        if (!ReadTriangles(im)) return false;
    }
    return true;
}

// The line after a section; at the end of the text it is empty.
void NextOptional(Import *im) { qvx7_NextLine(&im->parser.text, im->parser.line); }

// The animations, which the level mesh keeps as the file's text (KeepAnimations): read only to tell a
// whole list from a damaged one.
bool WholeAnimations(Import *im) { return qvx7_AnimationListWhole(im->parser.text); }

// Where the sections end: the animations or the end of the text, blank lines and all. The writer
// writes every section and the animations, so a file of its that ends before them was cut there.
bool AtTheEnd(Import *im)
{
    if (strncmp(im->parser.line, "#Animations", 11) == 0) return WholeAnimations(im);
    const TextLines &t = im->parser.text;
    return !im->writersFile && number_scan::OnlyBlanks(im->parser.line) &&
           std::all_of(t.data + t.pos, t.data + t.size, [](char c) { return number_scan::IsBlank(c); });
}

// Each optional section is looked for once, in the file's order; any other line before the end is
// one the import does not know, and the file is damaged there.
bool ReadSections(Import *im)
{
    NextOptional(im);
    const struct {
        const char *head;
        bool (*read)(Import *);
    } sections[] = {{"#Paths:", ReadPaths},         {"#Groups:", ReadGroups}, {"#BoneOrientations:", ReadOrientations},
                    {"#Edges:", ReadEdges},         {"#Materials:", ReadMaterials}};
    for (const auto &section : sections) {
        if (strcmp(im->parser.line, section.head) != 0) continue;
        if (!section.read(im)) return false;
        NextOptional(im);
    }
    return AtTheEnd(im) || Fail(im);
}

// The notes less the writer's tag (tagLength bytes) and its line break: the rest is the user's.
std::string NotesWithoutSkipTag(std::string notes, size_t tagLength)
{
    notes.erase(0, tagLength);
    while (!notes.empty() && number_scan::IsBlank(notes.back())) notes.pop_back();
    return notes;
}

// The head's texts become the level mesh's when it holds nothing else (or no texts); a head the
// level cannot keep (other texts than the level's, an embedded image, lines out of their places) is
// left out.
void KeepHead(Import *im, const ModelTextHead &head, size_t tagLength)
{
    if (!head.heads || head.imageBytes || !head.bonesLine) im->leftOut = true;
    const MeshFileTexts texts{head.author, head.date, NotesWithoutSkipTag(head.notes, tagLength)};
    const auto none = [](const MeshFileTexts &t) { return t.author.empty() && t.date.empty() && t.notes.empty(); };
    if (im->meshEmpty || none(gMeshFileTexts)) gMeshFileTexts = texts;
    else if (!none(texts) && (texts.author != gMeshFileTexts.author || texts.date != gMeshFileTexts.date ||
                              texts.notes != gMeshFileTexts.notes))
        im->leftOut = true;
}

// The file's animations become the level mesh's when it has none; animations other than the level
// mesh's own are left out. Unlike the head's texts they stay when the mesh has been deleted whole:
// the level's animations last until a scene clear or a level load. Only a list read whole is kept
// (a damaged one stays in the file, which the level keeps), with LF line ends, as the level's mesh
// file writes all its other lines, and compared as such.
void KeepAnimations(Import *im, const std::string &fileText)
{
    std::string animations;
    if (!qvx7_WholeTextModelAnimations(fileText, &animations)) return;  // the read failed there
    if (qvx7_NoAnimations(gMeshFileAnimations)) gMeshFileAnimations = std::move(animations);
    else if (!qvx7_NoAnimations(animations) && animations != gMeshFileAnimations) im->leftOut = true;
}

// content: the file's text with CR LF read as LF, which the parser reads.
bool ReadFile(Import *im, const std::string &content)
{
    std::vector<JointLine> joints;
    ModelTextHead head{};
    if (!qvx7_ParserLine(&im->parser)) return false;
    // The cache flag: "0" as written, "1" once the model reader has made a binary cache of the file.
    if (strcmp(im->parser.line, "0") != 0 && strcmp(im->parser.line, "1") != 0) im->leftOut = true;
    if (!qvx7_ParseModelHeader(&im->parser, &head)) return false;
    const size_t tagLength = qvx7_WritersNotesTagLength(head.notes, content);
    KeepHead(im, head, tagLength);
    im->writersFile = tagLength != 0;
    if (!ReadBoneNames(im) || !ReadJoints(im, &joints) || !ReadVertices(im)) return false;
    SetBoneCodes(im, joints);
    return ReadSections(im);
}

}  // namespace

bool qvx7_Import_Quorvex_Mdl(const char *path, float scale)
{
    std::string original;
    if (!plat_ReadFileToString(path, &original)) {
        if (g_qvx7_RebuildLevel) g_qvx7_RebuildLevel();
        return false;
    }
    std::string content = original;
    qvx7_DropCarriageReturnsBeforeLineFeeds(&content);
    Import im{};
    im.parser.text = TextLines{content.data(), content.size(), 0};
    im.scale = scale;
    im.firstVertex = gNumVertices;
    im.firstPath = gNumPaths;
    im.firstGroup = gNumMGs;
    im.meshEmpty = !gNumVertices && !gNumPaths && !gNumMGs && !gNumEdges && !gNumTriangles;
    if (!qvx7_NextLine(&im.parser.text, im.parser.line) || strcmp(im.parser.line, "Quorvex Mdl") != 0) return false;
    // The parser's lines end at a zero byte: what follows one on its line is never read.
    const bool read = ReadFile(&im, content) && content.find('\0') == std::string::npos;
    KeepAnimations(&im, original);
    if (im.badIndex) qvx7_TellMeshFileRefused("-- Skipped records with indices outside the model file", path);
    if (!read) qvx7_TellMeshFileRefused("-- The model file breaks off or is damaged", path);
    if (im.leftOut) qvx7_TellMeshFileRefused("-- The level mesh does not keep all of the model file", path);
    if (g_qvx7_RebuildLevel) g_qvx7_RebuildLevel();
    return read && !im.badIndex && !im.leftOut;
}
