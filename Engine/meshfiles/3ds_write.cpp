// Writing the level mesh as a 3DS file: one material, one object with every vertex and triangle, zero
// texture coordinates. Chunk lengths count their 6-byte header and everything nested in them.
#include <cstdint>
#include <cstring>
#include <string>

#include "mesh/mesh_globals.h"
#include "meshfiles/3ds_file.h"
#include "meshfiles/mesh_file_numbers.h"
#include "meshfiles/mesh_file_paths.h"
#include "model/model_globals.h"
#include "runtime/lua/lua_output.h"

namespace {

enum { kMaxCount = 65535 };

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
    void Text(const char *s) { out.append(s, strlen(s) + 1); }
    void Header(uint16_t id, uint32_t length)
    {
        U16(id);
        U32(length);
    }
    // A colour chunk holding a float colour chunk.
    void Colour(uint16_t id, float r, float g, float b)
    {
        Header(id, 24);
        Header(0x0010, 18);
        F32(r), F32(g), F32(b);
    }
    // A percentage chunk holding a 16-bit percentage chunk.
    void Percent(uint16_t id, uint32_t percent)
    {
        Header(id, 14);
        Header(0x0030, 8);
        U16(percent);
    }
    std::string out;

private:
    void Put(uint32_t x, int n)
    {
        for (int k = 0; k < n; k++) out.push_back((char)(uint8_t)(x >> (8 * k)));
    }
};

std::string ThreeDSBytes(float scale)
{
    const uint32_t nv = gNumVertices, nt = gNumTriangles;
    const float f = meshwork_modelScaleFactor * scale;
    ChunkWriter w;
    w.Header(0x4D4D, 214 + 20 * nv + 10 * nt);
    w.Header(0x0002, 10);
    w.U32(3);
    w.Header(0x3D3D, 198 + 20 * nv + 10 * nt);
    w.Header(0xAFFF, 99);
    w.Header(0xA000, 17);
    w.Text("Material 1");
    w.Colour(0xA020, 0.8f, 0.8f, 0.8f);
    w.Percent(0xA040, 84);
    w.Percent(0xA041, 33);
    w.Colour(0xA030, 1.0f, 1.0f, 1.0f);
    w.Header(0x0100, 10);
    w.F32(1.0f);
    w.Header(0xA300, 17);
    w.Text("Material 1");
    w.Header(0x4000, 66 + 20 * nv + 10 * nt);
    w.Text("qvx7export");
    w.Header(0x4100, 49 + 20 * nv + 10 * nt);
    w.Header(0x4110, 8 + 12 * nv);
    w.U16(nv);
    for (uint32_t v = 0; v < nv; v++) {
        w.F32(f * gVertices[v].x);
        w.F32(-f * gVertices[v].z);
        w.F32(f * gVertices[v].y);
    }
    w.Header(0x4120, 27 + 10 * nt);
    w.U16(nt);
    for (uint32_t t = 0; t < nt; t++) {
        for (int k = 0; k < 3; k++) w.U16(gTriangles[t].vertices[k]);
        w.U16(0);
    }
    w.Header(0x4130, 19 + 2 * nt);
    w.Text("Material 1");
    w.U16(nt);
    for (uint32_t t = 0; t < nt; t++) w.U16(t);
    w.Header(0x4140, 8 + 8 * nv);
    w.U16(nv);
    w.out.append(8 * (size_t)nv, '\0');
    return std::move(w.out);
}

}  // namespace

void qvx7_ExportMeshTo3DS(const char *path, float scale)
{
    if (gNumVertices > kMaxCount || gNumTriangles > kMaxCount) {
        qvx7_MessageAboutQuotedObject("-- ERROR: More than 65535 vertices or triangles do not fit a 3DS file, not written:",
                                      path);
        return;
    }
    if (!qvx7_MayWriteMeshFile(path) || !qvx7_MeshNumbersWritable(scale, 0, path)) return;
    qvx7_WriteMeshFile(path, ThreeDSBytes(scale));
}
