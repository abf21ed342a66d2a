// Fixture of the bone tests: an empty level mesh, the start-up bone list and code table, no Shift key.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "mesh/mesh_fixtures.h"
#include "model/bones/bone_codes.h"
#include "model/bones/bone_edit.h"
#include "model/materials/material_list.h"
#include "model/model_globals.h"

struct LevelBones : ::testing::Test {
    void SetUp() override
    {
        ResetMesh();
        qvx7_InitLevelMaterialsAndBones();
        qvx7_InitBoneCodeTable();
    }
    void TearDown() override
    {
        ResetMesh();
        qvx7_ResetModelGlobals();
    }
    static void SelectOnly(uint32_t v)
    {
        for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = i == v;
    }
    // Makes vertex v the joint of the named bone under the named parent.
    static void MakeJoint(uint32_t v, const char *name, const char *parent)
    {
        SelectOnly(v);
        qvx7_MakeBoneFromVertex_2s(name, parent);
    }
    // The code and the name of the entry that the chooser picks for a name ("" for none).
    static std::string ChosenCode(const char *name, bool reuse)
    {
        int32_t entry = qvx7_FindFreeBoneCodeAndAddToList(name, reuse);
        return entry < 0 ? "" : boneTable[entry].code;
    }
    static std::string ChosenName(const char *name, bool reuse)
    {
        int32_t entry = qvx7_FindFreeBoneCodeAndAddToList(name, reuse);
        return entry < 0 ? "" : boneTable[entry].name;
    }
    static const char *CodeOf(const char *name) { return qvx7_GetFourCharCodeFromBoneName(name); }
};
