// Reading an LWO2 or LWOB file into the level mesh. The file is read whole into memory; every chunk
// must lie inside its parent, and every point, polygon and tag number an entry gives is checked
// against what the file has read before use. Each top-level chunk is passed over by its own length,
// so damage inside one, or a chunk laid out otherwise than the reader expects, costs only that chunk.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "mesh/mesh_primitives.h"
#include "meshfiles/lwo_file.h"
#include "meshfiles/mesh_file_material_names.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/mesh_import.h"
#include "model/gl/textures.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"
#include "platform/plat_file.h"
#include "runtime/file_helpers.h"
#include "runtime/lua/lua_output.h"

namespace {

enum { kProjectionPlanar = 0, kProjectionCubic = 3, kProjectionUV = 5, kNotSet = -1 };

// A texture coordinate per point of the point chunk that preceded the map.
struct UVMap {
    std::string name;
    uint32_t vertexBase = 0;  // the level vertex of the map's point 0
    std::vector<uint8_t> has;
    std::vector<float> u, v;  // v already turned (1 - the file's v)
    struct Entry {
        uint32_t vertex, polygon;  // level vertex, and the polygon counted over the whole file
        float u, v;
    };
    std::vector<Entry> discontinuous;  // sorted by polygon once the file is read

    bool ValueOf(uint32_t vertex, float *cu, float *cv) const
    {
        if (vertex < vertexBase || vertex - vertexBase >= has.size() || !has[vertex - vertexBase]) return false;
        *cu = u[vertex - vertexBase];
        *cv = v[vertex - vertexBase];
        return true;
    }
};

struct Surface {
    uint32_t material;
    int32_t image = kNotSet, projection = kNotSet, axis = 0;
    float centre[3] = {0, 0, 0}, size[3] = {0, 0, 0};
    int32_t map = kNotSet;  // index into the UV maps
};

struct Clip {
    uint32_t number;
    std::string path;  // relative to routePath
    uint32_t glId;
};

struct Span {
    size_t at, end;
};

class LightwaveReader {
public:
    LightwaveReader(const std::string &bytes, const std::string &folder, float scale)
        : d_(reinterpret_cast<const uint8_t *>(bytes.data())), size_(bytes.size()), folder_(folder), scale_(scale)
    {
    }

    bool IsForm() const { return size_ >= 12 && memcmp(d_, "FORM", 4) == 0; }

    // Reads the chunks and lays out materials and texture coordinates; false when anything was damaged
    // or skipped.
    bool Read()
    {
        lwo2_ = memcmp(d_ + 8, "LWO2", 4) == 0;
        firstTriangle_ = gNumTriangles;
        const uint32_t formLength = U32(4);
        // The chunks stand between byte 12 and the end of the FORM, and no further than the file.
        const size_t end = std::min<size_t>(size_, (size_t)formLength + 8);
        char id[5];
        Span c;
        for (size_t at = 12; NextChunk(at, end, 4, id, &c); at = c.end) ReadChunk(id, c);
        if ((size_t)formLength + 8 > size_) damaged_ = true;  // the file ends before its FORM does
        if ((size_t)formLength + 8 < size_) notKept_ = true;  // bytes behind the FORM
        Finish();
        return !damaged_ && !skipped_ && !facesNotKept_;
    }

    // Whether the file holds what the import does not keep (gMeshFilesWithContentsNotKept): a chunk,
    // sub-chunk or polygon kind it passes over, a surface's settings other than its texture block, a
    // texture place's envelope or bytes behind a block setting, a map, tag or clip that nothing takes.
    bool HoldsContentsNotKept() const { return notKept_; }

    // Whether a polygon of other than three points was left out: the mesh holds triangles only.
    bool LeftOutFaces() const { return facesNotKept_; }

private:
    uint16_t U16(size_t at) const { return (uint16_t)(d_[at] << 8 | d_[at + 1]); }
    uint32_t U32(size_t at) const { return (uint32_t)U16(at) << 16 | U16(at + 2); }
    float F32(size_t at) const
    {
        uint32_t bits = U32(at);
        float f;
        memcpy(&f, &bits, 4);
        return f;
    }

    bool Damaged()
    {
        damaged_ = true;
        return false;
    }

    // A chunk (4-character id, then a length of lengthBytes: 4 at the top, 2 inside a surface) at `at`
    // inside a parent ending at `end`; false at the parent's end, and false with the data marked damaged
    // for a header cut short or a length past the parent.
    bool NextChunk(size_t at, size_t end, int lengthBytes, char id[5], Span *c)
    {
        if (at >= end) return false;
        if (end - at < 4 + (size_t)lengthBytes) return Damaged();
        size_t length = lengthBytes == 4 ? U32(at + 4) : U16(at + 4);
        size_t data = at + 4 + lengthBytes;
        if (length > end - data) return Damaged();
        memcpy(id, d_ + at, 4);
        id[4] = '\0';
        *c = {data, data + length};
        return true;
    }

    // Takes n bytes from the span; false (damaged) when it has fewer.
    bool Take(Span *s, size_t n, size_t *at)
    {
        if (s->end - s->at < n) return Damaged();
        *at = s->at;
        s->at += n;
        return true;
    }

    // A zero-terminated name padded to an even length; false (damaged) without its zero.
    bool Name(Span *s, std::string *name)
    {
        const void *zero = s->at < s->end ? memchr(d_ + s->at, 0, s->end - s->at) : nullptr;
        if (!zero) return Damaged();
        size_t n = (size_t)(static_cast<const uint8_t *>(zero) - (d_ + s->at));
        name->assign(reinterpret_cast<const char *>(d_ + s->at), n);
        s->at = std::min(s->end, s->at + ((n + 2) & ~(size_t)1));
        return true;
    }

    void ReadChunk(const char *id, Span c)
    {
        if (strcmp(id, "PNTS") == 0) ReadPoints(c);
        else if (strcmp(id, "POLS") == 0) ReadPolygons(c);
        else if (strcmp(id, "VMAP") == 0) ReadVertexMap(c);
        else if (strcmp(id, "VMAD") == 0) ReadDiscontinuousMap(c);
        else if (strcmp(id, "SURF") == 0) ReadSurface(c);
        else if (strcmp(id, "PTAG") == 0) ReadPolygonTags(c);
        else if (strcmp(id, "CLIP") == 0) ReadClip(c);
        else if (strcmp(id, "TAGS") == 0) ReadTags(c);
        else notKept_ = true;
    }

    void ReadPoints(Span c)
    {
        vertexBase_ = gNumVertices;
        points_ = (uint32_t)((c.end - c.at) / 12);
        if ((c.end - c.at) % 12 != 0) damaged_ = true;
        const float f = scale_ / meshwork_modelScaleFactor;
        qvx7_ReserveMeshRecords(points_, 0, 0);
        for (size_t p = c.at; p + 12 <= c.end; p += 12) {
            uint32_t v = qvx7_NewVertex(F32(p) * f, F32(p + 4) * f, -F32(p + 8) * f);
            gVertices[v].selected = 1;
        }
    }

    void ReadPolygons(Span c)
    {
        polygonBase_ = polygons_;
        size_t at;
        if (lwo2_ && !Take(&c, 4, &at)) return;
        // Curves, patches, bones and the like are read as faces would be; what they were is lost.
        if (lwo2_ && memcmp(d_ + at, "FACE", 4) != 0) notKept_ = true;
        while (c.at < c.end) {
            if (!Take(&c, 2, &at)) return;
            const uint32_t n = U16(at);
            size_t first;
            if (!Take(&c, 2 * (size_t)n, &first)) return;
            if (!lwo2_) {
                if (!Take(&c, 2, &at)) return;
                notKept_ = true;  // the polygon's surface number, which nothing here reads
                if ((int16_t)U16(at) < 0 && !Take(&c, 2, &at)) return;
            }
            facesNotKept_ = facesNotKept_ || n != 3;
            triangleOfPolygon_.push_back(n == 3 ? AddTriangle(first) : kNoIndex);
            polygons_++;
        }
    }

    // The triangle on the polygon's points p1, p0, p2; kNoIndex (and the entry skipped) when one is not
    // a point of the latest point chunk.
    uint32_t AddTriangle(size_t first)
    {
        uint32_t p[3];
        for (int k = 0; k < 3; k++) {
            if (!ShortIndex(first + 2 * (size_t)k, &p[k]) || p[k] >= points_) {
                skipped_ = true;
                return kNoIndex;
            }
        }
        const uint32_t a = p[1] + vertexBase_, b = p[0] + vertexBase_, cc = p[2] + vertexBase_;
        uint32_t t = qvx7_NewTriangle(a, b, cc);
        polygonOfTriangle_.push_back(polygons_);
        gTriangles[t].material = 0;
        qvx7_NewTriangleSides(a, b, cc);
        return t;
    }

    // The type and dimension of a vertex map; true for texture coordinates, the only maps read.
    bool IsTextureMap(Span *c)
    {
        size_t at;
        return Take(c, 6, &at) && memcmp(d_ + at, "TXUV", 4) == 0 && U16(at + 4) == 2;
    }

    // A point or polygon number of two bytes; false (the entry skipped) for one of 0xFF00 or more in
    // LWO2, which writes such a number in four bytes that this reader does not take: the entry, and
    // those behind it in the chunk, would be misread.
    bool ShortIndex(size_t at, uint32_t *n)
    {
        *n = U16(at);
        if (!lwo2_ || *n < 0xFF00) return true;
        skipped_ = true;
        return false;
    }

    // A point number of the latest point chunk; false (the entry skipped) for one beyond it.
    bool Point(size_t at, uint32_t *vertex)
    {
        uint32_t p;
        if (!ShortIndex(at, &p)) return false;
        if (p >= points_) {
            skipped_ = true;
            return false;
        }
        *vertex = p + vertexBase_;
        return true;
    }

    void ReadVertexMap(Span c)
    {
        UVMap map;
        if (!IsTextureMap(&c) || !Name(&c, &map.name)) return NotKeptUnlessDamaged();
        map.vertexBase = vertexBase_;
        map.has.assign(points_, 0);
        map.u.assign(points_, 0.0f);
        map.v.assign(points_, 0.0f);
        for (size_t at; c.end - c.at >= 10 && Take(&c, 10, &at);) {
            uint32_t vertex;
            if (!Point(at, &vertex)) continue;
            map.has[vertex - vertexBase_] = 1;
            map.u[vertex - vertexBase_] = F32(at + 2);
            map.v[vertex - vertexBase_] = 1.0f - F32(at + 6);
        }
        if (c.at != c.end) damaged_ = true;
        // Each triangle holds one pair of coordinates a corner: a second map of the same points is lost.
        for (const UVMap &other : maps_) notKept_ = notKept_ || other.vertexBase == map.vertexBase;
        maps_.push_back(std::move(map));
    }

    int32_t MapNamed(const std::string &name) const
    {
        for (size_t m = 0; m < maps_.size(); m++)
            if (maps_[m].name == name) return (int32_t)m;
        return kNotSet;
    }

    void ReadDiscontinuousMap(Span c)
    {
        std::string name;
        if (!IsTextureMap(&c) || !Name(&c, &name)) return NotKeptUnlessDamaged();
        const int32_t m = MapNamed(name);
        if (m == kNotSet) return NotKeptUnlessDamaged();
        std::vector<UVMap::Entry> &list = maps_[(size_t)m].discontinuous;
        notKept_ = notKept_ || !list.empty();  // a second one takes the place of the first
        list.clear();
        if ((c.end - c.at) % 12 != 0) damaged_ = true;
        for (size_t at = c.at; at + 12 <= c.end; at += 12) {
            uint32_t vertex, polygon;
            if (!Point(at, &vertex) || !ShortIndex(at + 2, &polygon)) continue;
            polygon += polygonBase_;
            if (polygon >= polygons_) {
                skipped_ = true;
                continue;
            }
            list.push_back({vertex, polygon, F32(at + 4), 1.0f - F32(at + 8)});
        }
    }

    // The surface's name, in LWO2 the name of the surface it builds on, then sub-chunks; the older
    // layout's sub-chunks hold no texture blocks.
    void ReadSurface(Span c)
    {
        std::string name, parent;
        if (!Name(&c, &name) || (lwo2_ && !Name(&c, &parent))) return;
        qvx7_MeshEditorAddMaterial("");
        if (surfaces_.empty()) firstMaterial_ = gCurMaterial;
        notKept_ = !qvx7_NameMaterialAsFileGives(gCurMaterial, name.c_str(), firstMaterial_) || notKept_;
        surfaces_.push_back(Surface{});
        Surface &surface = surfaces_.back();
        surface.material = gNumMaterials - 1;
        surfaceNames_.push_back(name);
        // The surface it builds on, its colours and other settings, and all but its last texture block
        // are not kept; the older layout's settings are not read at all.
        notKept_ = notKept_ || !parent.empty() || (!lwo2_ && c.at < c.end);
        char id[5];
        Span sub;
        bool block = false;
        for (; lwo2_ && NextChunk(c.at, c.end, 2, id, &sub); c.at = sub.end) {
            const bool isBlock = strcmp(id, "BLOK") == 0;
            notKept_ = notKept_ || !isBlock || block;
            block = block || isBlock;
            if (isBlock) ReadBlock(sub, &surface);
        }
    }

    void ReadBlock(Span c, Surface *surface)
    {
        char id[5];
        Span sub;
        for (; NextChunk(c.at, c.end, 2, id, &sub); c.at = sub.end) {
            if (strcmp(id, "TMAP") == 0) ReadTextureMapping(sub, surface);
            else if (strcmp(id, "PROJ") == 0) surface->projection = Short(sub, surface->projection);
            else if (strcmp(id, "IMAG") == 0) surface->image = Short(sub, surface->image);
            else if (strcmp(id, "AXIS") == 0) surface->axis = Short(sub, surface->axis);
            else if (strcmp(id, "VMAP") == 0) {
                std::string name;
                if (!Name(&sub, &name)) continue;
                const int32_t m = MapNamed(name);
                if (m != kNotSet) surface->map = m;
                else notKept_ = true;
            } else {
                notKept_ = true;  // the block's header (its kind, channel, opacity), wrapping and the like
            }
        }
        if (surface->projection != kNotSet && surface->projection != kProjectionPlanar &&
            surface->projection != kProjectionUV)
            unsupportedMapping_ = notKept_ = true;
    }

    // The sub-chunk's 16-bit number; the old value when it is too short. Bytes behind the number are
    // not read.
    int32_t Short(Span c, int32_t old)
    {
        size_t at;
        if (!Take(&c, 2, &at)) return old;
        notKept_ = notKept_ || c.at != c.end;
        return (int32_t)U16(at);
    }

    // Whether what follows a centre or size is nothing, or an envelope number of 0 (no envelope) and
    // nothing behind it: a non-zero one animates the value, which is not kept. The number takes two
    // bytes, or four when its first byte is 0xFF.
    bool NoEnvelope(Span c) const
    {
        if (c.at == c.end) return true;
        if (c.end - c.at == 2) return U16(c.at) == 0;
        return c.end - c.at == 4 && d_[c.at] == 0xFF && (U32(c.at) & 0xFFFFFF) == 0;
    }

    void ReadTextureMapping(Span c, Surface *surface)
    {
        char id[5];
        Span sub;
        for (; NextChunk(c.at, c.end, 2, id, &sub); c.at = sub.end) {
            float *target = strcmp(id, "CNTR") == 0 ? surface->centre : strcmp(id, "SIZE") == 0 ? surface->size : nullptr;
            size_t at;
            notKept_ = notKept_ || !target;  // rotation, falloff, reference object, coordinate system
            if (!target || !Take(&sub, 12, &at)) continue;
            for (int k = 0; k < 3; k++) target[k] = F32(at + 4 * (size_t)k);
            notKept_ = notKept_ || !NoEnvelope(sub);
        }
    }

    void ReadPolygonTags(Span c)
    {
        size_t at;
        if (!Take(&c, 4, &at)) return;
        if (memcmp(d_ + at, "SURF", 4) != 0) return NotKeptUnlessDamaged();  // parts, smoothing groups …
        if ((c.end - c.at) % 4 != 0) damaged_ = true;
        for (; c.at + 4 <= c.end; c.at += 4) {
            uint32_t polygon;
            if (!ShortIndex(c.at, &polygon)) continue;
            polygon += polygonBase_;
            if (polygon >= polygons_) {
                skipped_ = true;
                continue;
            }
            const uint32_t t = triangleOfPolygon_[polygon];
            tagsGiven_.push_back(U16(c.at + 2));
            if (t != kNoIndex) gTriangles[t].material = U16(c.at + 2);  // a tag number until Finish
        }
    }

    void ReadClip(Span c)
    {
        size_t at;
        char id[5];
        Span sub;
        if (!Take(&c, 4, &at) || !NextChunk(c.at, c.end, 2, id, &sub)) return;
        const uint32_t number = U32(at);
        // A still image's name alone is kept, from the folder of the model: a sequence, an animation,
        // the clip's settings behind the name and the folder the file gave are not.
        notKept_ = notKept_ || strcmp(id, "STIL") != 0 || sub.end != c.end;
        const void *zero = memchr(d_ + sub.at, 0, sub.end - sub.at);
        std::string file(reinterpret_cast<const char *>(d_ + sub.at),
                         zero ? (size_t)(static_cast<const uint8_t *>(zero) - (d_ + sub.at)) : sub.end - sub.at);
        const size_t slash = file.rfind('/');
        if (slash != std::string::npos) {
            file.erase(0, slash + 1);
            notKept_ = true;
        }
        const std::string relative = qvx7_PathWithoutRoutePath((folder_ + file).c_str());
        qvx7_LoadMeshFileTexture(relative);
        clips_.push_back({number, relative, qvx7_GetTextureByName(relative)});
    }

    void ReadTags(Span c)
    {
        std::string name;
        while (c.at < c.end && Name(&c, &name)) tags_.push_back(name);
    }

    // The UV maps, the surfaces' textures and materials, and the projected coordinates.
    void Finish()
    {
        for (UVMap &map : maps_) {
            std::stable_sort(map.discontinuous.begin(), map.discontinuous.end(),
                             [](const UVMap::Entry &a, const UVMap::Entry &b) { return a.polygon < b.polygon; });
            for (uint32_t t = firstTriangle_; t < gNumTriangles; t++) LayMap(map, &gTriangles[t]);
        }
        for (size_t m = 0; m < maps_.size(); m++)
            if (!maps_[m].discontinuous.empty() && !SurfaceUsesMap((int32_t)m)) notKept_ = true;
        for (const Clip &clip : clips_)
            if (!SurfaceShowsClip(clip)) notKept_ = true;
        // A tag that names no surface of the file loses its name: its polygons take another material.
        for (uint32_t tag : tagsGiven_)
            if (tag >= tags_.size() || std::find(surfaceNames_.begin(), surfaceNames_.end(), tags_[tag]) == surfaceNames_.end())
                notKept_ = true;
        // A tag name that no polygon gives and no surface bears is kept nowhere.
        std::vector<uint8_t> given(tags_.size(), 0);
        for (uint32_t tag : tagsGiven_)
            if (tag < given.size()) given[tag] = 1;
        for (size_t tag = 0; tag < tags_.size() && !notKept_; tag++)
            if (!given[tag] && std::find(surfaceNames_.begin(), surfaceNames_.end(), tags_[tag]) == surfaceNames_.end())
                notKept_ = true;
        for (const Surface &surface : surfaces_) PutClipTexture(surface);
        for (uint32_t t = firstTriangle_; t < gNumTriangles; t++) {
            MeshTriangle &tri = gTriangles[t];
            const uint32_t tag = tri.material;
            tri.material = tag < tags_.size() ? MaterialOfTag(tags_[tag]) : 0;
            for (const Surface &surface : surfaces_)
                if (surface.material == tri.material) {
                    MapBySurface(surface, polygonOfTriangle_[t - firstTriangle_], &tri);
                    break;
                }
        }
        if (unsupportedMapping_)
            qvx7_OutputToConsole("-- The model uses unsupported mapping modes. Only Planar and UV mapping are supported.\n");
    }

    bool SurfaceUsesMap(int32_t map) const
    {
        for (const Surface &surface : surfaces_)
            if (surface.map == map) return true;
        return false;
    }

    bool SurfaceShowsClip(const Clip &clip) const
    {
        for (const Surface &surface : surfaces_)
            if ((int64_t)clip.number == surface.image) return true;
        return false;
    }

    // The material of the first surface the file names so; the level material of the name for a tag
    // that names no surface.
    uint32_t MaterialOfTag(const std::string &tag) const
    {
        for (size_t s = 0; s < surfaceNames_.size(); s++)
            if (surfaceNames_[s] == tag) return surfaces_[s].material;
        return qvx7_GetMaterialNumberByName(tag.c_str());
    }

    // A chunk of a kind not read (a map of weights, tags of parts) is content not kept; one that
    // stopped short is damaged and told as such already.
    void NotKeptUnlessDamaged() { notKept_ = notKept_ || !damaged_; }

    static void LayMap(const UVMap &map, MeshTriangle *tri)
    {
        for (int k = 0; k < 3; k++) map.ValueOf(tri->vertices[k], &tri->u[k], &tri->v[k]);
    }

    void PutClipTexture(const Surface &surface)
    {
        for (const Clip &clip : clips_) {
            if ((int64_t)clip.number != surface.image) continue;
            qvx7_LoadTexture(clip.path.c_str());
            Material &m = gMaterials[surface.material];
            m.textures[0] = qvx7_GetTextureFileByName(clip.path);
            m.textureIds[0] = clip.glId;
            if (clip.glId != 0) m.textureUnitMask |= 1;
            else m.textureUnitMask &= (uint8_t)~1;
            return;
        }
    }

    void MapBySurface(const Surface &surface, uint32_t polygon, MeshTriangle *tri) const
    {
        if (surface.projection == kProjectionCubic) {
            int axis = 0;
            for (int k = 1; k < 3; k++)
                if (fabsf(tri->faceNormal[k]) > fabsf(tri->faceNormal[axis])) axis = k;
            Project(surface, axis, tri);
        } else if (surface.projection == kProjectionUV) {
            if (surface.map != kNotSet) LayMap(maps_[(size_t)surface.map], tri);
        } else if (surface.projection == kProjectionPlanar) {
            Project(surface, surface.axis, tri);
        } else if (surface.projection != kNotSet) {
            for (int k = 0; k < 3; k++) tri->u[k] = tri->v[k] = 0.0f;
        }
        if (surface.map == kNotSet) return;
        const std::vector<UVMap::Entry> &list = maps_[(size_t)surface.map].discontinuous;
        auto first = std::lower_bound(list.begin(), list.end(), polygon,
                                      [](const UVMap::Entry &e, uint32_t p) { return e.polygon < p; });
        for (auto e = first; e != list.end() && e->polygon == polygon; ++e)
            for (int k = 0; k < 3; k++)
                if (tri->vertices[k] == e->vertex) tri->u[k] = e->u, tri->v[k] = e->v;
    }

    // Planar projection along the axis (0 x, 1 y, 2 z) in file units; a size of 0 on an axis gives
    // that axis no offset from the middle of the image. An axis the file gives beyond z maps nothing.
    void Project(const Surface &surface, int axis, MeshTriangle *tri) const
    {
        static const int kAxes[3][2] = {{2, 1}, {0, 2}, {0, 1}};  // the axes that give u and v
        const float toFile = scale_ != 0.0f ? meshwork_modelScaleFactor / scale_ : 0.0f;
        for (int k = 0; k < 3; k++) {
            if (axis < 0 || axis > 2) {
                tri->u[k] = tri->v[k] = 0.0f;
                continue;
            }
            const MeshVertex &p = gVertices[tri->vertices[k]];
            const float position[3] = {p.x * toFile, p.y * toFile, p.z * toFile};
            float along[2];
            for (int i = 0; i < 2; i++) {
                const int a = kAxes[axis][i];
                along[i] = surface.size[a] != 0.0f ? (position[a] - surface.centre[a]) / surface.size[a] : 0.0f;
            }
            tri->u[k] = 0.5f + along[0];
            tri->v[k] = 1.0f - (0.5f + along[1]);
        }
    }

    const uint8_t *d_;
    size_t size_;
    std::string folder_;
    float scale_;
    bool lwo2_ = false;
    bool damaged_ = false;  // a chunk was cut short or longer than its parent
    bool skipped_ = false;  // an entry named a point or polygon the file does not have
    bool notKept_ = false;       // see HoldsContentsNotKept
    bool facesNotKept_ = false;  // a polygon of other than three points made nothing
    bool unsupportedMapping_ = false;
    uint32_t firstMaterial_ = 0;  // the first material this import made
    uint32_t firstTriangle_ = 0, vertexBase_ = 0, points_ = 0, polygons_ = 0, polygonBase_ = 0;
    std::vector<uint32_t> triangleOfPolygon_;  // the level triangle of each polygon, kNoIndex for none
    std::vector<uint32_t> polygonOfTriangle_;  // the polygon of each triangle made, from firstTriangle_ on
    std::vector<std::string> tags_;
    std::vector<uint32_t> tagsGiven_;  // the tag numbers the polygon tags gave
    std::vector<Surface> surfaces_;
    std::vector<std::string> surfaceNames_;  // by surface
    std::vector<Clip> clips_;
    std::vector<UVMap> maps_;
};

}  // namespace

bool qvx7_ImportLightwaveModel(const char *path, float scale)
{
    if (!qvx7_MeshPathInsideRoute(path, "The model file has to be in the Quorvex folder or sub-folders of the Quorvex folder."))
        return false;
    std::string bytes;
    if (!plat_ReadFileToString(path, &bytes)) return false;
    LightwaveReader reader(bytes, qvx7_FolderOfPath(path), scale);
    if (!reader.IsForm()) {
        qvx7_TellMeshFileRefused("-- This is no valid LWO model: ", path);
        return false;
    }
    const bool read = reader.Read();
    if (reader.HoldsContentsNotKept()) gMeshFilesWithContentsNotKept++;
    if (reader.LeftOutFaces())
        qvx7_TellMeshFileRefused("-- A polygon of the LWO file has other than three points, which the mesh cannot keep; it did not read whole:",
                                 path);
    return read;
}
