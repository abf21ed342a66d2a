// Reading a Wavefront OBJ file into the level mesh. Every vertex and texture-coordinate number a face
// gives is checked against what the file holds before use.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "mesh/mesh_primitives.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/obj_file.h"
#include "meshfiles/obj_lines.h"
#include "meshfiles/text_chunks.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"
#include "runtime/number_scan.h"
#include "runtime/text_helpers.h"

namespace {

struct TexCoord {
    float u, v;
};

// The numbers of a v or vt line into `out` (those past `room` are read and dropped; the missing stay
// 0), and how many the line holds. -1 unless the line holds at least `least` numbers and nothing else:
// a word that is no number, or a number with more behind it ("1abc"), would be lost.
int ReadNumbers(const char *text, float *out, int room, int least)
{
    int count = 0;
    for (;;) {
        float value = 0.0f;
        const char *end = number_scan::ReadDecimalFloat(text, &value);
        if (!end) break;
        if (count < room) out[count] = value;
        count++;
        text = end;
        if (*text && !ObjLineReader::IsBlank(*text)) return -1;
    }
    while (ObjLineReader::IsBlank(*text)) text++;
    return count >= least && *text == '\0' ? count : -1;
}

// A whole number (an optional sign and digits) at the start of text; false when there is none or it is
// out of the int range.
bool ReadIndex(const char **text, long long *value)
{
    const char *p = *text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    long long n = 0;
    const char *digits = p;
    for (; *p >= '0' && *p <= '9'; p++)
        if (n <= 2147483647LL) n = n * 10 + (*p - '0');
    if (p == digits) return false;
    *text = p;
    *value = negative ? -n : n;
    return n <= 2147483647LL;
}

// The words of a face line, however long the line (polygons of a hundred corners are ordinary) and
// however long a word (numbers may come zero-padded): a copy of the line with a zero byte in place of
// each blank, and where each word begins in it.
void FaceWords(std::string_view rest, std::string *text, std::vector<size_t> *starts)
{
    text->assign(rest.data(), rest.size());
    starts->clear();
    for (size_t at = 0; at < text->size();) {
        if (ObjLineReader::IsBlank((*text)[at])) {
            (*text)[at++] = '\0';
            continue;
        }
        starts->push_back(at);
        while (at < text->size() && !ObjLineReader::IsBlank((*text)[at])) at++;
    }
}

// The record a face's number names among the `count` of its kind the file holds, `before` of them
// given ahead of the face's line: a positive number counts from the file's first (1 up to count), a
// negative one back from the last given ahead of the line (-1 is that last). 0, and a number past
// either end, name none.
bool NamedRecord(long long n, size_t before, size_t count, size_t *at)
{
    if (n >= 1 && n <= (long long)count) *at = (size_t)(n - 1);
    else if (n < 0 && -n <= (long long)before) *at = before - (size_t)(-n);
    else return false;
    return true;
}

// Adds every name of an mtllib line (a line may name several files, as may several lines) that
// `seen` does not hold yet.
void AddMaterialFileNames(std::string_view rest, std::vector<std::string> *names, std::set<std::string> *seen)
{
    for (size_t at = 0; at < rest.size();) {
        size_t end = at;
        while (end < rest.size() && !ObjLineReader::IsBlank(rest[end])) end++;
        if (end > at) {
            std::string name(rest.substr(at, end - at));
            if (seen->insert(name).second) names->push_back(std::move(name));
        }
        at = end + 1;
    }
}

// The material files an OBJ file's import reads, given the names its mtllib lines give: a file that
// names none takes the one of its own name with ".mtl", if it is there.
std::vector<std::string> MaterialFilesRead(std::vector<std::string> named, const char *path)
{
    if (named.empty())
        named.push_back(qvx7_PathWithoutExtension(std::string(path).substr(qvx7_FolderOfPath(path).size())) + ".mtl");
    return named;
}

// The keywords the reader acts on. Lines and points are geometry the level mesh cannot hold.
enum class LineKind { kOther, kVertex, kTexCoord, kFace, kUseMaterial, kMaterialFile, kLineOrPoint };

LineKind KindOf(const char *keyword)
{
    switch (keyword[0]) {
    case 'v':
        if (keyword[1] == '\0') return LineKind::kVertex;
        return keyword[1] == 't' && keyword[2] == '\0' ? LineKind::kTexCoord : LineKind::kOther;
    case 'f':
        return keyword[1] == '\0' ? LineKind::kFace : LineKind::kOther;
    case 'l':
    case 'p':
        return keyword[1] == '\0' ? LineKind::kLineOrPoint : LineKind::kOther;
    case 'u':
        return strcmp(keyword, "usemtl") == 0 ? LineKind::kUseMaterial : LineKind::kOther;
    case 'm':
        return strcmp(keyword, "mtllib") == 0 ? LineKind::kMaterialFile : LineKind::kOther;
    default:
        return LineKind::kOther;
    }
}

// Whether a line of a keyword the reader does not act on loses nothing: a blank line, a comment, or
// a normal (vn), which the mesh works out from its faces.
bool HoldsNothingLost(const char *keyword)
{
    return keyword[0] == '\0' || keyword[0] == '#' || strcmp(keyword, "vn") == 0;
}

// A list in blocks of a fixed size: it grows without ever being copied.
template <class Entry>
class BlockList {
public:
    void Add(Entry entry)
    {
        if (size_ % kBlock == 0) blocks_.emplace_back(new Entry[kBlock]);
        blocks_.back()[size_ % kBlock] = entry;
        size_++;
    }
    size_t size() const { return size_; }
    const Entry &operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }

private:
    static const size_t kBlock = 1 << 16;
    std::vector<std::unique_ptr<Entry[]>> blocks_;
    size_t size_ = 0;
};

struct Position {
    float x, y, z;
};

// The file is read twice, a chunk at a time: its vertices first, so that a face may name any vertex
// of the file, then its faces.
class ObjReader {
public:
    ObjReader(const char *path, float scale) : path_(path), scale_(scale) {}

    // The first pass: vertices, texture coordinates and the material files' names; it counts the face
    // lines and notes where the first face or usemtl line begins. False when the file cannot be read.
    // A v or vt line that does not read whole, and a line or point, leave the file read in part.
    bool ReadVerticesAndMaterialFiles()
    {
        TextChunks chunks(path_, 0);
        std::string_view chunk;
        uint64_t offset;
        ObjLine line;
        BlockList<Position> positions;
        while (chunks.Next(&chunk, &offset)) {
            ObjLineReader lines(chunk);
            while (lines.NextKeyword(&line)) {
                const LineKind kind = KindOf(line.keyword);
                if (kind == LineKind::kFace) faceLines_++;
                if ((kind == LineKind::kFace || kind == LineKind::kUseMaterial) && secondPassFrom_ == kNoLine) {
                    secondPassFrom_ = offset + lines.LineStart();
                    verticesBefore_ = positions.size();
                    texCoordsBefore_ = texCoords_.size();
                }
                if (kind == LineKind::kMaterialFile) AddMaterialFiles(lines.RestText());
                if (kind == LineKind::kLineOrPoint) inPart_ = true;
                if (kind == LineKind::kOther) notKept_ = notKept_ || !HoldsNothingLost(line.keyword);
                if (kind != LineKind::kVertex && kind != LineKind::kTexCoord) continue;
                lines.Rest(&line);
                // A line longer than the rest holds is read from a copy of its own.
                const std::string longRest = line.restCut ? std::string(lines.RestText()) : std::string();
                const char *rest = line.restCut ? longRest.c_str() : line.rest;
                float n[3] = {0.0f, 0.0f, 0.0f};
                if (kind == LineKind::kVertex) {
                    // A weight or colour behind the position loads without it; the export would lose it.
                    const int count = ReadNumbers(rest, n, 3, 3);
                    inPart_ = count < 0 || inPart_;
                    notKept_ = count > 3 || notKept_;
                    positions.Add({n[0], n[1], n[2]});
                } else {
                    // A third number (a depth) other than 0, or a fourth, loads without it; the
                    // export, which writes a depth of 0, would lose it.
                    const int count = ReadNumbers(rest, n, 3, 1);
                    inPart_ = count < 0 || inPart_;
                    notKept_ = count > 3 || (count == 3 && n[2] != 0.0f) || notKept_;
                    texCoords_.Add({n[0], n[1]});
                }
            }
            zeroByte_ = zeroByte_ || lines.HeldAZeroByte();
        }
        if (!chunks.ok() || chunks.failed()) return false;
        // The vertices join the mesh once their number is known: its array grows once.
        if (positions.size() < 0x7FFFFFFFu) qvx7_ReserveMeshRecords((uint32_t)positions.size(), 0, 0);
        for (size_t i = 0; i < positions.size(); i++) {
            const Position &at = positions[i];
            const float f = meshwork_modelScaleFactor;
            gVertices[qvx7_NewVertex(at.x * scale_ / f, at.y * scale_ / f, at.z * scale_ / f)].selected = 1;
        }
        fileVertices_ = (uint32_t)positions.size();
        return true;
    }

    // The material files the mtllib lines name, each once, in the order the file names them first.
    const std::vector<std::string> &MaterialFiles() const { return materialFiles_; }

    // Whether the first pass, which reads every line, met a zero byte.
    bool HeldAZeroByte() const { return zeroByte_; }

    // A file without vertices gives nothing: it is not taken for a mesh file.
    bool HasVertices() const { return fileVertices_ > 0; }

    // The second pass, over the face and usemtl lines from the first of them on: materials by name and
    // the faces. False when a face was skipped or the file could not be read again.
    // A usemtl name cut to fit (by the line or the material's name field), or one the material files read do not define, leaves the file read in part;
    // `defined` is none when a material file could not be read (see FaceMaterial).
    bool ReadFaces(const std::vector<uint32_t> *defined)
    {
        bool allRead = true;
        uint32_t material = 0;
        // A triangle and its three edges for each face at least (a polygon makes more).
        if (faceLines_ < 0x7FFFFFFFu / 3) qvx7_ReserveMeshRecords(0, 3 * faceLines_, faceLines_);
        if (secondPassFrom_ == kNoLine) return true;
        TextChunks chunks(path_, secondPassFrom_);
        std::string_view chunk;
        uint64_t offset;
        ObjLine line;
        while (chunks.Next(&chunk, &offset)) {
            ObjLineReader lines(chunk);
            while (lines.NextKeyword(&line)) {
                const LineKind kind = KindOf(line.keyword);
                // Every v and vt line counts, as in the first pass: a negative number counts back from them.
                if (kind == LineKind::kVertex) verticesBefore_++;
                if (kind == LineKind::kTexCoord) texCoordsBefore_++;
                if (kind != LineKind::kFace && kind != LineKind::kUseMaterial) continue;
                lines.Rest(&line);
                if (kind == LineKind::kFace) {
                    allRead = AddFace(lines.RestText(), material) && allRead;
                } else {
                    inPart_ = inPart_ || line.restCut || !qvx7_MaterialNameFits(line.rest);
                    material = FaceMaterial(line.rest, defined);
                }
            }
        }
        return allRead && chunks.ok() && !chunks.failed();
    }

    // A line was read in part or left out (see the passes).
    bool ReadInPart() const { return inPart_; }

    // The file holds a statement the import does not keep (gMeshFilesWithContentsNotKept).
    bool HoldsStatementsNotKept() const { return notKept_; }

private:
    void AddMaterialFiles(std::string_view rest) { AddMaterialFileNames(rest, &materialFiles_, &materialFilesSeen_); }

    // The material a usemtl line names: when every material file was read (`defined`, the materials
    // they filled in their order), the first they define of that name, else the level's first of it;
    // else (a file missing or none named) the level material of that name, made when there is none yet.
    uint32_t FaceMaterial(const char *name, const std::vector<uint32_t> *defined)
    {
        if (defined) {
            for (uint32_t m : *defined)
                if (qvx7_EqualNameLine(gMaterials[m].name, name, sizeof gMaterials[m].name)) return m;
            for (uint32_t m = 0; m < gNumMaterials; m++)
                if (qvx7_EqualNameLine(gMaterials[m].name, name, sizeof gMaterials[m].name)) return m;
            inPart_ = true;  // the faces take the current material: the name is lost
            return gCurMaterial;
        }
        for (uint32_t m = 0; m < gNumMaterials; m++)
            if (strcmp(gMaterials[m].name, name) == 0) return m;
        qvx7_MeshEditorAddMaterial(name);
        return gNumMaterials - 1;
    }

    // One corner word: the level vertex and its texture coordinate ((0, 0) for a word that names
    // none), each number positive or negative (NamedRecord). False for a vertex number that names no
    // vertex of the file. A texture number that names no vt line of the file, a word with more behind
    // its numbers than "/texture/normal", or a word whose form (plain number or with slashes) is not
    // the face's first word's, loses what it meant: the file reads in part.
    bool Corner(const char *word, bool withSlashes, uint32_t *vertex, TexCoord *uv)
    {
        long long n = 0, normal = 0;
        size_t v = 0, t = 0;
        inPart_ = inPart_ || (strchr(word, '/') != nullptr) != withSlashes;
        if (!ReadIndex(&word, &n) || !NamedRecord(n, verticesBefore_, fileVertices_, &v)) return false;
        bool textured = !withSlashes && texCoords_.size() > 0;  // plain numbers take the first
        if (*word == '/') {
            word++;
            const char *digits = word;
            long long given = 0;
            const bool fits = ReadIndex(&word, &given);
            if (word != digits && withSlashes) {
                textured = fits && NamedRecord(given, texCoordsBefore_, texCoords_.size(), &t);
                inPart_ = inPart_ || !textured;
            }
            if (*word == '/') {
                word++;
                inPart_ = inPart_ || !ReadIndex(&word, &normal);
            }
        }
        inPart_ = inPart_ || *word != '\0';
        *vertex = base_ + (uint32_t)v;
        *uv = textured ? texCoords_[t] : TexCoord{0.0f, 0.0f};
        return true;
    }

    // A polygon of n corners becomes the fan of n - 2 triangles on its first corner. Each triangle
    // takes corner 0 from its second word, corner 1 from its first (the polygon's first) and corner 2
    // from its third. False when the face is skipped: fewer than three corners, or one naming a
    // vertex the file does not have.
    bool AddFace(std::string_view rest, uint32_t material)
    {
        FaceWords(rest, &faceText_, &wordStarts_);
        const size_t words = wordStarts_.size();
        if (words < 3) return false;
        const char *text = faceText_.c_str();
        const bool withSlashes = strchr(text + wordStarts_[0], '/') != nullptr;
        vertices_.resize(words);
        uv_.resize(words);
        for (size_t w = 0; w < words; w++)
            if (!Corner(text + wordStarts_[w], withSlashes, &vertices_[w], &uv_[w])) return false;
        for (size_t w = 1; w + 1 < words; w++) AddTriangle({w, 0, w + 1}, vertices_, uv_, material);
        return true;
    }

    void AddTriangle(const std::array<size_t, 3> &wordOfCorner, const std::vector<uint32_t> &vertices,
                     const std::vector<TexCoord> &uv, uint32_t material)
    {
        const uint32_t a = vertices[wordOfCorner[0]], b = vertices[wordOfCorner[1]], c = vertices[wordOfCorner[2]];
        uint32_t t = qvx7_NewTriangle(a, b, c);
        for (int k = 0; k < 3; k++) {
            gTriangles[t].u[k] = uv[wordOfCorner[k]].u;
            gTriangles[t].v[k] = 1.0f - uv[wordOfCorner[k]].v;
        }
        gTriangles[t].material = material;
        qvx7_NewTriangleSides(a, b, c);
    }

    static const uint64_t kNoLine = UINT64_MAX;
    const char *path_;
    float scale_;
    uint32_t base_ = gNumVertices;
    uint32_t fileVertices_ = 0, faceLines_ = 0;
    bool zeroByte_ = false;
    std::vector<std::string> materialFiles_;
    std::set<std::string> materialFilesSeen_;
    uint64_t secondPassFrom_ = kNoLine;  // where the first face or usemtl line begins
    bool inPart_ = false, notKept_ = false;
    BlockList<TexCoord> texCoords_;
    size_t verticesBefore_ = 0, texCoordsBefore_ = 0;  // the v and vt lines ahead of the line being read
    std::string faceText_;             // the face being read (FaceWords)
    std::vector<size_t> wordStarts_;
    std::vector<uint32_t> vertices_;
    std::vector<TexCoord> uv_;
};

}  // namespace

bool qvx7_ImportWavefrontOBJModel(const char *path, float scale)
{
    if (!qvx7_MeshPathInsideRoute(path, "The model file has to be in the Quorvex folder or sub-folders of the Quorvex folder."))
        return false;
    qvx7_PutBackStoppedOBJExport(path);
    const std::string folder = qvx7_FolderOfPath(path);
    ObjReader reader(path, scale);
    if (!reader.ReadVerticesAndMaterialFiles()) return false;
    const bool named = !reader.MaterialFiles().empty();
    // Every material file is read, in order: of a name two files define, the first file's wins. One the
    // file names and that could not be read is a file not found, as its textures are; one read in part
    // leaves the OBJ file read in part.
    bool allRead = true, noneCut = true;
    MaterialFileTargets targets = qvx7_MaterialFileTargets();
    for (const std::string &name : MaterialFilesRead(reader.MaterialFiles(), path)) {
        const std::string materialPath = folder + name;
        const MaterialFileRead read = qvx7_ReadWavefrontMTL(materialPath.c_str(), folder, &targets);
        noneCut = noneCut && read != MaterialFileRead::kInPart;
        if (read != MaterialFileRead::kNotRead) continue;
        allRead = false;
        if (named) qvx7_NoteFileNotFound(qvx7_PathWithoutRoutePath(materialPath.c_str()));
    }
    const bool facesRead = reader.ReadFaces(allRead ? &targets.defined : nullptr);
    // A file without vertices is told of as one of no mesh, zero bytes and all (UTF-16 text).
    if (reader.HeldAZeroByte() && reader.HasVertices()) qvx7_TellMeshFileRefused(kObjZeroByteRefusal, path);
    if (reader.HoldsStatementsNotKept()) gMeshFilesWithContentsNotKept++;
    if (reader.ReadInPart())
        qvx7_TellMeshFileRefused("-- A line of the OBJ file did not read whole or holds what the mesh cannot keep; it did not read whole:",
                                 path);
    return facesRead && reader.HasVertices() && noneCut && !reader.ReadInPart() && !reader.HeldAZeroByte();
}

std::vector<std::string> qvx7_WavefrontOBJMaterialFiles(const char *path)
{
    TextChunks chunks(path, 0);
    std::string_view chunk;
    uint64_t offset;
    ObjLine line;
    std::vector<std::string> names;
    std::set<std::string> seen;
    while (chunks.Next(&chunk, &offset)) {
        ObjLineReader lines(chunk);
        while (lines.NextKeyword(&line))
            if (KindOf(line.keyword) == LineKind::kMaterialFile) AddMaterialFileNames(lines.RestText(), &names, &seen);
    }
    if (!chunks.ok()) return {};
    return MaterialFilesRead(std::move(names), path);
}
