// The fixture of the mesh file tests: an empty level mesh with material 0, a temporary application
// folder that routePath points at, and the console lines printed meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "mesh/mesh_fixtures.h"
#include "meshfiles/3ds_file.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/obj_file.h"
#include "meshfiles/text_model_file.h"
#include "model/gl/textures.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"
#include "platform/plat_file.h"
#include "runtime/app_globals.h"
#include "runtime/file_loaded_list.h"
#include "runtime/text_helpers.h"

class MeshFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetMesh();
        qvx7_InitLevelMaterialsAndBones();
        char name[] = "/tmp/qvx_mesh_files_XXXXXX";
        root_ = std::string(mkdtemp(name)) + "/";
        savedRoute_ = routePath;
        snprintf(routePath, sizeof routePath, "%s", root_.c_str());
        console().clear();
        toConsole = [](const char *text) { console().emplace_back(text); };
        toDialog = [](const char *text) { console().emplace_back(text); };
    }
    void TearDown() override
    {
        toConsole = nullptr;
        toDialog = nullptr;
        snprintf(routePath, sizeof routePath, "%s", savedRoute_.c_str());
        system(("rm -rf '" + root_ + "'").c_str());
        qvx7_ClearLoadedFileList();
        qvx7_ResetModelGlobals();
        qvx7_ResetMeshGlobals();
    }

    static std::vector<std::string> &console()
    {
        static std::vector<std::string> lines;
        return lines;
    }

    std::string Path(const std::string &name) const { return root_ + name; }

    // Texture files in the test's folder that count as loaded, as PNG files that had read (until the
    // next Empty): these tests have no GL context to load one, and a file that does not read as a PNG
    // loads nothing.
    void TexturesThere(std::initializer_list<const char *> names) const
    {
        static uint32_t glNames = 1000;  // names no GL call hands out without a context
        for (const char *name : names) {
            Write(name, "");
            Texture *texture = new Texture();
            texture->glId = glNames++;
            snprintf(texture->path, sizeof texture->path, "%s", name);
            texture->next = baseTexture.next;
            baseTexture.next = texture;
        }
    }

    std::string Write(const std::string &name, const std::string &bytes) const
    {
        FILE *f = fopen(Path(name).c_str(), "wb");
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
        return Path(name);
    }

    // The file's bytes, empty when it cannot be read.
    static std::string Read(const std::string &path)
    {
        std::string bytes;
        plat_ReadFileToString(path.c_str(), &bytes);
        return bytes;
    }

    // The text with every LF written as CR LF, as a file edited or checked out on Windows has it.
    static std::string WithCRLF(const std::string &text)
    {
        std::string out;
        for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    }

    // Every triangle corner and material names a record that exists; with materialNumbers, a material
    // number below it also passes (the readers that keep a file's own material numbers).
    static void ExpectMeshConsistent(uint32_t materialNumbers = 0)
    {
        for (uint32_t t = 0; t < gNumTriangles; t++) {
            for (int k = 0; k < 3; k++) ASSERT_LT(gTriangles[t].vertices[k], gNumVertices);
            ASSERT_LT(gTriangles[t].material, std::max(gNumMaterials, materialNumbers));
        }
        for (uint32_t e = 0; e < gNumEdges; e++) {
            ASSERT_LT(gEdges[e].a, gNumVertices);
            ASSERT_LT(gEdges[e].b, gNumVertices);
        }
    }

    // "kept" when a text model export of the level mesh over the file at path refuses it with the line
    // of a file that does not read whole and leaves it as it was, "replaced" when it writes it.
    std::string ExportOver(const std::string &path)
    {
        const std::string bytes = Read(path);
        console().clear();
        const bool written = qvx7_Export_Quorvex_Mdl(path.c_str(), 1.0f) != 0;
        const std::vector<std::string> refused = {
            "-- Could not save the mesh: the file did not read whole; saves keep it as it is: \"" + path + "\""};
        if (!written && Read(path) == bytes && console() == refused) return "kept";
        if (written && Read(path) != bytes) return "replaced";
        return "neither: " + (console().empty() ? std::string() : console().back());
    }

    // A material name as other programs write them: short ones, ones longer than the name field,
    // ones holding a line break, ones that end as a name made distinct does, and one given before.
    static std::string RandomMaterialName(std::mt19937 &random, const std::vector<std::string> &before)
    {
        if (!before.empty() && random() % 4 == 0) return before[random() % before.size()];
        static const char kBytes[] = "ab~2\r\n ";
        std::string name(random() % 3 == 0 ? 60 + random() % 12 : 1 + random() % 4, 'a');
        for (char &c : name) c = kBytes[random() % (sizeof kBytes - 1)];
        return name;
    }

    // After an import of one face on each given material name, in order, from material `first` on:
    // the names stored are lines that fit and differ, each face is on the first material given its
    // name, and the file counts as not kept whole (`notKept`) unless every name is stored as given.
    static void ExpectMaterialNamesFollowTheRule(const std::vector<std::string> &given, uint32_t first, bool notKept)
    {
        ASSERT_EQ(gNumMaterials, first + given.size());
        ASSERT_EQ(gNumTriangles, given.size());
        std::set<std::string> stored, distinctGiven(given.begin(), given.end());
        bool asGiven = distinctGiven.size() == given.size();
        for (uint32_t m = 0; m < given.size(); m++) {
            const char *name = gMaterials[first + m].name;
            EXPECT_TRUE(qvx7_IsNameLine(name, sizeof gMaterials[0].name)) << name;
            EXPECT_TRUE(stored.insert(name).second) << "a second material named " << name;
            asGiven = asGiven && given[m] == name;
            const uint32_t firstOfName = (uint32_t)(std::find(given.begin(), given.end(), given[m]) - given.begin());
            EXPECT_EQ(gTriangles[m].material, first + firstOfName) << "the face of " << given[m];
        }
        EXPECT_EQ(notKept, !asGiven);
    }

    // The material names of the faces as the level mesh holds them, and as a 3DS, an OBJ and a text
    // model export of it read back: the same (the text model lists faces by material), each file read
    // whole. The OBJ export may refuse a name its line would not read back (one beginning with a
    // blank), and then writes nothing.
    void ExpectFaceMaterialNamesReadBack()
    {
        const auto faceNames = [] {
            std::vector<std::string> names;
            for (uint32_t t = 0; t < gNumTriangles; t++) names.push_back(gMaterials[gTriangles[t].material].name);
            std::sort(names.begin(), names.end());
            return names;
        };
        const std::vector<std::string> names = faceNames();
        const struct {
            const char *file;
            bool mayRefuse;
            std::function<bool(const char *)> write, read;
        } formats[] = {
            {"back.3ds", false, [](const char *path) { return qvx7_ExportMeshTo3DS(path, 1.0f); },
             [](const char *path) { return qvx7_ImportMeshFrom3DS(path, 1.0f); }},
            {"back.obj", true, [](const char *path) { return qvx7_ExportToWavefrontOBJ(path, 1.0f); },
             [](const char *path) { return qvx7_ImportWavefrontOBJModel(path, 1.0f); }},
            {"back.wtf", false, [](const char *path) { return qvx7_Export_Quorvex_Mdl(path, 1.0f) != 0; },
             [](const char *path) { return qvx7_Import_Quorvex_Mdl(path, 1.0f); }},
        };
        std::vector<bool> written;
        for (const auto &format : formats) {
            std::remove(Path(format.file).c_str());
            written.push_back(format.write(Path(format.file).c_str()));
            EXPECT_TRUE(written.back() || format.mayRefuse) << format.file << ": " << (console().empty() ? "" : console().back());
            if (!written.back()) EXPECT_EQ(Read(Path(format.file)), "") << format.file;
        }
        const uint32_t notKept = gMeshFilesWithContentsNotKept;
        for (size_t f = 0; f < written.size(); f++) {
            if (!written[f]) continue;
            SCOPED_TRACE(formats[f].file);
            Empty();
            qvx7_ClearLoadedFileList();
            EXPECT_TRUE(formats[f].read(Path(formats[f].file).c_str()));
            EXPECT_EQ(faceNames(), names);
            EXPECT_EQ(gMeshFilesWithContentsNotKept, notKept);
        }
    }

    struct NamesRow {
        const char *name;
        std::vector<std::string> given;
    };
    // For each row, then for the names of 60 seeds (RandomMaterialName): `import` of a file of one
    // face on each given name in order answers true, the names follow the rule
    // (ExpectMaterialNamesFollowTheRule) and read back from the exports (ExpectFaceMaterialNamesReadBack).
    void ExpectImportedNamesFollowTheRule(const std::vector<NamesRow> &rows,
                                          const std::function<bool(const std::vector<std::string> &)> &import)
    {
        const auto check = [&](const std::vector<std::string> &given) {
            Empty();
            qvx7_ClearLoadedFileList();
            const uint32_t notKept = gMeshFilesWithContentsNotKept;
            ASSERT_TRUE(import(given));
            ExpectMaterialNamesFollowTheRule(given, 1, gMeshFilesWithContentsNotKept != notKept);
            ExpectFaceMaterialNamesReadBack();
        };
        for (const auto &row : rows) {
            SCOPED_TRACE(row.name);
            check(row.given);
        }
        for (uint32_t seed = 1; seed <= 60; seed++) {
            SCOPED_TRACE(seed);
            std::mt19937 random(seed);
            std::vector<std::string> given;
            for (uint32_t m = 0, n = 1 + random() % 6; m < n; m++) given.push_back(RandomMaterialName(random, given));
            check(given);
        }
    }

    // Back to an empty level mesh with material 0 only.
    static void Empty()
    {
        qvx7_ResetModelGlobals();
        qvx7_InitLevelMaterialsAndBones();
        ResetMesh();
    }

    std::string root_, savedRoute_;
};
