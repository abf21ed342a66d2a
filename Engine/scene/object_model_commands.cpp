// Editor command bodies on a placed object's bones, animations, materials and model.
#include "scene/object_model_commands.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/animation/animation_player.h"
#include "model/bones/bone_pose_edit.h"
#include "model/bones/bone_posing.h"
#include "model/materials/material_list.h"
#include "model/materials/material_text.h"
#include "runtime/lua/lua_globals.h"
#include "runtime/name_list.h"
#include "runtime/text_helpers.h"
#include "scene/objects/human_ops.h"

// Every command that goes through here calls qvx7_SettlePoses before looking the object up; null
// when no object bears the name or the object has no model.
static Model *ObjectModel(const char *object)
{
    qvx7_SettlePoses();
    Human *o = qvx7_GetHumanByName(object);
    return o ? o->model : nullptr;
}

// The bone of that name, bone 0 when the model has none of it.
static Bone *NamedBone(Model *m, const char *name)
{
    // Bones run from 0 to numBones inclusive, numBones + 1 of them, as the bone list below also
    // counts; a null name skips the search and gives bone 0.
    for (uint32_t b = 0; name && b <= m->numBones; b++)
        if (strcmp(m->bones[b].name, name) == 0) return &m->bones[b];
    return &m->bones[0];
}

static Material *NumberedMaterial(Model *m, int32_t n)
{
    // Callers number materials from 1: n = 1 is materials[0] and n = numMaterials is the last; 0,
    // a negative n and a null model all give null.
    return m && n >= 1 && (uint32_t)n <= m->numMaterials ? &m->materials[n - 1] : nullptr;
}

static char *FormatText(const char *format, ...) __attribute__((format(printf, 1, 2)));
static char *FormatText(const char *format, ...)
{
    // vsnprintf cuts output longer than 511 characters; the cut text is handed back through
    // qvx7_CopyText.
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return qvx7_CopyText(text);
}

void qvx7_SetObjectBoneInfo_2s6f(const char *object, const char *bone, float px, float py, float pz, float rx,
                                 float ry, float rz)
{
    qvx7_SettlePoses();
    Human *o = qvx7_GetHumanByName(object);
    // Bails out when the model has no bone array, because NamedBone always indexes bones[0] at
    // least.
    if (!o || !o->model || !o->model->bones) return;
    const float offset[3] = {px, py, pz}, rotation[3] = {rx, ry, rz};
    // The object itself is looked up here, not just its model, because the pose call takes the
    // object.
    qvx7_PoseBoneWithinReach(o, NamedBone(o->model, bone), offset, rotation);
}

char *qvx7_GetObjectBoneInfo_2s_6f(const char *object, const char *bone)
{
    Model *m = ObjectModel(object);
    if (!m || !m->bones) return qvx7_CopyText("");
    const Bone *b = NamedBone(m, bone);
    // Six numbers separated by commas, in the order the setter above takes them: offset x, y, z,
    // then rotation x, y, z.
    return FormatText("%f,%f,%f,%f,%f,%f", b->offset[0], b->offset[1], b->offset[2], b->rotation[0], b->rotation[1],
                      b->rotation[2]);
}

void qvx7_SetBonesEulersOnly_s(const char *object)
{
    Model *m = ObjectModel(object);
    if (m) qvx7_SetModelBonesEulersOnly(m);
}

char *qvx7_GetObjectBonesList_s_s(const char *object)
{
    Model *m = ObjectModel(object);
    if (!m || !m->bones) return qvx7_CopyText("");
    return qvx7_NameListText(m->numBones + 1, [m](size_t b) {
        const int32_t parent = m->bones[b].parent;
        // Each line is a bone's name and its parent as a 1-based number, 0 for none: bone 0 and
        // any bone that is its own parent give 0, and a bone whose parent is bone 3 lists 4.
        const int32_t number = b == 0 || parent == (int32_t)b ? 0 : parent + 1;
        return std::string(m->bones[b].name) + " " + std::to_string(number);
    }, kNewlineAfterEach);
}

char *qvx7_GetObjectModelPath_s_s(const char *object)
{
    Model *m = ObjectModel(object);
    // Folder and name are joined with nothing between them.
    return m ? FormatText("%s%s", m->folder, m->name) : qvx7_CopyText("");
}

char *qvx7_GetObjectModelAnimOffset_s_i(const char *object)
{
    Model *m = ObjectModel(object);
    // Cast to long so that %ld matches the argument whatever the field's type.
    return m ? FormatText("%ld", (long)m->animationOffset) : qvx7_CopyText("");
}

void qvx7_ReadModelAnimationsFromFile_2si(const char *object, const char *path, int32_t offset)
{
    Model *m = ObjectModel(object);
    if (m && path) qvx7_ReadModelAnimationsFromFile(m, path, offset);
}

void qvx7_UpdateObjectBonesAtTime_si(const char *object, int32_t time)
{
    Model *m = ObjectModel(object);
    if (m) qvx7_UpdateModelBones(m, (uint32_t)time);
}

void qvx7_SetObjectMaterialName_sis(const char *object, int32_t n, const char *name)
{
    Material *material = NumberedMaterial(ObjectModel(object), n);
    // The name is copied only when qvx7_MaterialNameTaken accepts it for the Lua state; the copy
    // is bounded by the name field's size.
    if (material && qvx7_MaterialNameTaken(g_qvx7_LuaState, name)) qvx7_CopyNameLine(material->name, sizeof material->name, name);
}

char *qvx7_GetObjectMaterialsList_s_s(const char *object)
{
    Model *m = ObjectModel(object);
    if (!m) return qvx7_CopyText("");
    // Names are joined with a newline between them, whereas the bone list ends each line with one.
    return qvx7_NameListText(m->numMaterials, [m](size_t k) { return m->materials[k].name; }, kNewlineBetween);
}

char *qvx7_GetObjectMaterialInfo_si_s(const char *object, int32_t n)
{
    Material *material = NumberedMaterial(ObjectModel(object), n);
    return material ? qvx7_TurnMaterialIntoInstructions(material) : qvx7_CopyText("");
}

void qvx7_SetObjectMaterialInfo_sis(const char *object, int32_t n, const char *text)
{
    Material *material = NumberedMaterial(ObjectModel(object), n);
    // A null text is ignored; the instructions are parsed into the material in place.
    if (material && text) qvx7_ReadMaterialInstructions(text, material);
}
