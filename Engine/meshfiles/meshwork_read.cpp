// Reading a meshwork text mesh file into the level mesh. Every vertex number a line gives is checked
// against the vertices read before use; bone codes longer than four characters are left out.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/mesh_text_lines.h"
#include "meshfiles/mesh_text_numbers.h"
#include "meshfiles/meshwork_file.h"
#include "model/gl/textures.h"
#include "model/model_globals.h"
#include "platform/plat_file.h"
#include "runtime/file_helpers.h"

namespace {

enum { kMaxBlocks = 8, kMappingNone = 0, kMappingPlanar = 1 };

const char kSignature[] = "Mesh\t1\t1";

// The whitespace-separated words of a line.
std::vector<std::string> Words(const std::string &line)
{
    std::vector<std::string> words;
    for (size_t at = line.find_first_not_of(" \t"); at != std::string::npos; at = line.find_first_not_of(" \t", at)) {
        size_t end = line.find_first_of(" \t", at);
        if (end == std::string::npos) end = line.size();
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// A planar projection of a block: coordinates in file units (engine units × 660).
struct Projection {
    bool on = false;
    int axis = 0;
    float offset[3] = {0, 0, 0}, factor[3] = {0, 0, 0};
};

class MeshworkReader {
public:
    MeshworkReader(const std::string &text, const std::string &path, float scale)
        : lines_(text), path_(path), scale_(scale)
    {
    }

    // Reads the sections in order; false when an entry was skipped or the data ended early.
    bool Read()
    {
        for (uint32_t v = 0; v < gNumVertices; v++) gVertices[v].selected = 0;
        base_ = gNumVertices;
        firstTriangle_ = gNumTriangles;
        std::string line;
        if (!lines_.Next(&line) || !lines_.Next(&line)) return false;  // the two header lines
        if (!ReadVertices(&line) || !ReadEdges(&line)) return false;
        bool more = true;
        for (int m = 0; m < kMaxBlocks && more && !qvx7_LineBeginsWith(line, "END"); m++) more = ReadBlock((uint32_t)m, &line);
        if (!more) return false;  // the file ends inside the blocks, before their "END"
        // A block past the last one the level's materials take is left out with its faces.
        if (!qvx7_LineBeginsWith(line, "END")) facesNotKept_ = true;
        const bool behind = lines_.Next(&line);
        if (behind && qvx7_LineBeginsWith(line, "T3D_TEXTURES")) ReadTextureList();
        else if (behind && !Words(line).empty()) notKept_ = true;
        while (lines_.Next(&line))
            if (!Words(line).empty()) notKept_ = true;  // what follows the sections read
        return good_ && !facesNotKept_;
    }

    // Whether the file holds what the import does not keep (gMeshFilesWithContentsNotKept): a
    // vertex's words past its bone codes, a block's name or a mapping other than planar, words past
    // those read on a block, edge, UV or texture-list line, texture-list lines past the triangles or
    // without a texture, and lines behind the sections read.
    bool HoldsContentsNotKept() const { return notKept_; }

    // Whether faces were left out: a block past the eighth, or a face's corners past its third.
    bool LeftOutFaces() const { return facesNotKept_; }

private:
    // Vertex lines up to one beginning with "E", which is left in line.
    bool ReadVertices(std::string *line)
    {
        const float f = scale_ / meshwork_modelScaleFactor;
        while (lines_.Next(line) && !qvx7_LineBeginsWith(*line, "E")) {
            const std::vector<std::string> w = Words(*line);
            if (w.empty()) continue;
            float xyz[3] = {0, 0, 0};
            uint32_t number = 0;
            good_ = MeshTextNumbers(w[0].c_str()).Index(&number) && good_;
            for (int k = 0; k < 3; k++) good_ = w.size() > (size_t)k + 1 && MeshTextNumbers(w[k + 1].c_str()).Real(&xyz[k]) && good_;
            const uint32_t added = qvx7_NewVertex(xyz[0] * f, xyz[1] * f, xyz[2] * f);
            MeshVertex &v = gVertices[added];
            v.selected = 1;
            v.index = number;  // the file's own number, not the array position
            if (w.size() > 4 && Code(w[4])) snprintf(v.boneCode, sizeof v.boneCode, "%s", w[4].c_str());
            notKept_ = notKept_ || w.size() > 5;  // words 5 and 6, and past the parent's code, are not read
            if (w.size() > 7 && Code(w[7])) {
                v.isBoneJoint = 1;
                snprintf(v.parentBoneCode, sizeof v.parentBoneCode, "%s", w[7].c_str());
            }
            vertices_++;
        }
        return qvx7_LineBeginsWith(*line, "E");
    }

    // A bone code has one to four characters; a longer word is none.
    bool Code(const std::string &word)
    {
        if (word.size() <= 4) return true;
        good_ = false;
        return false;
    }

    // A vertex number of this file, turned into its level vertex; false (the entry skipped) otherwise.
    bool Vertex(MeshTextNumbers *numbers, uint32_t *vertex)
    {
        if (numbers->Index(vertex) && *vertex < vertices_) {
            *vertex += base_;
            return true;
        }
        good_ = false;
        return false;
    }

    // Edge lines up to one beginning with "M", which is left in line.
    bool ReadEdges(std::string *line)
    {
        while (lines_.Next(line) && !qvx7_LineBeginsWith(*line, "M")) {
            if (Words(*line).empty()) continue;
            MeshTextNumbers numbers(line->c_str());
            uint32_t a, b;
            if (Vertex(&numbers, &a) && Vertex(&numbers, &b)) qvx7_NewEdge(a, b);
            notKept_ = notKept_ || !numbers.AtLineEnd();
        }
        return qvx7_LineBeginsWith(*line, "M");
    }

    // The block whose line is in line; leaves the line that ends it (a block line or "END") there.
    // False when the file ends first.
    bool ReadBlock(uint32_t m, std::string *line)
    {
        const Projection projection = ReadBlockLine(m, *line);
        while (lines_.Next(line)) {
            if (qvx7_LineBeginsWith(*line, "MATERIAL") || qvx7_LineBeginsWith(*line, "END")) return true;
            if (qvx7_LineBeginsWith(*line, "UVS")) return ReadUVs(m, line);
            if (!Words(*line).empty()) AddTriangle(m, projection, *line);
        }
        return false;
    }

    // "MATERIAL", a blank and a name or a tab, then seven whole numbers, six numbers and one more: the
    // fifth is the mapping mode, the seventh the axis, the six the projection's centre and size. Words
    // behind the last number are not read.
    Projection ReadBlockLine(uint32_t m, const std::string &line)
    {
        size_t at = strlen("MATERIAL");
        if (at < line.size() && line[at] == ' ') {
            at = line.find('\t', at);  // past the name, which no material takes
            notKept_ = true;
        }
        MeshTextNumbers numbers(at < line.size() ? line.c_str() + at : "");
        float integer[7] = {}, centre[3] = {}, size[3] = {};
        bool complete = true;
        for (float &n : integer) complete = numbers.Real(&n) && complete;
        for (float &n : centre) complete = numbers.Real(&n) && complete;
        for (float &n : size) complete = numbers.Real(&n) && complete;
        float last;
        numbers.Real(&last);
        notKept_ = notKept_ || !numbers.AtLineEnd();
        good_ = complete && good_;
        const float mode = integer[4];  // any number the file gives, so compared as read
        Projection p;
        if (mode == kMappingNone) return p;
        notKept_ = notKept_ || mode != kMappingPlanar || integer[6] < 0 || integer[6] > 2;
        if (mode == kMappingPlanar && integer[6] >= 0 && integer[6] <= 2) {
            p.on = true;
            p.axis = (int)integer[6];
            for (int k = 0; k < 3; k++) {
                p.offset[k] = centre[k] - size[k] / 2;
                p.factor[k] = 1.0f / size[k];
            }
        }
        LoadBlockImage(m);
        return p;
    }

    // The block's image, when it exists, enters the texture list; nothing refers to it.
    void LoadBlockImage(uint32_t m)
    {
        const std::string image = path_ + std::to_string(m) + ".png";
        FILE *file = fopen(image.c_str(), "rb");
        if (!file) return;
        fclose(file);
        qvx7_LoadTexture(qvx7_PathWithoutRoutePath(image.c_str()));
    }

    void AddTriangle(uint32_t m, const Projection &projection, const std::string &line)
    {
        MeshTextNumbers numbers(line.c_str());
        uint32_t v[3];
        for (uint32_t &c : v)
            if (!Vertex(&numbers, &c)) return;
        facesNotKept_ = facesNotKept_ || !numbers.AtLineEnd();  // the triangle is all the mesh takes
        const uint32_t added = qvx7_NewTriangle(v[0], v[1], v[2]);
        MeshTriangle &t = gTriangles[added];
        t.material = m;  // the block's number; the level may have no material of that number
        if (!projection.on) return;
        static const int kAxes[3][2] = {{2, 1}, {0, 2}, {0, 1}};  // the axes that give u and v
        for (int k = 0; k < 3; k++) {
            const MeshVertex &p = gVertices[v[k]];
            const float position[3] = {p.x * meshwork_modelScaleFactor, p.y * meshwork_modelScaleFactor,
                                       p.z * meshwork_modelScaleFactor};
            const int a = kAxes[projection.axis][0], b = kAxes[projection.axis][1];
            t.u[k] = projection.factor[a] * (position[a] - projection.offset[a]);
            t.v[k] = projection.factor[b] * (position[b] - projection.offset[b]);
            if (gSwapTextureV) t.v[k] = 1.0f - t.v[k];
        }
    }

    // UV lines up to a block line or "END" (left in line), then the block's triangles take their
    // vertices' coordinates. False when the file ends first.
    bool ReadUVs(uint32_t m, std::string *line)
    {
        bool ended = false;
        while (!ended && lines_.Next(line)) {
            if (qvx7_LineBeginsWith(*line, "MATERIAL") || qvx7_LineBeginsWith(*line, "END")) {
                ended = true;
                break;
            }
            if (Words(*line).empty()) continue;
            MeshTextNumbers numbers(line->c_str());
            uint32_t v;
            float u = 0, vv = 0;
            if (!Vertex(&numbers, &v)) continue;
            good_ = numbers.Real(&u) && numbers.Real(&vv) && good_;
            notKept_ = notKept_ || !numbers.AtLineEnd();
            gVertices[v].u = u;
            gVertices[v].v = gSwapTextureV ? 1.0f - vv : vv;
        }
        for (uint32_t t = firstTriangle_; t < gNumTriangles; t++) {
            MeshTriangle &tri = gTriangles[t];
            if (tri.material != m) continue;
            for (int k = 0; k < 3; k++) {
                tri.u[k] = gVertices[tri.vertices[k]].u;
                tri.v[k] = gVertices[tri.vertices[k]].v;
            }
        }
        return ended;
    }

    // One line per imported triangle in order (file-order number, three "u,v" pairs, a flags word; the
    // number must be there but places nothing), ended early
    // by "FILES" or an empty line; then the texture lines up to "END" or "UV_FIX". A triangle line past
    // the triangles, and a line without a texture behind its tab, are not read.
    void ReadTextureList()
    {
        std::string line;
        bool files = false;  // the "FILES" line was read
        for (uint32_t t = firstTriangle_; t < gNumTriangles && !files; t++) {
            if (!lines_.Next(&line)) return;
            files = qvx7_LineBeginsWith(line, "FILES");
            if (line.empty()) return;
            if (!files) ReadTriangleTexture(line, &gTriangles[t]);
        }
        while (lines_.Next(&line) && !qvx7_LineBeginsWith(line, "END") && !qvx7_LineBeginsWith(line, "UV_FIX")) {
            const size_t tab = line.find('\t');
            if (qvx7_LineBeginsWith(line, "FILES")) {
                files = true;
                continue;
            }
            if (!files || tab == std::string::npos) {
                notKept_ = notKept_ || !Words(line).empty();
                continue;
            }
            const std::string texture = line.substr(tab + 1);
            qvx7_LoadMeshFileTexture(texture);
            qvx7_GetTextureByName(texture);
        }
    }

    void ReadTriangleTexture(const std::string &line, MeshTriangle *t)
    {
        const std::vector<std::string> w = Words(line);
        uint32_t order = 0;
        bool complete = w.size() >= 5 && MeshTextNumbers(w[0].c_str()).Index(&order);
        if (!complete) {
            good_ = false;
            return;
        }
        for (int k = 0; k < 3; k++) {
            const std::string &pair = w[(size_t)k + 1];
            const size_t comma = pair.find(',');
            float u = 0, v = 0;
            complete = comma != std::string::npos && MeshTextNumbers(pair.c_str()).Real(&u) &&
                       MeshTextNumbers(pair.c_str() + comma + 1).Real(&v) && complete;
            t->u[k] = u;
            t->v[k] = v;
        }
        good_ = complete && good_;
        notKept_ = notKept_ || w.size() > 5;  // words behind the flags
        if (w[4].substr(0, 3).find('i') != std::string::npos) t->hidden = 1;
    }

    MeshTextLines lines_;
    std::string path_;
    float scale_;
    uint32_t base_ = 0, vertices_ = 0, firstTriangle_ = 0;
    bool good_ = true;  // no entry was missing or skipped
    bool notKept_ = false, facesNotKept_ = false;
};

}  // namespace

bool qvx7_LoadTrianglesFromMeshworkModel(const char *path, float scale, bool replace)
{
    std::string text;
    if (!plat_ReadFileToString(path, &text) || text.compare(0, strlen(kSignature), kSignature) != 0) {
        qvx7_TellMeshFileRefused("-- Not a valid meshwork file: ", path);
        return false;
    }
    if (replace) qvx7_DeleteVertices(true);
    MeshworkReader reader(text, path, scale);
    const bool good = reader.Read();
    if (reader.HoldsContentsNotKept()) gMeshFilesWithContentsNotKept++;
    if (reader.LeftOutFaces())
        qvx7_TellMeshFileRefused("-- The meshwork file holds faces the mesh cannot keep (a ninth block, a fourth corner); it did not read whole:",
                                 path);
    if (g_qvx7_RebuildLevel) g_qvx7_RebuildLevel();
    return good;
}
