// Test fixtures of the model tests: a small skeletal model file built in code, and a temporary
// application folder with a "Data/WTF" models folder.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <png.h>

#include "model/model_gl_environment.h"
#include "model/bones/model_bones.h"
#include "model/model_dispose.h"
#include "model/model_records.h"
#include "runtime/app_globals.h"
#include "runtime/file_helpers.h"

// Two bones in a chain (Upper at vertex 0 below the root, Lower at vertex 1 below Upper), six
// vertices, a path, a group, bone orientations with and without a box scale, an edges section,
// a textured material "Skin" in which vertex 0 has two texture coordinates (one seam), an
// untextured material "Plain" in which vertex 2 has two (no seam), and three animations: a
// morph, a set at a negative time, and a bad instruction.
inline std::string FixtureModelText(const std::string &notes = "skip=xxxxxxxx")
{
    std::string text =
        "Quorvex Mdl\n0\n#Author: tests\n#Date: today\n#Notes: " + notes + "\nmore notes\n#PNG: 0\n\n"
        "#Bones:\n2\nUpper\nLower\n0,1\n1,2\n"
        "#Vertices:\n6\n"
        "0.000000,0.000000,0.000000,0\n"
        "0.000000,660.000000,0.000000,0\n"
        "660.000000,0.000000,0.000000,1\n"
        "660.000000,660.000000,0.000000,2\n"
        "0.000000,0.000000,660.000000,1\n"
        "660.000000,0.000000,660.000000,2\n"
        "#Paths:\n1\nWalk\n2\n0.000000,0.000000,0.000000\n1.000000,2.000000,3.000000\n"
        "#Groups:\n1\nHead\n2\n0\n1\n"
        "#BoneOrientations:\n2\n1,0.000000,90.000000,0.000000\n2,0.000000,0.000000,0.000000/2.000000,2.000000,2.000000\n"
        "#Edges:\n2\n0,1\n1,2\n"
        "#Materials:\n2\n"
        "Skin\n13\nsmooth=1\ncolor=1.000000,0.500000,0.250000,1.000000\nambient=0.200000,0.200000,0.200000,1.000000\n"
        "diffuse=0.800000,0.800000,0.800000,1.000000\nspecular=0.000000,0.000000,0.000000,1.000000\n"
        "shininess=5.000000\nemission=0.000000,0.000000,0.000000,1.000000\nblend=0\nlux=false\n"
        "texture=1,Data/Tex/skin tone.png\nshader=Data/Shaders/glow/\nwire=0.000000\ndepth=1\n"
        "3\n"
        "0,2,3,0.000000,0.000000,1.000000,0.000000,1.000000,1.000000\n"
        "0,3,1,0.500000,0.500000,1.000000,1.000000,0.000000,1.000000\n"
        "3,5,1,1.000000,1.000000,0.000000,0.000000,0.000000,1.000000\n"
        "Plain\n1\nlux=true\n"
        "2\n"
        "0,2,4,0.000000,0.000000,0.250000,0.250000,0.000000,1.000000\n"
        "2,5,4,0.750000,0.750000,1.000000,0.000000,0.000000,0.000000\n"
        "#Animations:\n3\n"
        "Wave\n2\n0.000000,1.000000\nmorph=1,0.000000,0.000000,0.000000,0.000000,0.000000,45.000000\n"
        "-0.500000,0.000000\nset=2,1.000000,0.000000,0.000000,10.000000,0.000000,0.000000\n"
        "Bad\n2\n0.000000,1.000000\njump=1,0,0,0,0,0,0\n0.000000,1.000000\nset=7,0,0,0,0,0,0\n"
        "Short\n1\n0.000000,1.000000\nmorph=1,2.0\n";
    size_t x = text.find("xxxxxxxx");
    if (x != std::string::npos) {
        std::string offset = std::to_string(text.find("#Materials:"));
        text.replace(x, offset.size(), offset);
    }
    return text;
}

inline bool WriteFile(const std::string &path, const std::string &bytes)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

inline std::string ReadFile(const std::string &path)
{
    std::string out;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f) return out;
    char buf[4096];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, got);
    fclose(f);
    return out;
}

// A temporary application folder with "Data/WTF/", the fixture's texture "Data/Tex/skin tone.png"
// and its shader "Data/Shaders/glow/"; routePath points at it while it lives.
class TempAppFolder {
public:
    TempAppFolder()
    {
        char name[] = "/tmp/qvx_model_test_XXXXXX";
        root_ = mkdtemp(name);
        root_ += "/";
        system(("mkdir -p '" + root_ + "Data/WTF' '" + root_ + "Data/Tex' '" + root_ + "Data/Shaders/glow'").c_str());
        saved_ = routePath;
        snprintf(routePath, sizeof routePath, "%s", root_.c_str());
        WritePng(root_ + "Data/Tex/skin tone.png");
        WritePng(root_ + "Data/Tex/my wall.png");
        WritePng(root_ + "Data/Tex/base.png");
        WriteFile(root_ + "Data/Shaders/glow/glow.vs", "void main() { gl_Position = ftransform(); }\n");
        WriteFile(root_ + "Data/Shaders/glow/glow.fs", "void main() { gl_FragColor = vec4(1.0); }\n");
    }
    ~TempAppFolder()
    {
        snprintf(routePath, sizeof routePath, "%s", saved_.c_str());
        system(("rm -rf '" + root_ + "'").c_str());
    }
    std::string model(const std::string &name) const { return root_ + "Data/WTF/" + name; }

private:
    static void WritePng(const std::string &path)
    {
        const uint8_t rgba[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        png_image image;
        memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = 2;
        image.height = 2;
        image.format = PNG_FORMAT_RGBA;
        png_image_write_to_file(&image, path.c_str(), 0, rgba, 0, nullptr);
    }
    std::string root_, saved_;
};

// While it lives, file permissions hold for this thread also when the tests run as the superuser:
// the rights to pass over them leave its effective capabilities, and come back after.
struct FilePermissionsApply {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
    bool changed = false;
    FilePermissionsApply()
    {
        if (syscall(SYS_capget, &header, saved) != 0) return;
        __user_cap_data_struct kept[2] = {saved[0], saved[1]};
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            kept[capability / 32].effective &= ~(1u << (capability % 32));
        changed = syscall(SYS_capset, &header, kept) == 0;
    }
    ~FilePermissionsApply()
    {
        if (changed) syscall(SYS_capset, &header, saved);
    }
};

// A model record freed with everything it owns when it goes out of scope.
struct ScopedModel {
    Model m{};
    ~ScopedModel() { qvx7_FreeModelContents(&m); }
};

// A model of `bones` bones below the root "None", at rest, owned by no object; freed with
// qvx7_Dispose_Quorvex_Mdl.
inline Model *NewBareModel(uint32_t bones)
{
    Model *m = (Model *)calloc(1, sizeof(Model));
    m->numBones = bones;
    m->bones = (Bone *)calloc(bones + 1, sizeof(Bone));
    m->boneTimelines = (BoneTimeline *)calloc(bones + 1, sizeof(BoneTimeline));
    for (uint32_t k = 0; k <= bones; k++) qvx7_InitBone(&m->bones[k], m, k ? "bone" : "None");
    m->ownerObject = -1;
    return m;
}
