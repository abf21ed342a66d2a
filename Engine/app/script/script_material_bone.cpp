// setMaterialInfo and getMaterialInfo: colours, textures, texture grid animation, shader and the
// drawing switches of a material of the level or of an object's model. setBoneInfo and getBoneInfo:
// the pose, switches and tyre values of a bone of an object's model. Handles are looked up among the
// living materials and bones first: a material array moves when the level gains a material, and an
// object's materials and bones go with its model.
#include "app/script/script_material_bone.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/bones/bone_posing.h"
#include "model/gl/gl_caps.h"
#include "model/gl/shaders.h"
#include "model/gl/textures.h"
#include "model/materials/material_list.h"
#include "model/materials/material_tex_anim.h"
#include "model/materials/material_text.h"
#include "model/model_globals.h"
#include "model/model_records.h"
#include "physics/object_body.h"
#include "physics/vehicle.h"
#include "render/view_setup.h"
#include "runtime/drawn_sizes.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_output.h"
#include "runtime/lua/script_args.h"
#include "runtime/math/math_angles.h"
#include "runtime/text_helpers.h"
#include "scene/objects/human_ops.h"

enum {
    kKeyAmbient = 1, kKeyDiffuse = 2, kKeySpecular = 3, kKeyColor = 4, kKeyEmission = 5, kKeyTexture = 6,
    kKeyBlend = 7, kKeySmooth = 8, kKeyShininess = 13, kKeyLux = 14, kKeyWire = 15, kKeyEnabled = 16,
    kKeyPosition = 17, kKeyRotation = 18, kKeyName = 19, kKeyTorque = 20, kKeyAnimation = 45, kKeyMatrix = 47,
    kKeyDepth = 66, kKeyColl = 67, kKeyShader = 76, kKeyUniform = 77, kKeyTextureMatrix = 92, kKeyRagdoll = 102,
    kKeyBrake = 110, kKeySteer = 111,
};

template <class T>
static bool InArray(const T *thing, const T *array, uint32_t count)
{
    return array && thing >= array && thing < array + count;
}

static bool ModelHoldsMaterial(const Model *m, const Material *material)
{
    return m && InArray(material, m->materials, m->numMaterials);
}

// A material of the level or of one of an object's model instances.
static Material *ArgMaterial(lua_State *L)
{
    Material *material = static_cast<Material *>(qvx7_ArgHandle(L, 1));
    if (!material) return nullptr;
    if (InArray(material, gMaterials, gNumMaterials)) return material;
    for (uint32_t i = 0; i < gNumObjects; i++) {
        const Human &o = gObjects[i];
        if (ModelHoldsMaterial(o.model, material) || ModelHoldsMaterial(o.shadowModel, material) ||
            ModelHoldsMaterial(o.lowDetailModel, material))
            return material;
    }
    return nullptr;
}

// A bone of an object's main model, with that object.
static Bone *ArgBone(lua_State *L, Human **owner)
{
    Bone *bone = static_cast<Bone *>(qvx7_ArgHandle(L, 1));
    if (!bone) return nullptr;
    for (uint32_t i = 0; i < gNumObjects; i++) {
        const Model *m = gObjects[i].model;
        if (m->bones && InArray(bone, m->bones, m->numBones + 1)) {
            *owner = &gObjects[i];
            return bone;
        }
    }
    return nullptr;
}

static void ReadFloats(lua_State *L, int first, float *values, int count)
{
    for (int i = 0; i < count; i++) values[i] = qvx7_ArgFloat(L, first + i);
}

// The four floats a colour key (ambient, diffuse, specular, color, emission) names; null for any other key.
static float *MaterialColour(Material *m, int key)
{
    switch (key) {
    case kKeyAmbient: return m->ambient;
    case kKeyDiffuse: return m->diffuse;
    case kKeySpecular: return m->specular;
    case kKeyColor: return m->color;
    case kKeyEmission: return m->emission;
    default: return nullptr;
    }
}

/*
==============================================================================
Material setter
==============================================================================
*/

// Key 6: unit (n - 1) mod 8 of a unit number n from 1 (9 to 16 name units 1 to 8 again) gets the
// texture of the path, loaded once; nil empties the unit. A path the level's mesh file would not read
// back is refused, the unit kept as it was.
static void SetTexture(lua_State *L, Material *m)
{
    const int32_t n = qvx7_ArgInt(L, 3);
    if (n < 1) return;
    if (lua_isstring(L, 4) && !qvx7_TexturePathReadsBack(lua_tostring(L, 4))) {
        qvx7_MessageAboutQuotedObject("-- Texture refused: a texture path is one line that does not end in a blank:",
                                      lua_tostring(L, 4));
        return;
    }
    const int u = (n - 1) % kMaxTextureUnits;
    if (!lua_isstring(L, 4)) {
        m->textures[u] = nullptr;
        m->textureIds[u] = 0;
    } else {
        const char *path = lua_tostring(L, 4);
        qvx7_LoadTexture(path);
        m->textureIds[u] = qvx7_GetTextureByName(path);
        m->textures[u] = qvx7_GetTextureFileByName(path);
    }
    if (m->textureIds[u]) m->textureUnitMask |= gTexMaskBits[u];
    else m->textureUnitMask &= (uint8_t)~gTexMaskBits[u];
}

static void SetAnimation(lua_State *L, Material *m)
{
    float secondsPerFrame;
    if (qvx7_ArgFlag(L, 3) && !qvx7_ArgFiniteFloats(L, 5, &secondsPerFrame, 1)) return;
    m->texAnimOn = qvx7_ArgFlag(L, 3);
    if (!m->texAnimOn) return;
    m->texAnimStart = gCurrentTime + (uint32_t)qvx7_SaturateToInt32(1000.0 * qvx7_ArgNumber(L, 4));
    m->texAnimSecondsPerFrame = secondsPerFrame;
    m->texAnimColumns = qvx7_ArgInt(L, 6);
    m->texAnimRows = qvx7_ArgInt(L, 7);
    qvx7_UpdateMaterialTextureFromAnimation(m);
}

// Key 77: sets a uniform of the material's shader at once ("i" an integer, any other type a float).
static void SetUniform(lua_State *L, const Material *m)
{
    if (!m->shader || !gGLSLSupported) return;
    glUseProgramObjectARB(m->shader->program);
    const GLint location = glGetUniformLocationARB(m->shader->program, qvx7_ArgText(L, 4));
    if (qvx7_EqualString(qvx7_ArgText(L, 3), "i")) glUniform1iARB(location, qvx7_ArgInt(L, 5));
    else glUniform1fARB(location, qvx7_ArgFloat(L, 5));
    glUseProgramObjectARB(0);
}

// Drawing translates by the offset over the scale, in float: past this many texture widths the
// translation keeps no fraction of a texture, and a tiny scale would make it infinite.
constexpr double kTextureOffsetOverScaleBound = 1e6;

// Key 92: the rotation, scale and offset, all refused when any is not finite, a scale is not a
// normal float, or an offset over its scale is beyond kTextureOffsetOverScaleBound (drawing divides the
// offset by the scale); the turns are held as angles.
static void SetTextureMatrix(lua_State *L, Material *m)
{
    float v[7];
    if (!qvx7_ArgFiniteFloats(L, 3, v, 7)) return;
    if (!std::isnormal(v[3]) || !std::isnormal(v[4])) {
        qvx7_OutputToConsole("-- A material keeps its texture matrix: a scale of 0 or nearly 0 draws nothing");
        return;
    }
    if (std::fabs((double)v[5] / v[3]) > kTextureOffsetOverScaleBound ||
        std::fabs((double)v[6] / v[4]) > kTextureOffsetOverScaleBound) {
        qvx7_OutputToConsole("-- A material keeps its texture matrix: an offset more than 1000000 times its scale "
                             "cannot be drawn");
        return;
    }
    for (int a = 0; a < 3; a++) m->texRotation[a] = qvx7_HeldAngle(v[a]);
    m->texScaleU = v[3], m->texScaleV = v[4];
    m->texOffsetU = v[5], m->texOffsetV = v[6];
}

// A number GL takes only within a range (`draws`); one outside it is refused and the old value stays.
static void SetDrawnNumber(lua_State *L, float *number, bool (*draws)(float))
{
    float given;
    if (qvx7_ArgFiniteFloats(L, 3, &given, 1) && draws(given)) *number = given;
}

int l_setMaterialInfo(lua_State *L)
{
    Material *m = ArgMaterial(L);
    if (!m) return 0;
    const int key = qvx7_ArgInt(L, 2);
    if (float *colour = MaterialColour(m, key)) {
        qvx7_ArgFiniteFloats(L, 3, colour, 4);
        return 0;
    }
    switch (key) {
    case kKeyTexture: SetTexture(L, m); break;
    case kKeyBlend: m->blend = qvx7_ArgFlag(L, 3); break;
    case kKeySmooth: m->smooth = qvx7_ArgFlag(L, 3); break;
    case kKeyShininess: SetDrawnNumber(L, &m->shininess, qvx7_DrawnShininess); break;
    case kKeyLux: m->lux = qvx7_ArgFlag(L, 3); break;
    case kKeyWire: SetDrawnNumber(L, &m->wire, qvx7_DrawnLineWidth); break;
    case kKeyName: {
        const char *name = qvx7_ArgName(L, 3);  // null, and the call refused, for a text with a zero byte
        if (name && qvx7_MaterialNameTaken(L, name)) qvx7_CopyNameLine(m->name, sizeof m->name, name);
        break;
    }
    case kKeyAnimation: SetAnimation(L, m); break;
    case kKeyDepth: m->depth = (uint8_t)qvx7_ArgInt(L, 3); break;
    case kKeyShader:
        m->shader = lua_isstring(L, 3) ? qvx7_LoadShader(lua_tostring(L, 3)) : nullptr;
        break;
    case kKeyUniform: SetUniform(L, m); break;
    case kKeyTextureMatrix: SetTextureMatrix(L, m); break;
    default: break;
    }
    return 0;
}

/*
==============================================================================
Material getter
==============================================================================
*/

static int PushFlag(lua_State *L, bool flag)
{
    lua_pushboolean(L, flag);
    return 1;
}

static int PushText(lua_State *L, const char *text)
{
    if (text) lua_pushstring(L, text);
    else lua_pushnil(L);
    return 1;
}

// Key 6: the path of unit n's texture (n from 1 to 8), or nil for an empty unit or another number.
static const char *TexturePath(const Material *m, int32_t n)
{
    if (n < 1 || n > kMaxTextureUnits) return nullptr;
    const int u = n - 1;
    return (m->textureUnitMask & gTexMaskBits[u]) && m->textures[u] ? m->textures[u]->path : nullptr;
}

int l_getMaterialInfo(lua_State *L)
{
    Material *m = ArgMaterial(L);
    if (!m) return 0;
    const int key = qvx7_ArgInt(L, 2);
    if (const float *colour = MaterialColour(m, key)) return qvx7_PushFloats(L, colour, 4);
    switch (key) {
    case kKeyTexture: return PushText(L, TexturePath(m, qvx7_ArgInt(L, 3)));
    case kKeyBlend: return PushFlag(L, m->blend == 1);
    case kKeySmooth: return PushFlag(L, m->smooth == 1);
    case kKeyShininess: return qvx7_PushFloats(L, &m->shininess, 1);
    case kKeyLux: return PushFlag(L, m->lux);
    case kKeyWire: return qvx7_PushFloats(L, &m->wire, 1);
    case kKeyName: return PushText(L, m->name);
    case kKeyDepth: lua_pushnumber(L, m->depth); return 1;
    case kKeyShader: return PushText(L, m->shader ? m->shader->name : nullptr);
    case kKeyTextureMatrix: {
        const float values[7] = {m->texRotation[0], m->texRotation[1], m->texRotation[2], m->texScaleU,
                                 m->texScaleV, m->texOffsetU, m->texOffsetV};
        return qvx7_PushFloats(L, values, 7);
    }
    default: return 0;
    }
}

/*
==============================================================================
Bones
==============================================================================
*/

// Every bone's world matrix, joint position and box from the owner's position and angles.
static void RecomputeBones(const Human *o)
{
    qvx7_SetStandardMatrix();
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(o->position[0], o->position[1], o->position[2]);
    glRotatef(o->rotation[0], 1, 0, 0);
    glRotatef(o->rotation[1], 0, 1, 0);
    glRotatef(o->rotation[2], 0, 0, 1);
    qvx7_TransformBoneBorders(o->model, 0);
    glPopMatrix();
}

// A tyre number the vehicle applies only within its range (`takes`); one outside it is refused with
// the console line `refusal` and the old value stays.
static void SetTyreNumber(lua_State *L, float *number, bool (*takes)(float), const char *refusal)
{
    float given;
    if (!qvx7_ArgFiniteFloats(L, 3, &given, 1)) return;
    if (takes(given)) *number = given;
    else qvx7_OutputToConsole(refusal);
}

int l_setBoneInfo(lua_State *L)
{
    Human *o = nullptr;
    Bone *b = ArgBone(L, &o);
    if (!b) return 0;
    qvx7_SettlePoses();
    switch (qvx7_ArgInt(L, 2)) {
    case kKeyEnabled: b->visible = qvx7_ArgFlag(L, 3); break;
    case kKeyPosition: {
        float offset[3];
        memcpy(offset, b->offset, sizeof offset);
        ReadFloats(L, 3, offset, 3);
        qvx7_PoseBoneWithinReach(o, b, offset, nullptr);
        RecomputeBones(o);
        break;
    }
    case kKeyRotation: {
        // A turn that is not finite is refused whole there, with a console line.
        const float rotation[3] = {qvx7_ArgFloat(L, 3), qvx7_ArgFloat(L, 4), qvx7_ArgFloat(L, 5)};
        qvx7_PoseBoneWithinReach(o, b, nullptr, rotation);
        break;
    }
    case kKeyTorque: {
        float torque = b->tyreTorque;
        if (!qvx7_ArgFiniteFloats(L, 3, &torque, 1)) break;
        if (qvx7_VehicleTyreTakesTorque(o, b, torque)) b->tyreTorque = torque;
        else qvx7_OutputToConsole("-- A tyre keeps its torque: the one given would drive the vehicle past the physics' limits");
        break;
    }
    case kKeyColl:
        b->ragdollBody = qvx7_ArgFlag(L, 3);
        qvx7_RedoObjectCollision(o);
        break;
    case kKeyRagdoll: b->flexible = qvx7_ArgFlag(L, 3); break;
    case kKeyBrake:
        SetTyreNumber(L, &b->tyreBrake, qvx7_VehicleTyreTakesBrake,
                      "-- A tyre keeps its brake: a brake is a share of the tyre's largest, from 0 to 1");
        break;
    case kKeySteer:
        SetTyreNumber(L, &b->tyreSteer, qvx7_VehicleTyreTakesSteer,
                      "-- A tyre keeps its steer: a steer is a turn in radians, from -pi to pi");
        break;
    default: break;
    }
    return 0;
}

int l_getBoneInfo(lua_State *L)
{
    Human *o = nullptr;
    Bone *b = ArgBone(L, &o);
    if (!b) return 0;
    qvx7_PoseModelForReading(o->model);
    switch (qvx7_ArgInt(L, 2)) {
    case kKeyEnabled: return PushFlag(L, b->visible);
    case kKeyPosition:
        qvx7_UpdateModelBoneWCs(o);
        return qvx7_PushFloats(L, b->worldPosition, 3);
    case kKeyRotation: return qvx7_PushFloats(L, b->rotation, 3);
    case kKeyName: lua_pushstring(L, b->name); return 1;
    case kKeyTorque: return qvx7_PushFloats(L, &b->tyreTorque, 1);
    case kKeyMatrix: return qvx7_PushFloats(L, b->worldMatrix, 16);
    case kKeyColl: return PushFlag(L, b->ragdollBody);
    case kKeyRagdoll: lua_pushnumber(L, b->flexible ? 1 : 0); return 1;
    case kKeyBrake: return qvx7_PushFloats(L, &b->tyreBrake, 1);
    case kKeySteer: return qvx7_PushFloats(L, &b->tyreSteer, 1);
    default: return 0;
    }
}
