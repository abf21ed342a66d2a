// The text model file parser: bone names, joint and parent lines, and the vertex list.
#include <cstdio>
#include <cstdlib>

#include "model/bones/model_bones.h"
#include "model/model_globals.h"
#include "model/files/model_text_parser.h"
#include "runtime/allocate.h"
#include "runtime/number_scan.h"

static bool Fail(ModelTextParser *p)
{
    p->failed = true;
    return false;
}

// B lines "joint vertex,parent number"; the parent number is 1 for the root, k + 1 for bone k.
static bool ParseJoints(ModelTextParser *p, Model *model)
{
    for (uint32_t k = 1; k <= model->numBones; k++) {
        int joint, parentNumber;
        if (!qvx7_ParserLine(p)) return false;
        if (qvx7_ScanNumbers(p->line, joint, parentNumber) != 2) return Fail(p);
        if (parentNumber < 1 || int64_t(parentNumber) > int64_t(model->numBones) + 1) return Fail(p);
        model->bones[k].jointVertex = joint;
        model->bones[k].parent = parentNumber - 1;
    }
    return true;
}

// V lines "x,y,z,bone" in file units.
static bool ParseVertices(ModelTextParser *p, Model *model)
{
    uint32_t count;
    if (!qvx7_ParserLine(p) || !qvx7_ParserCount(p, &count)) return false;  // "#Vertices:", V
    model->numFileVertices = count;
    model->vertices = qvx7_AllocateRecords<MeshVertex>(count, "the vertices of a model");
    for (uint32_t i = 0; i < count; i++) {
        float x, y, z;
        int bone;
        if (!qvx7_ParserLine(p)) return false;
        if (qvx7_ScanFiniteNumbers(p->line, x, y, z, bone) != 4) return Fail(p);
        if (bone < 0 || uint32_t(bone) > model->numBones) return Fail(p);
        MeshVertex *v = &model->vertices[i];
        v->index = i;
        v->x = x / meshwork_modelScaleFactor;
        v->y = y / meshwork_modelScaleFactor;
        v->z = z / meshwork_modelScaleFactor;
        v->bone = uint32_t(bone);
    }
    // Every bone sits at its joint vertex, which belongs to the bone.
    for (uint32_t k = 1; k <= model->numBones; k++) {
        Bone *b = &model->bones[k];
        if (b->jointVertex < 0 || uint32_t(b->jointVertex) >= count) return Fail(p);
        MeshVertex *v = &model->vertices[b->jointVertex];
        b->position[0] = v->x;
        b->position[1] = v->y;
        b->position[2] = v->z;
        v->bone = k;
    }
    return true;
}

bool qvx7_ParseModelSkeleton(ModelTextParser *p, Model *model)
{
    uint32_t count;
    if (!qvx7_ParserCount(p, &count)) return false;
    if (count > kMaxModelBones) return Fail(p);  // vertex bones are 16-bit
    model->numBones = count;
    model->bones = qvx7_AllocateRecords<Bone>(count + 1, "the bones of a model");
    model->boneTimelines = qvx7_AllocateRecords<BoneTimeline>(count + 1, "the bone timelines of a model");
    qvx7_InitBone(&model->bones[0], model, "None");
    for (uint32_t k = 1; k <= count; k++) {
        if (!qvx7_ParserLine(p)) return false;
        qvx7_InitBone(&model->bones[k], model, p->line);
    }
    return ParseJoints(p, model) && ParseVertices(p, model);
}
