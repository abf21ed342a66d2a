// Reading a Wavefront OBJ file into the level mesh. Every vertex and texture-coordinate number a face
// gives is checked against what the file holds before use.
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mesh/formats/mesh_file_paths.h"
#include "mesh/formats/obj_file.h"
#include "mesh/formats/obj_lines.h"
#include "mesh/mesh_primitives.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"
#include "platform/plat_file.h"
#include "runtime/c_locale.h"

namespace {

struct TexCoord {
    float u, v;
};

// The next number of a line, 0 where there is none.
float NextFloat(const char **text)
{
    char *end = nullptr;
    float value = (float)qvx7_ReadRealC(*text, &end);
    *text = end;
    return value;
}

// A whole number at the start of text; false when there is none or it is out of the int range.
bool ReadIndex(const char **text, long long *value)
{
    char *end = nullptr;
    *value = strtoll(*text, &end, 10);
    if (end == *text) return false;
    *text = end;
    return *value >= -2147483647LL && *value <= 2147483647LL;
}

// The words of a face line, each cut to 31 characters. The last word of a cut line may be a piece of
// a longer one and is left out.
std::vector<std::string> FaceWords(const char *rest, bool restCut)
{
    std::vector<std::string> words;
    for (;;) {
        while (ObjLineReader::IsBlank(*rest)) rest++;
        size_t n = 0;
        while (rest[n] && !ObjLineReader::IsBlank(rest[n])) n++;
        if (n == 0) break;
        words.emplace_back(rest, n < 31 ? n : 31);
        rest += n;
    }
    if (restCut && !words.empty()) words.pop_back();
    return words;
}

class ObjReader {
public:
    ObjReader(const std::string &text, float scale) : text_(text), scale_(scale) {}

    // The first pass: vertices, texture coordinates and the material file's name.
    void ReadVerticesAndMaterialName(std::string *materialName)
    {
        ObjLineReader lines(text_);
        ObjLine line;
        while (lines.Next(&line)) {
            const char *p = line.rest;
            if (strcmp(line.keyword, "v") == 0) {
                float x = NextFloat(&p), y = NextFloat(&p), z = NextFloat(&p);
                uint32_t v = qvx7_NewVertex(x * scale_ / meshwork_modelScaleFactor, y * scale_ / meshwork_modelScaleFactor,
                                            z * scale_ / meshwork_modelScaleFactor);
                gVertices[v].selected = 1;
                fileVertices_++;
            } else if (strcmp(line.keyword, "vt") == 0) {
                float u = NextFloat(&p), v = NextFloat(&p);
                texCoords_.push_back({u, v});
            } else if (strcmp(line.keyword, "mtllib") == 0) {
                size_t n = 0;
                while (p[n] && !ObjLineReader::IsBlank(p[n])) n++;
                materialName->assign(p, n);
            }
        }
    }

    // A file without vertices gives nothing: it is not taken for a mesh file.
    bool HasVertices() const { return fileVertices_ > 0; }

    // The second pass: materials by name and the faces. False when a face was skipped.
    bool ReadFaces(bool materialFileRead)
    {
        bool allRead = true;
        uint32_t material = 0;
        ObjLineReader lines(text_);
        ObjLine line;
        while (lines.Next(&line)) {
            if (strcmp(line.keyword, "usemtl") == 0) material = FaceMaterial(line.rest, materialFileRead);
            else if (strcmp(line.keyword, "f") == 0) allRead = AddFace(line, material) && allRead;
        }
        return allRead;
    }

private:
    uint32_t FaceMaterial(const char *name, bool materialFileRead)
    {
        if (materialFileRead) return qvx7_GetMaterialNumberByName(name);
        for (uint32_t m = 0; m < gNumMaterials; m++)
            if (strcmp(gMaterials[m].name, name) == 0) return m;
        qvx7_MeshEditorAddMaterial(name);
        return gNumMaterials - 1;
    }

    // One corner word: the level vertex and its texture coordinate ((0, 0) for a number that names
    // none). False for a vertex number outside the file's vertices.
    bool Corner(const char *word, bool withSlashes, uint32_t *vertex, TexCoord *uv) const
    {
        long long n = 0, t = 1;
        if (!ReadIndex(&word, &n) || n < 1 || n > (long long)fileVertices_) return false;
        if (withSlashes) {
            t = 0;
            if (*word == '/') {
                word++;
                if (!ReadIndex(&word, &t)) t = 0;
            }
        }
        *vertex = base_ + (uint32_t)(n - 1);
        *uv = t >= 1 && t <= (long long)texCoords_.size() ? texCoords_[(size_t)(t - 1)] : TexCoord{0.0f, 0.0f};
        return true;
    }

    // A polygon of n corners becomes the fan of n - 2 triangles on its first corner. Each triangle
    // takes corner 0 from its second word, corner 1 from its first (the polygon's first) and corner 2
    // from its third. False when the face is skipped: fewer than three corners, or one naming a
    // vertex the file does not have.
    bool AddFace(const ObjLine &line, uint32_t material)
    {
        const std::vector<std::string> words = FaceWords(line.rest, line.restCut);
        if (words.size() < 3) return false;
        const bool withSlashes = words[0].find('/') != std::string::npos;
        std::vector<uint32_t> vertices(words.size());
        std::vector<TexCoord> uv(words.size());
        for (size_t w = 0; w < words.size(); w++)
            if (!Corner(words[w].c_str(), withSlashes, &vertices[w], &uv[w])) return false;
        for (size_t w = 1; w + 1 < words.size(); w++) AddTriangle({w, 0, w + 1}, vertices, uv, material);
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
        qvx7_NewEdge(a, b);
        qvx7_NewEdge(b, c);
        qvx7_NewEdge(a, c);
    }

    const std::string &text_;
    float scale_;
    uint32_t base_ = gNumVertices;
    uint32_t fileVertices_ = 0;
    std::vector<TexCoord> texCoords_;
};

}  // namespace

bool qvx7_ImportWavefrontOBJModel(const char *path, float scale)
{
    if (!qvx7_MeshPathInsideRoute(path, "The model file has to be in the Quorvex folder or sub-folders of the Quorvex folder."))
        return false;
    const std::string folder = qvx7_FolderOfPath(path);
    std::string materialName = qvx7_PathWithoutExtension(std::string(path).substr(folder.size())) + ".mtl";
    std::string text;
    if (!plat_ReadFileToString(path, &text)) return false;

    ObjReader reader(text, scale);
    reader.ReadVerticesAndMaterialName(&materialName);
    bool materialFileRead = qvx7_ReadWavefrontMTL((folder + materialName).c_str(), folder);
    return reader.ReadFaces(materialFileRead) && reader.HasVertices();
}
