// Reading a Coalesce text mesh file into the level mesh. Counts are trusted only as far as the file
// has lines; every vertex and texture number a triangle gives is checked before use.
#include <string>

#include "mesh/mesh_primitives.h"
#include "meshfiles/coalesce_file.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/mesh_text_lines.h"
#include "meshfiles/mesh_text_numbers.h"
#include "model/gl/textures.h"
#include "model/model_globals.h"
#include "platform/plat_file.h"
#include "runtime/file_helpers.h"

namespace {

enum { kTextureNumbers = 32 };

class CoalesceReader {
public:
    CoalesceReader(const std::string &text, float scale) : lines_(text), scale_(scale) {}

    bool HasSignature()
    {
        std::string line;
        return lines_.Next(&line) && line == "Coalesce";
    }

    // The vertices and triangles; false when the data was damaged or a triangle skipped.
    bool Read(const std::string &path)
    {
        const bool whole = ReadVertices() && ReadTriangles() && NothingBehindTheCounts();
        for (int t = 0; t < kTextureNumbers; t++)
            if (used_[t])
                qvx7_LoadMeshFileTexture(qvx7_PathWithoutRoutePath((path + std::to_string(t) + ".png").c_str()));
        return whole && good_;
    }

    // Whether the file holds what the import does not keep (gMeshFilesWithContentsNotKept): numbers
    // past those read on a count, vertex, triangle or coordinate line.
    bool HoldsContentsNotKept() const { return notKept_; }

    bool RecordsBehindTheCounts() const { return recordsBehind_; }

private:
    // Whether the records the counts give are the last of the file: a line behind them (a triangle
    // past its count) would be left out.
    bool NothingBehindTheCounts()
    {
        std::string line;
        while (lines_.Next(&line))
            if (line.find_first_not_of(" \t") != std::string::npos) {
                recordsBehind_ = true;
                return false;
            }
        return true;
    }

    // The count after the section's word; false when the line is missing or holds none. Numbers
    // behind the count are not read.
    bool Count(uint32_t *n)
    {
        std::string line;
        if (!lines_.Next(&line)) return false;
        size_t word = line.find_first_of(" \t");
        MeshTextNumbers numbers(word == std::string::npos ? "" : line.c_str() + word);
        if (!numbers.Index(n)) return false;
        notKept_ = notKept_ || !numbers.AtLineEnd();
        return true;
    }

    bool ReadVertices()
    {
        uint32_t n;
        if (!Count(&n)) return false;
        base_ = gNumVertices;
        const float f = scale_ / meshwork_modelScaleFactor;
        std::string line;
        for (uint32_t i = 0; i < n; i++) {
            if (!lines_.Next(&line)) return false;
            MeshTextNumbers numbers(line.c_str());
            float xyz[3] = {0, 0, 0};
            for (float &c : xyz) good_ = numbers.Real(&c) && good_;
            notKept_ = notKept_ || !numbers.AtLineEnd();
            const uint32_t v = qvx7_NewVertex(xyz[0] * f, xyz[1] * f, xyz[2] * f);
            gVertices[v].selected = 1;
        }
        vertices_ = n;
        return true;
    }

    bool ReadTriangles()
    {
        uint32_t m;
        if (!Count(&m)) return false;
        std::string corners, coords;
        for (uint32_t j = 0; j < m; j++) {
            if (!lines_.Next(&corners) || !lines_.Next(&coords)) return false;
            MeshTextNumbers numbers(corners.c_str());
            uint32_t v[3], texture;
            bool valid = true;
            for (uint32_t &c : v) valid = numbers.Index(&c) && c < vertices_ && valid;
            valid = numbers.Index(&texture) && texture < kTextureNumbers && valid;
            notKept_ = notKept_ || !numbers.AtLineEnd();
            if (!valid) {
                good_ = false;
                continue;
            }
            AddTriangle(v, texture, coords);
        }
        return true;
    }

    void AddTriangle(const uint32_t v[3], uint32_t texture, const std::string &coords)
    {
        const uint32_t a = v[0] + base_, b = v[1] + base_, c = v[2] + base_;
        const uint32_t added = qvx7_NewTriangle(a, b, c);
        MeshTriangle &t = gTriangles[added];
        t.material = texture;  // a texture number; the level may have no material of that number
        used_[texture] = true;
        MeshTextNumbers numbers(coords.c_str());
        for (int k = 0; k < 3; k++) {
            float u = 0, vv = 0;
            good_ = numbers.Real(&u) && numbers.Real(&vv) && good_;
            t.u[k] = u;
            t.v[k] = 1.0f - vv;
        }
        notKept_ = notKept_ || !numbers.AtLineEnd();
        qvx7_NewTriangleSides(a, b, c);
    }

    MeshTextLines lines_;
    float scale_;
    uint32_t base_ = 0, vertices_ = 0;
    bool used_[kTextureNumbers] = {};
    bool good_ = true;  // no entry was missing or skipped
    bool notKept_ = false;
    bool recordsBehind_ = false;  // lines follow the counted records
};

}  // namespace

bool qvx7_ImportCoalesceModel(const char *path, float scale)
{
    if (!qvx7_MeshPathInsideRoute(path, "The model file has to be in the Quorvex folder or sub-folders of the Quorvex folder."))
        return false;
    std::string text;
    if (!plat_ReadFileToString(path, &text)) return false;
    CoalesceReader reader(text, scale);
    if (!reader.HasSignature()) {
        qvx7_TellMeshFileRefused("-- This is no valid Coalesce model: ", path);
        return false;
    }
    const bool read = reader.Read(path);
    if (reader.HoldsContentsNotKept()) gMeshFilesWithContentsNotKept++;
    if (reader.RecordsBehindTheCounts())
        qvx7_TellMeshFileRefused("-- The Coalesce file holds lines past the records its counts give, which were left out; it did not read whole:",
                                 path);
    return read;
}
