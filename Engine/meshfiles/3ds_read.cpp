// Reading a 3DS file into the level mesh. The file is read whole into memory; every chunk must lie
// inside its parent and every count, vertex, face and material an entry gives is checked before use.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "mesh/mesh_primitives.h"
#include "meshfiles/3ds_file.h"
#include "meshfiles/mesh_file_material_names.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/mesh_import.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"
#include "platform/plat_file.h"
#include "runtime/lua/lua_output.h"

namespace {

enum : uint16_t {
    kMain = 0x4D4D,
    kEditor = 0x3D3D,
    kMaterial = 0xAFFF,
    kMaterialName = 0xA000,
    kTextureMap = 0xA200,
    kMapFileName = 0xA300,
    kNamedObject = 0x4000,
    kTriangleObject = 0x4100,
    kVertexList = 0x4110,
    kFaceList = 0x4120,
    kFaceMaterial = 0x4130,
    kTexCoords = 0x4140,
};

enum { kHeaderSize = 6, kMaxMapName = 255 };

struct Chunk {
    uint16_t id;
    size_t data, end;  // the data after the header, and the end of the whole chunk
};

// A face of the object being read: its level triangle (kNoIndex when skipped) and the material a
// material list put it on (kNoIndex while none has).
struct Face {
    uint32_t triangle, material;
};

// The faces of one face list, among the object's.
struct FaceList {
    size_t first, count;
};

class ThreeDSReader {
public:
    ThreeDSReader(const std::string &bytes, const std::string &folder, float scale)
        : d_(reinterpret_cast<const uint8_t *>(bytes.data())), size_(bytes.size()), folder_(folder), scale_(scale)
    {
    }

    // False when the file does not begin with the main chunk (nothing read).
    bool IsMainChunk() const { return size_ >= kHeaderSize && U16(0) == kMain; }

    // Reads the editor data; false when there is none, the data was damaged or an entry skipped.
    bool Read()
    {
        Chunk main;
        if (!NextChunk(0, size_, &main)) return false;
        for (uint32_t v = 0; v < gNumVertices; v++) gVertices[v].selected = 0;
        Chunk c;
        notKept_ = main.end != size_;
        for (size_t at = main.data; !stop_ && NextChunk(at, main.end, &c); at = c.end) {
            if (c.id != kEditor) {
                NoteUnlessAsWritten(c);
                continue;
            }
            ReadEditor(c);
            NoteUnusedMaterials();
            NoteChunksLeft(c.end, main.end);
            return !stop_ && !skipped_;
        }
        return false;  // no editor data: nothing read
    }

    // Whether the file holds what the import does not keep (gMeshFilesWithContentsNotKept).
    bool HoldsContentsNotKept() const { return notKept_; }

private:
    uint16_t U16(size_t at) const { return (uint16_t)(d_[at] | d_[at + 1] << 8); }
    uint32_t U32(size_t at) const { return (uint32_t)U16(at) | (uint32_t)U16(at + 2) << 16; }
    float F32(size_t at) const
    {
        uint32_t u = U32(at);
        float f;
        memcpy(&f, &u, 4);
        return f;
    }

    // The chunk at `at` inside a parent ending at `end`; false at the parent's end, and false with the
    // data marked damaged for a header cut short or a length below the header or past the parent.
    bool NextChunk(size_t at, size_t end, Chunk *c)
    {
        if (at >= end) return false;
        return ChunkAt(at, end, c) || Damaged();
    }

    // The chunk at `at` when a whole one lies there before `end`.
    bool ChunkAt(size_t at, size_t end, Chunk *c) const
    {
        if (at >= end || end - at < kHeaderSize) return false;
        uint32_t length = U32(at + 2);
        if (length < kHeaderSize || length > end - at) return false;
        *c = {U16(at), at + kHeaderSize, at + length};
        return true;
    }

    bool Damaged()
    {
        stop_ = true;
        return false;
    }

    // A chunk the import reads past: kept only as the writer writes it.
    void NoteUnlessAsWritten(const Chunk &c)
    {
        notKept_ = notKept_ || !qvx7_ThreeDSChunkAsWritten(d_ + c.data - kHeaderSize, c.end - c.data + kHeaderSize);
    }

    // The chunks behind the editor data, which the import does not read; a damaged one is not kept
    // either, without making the mesh read before it damaged.
    void NoteChunksLeft(size_t at, size_t end)
    {
        Chunk c;
        for (; !notKept_ && at < end; at = c.end) {
            if (!ChunkAt(at, end, &c)) notKept_ = true;
            else NoteUnlessAsWritten(c);
        }
    }

    // A zero-terminated text starting at `at` inside the chunk; false (damaged) without its zero.
    bool Text(size_t at, size_t end, std::string *text)
    {
        const void *zero = at < end ? memchr(d_ + at, 0, end - at) : nullptr;
        if (!zero) return Damaged();
        text->assign(reinterpret_cast<const char *>(d_ + at), (size_t)(static_cast<const uint8_t *>(zero) - (d_ + at)));
        return true;
    }

    // A 16-bit count at `at` and that many records of `recordSize` bytes before `end`; false (damaged)
    // when they do not fit.
    bool Count(size_t at, size_t end, size_t recordSize, uint32_t *n)
    {
        if (end < at || end - at < 2) return Damaged();
        *n = U16(at);
        if ((end - at - 2) / recordSize < *n) return Damaged();
        return true;
    }

    // The vertices and faces that the objects' own lists count, so that the level mesh grows once for
    // the whole file rather than once an object; a damaged list is left for the reading to find.
    void ReserveForObjects(const Chunk &editor) const
    {
        uint64_t vertices = 0, faces = 0;
        Chunk object, triangles, list;
        for (size_t at = editor.data; ChunkAt(at, editor.end, &object); at = object.end) {
            const void *zero = object.id == kNamedObject ? memchr(d_ + object.data, 0, object.end - object.data) : nullptr;
            if (!zero || !ChunkAt((size_t)(static_cast<const uint8_t *>(zero) - d_) + 1, object.end, &triangles) ||
                triangles.id != kTriangleObject)
                continue;
            for (size_t in = triangles.data; ChunkAt(in, triangles.end, &list); in = list.end) {
                const size_t recordSize = list.id == kVertexList ? 12 : 8, room = list.end - list.data;
                if ((list.id != kVertexList && list.id != kFaceList) || room < 2 || (room - 2) / recordSize < U16(list.data))
                    continue;
                (list.id == kVertexList ? vertices : faces) += U16(list.data);
            }
        }
        if (vertices + 3 * faces < UINT32_MAX) qvx7_ReserveMeshRecords((uint32_t)vertices, (uint32_t)(3 * faces), (uint32_t)faces);
    }

    void ReadEditor(const Chunk &editor)
    {
        ReserveForObjects(editor);
        Chunk c;
        for (size_t at = editor.data; !stop_ && NextChunk(at, editor.end, &c); at = c.end) {
            if (c.id == kMaterial) ReadMaterial(c);
            else if (c.id == kNamedObject) ReadObject(c);
            else NoteUnlessAsWritten(c);
        }
    }

    // A material keeps its last name and last map's texture. The writer writes one name and at most
    // one map a material, so a material with no name, or more names or maps, is one an export would
    // change; so is one whose name the material list stores otherwise (qvx7_NameMaterialAsFileGives).
    // The face lists find their material by the name as the file gives it.
    void ReadMaterial(const Chunk &material)
    {
        qvx7_MeshEditorAddMaterial("");
        const uint32_t made = gCurMaterial;
        if (firstMaterial_ < 0) firstMaterial_ = (int64_t)made;
        materialUsed_.push_back(false);
        materialNames_.emplace_back();
        Chunk c;
        std::string text, name = "---unused---";
        uint32_t names = 0, maps = 0;
        for (size_t at = material.data; !stop_ && NextChunk(at, material.end, &c); at = c.end) {
            if (c.id == kMaterialName) {
                names++;
                if (Text(c.data, c.end, &text)) materialNames_.back() = name = text;
            } else if (c.id == kTextureMap) {
                maps++;
                ReadTextureMap(c);
            } else NoteUnlessAsWritten(c);
        }
        const bool nameKept = qvx7_NameMaterialAsFileGives(made, name.c_str(), (uint32_t)firstMaterial_);
        notKept_ = notKept_ || names != 1 || maps > 1 || !nameKept;
    }

    // The map's file name (the last, when it has more: an export keeps that one only).
    void ReadTextureMap(const Chunk &map)
    {
        Chunk c;
        std::string name;
        uint32_t names = 0;
        for (size_t at = map.data; !stop_ && NextChunk(at, map.end, &c); at = c.end)
            if (c.id == kMapFileName && Text(c.data, c.end, &name)) {
                notKept_ = notKept_ || names++ > 0;
                qvx7_PutTextureOnCurrentMaterial(qvx7_MeshFileTexturePath(folder_, name.substr(0, kMaxMapName).c_str()));
            } else notKept_ = true;  // a map setting
    }

    // The writer writes the materials its faces use: one that no face of the file is on (a spare, or
    // a second of one name, which the faces never get) an export would leave out.
    void NoteUnusedMaterials()
    {
        for (bool used : materialUsed_) notKept_ = notKept_ || !used;
    }

    void ReadObject(const Chunk &object)
    {
        std::string name;
        if (!Text(object.data, object.end, &name)) return;
        // The writer writes one object of its own name: the import joins objects into one mesh and
        // drops their names, lights and cameras.
        notKept_ = notKept_ || objects_++ > 0 || name != kThreeDSObjectName;
        Chunk c;
        if (!NextChunk(object.data + name.size() + 1, object.end, &c) || c.id != kTriangleObject) return;
        vertexBase_ = gNumVertices;
        faces_.clear();
        ReadObjectChildren(c.data, c.end, nullptr);
        PutCoordinatesOnFaces();
        notKept_ = notKept_ || c.end != object.end;
    }

    // The object's chunks, or those nested in a face list behind its faces (`list`), where a material
    // list names the list's own faces. A face list nested in another is read past, so that nesting
    // cannot run the reading out of stack.
    void ReadObjectChildren(size_t at, size_t end, const FaceList *list)
    {
        Chunk c;
        for (; !stop_ && NextChunk(at, end, &c); at = c.end) {
            if (c.id == kVertexList) ReadVertices(c);
            else if (c.id == kFaceList && !list) ReadFaces(c);
            else if (c.id == kFaceMaterial) ReadFaceMaterial(c, list ? *list : FaceList{0, faces_.size()});
            else if (c.id == kTexCoords) ReadTexCoords(c);
            else notKept_ = true;  // smoothing, a placement, ...
        }
    }

    void ReadVertices(const Chunk &c)
    {
        uint32_t n;
        if (!Count(c.data, c.end, 12, &n)) return;
        const float f = scale_ / meshwork_modelScaleFactor;
        qvx7_ReserveMeshRecords(n, 0, 0);
        for (uint32_t i = 0; i < n; i++) {
            size_t p = c.data + 2 + 12 * (size_t)i;
            uint32_t v = qvx7_NewVertex(F32(p) * f, F32(p + 8) * f, -F32(p + 4) * f);
            gVertices[v].selected = 1;
        }
    }

    // The faces, then the chunks nested in the face list behind them. A face that no material list
    // names has no material in the file, and other programs show it in a default look of their own,
    // not in one of the file's materials (even the only one): it stays on the level's Default, and a
    // file material it leaves unused keeps the file from an export.
    void ReadFaces(const Chunk &c)
    {
        uint32_t n;
        if (!Count(c.data, c.end, 8, &n)) return;
        const uint32_t objectVertices = gNumVertices - vertexBase_;
        const FaceList list{faces_.size(), n};
        qvx7_ReserveMeshRecords(0, 3 * n, n);
        for (uint32_t i = 0; i < n; i++) {
            size_t p = c.data + 2 + 8 * (size_t)i;
            uint32_t a = U16(p), b = U16(p + 2), cc = U16(p + 4);
            notKept_ = notKept_ || U16(p + 6) != 0;  // the face's flags
            if (a >= objectVertices || b >= objectVertices || cc >= objectVertices) {
                faces_.push_back({kNoIndex, kNoIndex});
                skipped_ = true;
                continue;
            }
            a += vertexBase_, b += vertexBase_, cc += vertexBase_;
            uint32_t t = qvx7_NewTriangle(a, b, cc);
            gTriangles[t].material = 0;
            qvx7_NewTriangleSides(a, b, cc);
            faces_.push_back({t, kNoIndex});
        }
        ReadObjectChildren(c.data + 2 + 8 * (size_t)n, c.end, &list);
    }

    // A material list: the named material on faces of `list` (numbered from its first). A face that
    // an earlier list put on another material takes the later; the writer lists a face once, so an
    // export would lose the first.
    void ReadFaceMaterial(const Chunk &c, const FaceList &list)
    {
        std::string name;
        uint32_t n;
        if (!Text(c.data, c.end, &name) || !Count(c.data + name.size() + 1, c.end, 2, &n)) return;
        uint32_t material = kNoIndex;
        for (size_t m = 0; m < materialNames_.size() && material == kNoIndex; m++)
            if (materialNames_[m] && name == *materialNames_[m]) material = (uint32_t)(firstMaterial_ + (int64_t)m);
        if (material == kNoIndex) {
            skipped_ = true;  // a material this import did not make: the faces keep theirs
            return;
        }
        size_t p = c.data + name.size() + 3;
        for (uint32_t i = 0; i < n; i++, p += 2) {
            const size_t f = U16(p);
            if (f >= list.count || faces_[list.first + f].triangle == kNoIndex) {
                skipped_ = true;
                continue;
            }
            Face &face = faces_[list.first + f];
            notKept_ = notKept_ || (face.material != kNoIndex && face.material != material);
            face.material = material;
            gTriangles[face.triangle].material = material;
            materialUsed_[(size_t)(material - firstMaterial_)] = true;
        }
    }

    // The file's v runs the other way from the engine's: each vertex holds (u, 1 - v), as the corners
    // of a face made from it later take it.
    void ReadTexCoords(const Chunk &c)
    {
        uint32_t n;
        if (!Count(c.data, c.end, 8, &n)) return;
        const uint32_t objectVertices = gNumVertices - vertexBase_;
        for (uint32_t i = 0; i < n; i++) {
            if (i >= objectVertices) {
                skipped_ = true;
                break;
            }
            size_t p = c.data + 2 + 8 * (size_t)i;
            gVertices[vertexBase_ + i].u = F32(p);
            gVertices[vertexBase_ + i].v = 1.0f - F32(p + 4);
        }
    }

    // The object's faces take their vertices' coordinates once the whole object is read, in whatever
    // order its chunks came.
    void PutCoordinatesOnFaces() const
    {
        for (const Face &face : faces_) {
            if (face.triangle == kNoIndex) continue;
            MeshTriangle &t = gTriangles[face.triangle];
            for (int k = 0; k < 3; k++) t.u[k] = gVertices[t.vertices[k]].u, t.v[k] = gVertices[t.vertices[k]].v;
        }
    }

    const uint8_t *d_;
    size_t size_;
    std::string folder_;
    float scale_;
    bool stop_ = false;     // the data is damaged: reading ends
    bool skipped_ = false;  // an entry named something the file does not have
    bool notKept_ = false;  // the file holds what the import does not keep
    uint32_t objects_ = 0;
    int64_t firstMaterial_ = -1;  // the first material this import made
    std::vector<bool> materialUsed_;  // by material made, from firstMaterial_: whether a face is on it
    std::vector<std::optional<std::string>> materialNames_;  // by material made: the last name the file gave it
    uint32_t vertexBase_ = 0;
    std::vector<Face> faces_;  // the object's faces in the file's order
};

}  // namespace

bool qvx7_ImportMeshFrom3DS(const char *path, float scale)
{
    if (!qvx7_MeshPathInsideRoute(path, "-- The model file has to be in the Quorvex folder or sub-folders of the Quorvex folder."))
        return false;
    std::string bytes;
    if (!plat_ReadFileToString(path, &bytes)) {
        qvx7_ErrorFileNotFound(path);
        return false;
    }
    ThreeDSReader reader(bytes, qvx7_FolderOfPath(path), scale);
    const bool read = reader.IsMainChunk() && reader.Read();
    if (reader.HoldsContentsNotKept()) gMeshFilesWithContentsNotKept++;
    return read;
}
