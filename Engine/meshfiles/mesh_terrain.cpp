// A height-field terrain in the level mesh from a PNG image.
#include "meshfiles/mesh_terrain.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "mesh/mesh_uv.h"
#include "model/gl/textures.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"

namespace {

// Caps the grid at 128 × 128 vertices; a resolution below 1 is not raised here but turned away by
// the early return below.
enum { kMaxResolution = 128 };

// The channels of the mask's bits 0 to 3 that are set.
int ChannelCount(int32_t mask)
{
    // Counts the set bits among bits 0 to 3 only, so mask 0b10111 gives 4 and mask 16 gives 0.
    int n = 0;
    for (int bit = 0; bit < 4; bit++) n += (mask >> bit) & 1;
    return n;
}

}  // namespace

void qvx7_MakeMeshFromTexture(const char *path, float size, float height, int32_t resolution, int32_t mask)
{
    const int r = resolution > kMaxResolution ? kMaxResolution : resolution;
    // The steps and strides divide by the resolution and the heights by the channel count.
    const int channels = ChannelCount(mask);
    // This return comes before any material is added, so a refused call leaves the level
    // untouched.
    if (r < 1 || channels == 0 || !qvx7_LoadTexture(path)) return;

    const GLuint glId = qvx7_GetTextureByName(path);
    char name[sizeof gMaterials[0].name];
    snprintf(name, sizeof name, "terrain_%s", path);
    const uint32_t material = (uint32_t)(qvx7_MeshEditorAddMaterial(name) - gMaterials);
    glEnable(GL_TEXTURE_2D);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    qvx7_ReadTextureLevel(glId, 0, pixels, &w, &h);
    if (w <= 0 || h <= 0) return;

    gFaceOut = 0;
    for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = 0;
    const uint32_t first = gNumVertices;
    // Keeps the image's aspect: size 10 on a 256 × 128 image gives depth 5.
    const float depth = size * (float)h / (float)w;
    const float stepX = size / (float)r, stepZ = depth / (float)r;
    // Sampling strides in pixels: width 256 at r = 128 gives sx = 2, so each vertex reads every
    // second column.
    const int sx = w / r, sz = h / r;
    std::vector<uint32_t> grid((size_t)r * (size_t)r);
    // Reserves r², 3r² and 2r² records, which bound the (r−1)² cells' two triangles and three
    // edges each, plus the border edges.
    qvx7_ReserveMeshRecords((uint32_t)(r * r), (uint32_t)(3 * r * r), (uint32_t)(2 * r * r));
    for (int j = 0; j < r; j++) {
        for (int i = 0; i < r; i++) {
            const uint8_t *pixel = &pixels[4 * ((size_t)(j * sz) * (size_t)w + (size_t)(i * sx))];
            int sum = 0;
            for (int c = 0; c < 4; c++)
                if ((mask >> c) & 1) sum += pixel[c];
            // Integer division truncates the mean: channels 3 and sum 100 give 33.
            const double value = (double)(sum / channels);
            grid[(size_t)(j * r + i)] = qvx7_NewVertex((float)i * stepX - size / 2,
                                                       (float)((double)height * (value / 255.0)),
                                                       (float)j * stepZ - depth / 2);
        }
    }
    auto at = [&](int j, int i) { return grid[(size_t)(j * r + i)]; };
    // Each cell adds edges down, right and along its diagonal, and two triangles that share that
    // diagonal.
    for (int j = 0; j + 1 < r; j++) {
        for (int i = 0; i + 1 < r; i++) {
            qvx7_NewEdge(at(j, i), at(j + 1, i));
            qvx7_NewEdge(at(j, i), at(j, i + 1));
            qvx7_NewEdge(at(j, i), at(j + 1, i + 1));
            const uint32_t lower = qvx7_NewTriangle(at(j, i), at(j + 1, i), at(j + 1, i + 1));
            gTriangles[lower].material = material;
            const uint32_t upper = qvx7_NewTriangle(at(j, i), at(j + 1, i + 1), at(j, i + 1));
            gTriangles[upper].material = material;
        }
    }
    // Adds the last row's and the last column's edges, which the cell loop leaves out.
    for (int k = 0; k + 1 < r; k++) {
        qvx7_NewEdge(at(r - 1, k), at(r - 1, k + 1));
        qvx7_NewEdge(at(k, r - 1), at(k + 1, r - 1));
    }
    // Only the new vertices are selected, because the earlier ones were cleared before the grid
    // was built.
    for (uint32_t i = first; i < gNumVertices; i++) gVertices[i].selected = 1;
    qvx7_CalculateGeometryTextureCoords(size, depth, 0, 0, 0, true, 0, 1, 0);

    Material &m = gMaterials[material];
    m.textures[0] = qvx7_GetTextureFileByName(path);
    m.textureIds[0] = glId;
    // Bit 0 of the mask follows whether a texture id was found.
    if (glId != 0) m.textureUnitMask |= 1;
    else m.textureUnitMask &= (uint8_t)~1;
}

void qvx7_CreateMeshFromImage_s2f2i(const char *path, float size, float height, int32_t resolution, int32_t mask)
{
    qvx7_MakeMeshFromTexture(path, size, height, resolution, mask);
    gSendUpdateMeshEvent = 1;
}
