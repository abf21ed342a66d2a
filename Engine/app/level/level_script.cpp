// The level script writer. Sections, in this order: begin line, level mesh, sound files, fonts,
// camera, objects, particle systems, sound emitters, groups, text boxes, scene settings, lights, end
// marker. Numbers are texts in the C locale: "%d"; a real number as "%f" where that reads back as the
// same float, else in nine digits, so that a tiny size or fog distance is not saved as 0 (a light's w
// always in nine digits; a zero never signed, so that a save, a load and a save give the same text; a
// value that is not finite as 0, since Lua has no literal for it and the load would stop there); names
// are Lua string literals, and a file in the level's own folder is that folder's call joined to its
// name there.
#include "app/level/level_script.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/level/level_save_rule.h"
#include "model/gl/fonts.h"
#include "model/model_globals.h"
#include "model/model_records.h"
#include "model/particle_records.h"
#include "physics/object_body.h"
#include "render/render_globals.h"
#include "runtime/app_globals.h"
#include "runtime/c_locale.h"
#include "runtime/file_helpers.h"
#include "runtime/float_text.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_literal.h"
#include "runtime/math/math_angles.h"
#include "runtime/math/math_scalar.h"
#include "runtime/text_helpers.h"
#include "scene/objects/object_size.h"
#include "scene/scene_globals.h"
#include "scene/sound/sound_records.h"

namespace {

// The folder of the level script being written, below routePath and ending in "/"; empty when none
// is (the lines a load compares).
std::string gScriptFolder;

// The name of a file in the level script's own folder, `name` there: the folder's call joined to it.
void AppendOwnFileName(std::string *out, const char *name)
{
    *out += kLevelFolderCall;
    *out += "() .. ";
    qvx7_AppendLuaText(out, name);
}

// A file's name as the script gives it to a loader: one in the level script's folder by its name
// there, so that a copy of the folder loads its own file; any other as it is.
void AppendFileName(std::string *out, const char *name)
{
    const size_t folder = gScriptFolder.size();
    if (folder && strncmp(name, gScriptFolder.c_str(), folder) == 0 && name[folder]) AppendOwnFileName(out, name + folder);
    else qvx7_AppendLuaText(out, name);
}

// The number the script is given for x: x itself where it is 0 or a normal float, else 0. Lua has no
// literal for a number that is not finite, and no setter keeps a subnormal one, so a level that held
// one would not load as it was saved. Every number the writer puts in the script passes here.
float WrittenNumber(float x)
{
    return qvx7_ZeroOrNormal(x) ? x : 0.0f;
}

// The numbers, each as the script reads it back whole (see the head of this file), between separators.
void AppendNumbers(std::string *out, std::initializer_list<float> values, const char *separator = ",")
{
    const char *between = "";
    for (float x : values) {
        *out += between;
        qvx7_AppendExactFloatC(out, WrittenNumber(x));
        between = separator;
    }
}

// head, the numbers and ")" with a line feed: one setter call of the script.
void AppendCall(std::string *out, const char *head, std::initializer_list<float> values, const char *separator = ",")
{
    *out += head;
    AppendNumbers(out, values, separator);
    *out += ")\n";
}

// A one-line Lua table: head, the elements separated by ",", then "}" and a line feed.
template <class Element>
void AppendList(std::string *out, const char *head, size_t count, Element element)
{
    *out += head;
    for (size_t i = 0; i < count; i++) {
        if (i) *out += ',';
        element(i);
    }
    *out += "}\n";
}

// The path less routePath when it begins with it, and less `more` characters after it (as far as
// the path goes); any other path unchanged.
const char *BelowRoutePath(const char *path, size_t more)
{
    const size_t route = strlen(routePath);
    if (strncmp(path, routePath, route) != 0) return path;
    const size_t length = strlen(path);
    return path + (route + more < length ? route + more : length);
}

// A model's file relative to the models folder Data/WTF/ (9 characters after routePath).
void AppendModelPath(std::string *out, const Model *model)
{
    std::string path = BelowRoutePath(model->folder, 9);
    path += model->name;
    qvx7_AppendLuaText(out, path.c_str());
}

// The level's own emitters: those an earlier level left playing through the load are not its.
std::vector<const SoundEmitter *> LevelSoundEmitters(void)
{
    std::vector<const SoundEmitter *> emitters;
    for (uint32_t i = kFixedRootEntries; i < gAllEntities.count; i++) {
        const Entity &e = gAllEntities.members[i];
        if (e.kind != kEntitySoundEmitter) continue;
        const SoundEmitter *emitter = static_cast<const SoundEmitter *>(e.link);
        if (!emitter->carriedOver && !qvx7_LeftOutOfSave(emitter->madeByLevelCode)) emitters.push_back(emitter);
    }
    return emitters;
}

// A font whose glyph images did not both load (a name mistyped in loadFont) is not loaded, as a sound
// not found is not: a script that lists it would not load whole.
bool FontImagesLoaded(int32_t i)
{
    return gFonts[i].glId1 && gFonts[i].glId2;
}

// Samples and fonts stay loaded from level to level: the script lists those the level loaded or
// uses, so that it needs no file of a level loaded before. A font whose images did not load is left
// out, as a sample that did not load is: its load would stop the level's next load at a file not found.
bool LevelUsesFont(int32_t i)
{
    if (!FontImagesLoaded(i)) return false;
    if (gFonts[i].levelUses) return true;
    for (uint32_t b = 0; b < gNumTextboxes; b++)
        if (gTextboxes[b].font == &gFonts[i]) return true;
    return false;
}

// The font a save gives the box: none when its images did not load, as an emitter whose sample did
// not load is saved with no sample.
const Font *WrittenFont(const Textbox &box)
{
    return box.font && FontImagesLoaded(int32_t(box.font - gFonts)) ? box.font : nullptr;
}

// The default font (the first) is listed even when the level does not use it, unless a font the
// level uses shares its first image: the level's text boxes on that font are then named by that image
// alone, which finds the one font of that name the level loads.
bool ListsFont(int32_t i)
{
    if (LevelUsesFont(i)) return true;
    if (i != 0 || !FontImagesLoaded(i)) return false;
    for (int32_t other = 1; other < gNumFonts; other++)
        if (LevelUsesFont(other) && strcmp(gFonts[other].textureName1, gFonts[0].textureName1) == 0) return false;
    return true;
}

bool LevelUsesSample(uint32_t i)
{
    if (gAllSamples[i].levelUses) return true;
    for (const SoundEmitter *e : LevelSoundEmitters())
        if (e->sample == int32_t(i)) return true;
    return false;
}

void AppendFonts(std::string *out)
{
    std::vector<const Font *> fonts;
    for (int32_t i = 0; i < gNumFonts; i++)
        if (ListsFont(i)) fonts.push_back(&gFonts[i]);
    AppendList(out, "gFontFiles={", fonts.size(), [&](size_t i) {
        *out += '{';
        AppendFileName(out, fonts[i]->textureName1);
        *out += ',';
        AppendFileName(out, fonts[i]->textureName2);
        *out += '}';
    });
    *out += "for i=1,#gFontFiles,1 do\n\tloadFont(gFontFiles[i][1],gFontFiles[i][2])\nend\n";
}

void AppendCamera(std::string *out)
{
    const Vector3 &p = gPlayerPos[0];
    AppendCall(out, "setCameraInfo(QVX7_POSITION, ", {p.x, p.y, p.z}, ", ");
    // The roll in the script's form (-zangle), as setCameraInfo takes it, so that a load does not
    // turn the camera's roll over.
    AppendCall(out, "setCameraInfo(QVX7_ROTATION, ", {updownangle, qvx7_GetCorrectDegree(180.0f - viewangle), -zangle}, ", ");
}

void AppendTriple(std::string *out, const float v[3])
{
    *out += '{';
    AppendNumbers(out, {v[0], v[1], v[2]});
    *out += '}';
}

// A collision scale other than the one make gives: the object's size is set with it, in steps (a size
// may be one that only that scale lets the body take), so the list of sizes holds what make gives.
bool HasOwnCollisionScale(const Human *o)
{
    const float *k = o->collisionScale;
    return k[0] != 1.0f || k[1] != 1.0f || k[2] != 1.0f;
}

// The object's size in %, as the script sets it.
void ObjectPercent(const Human *o, float percent[3])
{
    for (int a = 0; a < 3; a++) percent[a] = qvx7_PercentOfScale(o->model->scale[a]);
}

// The head of a setter call of one key of object `number` (of the script's list), in head.
const char *ObjectCallHead(char *head, size_t size, int number, const char *key)
{
    qvx7_FormatC(head, size, "setObjectInfo(gObjects[%d].cObj, %s, ", number, key);
    return head;
}

// The collision scale and the size, in steps the setters take one after the other: the body a setter
// is asked to take must lie within the world's reach, and a load starts at 100 % with no scale. The
// scale is first given at most 1 on each axis, so the body is no larger than the one make gave; then
// the size, where it is no larger than the object's own body; then the scale whole.
void AppendCollisionScaleAndSize(std::string *out, int number, const Human *o)
{
    if (!HasOwnCollisionScale(o)) return;
    char head[64];
    const float *k = o->collisionScale;
    const float first[3] = {std::fmin(k[0], 1.0f), std::fmin(k[1], 1.0f), std::fmin(k[2], 1.0f)};
    if (first[0] != 1.0f || first[1] != 1.0f || first[2] != 1.0f)
        AppendCall(out, ObjectCallHead(head, sizeof head, number, "QVX7_COLLISION_SCALE"), {first[0], first[1], first[2]});
    float percent[3];
    ObjectPercent(o, percent);
    AppendCall(out, ObjectCallHead(head, sizeof head, number, "QVX7_SIZE"), {percent[0], percent[1], percent[2]});
    if (memcmp(first, k, sizeof first) != 0)
        AppendCall(out, ObjectCallHead(head, sizeof head, number, "QVX7_COLLISION_SCALE"), {k[0], k[1], k[2]});
}

// The mass and inertias, then the gravity factor, which the body takes at its mass. A factor the body
// does not take at its mass now is one it took while massless (a fixed body feels no gravity): the
// load is given it the same way, at mass 0, before the mass.
void AppendMassAndGravity(std::string *out, int number, const Human *o)
{
    char head[64];
    auto weight = [&](const float m[4]) {
        AppendCall(out, ObjectCallHead(head, sizeof head, number, "QVX7_WEIGHT"), {m[0], m[1], m[2], m[3]});
    };
    float mass[4];
    const float none[4] = {0, 0, 0, 0};
    const bool ownMass = qvx7_ObjectBodyHasOwnMass(o, mass);
    const float factor = o->gravityFactor;
    const bool massless = factor != 0.0f && !qvx7_ObjectBodyTakesGravityFactor(o, factor);
    if (ownMass || massless) weight(massless ? none : mass);
    if (factor != 0.0f) AppendCall(out, ObjectCallHead(head, sizeof head, number, "QVX7_GRAVITY"), {factor});
    if (massless) weight(mass);
}

// The settings of object `number` (of the script's list) that a script gave it, each as its setter
// call, where it differs from what make gives: levels with none write what they always did. The body
// shape comes first, since a new shape remakes the body; the collision scale and the size before the
// mass, since a new size remakes the body at the mass with the inertia of its box; the shadow and
// low-detail models after the size, which they take from the object.
void AppendObjectSettings(std::string *out, int number, const Human *o)
{
    char head[64];
    auto call = [&](const char *key) { return ObjectCallHead(head, sizeof head, number, key); };
    auto flag = [&](const char *key, bool on) {
        if (on) *out += std::string(call(key)) + "true)\n";
    };
    if (o->bodyShape != kShapeBox) qvx7_AppendFormatC(out, "%s%u)\n", call("QVX7_BODY_SHAPE"), unsigned(o->bodyShape));
    AppendCollisionScaleAndSize(out, number, o);
    AppendMassAndGravity(out, number, o);
    flag("QVX7_NO_OBJECT_CONTACT", o->noObjectContact);
    flag("QVX7_FACE_CAMERA_X", o->model->faceCameraKeepX);
    flag("QVX7_FACE_CAMERA_Y", o->model->faceCameraKeepY);
    flag("QVX7_FACE_CAMERA_Z", o->model->faceCameraKeepZ);
    flag("QVX7_ROOT_MOTION", o->rootMotion);
    flag("QVX7_RECEIVE_SHADOW", o->receivesShadow);
    if (o->castsShadow || o->shadowModel != o->model) {
        *out += call("QVX7_CAST_SHADOW");
        *out += qvx7_BooleanToString(o->castsShadow);
        if (o->shadowModel != o->model) {
            *out += ", ";
            AppendModelPath(out, o->shadowModel);
        }
        *out += ")\n";
    }
    if (o->lowDetailModel != o->model) {
        *out += call("QVX7_LOW_DETAIL_MODEL");
        AppendModelPath(out, o->lowDetailModel);
        *out += ")\n";
    }
}

void AppendObjects(std::string *out)
{
    std::vector<Human *> objects;
    for (uint32_t i = 0; i < gNumObjects; i++)
        if (!qvx7_LeftOutOfSave(gObjects[i].madeByLevelCode)) objects.push_back(&gObjects[i]);
    const size_t n = objects.size();
    // Places as a script reads them, from the bodies: what the load's own reading gives back, so that
    // the next save writes the same digits.
    for (Human *o : objects) qvx7_GetEntityPosAndAnglesFromMatrix(o->entity);
    *out += "gObjects={}\n";
    AppendList(out, "gObjectWTFs={", n, [&](size_t i) { AppendModelPath(out, objects[i]->model); });
    AppendList(out, "gObjectNames={", n, [&](size_t i) { qvx7_AppendLuaText(out, objects[i]->name); });
    AppendList(out, "gObjectPositions={", n, [&](size_t i) { AppendTriple(out, objects[i]->position); });
    AppendList(out, "gObjectRotations={", n, [&](size_t i) { AppendTriple(out, objects[i]->rotation); });
    AppendList(out, "gObjectSizes={", n, [&](size_t i) {
        float percent[3] = {100, 100, 100};
        if (!HasOwnCollisionScale(objects[i])) ObjectPercent(objects[i], percent);
        AppendTriple(out, percent);
    });
    AppendList(out, "gObjectColls={", n, [&](size_t i) { *out += qvx7_BooleanToString(objects[i]->collides); });
    AppendList(out, "gObjectHUDs={", n, [&](size_t i) { *out += qvx7_BooleanToString(objects[i]->hud); });
    *out += "for i=1,#gObjectWTFs,1 do\n\tgObjects[i]={}\ngObjects[i].cObj=make(qvx7_object, gObjectWTFs[i])\n"
            "\tsetObjectInfo(gObjects[i].cObj, QVX7_NAME, gObjectNames[i])\n"
            "\tsetObjectInfo(gObjects[i].cObj, QVX7_POSITION, gObjectPositions[i][1],gObjectPositions[i][2],gObjectPositions[i][3])\n"
            "\tsetObjectInfo(gObjects[i].cObj, QVX7_ROTATION, gObjectRotations[i][1],gObjectRotations[i][2],gObjectRotations[i][3])\n"
            "\tsetObjectInfo(gObjects[i].cObj, QVX7_SIZE, gObjectSizes[i][1],gObjectSizes[i][2],gObjectSizes[i][3])\n"
            "\tsetObjectInfo(gObjects[i].cObj, QVX7_COLL, gObjectColls[i])\n"
            "\tsetObjectInfo(gObjects[i].cObj, QVX7_HUD, gObjectHUDs[i])\n"
            "end\ngNumObjects=#gObjectWTFs\n";
    for (size_t i = 0; i < n; i++) AppendObjectSettings(out, int(i + 1), objects[i]);
}

void AppendSoundFiles(std::string *out)
{
    std::vector<const char *> samples;
    for (uint32_t i = 0; i < gNumSamples; i++)
        if (LevelUsesSample(i)) samples.push_back(gAllSamples[i].name);
    if (samples.empty()) return;
    AppendList(out, "gSoundFiles={", samples.size(), [&](size_t i) { AppendFileName(out, samples[i]); });
    *out += "for i=1,#gSoundFiles,1 do\n\tloadSound(gSoundFiles[i])\nend\n";
}

void AppendParticleSystems(std::string *out)
{
    std::vector<const ParticleSystem *> systems;
    for (const ParticleSystem *s = baseParticleSystem->next; s; s = s->next)
        if (!qvx7_LeftOutOfSave(s->madeByLevelCode)) systems.push_back(s);
    if (systems.empty()) return;
    const size_t n = systems.size();
    AppendList(out, "gParticleNamesAndEMTs={", n, [&](size_t i) {
        *out += '{';
        qvx7_AppendLuaText(out, systems[i]->name);
        *out += ',';
        AppendFileName(out, systems[i]->definitionFile);
        *out += '}';
    });
    AppendList(out, "gParticlePositions={", n, [&](size_t i) { AppendTriple(out, &systems[i]->position.x); });
    AppendList(out, "gParticleRotations={", n, [&](size_t i) { AppendTriple(out, &systems[i]->rotation.x); });
    *out += "gParticleEmitters={}\nfor i=1,#gParticleNamesAndEMTs,1 do\n"
            "\tgParticleEmitters[i]=make(qvx7_particle_emitter, gParticleNamesAndEMTs[i][1], gParticleNamesAndEMTs[i][2])\n"
            "\tsetParticle_emitterInfo(gParticleEmitters[i], QVX7_POSITION, gParticlePositions[i][1],gParticlePositions[i][2],gParticlePositions[i][3])\n"
            "\tsetParticle_emitterInfo(gParticleEmitters[i], QVX7_ROTATION, gParticleRotations[i][1],gParticleRotations[i][2],gParticleRotations[i][3])\n"
            "end\ngNumParticleEmitters=#gParticleNamesAndEMTs\n";
}

void AppendSoundEmitters(std::string *out)
{
    const std::vector<const SoundEmitter *> emitters = LevelSoundEmitters();
    const size_t n = emitters.size();
    AppendList(out, "gSoundEmitterNames={", n, [&](size_t i) { qvx7_AppendLuaText(out, emitters[i]->name); });
    AppendList(out, "gSoundEmitterPositions={", n, [&](size_t i) { AppendTriple(out, &emitters[i]->position.x); });
    AppendList(out, "gSoundEmitterSamples={", n, [&](size_t i) {
        const int32_t sample = emitters[i]->sample;
        AppendFileName(out, sample >= 0 && uint32_t(sample) < gNumSamples ? gAllSamples[sample].name : "");
    });
    *out += "gSoundEmitters={}\nfor i=1,#gSoundEmitterNames,1 do\n\tgSoundEmitters[i]=make(qvx7_sound_emitter, gSoundEmitterNames[i])\n"
            "\tsetSound_emitterInfo(gSoundEmitters[i], QVX7_POSITION, gSoundEmitterPositions[i][1],gSoundEmitterPositions[i][2],gSoundEmitterPositions[i][3])\n"
            "\tsetSound_emitterInfo(gSoundEmitters[i], QVX7_SAMPLE, gSoundEmitterSamples[i])\n"
            "end\ngNumSoundEmitters=#gSoundEmitterNames\n";
}

// A name finds the first of the fonts the level loaded that bear it: a box whose font shares its
// first image with another font the script lists is given its font by both images after the loop.
bool FontNameShared(const Font *font)
{
    if (!font) return false;
    for (int32_t i = 0; i < gNumFonts; i++)
        if (&gFonts[i] != font && ListsFont(i) && strcmp(gFonts[i].textureName1, font->textureName1) == 0) return true;
    return false;
}

void AppendTextboxes(std::string *out)
{
    const size_t n = gNumTextboxes;
    if (!n) return;
    AppendList(out, "gTextboxFonts={", n, [&](size_t i) {
        const Font *font = WrittenFont(gTextboxes[i]);
        AppendFileName(out, font ? font->textureName1 : "");
    });
    AppendList(out, "gTextboxPositions={", n,
               [&](size_t i) { qvx7_AppendFormatC(out, "{%d,%d}", int(gTextboxes[i].left), int(gTextboxes[i].top)); });
    AppendList(out, "gTextboxSizes={", n, [&](size_t i) { qvx7_AppendFormatC(out, "%d", int(gTextboxes[i].size)); });
    AppendList(out, "gTextboxColors={", n, [&](size_t i) {
        const float *c = gTextboxes[i].colour;
        *out += '{';
        AppendNumbers(out, {c[0], c[1], c[2], c[3]});
        *out += '}';
    });
    *out += "gTextboxes={}\nfor i=1,#gTextboxFonts,1 do\n\tgTextboxes[i]=make(qvx7_text_box, gTextboxFonts[i])\n"
            "\tsetText_boxInfo(gTextboxes[i], QVX7_POSITION, gTextboxPositions[i][1],gTextboxPositions[i][2])\n"
            "\tsetText_boxInfo(gTextboxes[i], QVX7_SIZE, gTextboxSizes[i])\n"
            "\tsetText_boxInfo(gTextboxes[i], QVX7_COLOR, gTextboxColors[i][1],gTextboxColors[i][2],gTextboxColors[i][3], gTextboxColors[i][4])\n"
            "end\ngNumTextboxes=#gTextboxFonts\n";
    for (size_t i = 0; i < n; i++) {
        const Font *font = WrittenFont(gTextboxes[i]);
        if (!FontNameShared(font)) continue;
        qvx7_AppendFormatC(out, "setText_boxInfo(gTextboxes[%d], QVX7_FONT, ", int(i + 1));
        AppendFileName(out, font->textureName1);
        *out += ", ";
        AppendFileName(out, font->textureName2);
        *out += ")\n";
    }
}

void AppendViewSettings(std::string *out)
{
    AppendCall(out, "setSceneInfo(QVX7_TINT_COLOR, ", {baseCol1, baseCol2, baseCol3});
    qvx7_AppendFormatC(out, "setSceneInfo(QVX7_FOG, %s,", qvx7_BooleanToString(gDoFog));
    AppendCall(out, "", {fogColor[0], fogColor[1], fogColor[2], gFogStart, gFogEnd});
    AppendCall(out, "setSceneInfo(QVX7_BACKGROUND_COLOR, ", {backCol[0], backCol[1], backCol[2]});
    qvx7_AppendFormatC(out, "setSceneInfo(QVX7_FOV, %s, ", qvx7_BooleanToString(!gIsometricView));
    AppendCall(out, "", {gFOV});
}

void AppendSceneSettings(std::string *out)
{
    AppendViewSettings(out);
    if (gSkybox) {
        *out += "setSceneInfo(QVX7_SKYBOX, ";
        AppendModelPath(out, gSkybox);
        *out += ")\n";
    }
}

void AppendLightValues(std::string *out, int k, const char *key, std::initializer_list<float> values)
{
    qvx7_AppendFormatC(out, "setLightInfo(%d, %s, ", k, key);
    AppendCall(out, "", values);
}

void AppendLights(std::string *out)
{
    for (int k = 1; k <= kNumLights; k++) {
        const GLenum light = GLenum(GL_LIGHT0 + k - 1);
        if (!glIsEnabled(light)) {
            qvx7_AppendFormatC(out, "setLightInfo(%d, QVX7_ENABLED, false)\n", k);
            continue;
        }
        float ambient[4], diffuse[4], specular[4], constant, linear, quadratic;
        glGetLightfv(light, GL_AMBIENT, ambient);
        glGetLightfv(light, GL_DIFFUSE, diffuse);
        glGetLightfv(light, GL_SPECULAR, specular);
        glGetLightfv(light, GL_CONSTANT_ATTENUATION, &constant);
        glGetLightfv(light, GL_LINEAR_ATTENUATION, &linear);
        glGetLightfv(light, GL_QUADRATIC_ATTENUATION, &quadratic);
        qvx7_AppendFormatC(out, "setLightInfo(%d, QVX7_ENABLED, true)\n", k);
        const float *p = LightPositions[k - 1];  // w in full: a small one written as 0 would turn the light directional
        qvx7_AppendFormatC(out, "setLightInfo(%d, QVX7_POSITION, ", k);
        AppendNumbers(out, {p[0], p[1], p[2]});
        qvx7_AppendScriptFormatC(out, ",%.9g)\n", WrittenNumber(p[3]));
        AppendLightValues(out, k, "QVX7_AMBIENT", {ambient[0], ambient[1], ambient[2], ambient[3]});
        AppendLightValues(out, k, "QVX7_DIFFUSE", {diffuse[0], diffuse[1], diffuse[2], diffuse[3]});
        AppendLightValues(out, k, "QVX7_SPECULAR", {specular[0], specular[1], specular[2], specular[3]});
        // The factors above 0 first: the load sets them one at a time, and a light refuses all three
        // at 0 on the way.
        const std::pair<const char *, float> attenuations[3] = {
            {"QVX7_CONSTANT_ATTENUATION", constant}, {"QVX7_LINEAR_ATTENUATION", linear}, {"QVX7_QUADRATIC_ATTENUATION", quadratic}};
        for (bool above : {true, false})
            for (const auto &a : attenuations)
                if ((a.second > 0) == above) AppendLightValues(out, k, a.first, {a.second});
        const float *s = LightSpotData[k - 1];
        AppendLightValues(out, k, "QVX7_SPOTLIGHT", {s[0], s[1], s[2], s[3], s[4]});
    }
}

// ---------------------------------------------------------------- groups

// Raises the depth of g and of the groups inside it; `chain` holds the groups that contain g on
// this walk, so a group that holds itself ends the walk instead of repeating it.
void WalkDepth(Group *g, int32_t level, std::vector<const Group *> *chain)
{
    for (const Group *outer : *chain)
        if (outer == g) return;
    if (level > g->depth) g->depth = level;
    chain->push_back(g);
    for (uint32_t i = 0; i < g->count; i++)
        if (g->members[i].kind == kEntityGroup) WalkDepth(qvx7_EntityGroup(g->members[i]), level + 1, chain);
    chain->pop_back();
}

void AppendMemberLine(std::string *out, int n, const Entity &e)
{
    const char *kind = nullptr, *name = nullptr;
    switch (e.kind) {
    case kEntityObject:
        if (e.index >= gNumObjects || qvx7_LeftOutOfSave(gObjects[e.index].madeByLevelCode)) return;  // the script does not make it
        kind = "qvx7_object";
        name = gObjects[e.index].name;
        break;
    case kEntityLight:
        qvx7_AppendFormatC(out, "setGroupInfo(gGroups[%d], QVX7_GROUP_ADD, qvx7_light, %d)\n", n, int(e.light) + 1);
        return;
    case kEntityParticleEmitter:
        if (qvx7_LeftOutOfSave(static_cast<const ParticleSystem *>(e.link)->madeByLevelCode)) return;
        kind = "qvx7_particle_emitter";
        name = static_cast<const ParticleSystem *>(e.link)->name;
        break;
    case kEntitySoundEmitter:
        if (static_cast<const SoundEmitter *>(e.link)->carriedOver ||
            qvx7_LeftOutOfSave(static_cast<const SoundEmitter *>(e.link)->madeByLevelCode))
            return;
        kind = "qvx7_sound_emitter";
        name = static_cast<const SoundEmitter *>(e.link)->name;
        break;
    case kEntityGroup:
        if (qvx7_LeftOutOfSave(qvx7_EntityGroup(e)->madeByLevelCode)) return;
        kind = "qvx7_group";
        name = qvx7_EntityGroup(e)->name;
        break;
    default: return;  // the camera has no line
    }
    qvx7_AppendFormatC(out, "setGroupInfo(gGroups[%d], QVX7_GROUP_ADD, %s, get(%s, ", n, kind, kind);
    qvx7_AppendLuaText(out, name);
    *out += "))\n";
}

}  // namespace

void qvx7_AppendScriptNumbers(std::string *out, std::initializer_list<float> values, const char *separator)
{
    AppendNumbers(out, values, separator);
}

void qvx7_AppendCameraLines(std::string *out) { AppendCamera(out); }
void qvx7_AppendViewSettingLines(std::string *out) { AppendViewSettings(out); }
void qvx7_AppendLightLines(std::string *out) { AppendLights(out); }

void qvx7_AppendLuaText(std::string *out, const char *text)
{
    *out += '"';
    qvx7_AppendLuaStringBody(out, text, strlen(text));
    *out += '"';
}

std::string qvx7_GetGroupsAsInstructions(void)
{
    std::vector<Group *> groups;
    for (uint32_t i = 0; i < gAllEntities.count; i++)
        if (gAllEntities.members[i].kind == kEntityGroup && !qvx7_LeftOutOfSave(qvx7_EntityGroup(gAllEntities.members[i])->madeByLevelCode))
            groups.push_back(qvx7_EntityGroup(gAllEntities.members[i]));
    for (Group *g : groups) g->depth = 0;
    std::vector<const Group *> chain;
    for (Group *g : groups) WalkDepth(g, 0, &chain);
    int32_t deepest = 0;
    for (const Group *g : groups) deepest = g->depth > deepest ? g->depth : deepest;

    std::string out = "gGroups={}\n";
    int n = 0;
    for (int32_t d = deepest; d >= 0; d--) {
        for (const Group *g : groups) {
            if (g->depth != d) continue;
            qvx7_AppendFormatC(&out, "gGroups[%d]=make(qvx7_group, ", ++n);
            qvx7_AppendLuaText(&out, g->name);
            out += ")\n";
            for (uint32_t i = 0; i < g->count; i++) AppendMemberLine(&out, n, g->members[i]);
        }
    }
    qvx7_AppendFormatC(&out, "gNumGroups=%d\n", n);
    return out;
}

std::string qvx7_LevelMeshLine(const char *meshName)
{
    std::string line = "loadMesh(";
    AppendOwnFileName(&line, meshName);
    return line + ")\n";
}

std::string qvx7_LevelContentLines(void)
{
    std::string out;
    AppendObjects(&out);
    AppendParticleSystems(&out);
    AppendSoundEmitters(&out);
    out += qvx7_GetGroupsAsInstructions();
    AppendTextboxes(&out);
    AppendSceneSettings(&out);
    AppendLights(&out);
    return out;
}

std::string qvx7_MakeLevelScript(const char *folder, const char *meshName)
{
    gScriptFolder = qvx7_PathRelativeToRoute(folder);
    std::string out = std::string(kBeginOfAutoScript) + "\n";
    if (meshName && meshName[0]) out += qvx7_LevelMeshLine(meshName);
    AppendSoundFiles(&out);
    AppendFonts(&out);
    AppendCamera(&out);
    out += qvx7_LevelContentLines();
    out += kEndOfAutoScript;
    gScriptFolder.clear();
    return out;
}

size_t qvx7_UserPartStart(const char *text)
{
    for (const char *line = strchr(text, '\n'); line; line = strchr(line + 1, '\n'))
        if (qvx7_IsTag(line + 1, kEndOfAutoScript)) return size_t(line + 1 - text) + sizeof kEndOfAutoScript - 1;
    return std::string::npos;
}
