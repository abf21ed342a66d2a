// Writing the level mesh as a 3DS file: the materials its triangles use, each with its name and
// first-unit texture, and one object with every vertex, its texture coordinates and the triangles by
// material. Chunk lengths count their 6-byte header and everything nested in them.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "meshfiles/3ds_file.h"
#include "meshfiles/mesh_file_material_names.h"
#include "meshfiles/mesh_file_number_choice.h"
#include "meshfiles/mesh_file_numbers.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/mesh_import.h"
#include "model/gl/textures.h"
#include "model/model_globals.h"
#include "runtime/app_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/lua/lua_output.h"

namespace {

enum { kMaxCount = 65535, kMaxMapName = 255 };

class ChunkWriter {
public:
    void U16(uint32_t x) { Put(x, 2); }
    void U32(uint32_t x) { Put(x, 4); }
    void F32(float f)
    {
        uint32_t u;
        memcpy(&u, &f, 4);
        Put(u, 4);
    }
    void Text(const std::string &s) { out.append(s.c_str(), s.size() + 1); }
    // Begins a chunk; Close with the offset returned sets its length once its contents are written.
    size_t Open(uint16_t id)
    {
        const size_t at = out.size();
        U16(id);
        U32(0);
        return at;
    }
    void Close(size_t at)
    {
        const uint32_t length = (uint32_t)(out.size() - at);
        for (int k = 0; k < 4; k++) out[at + 2 + k] = (char)(uint8_t)(length >> (8 * k));
    }
    // A colour chunk holding a float colour chunk.
    void Colour(uint16_t id, float r, float g, float b)
    {
        const size_t at = Open(id), inner = Open(0x0010);
        F32(r), F32(g), F32(b);
        Close(inner);
        Close(at);
    }
    // A percentage chunk holding a 16-bit percentage chunk.
    void Percent(uint16_t id, uint32_t percent)
    {
        const size_t at = Open(id), inner = Open(0x0030);
        U16(percent);
        Close(inner);
        Close(at);
    }
    std::string out;

private:
    void Put(uint32_t x, int n)
    {
        for (int k = 0; k < n; k++) out.push_back((char)(uint8_t)(x >> (8 * k)));
    }
};

// The file's v of a corner or vertex whose v is `v`: the reader turns a file v into 1 - v.
float FileV(float v)
{
    const auto turn = [](float x) { return 1.0f - x; };
    return qvx7_FileFloatReadingBack(v, turn, turn);
}

// The file's coordinate of an engine coordinate `x` written at `f` (660 × scale): the import at the
// inverse scale reads a file coordinate c as c × `readBack`.
float FileCoordinate(float x, float f, float readBack)
{
    return qvx7_FileFloatReadingBack(x, [f](float m) { return m * f; }, [readBack](float c) { return c * readBack; });
}

// What the file holds besides the vertex places: the level materials the triangles use, with the
// file faces of each and their texture names, and each vertex's texture coordinates as the file has them.
struct ThreeDSContents {
    std::vector<uint32_t> triangles;                // the level triangle of each file face
    std::vector<std::vector<uint32_t>> facesOf;     // by level material: its file faces
    std::vector<std::string> textureNames;          // by level material: its map's file name, or empty
    std::vector<float> u, v;                        // by vertex
};

// A file holds one pair of texture coordinates a vertex: each vertex takes those of its triangles'
// corners (in the file's terms) and its own when no triangle uses it. False, after a console line
// naming the first vertex whose corners differ, when the mesh needs more.
bool GatherCoordinates(ThreeDSContents *c, const char *path)
{
    c->u.resize(gNumVertices);
    c->v.resize(gNumVertices);
    std::vector<bool> taken(gNumVertices, false);
    for (uint32_t i = 0; i < gNumVertices; i++) c->u[i] = gVertices[i].u, c->v[i] = FileV(gVertices[i].v);
    for (uint32_t t : c->triangles)
        for (int k = 0; k < 3; k++) {
            const uint32_t i = gTriangles[t].vertices[k];
            const float u = gTriangles[t].u[k], v = FileV(gTriangles[t].v[k]);
            if (taken[i] && (c->u[i] != u || c->v[i] != v)) {
                char why[200];
                snprintf(why, sizeof why,
                         "-- Not written: a 3DS file holds one pair of texture coordinates a vertex, and vertex %u has "
                         "others on another triangle (an OBJ file keeps them):",
                         i + 1);
                qvx7_MessageAboutQuotedObject(why, path);
                return false;
            }
            taken[i] = true;
            c->u[i] = u, c->v[i] = v;
        }
    return true;
}

// The name that the reader, in the file's folder, takes back as the texture's path: its path from
// that folder. Empty, after a console line naming the texture, when no name of at most 255
// characters does (a file outside the application folder, which the import cannot read, names the
// texture by its path from the folder, as an OBJ export does).
std::string TextureName(const std::string &texture, const char *path)
{
    const std::string folder = qvx7_FolderOfPath(path);
    const std::string name = qvx7_PathFromFolder(qvx7_FoldedPath(folder), qvx7_FoldedPath(std::string(routePath) + texture));
    const bool inside = strncmp(path, routePath, strlen(routePath)) == 0;
    if (!inside || (name.size() <= kMaxMapName &&
                    qvx7_PathWithoutRoutePath(qvx7_MeshFileTexturePath(folder, name.c_str()).c_str()) == texture))
        return name;
    qvx7_MessageAboutQuotedObject("-- Not written: the 3DS file could not name this texture so that it reads back "
                                  "(a path of at most 255 characters from the file's folder):",
                                  texture.c_str());
    qvx7_MessageAboutQuotedObject("-- Save elsewhere or move the texture; not written:", path);
    return std::string();
}

// The faces by material (a material number beyond the list stands for material 0, as the drawing
// takes it; a triangle naming a missing vertex is left out) and the materials' texture names. A file
// tells materials by name: the faces of used materials of one name and one texture go under the
// first of them, as they read back either way; two of one name with different textures are refused,
// and so is a texture the file could not name. False after a console line.
bool GatherMaterials(ThreeDSContents *c, const char *path)
{
    c->facesOf.assign(gNumMaterials, {});
    c->textureNames.assign(gNumMaterials, std::string());
    for (uint32_t t = 0; gNumMaterials && t < gNumTriangles; t++) {
        if (!qvx7_TriangleCornersExist(gTriangles[t])) continue;
        c->facesOf[gTriangles[t].material < gNumMaterials ? gTriangles[t].material : 0].push_back((uint32_t)c->triangles.size());
        c->triangles.push_back(t);
    }
    for (uint32_t m = 0; m < gNumMaterials; m++) {
        if (c->facesOf[m].empty()) continue;
        const Material &material = gMaterials[m];
        if ((material.textureUnitMask & 1) && material.textures[0]) {
            c->textureNames[m] = TextureName(material.textures[0]->path, path);
            if (c->textureNames[m].empty()) return false;
        }
        for (uint32_t first = 0; first < m; first++) {
            if (c->facesOf[first].empty() || strcmp(gMaterials[first].name, material.name) != 0) continue;
            if (c->textureNames[first] != c->textureNames[m]) {
                qvx7_TellMaterialsOfOneNameRefused("a 3DS", "with different textures", material.name, path);
                return false;
            }
            c->facesOf[first].insert(c->facesOf[first].end(), c->facesOf[m].begin(), c->facesOf[m].end());
            c->facesOf[m].clear();
            break;
        }
    }
    return true;
}

// The chunks the writer writes the same in every file, and the import reads past: the file's version
// and master scale, and each material's colours and percentages.
void AppendVersion(ChunkWriter *w)
{
    const size_t version = w->Open(0x0002);
    w->U32(3);
    w->Close(version);
}

void AppendMasterScale(ChunkWriter *w)
{
    const size_t masterScale = w->Open(0x0100);
    w->F32(1.0f);
    w->Close(masterScale);
}

void AppendMaterialSettings(ChunkWriter *w)
{
    w->Colour(0xA020, 0.8f, 0.8f, 0.8f);
    w->Percent(0xA040, 84);
    w->Percent(0xA041, 33);
    w->Colour(0xA030, 1.0f, 1.0f, 1.0f);
}

void AppendMaterial(ChunkWriter *w, const Material &material, const std::string &textureName)
{
    const size_t at = w->Open(0xAFFF), name = w->Open(0xA000);
    w->Text(material.name);
    w->Close(name);
    AppendMaterialSettings(w);
    if (!textureName.empty()) {
        const size_t map = w->Open(0xA200), file = w->Open(0xA300);
        w->Text(textureName);
        w->Close(file);
        w->Close(map);
    }
    w->Close(at);
}

// The object's chunks: the vertices, their coordinates, and the faces with their material lists.
void AppendObject(ChunkWriter *w, const ThreeDSContents &c, float scale)
{
    const float f = meshwork_modelScaleFactor * scale, readBack = 1.0f / scale / meshwork_modelScaleFactor;
    const size_t object = w->Open(0x4000);
    w->Text(kThreeDSObjectName);
    const size_t triangles = w->Open(0x4100), vertices = w->Open(0x4110);
    w->U16(gNumVertices);
    for (uint32_t v = 0; v < gNumVertices; v++) {
        w->F32(FileCoordinate(gVertices[v].x, f, readBack));
        w->F32(-FileCoordinate(gVertices[v].z, f, readBack));
        w->F32(FileCoordinate(gVertices[v].y, f, readBack));
    }
    w->Close(vertices);
    const size_t coordinates = w->Open(0x4140);
    w->U16(gNumVertices);
    for (uint32_t v = 0; v < gNumVertices; v++) w->F32(c.u[v]), w->F32(c.v[v]);
    w->Close(coordinates);
    const size_t faces = w->Open(0x4120);
    w->U16((uint32_t)c.triangles.size());
    for (uint32_t t : c.triangles) {
        for (int k = 0; k < 3; k++) w->U16(gTriangles[t].vertices[k]);
        w->U16(0);
    }
    for (uint32_t m = 0; m < gNumMaterials; m++) {
        if (c.facesOf[m].empty()) continue;
        const size_t list = w->Open(0x4130);
        w->Text(gMaterials[m].name);
        w->U16((uint32_t)c.facesOf[m].size());
        for (uint32_t face : c.facesOf[m]) w->U16(face);
        w->Close(list);
    }
    w->Close(faces);
    w->Close(triangles);
    w->Close(object);
}

std::string ThreeDSBytes(const ThreeDSContents &c, float scale)
{
    ChunkWriter w;
    const size_t main = w.Open(0x4D4D);
    AppendVersion(&w);
    const size_t editor = w.Open(0x3D3D);
    for (uint32_t m = 0; m < gNumMaterials; m++)
        if (!c.facesOf[m].empty()) AppendMaterial(&w, gMaterials[m], c.textureNames[m]);
    AppendMasterScale(&w);
    AppendObject(&w, c, scale);
    w.Close(editor);
    w.Close(main);
    return std::move(w.out);
}

}  // namespace

bool qvx7_ThreeDSChunkAsWritten(const unsigned char *chunk, size_t length)
{
    ChunkWriter w;
    AppendVersion(&w);
    AppendMasterScale(&w);
    AppendMaterialSettings(&w);
    const std::string &fixed = w.out;
    for (size_t at = 0, written; at < fixed.size(); at += written) {
        written = (size_t)(uint8_t)fixed[at + 2] | (size_t)(uint8_t)fixed[at + 3] << 8;  // each is short
        if (written == length && memcmp(fixed.data() + at, chunk, length) == 0) return true;
    }
    return false;
}

bool qvx7_ExportMeshTo3DS(const char *path, float scale)
{
    if (gNumVertices > kMaxCount || gNumTriangles > kMaxCount) {
        qvx7_MessageAboutQuotedObject("-- ERROR: More than 65535 vertices or triangles do not fit a 3DS file, not written:",
                                      path);
        return false;
    }
    if (!qvx7_ImportTakesExportAs(MeshFileKind::k3DS, "MM", path) || !qvx7_MayWriteMeshFile(path) ||
        !qvx7_MeshNumbersWritable(scale, kMeshFileTexCoords, path))
        return false;
    ThreeDSContents contents;
    if (!GatherMaterials(&contents, path) || !GatherCoordinates(&contents, path)) return false;
    return qvx7_WriteMeshFile(path, ThreeDSBytes(contents, scale));
}
