// The text model file parser: the optional sections paths, groups, bone orientations and edges,
// then materials and animations, each looked for once in this order.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/animation/animation_list.h"
#include "model/bones/model_bones.h"
#include "model/files/model_text_parser.h"
#include "runtime/allocate.h"
#include "runtime/number_scan.h"

static bool Fail(ModelTextParser *p)
{
    p->failed = true;
    return false;
}

// The line after a section; the end of the text leaves it empty.
static void NextOptionalLine(ModelTextParser *p)
{
    qvx7_NextLine(&p->text, p->line);
}

static bool ParsePaths(ModelTextParser *p, Model *model)
{
    uint32_t count;
    if (!qvx7_ParserCount(p, &count)) return false;
    model->numPaths = count;
    model->paths = count ? qvx7_AllocateRecords<Path>(count, "the paths of a model") : nullptr;
    for (uint32_t i = 0; i < count; i++) {
        Path *path = &model->paths[i];
        uint32_t points;
        if (!qvx7_ParserLine(p)) return false;
        qvx7_CopyField(path->name, sizeof path->name, p->line);
        path->owner = model;
        if (!qvx7_ParserCount(p, &points)) return false;
        path->numPoints = points;
        path->points = qvx7_AllocateRecords<PathPoint>(points, "the points of a model path");
        for (uint32_t k = 0; k < points; k++) {
            PathPoint *pt = &path->points[k];
            if (!qvx7_ParserLine(p)) return false;
            if (qvx7_ScanFiniteNumbers(p->line, pt->x, pt->y, pt->z) != 3) return Fail(p);
        }
    }
    return true;
}

// Skips `count` lines that must be there.
static bool SkipLines(ModelTextParser *p, uint32_t count)
{
    for (uint32_t i = 0; i < count; i++)
        if (!qvx7_ParserLine(p)) return false;
    return true;
}

// Mesh groups are for the editor's import; the model skips them.
static bool SkipGroups(ModelTextParser *p)
{
    uint32_t groups, members;
    if (!qvx7_ParserCount(p, &groups)) return false;
    for (uint32_t i = 0; i < groups; i++)
        if (!qvx7_ParserLine(p) || !qvx7_ParserCount(p, &members) || !SkipLines(p, members)) return false;
    return true;
}

// Lines "bone,ax,ay,az" with an optional "/sx,sy,sz" box scale.
static bool ParseBoneOrientations(ModelTextParser *p, Model *model)
{
    uint32_t count;
    if (!qvx7_ParserCount(p, &count)) return false;
    for (uint32_t i = 0; i < count; i++) {
        int bone;
        float ax, ay, az;
        if (!qvx7_ParserLine(p)) return false;
        if (qvx7_ScanFiniteNumbers(p->line, bone, ax, ay, az) != 4) return Fail(p);
        if (bone < 0 || uint32_t(bone) > model->numBones) return Fail(p);
        Bone *b = &model->bones[bone];
        const char *slash = strchr(p->line, '/');
        if (slash) qvx7_ScanFiniteNumbers(slash + 1, b->boxScale[0], b->boxScale[1], b->boxScale[2]);
        qvx7_SetBoneRestRotation(b, ax, ay, az);
    }
    return true;
}

// The notes' skip offset jumps straight to the "#Materials:" line. When the text was edited and
// the offset no longer lands there, the edges are read line by line instead.
static bool SkipEdges(ModelTextParser *p, Model *model)
{
    if (p->skipOffset) {
        size_t back = p->text.pos;
        p->text.pos = p->skipOffset;
        NextOptionalLine(p);
        if (strcmp(p->line, "#Materials:") == 0) return true;
        p->text.pos = back;
    }
    uint32_t count;
    if (!qvx7_ParserCount(p, &count) || !SkipLines(p, count)) return false;
    model->numEdges = count;
    NextOptionalLine(p);
    return true;
}

bool qvx7_ParseModelSections(ModelTextParser *p, Model *model)
{
    if (strcmp(p->line, "#Paths:") == 0) {
        if (!ParsePaths(p, model)) return false;
        NextOptionalLine(p);
    }
    if (strcmp(p->line, "#Groups:") == 0) {
        if (!SkipGroups(p)) return false;
        NextOptionalLine(p);
    }
    if (strcmp(p->line, "#BoneOrientations:") == 0) {
        if (!ParseBoneOrientations(p, model)) return false;
        NextOptionalLine(p);
    }
    if (strcmp(p->line, "#Edges:") == 0 && !SkipEdges(p, model)) return false;
    model->animationOffset = 0;
    if (strcmp(p->line, "#Materials:") == 0) {
        if (!qvx7_ParseModelMaterials(p, model)) return false;
        model->animationOffset = int32_t(p->text.pos);
        NextOptionalLine(p);
    }
    if (strncmp(p->line, "#Animations", 11) == 0 &&
        !qvx7_ReadAnimationList(&p->text, model->numBones, &model->animations, &model->numAnimations))
        return Fail(p);
    return true;
}
