// Writing the level mesh as a Wavefront OBJ file and its materials as the MTL file beside it.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "mesh/mesh_globals.h"
#include "meshfiles/mesh_file_material_names.h"
#include "meshfiles/mesh_file_number_choice.h"
#include "meshfiles/mesh_file_numbers.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/obj_file.h"
#include "meshfiles/obj_lines.h"
#include "model/gl/textures.h"
#include "model/model_globals.h"
#include "platform/plat_file.h"
#include "runtime/app_globals.h"
#include "runtime/c_locale.h"
#include "runtime/float_text.h"
#include "runtime/lua/lua_output.h"

namespace {

// A line of the keyword, the numbers and the tail. Each number is "%f" where that reads back as the
// same float (files of ordinary numbers keep their text), else the digits that do.
void AppendNumbersLine(std::string *out, const char *keyword, std::initializer_list<float> numbers, const char *tail)
{
    *out += keyword;
    for (float x : numbers) {
        *out += ' ';
        qvx7_AppendExactFloatC(out, x);
    }
    *out += tail;
}

// The path, full (from the working folder when it is relative) and folded.
std::string FullPath(const std::string &path)
{
    if (!path.empty() && path[0] == '/') return qvx7_FoldedPath(path);
    char workingFolder[4096];
    return qvx7_FoldedPath(std::string(getcwd(workingFolder, sizeof workingFolder) ? workingFolder : ".") + "/" + path);
}

// Whether the text, a material name or a texture path, reads back whole as the rest of its line; when
// not, a console line names it and another the OBJ file not written.
bool WritableAsLineRest(const std::string &text, const char *path)
{
    if (ObjLineReader::ReadsBackAsRest(text)) return true;
    qvx7_MessageAboutQuotedObject("-- Not written: longer than a line of an OBJ or material file holds, or beginning with a "
                                  "blank or holding a line break, so it would not read back:",
                                  text.c_str());
    qvx7_MessageAboutQuotedObject("-- Rename it or save elsewhere; not written:", path);
    return false;
}

// The material's colours and shininess as the reader takes them back: Ka, Kd and Ks of three
// numbers, Ns of one from 0 to 128. The reader leaves each colour's alpha at 1, so a material with
// another alpha (seen through) is not written. False, after console lines, for a value that would
// not read back.
bool AppendMaterialValues(std::string *text, const Material &m, const char *objPath)
{
    const float *colours[3] = {m.ambient, m.diffuse, m.specular};
    bool writable = std::isfinite(m.shininess) && m.shininess >= 0.0f && m.shininess <= 128.0f;
    for (const float *colour : colours)
        for (int k = 0; k < 4; k++) writable = writable && (k < 3 ? std::isfinite(colour[k]) : colour[k] == 1.0f);
    if (!writable) {
        qvx7_MessageAboutQuotedObject("-- Not written: a colour, the alpha or the shininess of this material would not read back:", m.name);
        qvx7_MessageAboutQuotedObject("-- Set it right or save elsewhere; not written:", objPath);
        return false;
    }
    AppendNumbersLine(text, "Ka", {m.ambient[0], m.ambient[1], m.ambient[2]}, "\n");
    AppendNumbersLine(text, "Kd", {m.diffuse[0], m.diffuse[1], m.diffuse[2]}, "\n");
    AppendNumbersLine(text, "Ks", {m.specular[0], m.specular[1], m.specular[2]}, "\n");
    AppendNumbersLine(text, "Ns", {m.shininess}, "\n");
    return true;
}

// Which materials the faces use (a material number beyond the list stands for material 0, as the
// drawing takes it).
std::vector<bool> UsedMaterials()
{
    std::vector<bool> used(gNumMaterials, false);
    for (uint32_t t = 0; gNumMaterials && t < gNumTriangles; t++)
        used[gTriangles[t].material < gNumMaterials ? gTriangles[t].material : 0] = true;
    return used;
}

// The material of this name the reader puts the faces of a usemtl line on: the first it reads.
// Unused materials of a name used ones have are left out, so the faces go to the used one; two used
// of one name must write alike. False after console lines.
bool MaterialsToWrite(const std::vector<std::string> &written, std::vector<bool> *write, const char *objPath)
{
    const std::vector<bool> used = UsedMaterials();
    write->assign(gNumMaterials, true);
    for (uint32_t m = 0; m < gNumMaterials; m++)
        for (uint32_t other = 0; other < gNumMaterials; other++) {
            if (other == m || strcmp(gMaterials[other].name, gMaterials[m].name) != 0) continue;
            if (!used[m] && used[other]) (*write)[m] = false;
            if (used[m] && used[other] && other < m && written[other] != written[m]) {
                qvx7_TellMaterialsOfOneNameRefused("an OBJ", "with different colours or textures", gMaterials[m].name, objPath);
                return false;
            }
        }
    return true;
}

// The materials, each first-unit texture by its path from the material file's folder as it lies on
// disk, which is how the reader finds it through any spelling of that folder. False, with nothing in
// `out`, when a name or path would not read back whole, or faces would read back on another material.
// An unused material of a name a used one has is left out (MaterialsToWrite).
bool MaterialFileText(const std::string &materialPath, const char *objPath, std::string *out)
{
    const std::string folder = qvx7_FolderOnDisk(FullPath(qvx7_FolderOfPath(materialPath.c_str()) + "."));
    const std::string route = FullPath(routePath);
    std::vector<std::string> written(gNumMaterials);
    for (uint32_t m = 0; m < gNumMaterials; m++) {
        std::string &text = written[m];
        if (!WritableAsLineRest(gMaterials[m].name, objPath)) return false;
        qvx7_AppendFormatC(&text, "newmtl %s\n", gMaterials[m].name);
        if (!AppendMaterialValues(&text, gMaterials[m], objPath)) return false;
        if ((gMaterials[m].textureUnitMask & 1) && gMaterials[m].textures[0]) {
            const std::string texture = qvx7_FoldedPath(route + "/" + gMaterials[m].textures[0]->path);
            const std::string fromFolder = qvx7_PathFromFolder(folder, texture);
            if (!WritableAsLineRest(fromFolder, objPath)) return false;
            text += "map_Kd " + fromFolder + "\n\n";
        }
    }
    std::vector<bool> write;
    if (!MaterialsToWrite(written, &write, objPath)) return false;
    std::string text = "# Wavefront material file (generated by Quorvex)\n\n";
    for (uint32_t m = 0; m < gNumMaterials; m++)
        if (write[m]) text += written[m];
    *out = std::move(text);
    return true;
}

// The material file of an OBJ file: its path with the extension of the file name (from its last '.',
// unless that begins the name) replaced by ".mtl", or with ".mtl" added when it has none. The reader
// takes the names of an mtllib line apart at blanks and the line ends at a line break, so each of
// those in the file name becomes '_'.
std::string MaterialFilePath(const std::string &objPath)
{
    const size_t nameStart = qvx7_FolderOfPath(objPath.c_str()).size();
    const size_t dot = objPath.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    std::string path = (hasExtension ? objPath.substr(0, dot) : objPath) + ".mtl";
    for (size_t k = nameStart; k < path.size(); k++)
        if (strchr(" \t\r\n", path[k])) path[k] = '_';
    return path;
}

// How many names an export tries for its material file.
const int kMaterialFileChoices = 100;

// Whether two material file names of an OBJ file's folder name one file, as its import finds them
// (the folder, then the name): by the file when both are there ("./a.mtl" and "x/../a.mtl" are
// "a.mtl"), else by the folded path.
bool SameMaterialFile(const std::string &folder, const std::string &a, const std::string &b)
{
    struct stat first, second;
    if (stat((folder + a).c_str(), &first) == 0 && stat((folder + b).c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return qvx7_FoldedPath(folder + a) == qvx7_FoldedPath(folder + b);
}

// Whether an OBJ file in the folder of objPath other than that file itself reads the material file
// of that name (relative to the folder), as its import would.
bool ReadByAnotherObjFile(const std::string &objPath, const std::string &name)
{
    const std::string folder = qvx7_FolderOfPath(objPath.c_str());
    struct stat own;
    const bool ownThere = stat(objPath.c_str(), &own) == 0;
    DIR *dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return false;
    bool read = false;
    while (const dirent *entry = readdir(dir)) {
        const size_t length = strlen(entry->d_name);
        if (length < 4 || strcmp(entry->d_name + length - 4, ".obj") != 0) continue;
        const std::string other = folder + entry->d_name;
        struct stat status;
        if (stat(other.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        if (ownThere && status.st_dev == own.st_dev && status.st_ino == own.st_ino) continue;
        const std::vector<std::string> names = qvx7_WavefrontOBJMaterialFiles(other.c_str());
        read = std::any_of(names.begin(), names.end(), [&](const std::string &other) { return SameMaterialFile(folder, other, name); });
        if (read) break;
    }
    closedir(dir);
    return read;
}

// The k-th name an export tries for the material file, the first being `first`.
std::string MaterialFileChoice(const std::string &first, int k)
{
    return k == 1 ? first : qvx7_PathWithoutExtension(first) + "_" + std::to_string(k) + ".mtl";
}

// The material file an export writes: the first of "X.mtl", "X_2.mtl", "X_3.mtl" … (X.mtl the name
// MaterialFilePath gives) that the OBJ file being replaced reads and no other OBJ file beside it
// does, else the first that is not there. A material file that some other OBJ file may read stays as
// it is. Empty when no name is free.
std::string MaterialFileToWrite(const std::string &objPath)
{
    const std::string first = MaterialFilePath(objPath);
    const size_t nameStart = qvx7_FolderOfPath(objPath.c_str()).size();
    const std::vector<std::string> read = qvx7_WavefrontOBJMaterialFiles(objPath.c_str());
    std::string free;
    for (int k = 1; k <= kMaterialFileChoices; k++) {
        const std::string path = MaterialFileChoice(first, k);
        const std::string name = path.substr(nameStart);
        if (std::find(read.begin(), read.end(), name) != read.end() && !ReadByAnotherObjFile(objPath, name)) return path;
        struct stat status;
        if (free.empty() && lstat(path.c_str(), &status) != 0 && errno == ENOENT) free = path;
    }
    return free;
}

const char kObjHead[] = "# WaveFront *.obj file (generated by Quorvex)\n";

std::string ObjText(const std::string &materialFileName, float scale)
{
    const float f = meshwork_modelScaleFactor * scale;
    std::string out = kObjHead;
    qvx7_AppendFormatC(&out, "mtllib %s\n\n", materialFileName.c_str());
    // The import at the inverse scale takes a place as c × (1 / scale) / 660, and turns v over.
    const float inverse = 1.0f / scale;
    const auto place = [f, inverse](float x) {
        return qvx7_FileNumberReadingBack(x, [f](float m) { return m * f; },
                                          [inverse](float c) { return c * inverse / meshwork_modelScaleFactor; });
    };
    const auto turn = [](float x) { return 1.0f - x; };
    const auto turned = [turn](float v) { return qvx7_FileNumberReadingBack(v, turn, turn); };
    for (uint32_t v = 0; v < gNumVertices; v++)
        AppendNumbersLine(&out, "v", {place(gVertices[v].x), place(gVertices[v].y), place(gVertices[v].z)}, "\n");
    out += "\n";
    for (uint32_t t = 0; t < gNumTriangles; t++)
        for (int k = 0; k < 3; k++) AppendNumbersLine(&out, "vt", {gTriangles[t].u[k], turned(gTriangles[t].v[k])}, " 0\n");
    out += "\n";
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const float *n = gTriangles[t].faceNormal;
        AppendNumbersLine(&out, "vn", {n[0], n[1], n[2]}, "\n");
    }
    out += "\n";
    // Triangles by material in array order. A material number beyond the list stands for material 0,
    // as the drawing takes it (some mesh files keep their own numbers).
    std::vector<std::vector<uint32_t>> byMaterial(gNumMaterials);
    for (uint32_t t = 0; gNumMaterials && t < gNumTriangles; t++)
        byMaterial[gTriangles[t].material < gNumMaterials ? gTriangles[t].material : 0].push_back(t);
    for (uint32_t m = 0; m < gNumMaterials; m++) {
        qvx7_AppendFormatC(&out, "usemtl %s\n", gMaterials[m].name);
        for (uint32_t t : byMaterial[m]) {
            const uint32_t *c = gTriangles[t].vertices;
            qvx7_AppendFormatC(&out, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", c[1] + 1, 3 * t + 2, t + 1, c[0] + 1, 3 * t + 1, t + 1,
                   c[2] + 1, 3 * t + 3, t + 1);
        }
    }
    out += "\n\n";
    return out;
}

}  // namespace

bool qvx7_ExportToWavefrontOBJ(const char *path, float scale)
{
    // The import tells an OBJ file by its name alone. That also keeps the material file, whose name
    // ends in ".mtl", from being the OBJ file itself.
    const std::string objPath(path);
    if (!qvx7_ImportTakesExportAs(MeshFileKind::kObj, kObjHead, path)) return false;
    // The import takes an OBJ file without a vertex for no mesh file at all: it would not read back.
    if (gNumVertices == 0) {
        qvx7_MessageAboutQuotedObject("-- Not written: an OBJ file of a mesh without a vertex does not read back:", path);
        return false;
    }
    // The OBJ file is judged first: a file where its folder should be would make every name for the
    // material file look taken.
    qvx7_PutBackStoppedOBJExport(path);
    if (!qvx7_MayWriteMeshFile(path)) return false;
    const std::string materialPath = MaterialFileToWrite(objPath);
    if (materialPath.empty()) {
        qvx7_MessageAboutQuotedObject("-- Not written: every name for its material file is taken by another file:", path);
        return false;
    }
    if (!qvx7_MayWriteMeshFile(materialPath.c_str())) return false;
    if (!qvx7_MeshNumbersWritable(scale, kMeshFileTexCoords | kMeshFileNormals, path)) return false;
    std::string materials;
    if (!MaterialFileText(materialPath, path, &materials)) return false;
    const std::string obj = ObjText(materialPath.substr(qvx7_FolderOfPath(path).size()), scale);
    // Both files are written whole and synced beside their places first, then go in as a set
    // (plat_CommitTogether), the material file before the OBJ file that names it: a failure on the way,
    // or a program stopped there (put right by the next import or export of the OBJ file), leaves the
    // old OBJ file with the materials it read, and no material file where there was none.
    plat_RemoveLeftoverWrites(materialPath.c_str());
    plat_RemoveLeftoverWrites(path);
    plat_WholeFileWriter materialWriter(materialPath.c_str(), true), objWriter(path, true);
    if (!materialWriter.Write(materials.data(), materials.size())) {
        qvx7_ErrorFileNotFound(materialPath.c_str());
        return false;
    }
    if (!objWriter.Write(obj.data(), obj.size())) {
        qvx7_ErrorFileNotFound(path);
        return false;
    }
    size_t notIn = 0;
    if (plat_CommitTogether({&materialWriter, &objWriter}, &notIn)) return true;
    qvx7_ErrorFileNotFound(notIn == 0 ? materialPath.c_str() : path);
    return false;
}

void qvx7_PutBackStoppedOBJExport(const char *path)
{
    const std::string first = MaterialFilePath(path);
    std::vector<std::string> set;
    for (int k = 1; k <= kMaterialFileChoices; k++) set.push_back(MaterialFileChoice(first, k));
    set.push_back(path);
    plat_PutBackStoppedSet(set);
}
