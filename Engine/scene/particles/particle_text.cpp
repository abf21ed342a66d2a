// Reading and writing the particle text form. Keys and values are copied into fields of fixed room,
// cut where a line is longer; the texts are never used as formats.
#include "scene/particles/particle_text.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/gl/textures.h"
#include "platform/physics/physics_kit.h"
#include "runtime/c_locale.h"
#include "runtime/lua/script_args.h"
#include "runtime/math/math_angles.h"
#include "runtime/math/math_scalar.h"
#include "runtime/math/math_vector.h"
#include "runtime/number_scan.h"
#include "runtime/text_helpers.h"
#include "scene/particles/particle_system.h"
#include "scene/scene_globals.h"

enum { kKeyRoom = 256, kValueRoom = 1024 };

// A particle lives at most 2^31 ms (some 25 days). Within this magnitude its settings keep every
// place, fall (weight x age squared at each pass), drift, growth and turn it comes to far below the
// largest float; it is also the farthest place a body may have.
static const float kLargestParticleNumber = 1e6f;

bool qvx7_ParticleNumberFits(float value) { return std::fabs(value) <= kLargestParticleNumber; }  // false for NaN

// A number that is not finite as a float is damage, read as text that is no number: 0. Seconds
// become whole milliseconds, which saturate, so any finite number is taken.
static float ReadSeconds(const char *text)
{
    const float value = (float)qvx7_ReadRealC(text, nullptr);
    return std::isfinite(value) ? value : 0.0f;
}

// A setting beyond the particle range is damage too; a subnormal one is 0, as the text writes it.
static float ReadFloat(const char *text)
{
    const float value = ReadSeconds(text);
    return qvx7_ParticleNumberFits(value) && std::isnormal(value) ? value : 0.0f;
}

// Reads "%f,%f,%f" into the first count (1 to 3) fields; a number the text lacks, or one beyond the
// particle range (damage), keeps its field. A number below the normal floats is 0, as a script's
// number given to a setter is.
static void ScanParticleNumbers(const char *text, float *fields, int count)
{
    float read[3] = {0, 0, 0};
    for (int i = 0; i < count; i++) read[i] = fields[i];
    qvx7_ScanNumbers(text, read[0], read[1], read[2]);
    for (int i = 0; i < count; i++)
        if (qvx7_ParticleNumberFits(read[i])) fields[i] = (float)qvx7_FlushedSubnormal(read[i]);
}

static int32_t ReadInt(const char *text) { return qvx7_SaturateToInt32(trunc(strtod(text, nullptr))); }

// trunc(1000 x seconds) in float, as milliseconds.
static int32_t Milliseconds(float seconds) { return qvx7_SaturateToInt32(truncf(1000.0f * seconds)); }

// The number after "true," of a switch value; a missing number keeps the field.
static void ReadSwitchNumber(const char *value, float *field)
{
    if (strlen(value) > 5) ScanParticleNumbers(value + 5, field, 1);
}

// "true,..." sets the motion bit and reads its number; anything else clears the bit.
static void ReadMotion(ParticleSystem *s, const char *value, uint32_t bit, float *field)
{
    if (!qvx7_IsTag(value, "true")) {
        s->motionFlags &= ~bit;
        return;
    }
    s->motionFlags |= bit;
    ReadSwitchNumber(value, field);
}

void qvx7_SetParticleSpeed(ParticleSystem *s, float speed)
{
    s->speed = speed;
    qvx7_Normalize(&s->emitVelocity);
    if (s->speed == 0) s->speed = 1;
    s->emitVelocity.x *= s->speed;
    s->emitVelocity.y *= s->speed;
    s->emitVelocity.z *= s->speed;
}

void qvx7_SetParticleTexture(ParticleSystem *s, const char *path)
{
    qvx7_LoadTexture(path);
    s->texture = qvx7_GetTextureByName(path);
    if (s->texture) snprintf(s->textureName, sizeof s->textureName, "%s", path);
}

// The key lines that only set one float field.
struct FloatKey {
    const char *key;
    float ParticleSystem::*field;
};
static const FloatKey kFloatKeys[] = {
    {"size max", &ParticleSystem::sizeMax},       {"emission rate", &ParticleSystem::emissionInterval},
    {"area", &ParticleSystem::area},              {"size variance", &ParticleSystem::sizeVariance},
    {"size", &ParticleSystem::size},              {"weight", &ParticleSystem::weight},
};

struct MotionKey {
    const char *key;
    uint32_t bit;
    float ParticleSystem::*field;
};
static const MotionKey kMotionKeys[] = {
    {"move", kParticleMove, &ParticleSystem::moveSpread},
    {"explode", kParticleExplode, &ParticleSystem::explodeSpeed},
    {"scale", kParticleScale, &ParticleSystem::scaleRate},
    {"rotate", kParticleRotate, &ParticleSystem::rotateSpeed},
};

static void ApplyKey(ParticleSystem *s, const char *key, const char *value)
{
    for (const FloatKey &k : kFloatKeys)
        if (qvx7_EqualString(key, k.key)) {
            s->*k.field = ReadFloat(value);
            return;
        }
    for (const MotionKey &k : kMotionKeys)
        if (qvx7_EqualString(key, k.key)) {
            ReadMotion(s, value, k.bit, &(s->*k.field));
            return;
        }
    if (qvx7_EqualString(key, "model")) {
        qvx7_SetParticleModel(s, value);
    } else if (qvx7_EqualString(key, "texture")) {
        qvx7_SetParticleTexture(s, value);
    } else if (qvx7_EqualString(key, "num_textures")) {
        qvx7_ScanNumbers(value, s->textureColumns, s->textureRows);
    } else if (qvx7_EqualString(key, "life")) {
        qvx7_SetParticleLife(s, ReadSeconds(value));
    } else if (qvx7_EqualString(key, "fade")) {
        qvx7_SetParticleFade(s, ReadSeconds(value));
    } else if (qvx7_EqualString(key, "speed")) {
        qvx7_SetParticleSpeed(s, ReadFloat(value));
    } else if (qvx7_EqualString(key, "amount")) {
        s->amount = ReadInt(value);
    } else if (qvx7_EqualString(key, "anim")) {
        s->animated = qvx7_IsTag(value, "true");
        if (s->animated) ReadSwitchNumber(value, &s->animFrameTime);
    } else if (qvx7_EqualString(key, "lux")) {
        s->lux = qvx7_StringToBoolean(value);
    } else if (qvx7_EqualString(key, "destroy")) {
        s->destroyOnContact = qvx7_StringToBoolean(value);
    } else if (qvx7_EqualString(key, "velocity")) {
        ScanParticleNumbers(value, &s->addedVelocity.x, 3);
    } else if (qvx7_EqualString(key, "plane")) {
        s->planeOriented = qvx7_IsTag(value, "true");
        if (s->planeOriented && strlen(value) > 5) {
            Vector3 &a = s->planeAngles;
            ScanParticleNumbers(value + 5, &a.x, 3);
            a = {qvx7_HeldAngle(a.x), qvx7_HeldAngle(a.y), qvx7_HeldAngle(a.z)};
        }
    }
}

// The nearest whole millisecond, so that seconds read back from it give the same count again.
static int32_t NearestMilliseconds(float seconds) { return qvx7_SaturateToInt32(std::nearbyint(1000.0 * (double)seconds)); }

void qvx7_SetParticleFade(ParticleSystem *s, float seconds) { s->fade = NearestMilliseconds(seconds); }

void qvx7_SetParticleLife(ParticleSystem *s, float seconds)
{
    const float spread = s->emissionInterval == 0 ? 0.0f : s->emissionInterval * (float)s->amount;
    s->duration = Milliseconds(seconds + 0.5f + spread);
    s->life = NearestMilliseconds(seconds);
}

// Copies at most room - 1 characters of the n at text, terminated.
static void CopyCut(char *out, size_t room, const char *text, size_t n)
{
    if (n > room - 1) n = room - 1;
    memcpy(out, text, n);
    out[n] = '\0';
}

void qvx7_InterpretParticlesInstruction(const char *line, ParticleSystem *s)
{
    if (!line[0]) return;
    const char *equals = strchr(line, '=');
    char key[kKeyRoom], value[kValueRoom];
    if (equals) {
        CopyCut(key, sizeof key, line, (size_t)(equals - line));
        CopyCut(value, sizeof value, equals + 1, strlen(equals + 1));
    } else {
        CopyCut(key, sizeof key, line, strlen(line));
        value[0] = '\0';
    }
    ApplyKey(s, key, value);
}

/*
==============================================================================
Writing
==============================================================================
*/

static void AddLine(std::string &text, const char *format, ...) __attribute__((format(printf, 2, 3)));

static void AddLine(std::string &text, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    char *line = qvx7_NewFormattedTextVC(format, args);
    va_end(args);
    if (line) text += line;
    free(line);
}

static void AddSwitch(std::string &text, const char *key, bool on, float value)
{
    if (on) AddLine(text, "%s=true,%f\n", key, value);
    else AddLine(text, "%s=false\n", key);
}

char *qvx7_TurnParticleIntoInstructions(const ParticleSystem *s)
{
    std::string t;
    t += s->name;
    t += '\n';
    t += s->definitionFile;
    t += '\n';
    AddLine(t, "%f,%f,%f\n", s->position.x, s->position.y, s->position.z);
    AddLine(t, "%f,%f,%f\n", s->rotation.x, s->rotation.y, s->rotation.z);
    t += "texture=";
    t += s->textureName;
    t += '\n';
    AddLine(t, "amount=%d\n", s->amount);
    AddLine(t, "emission rate=%f\n", s->emissionInterval);
    AddLine(t, "life=%f\n", (float)s->life / 1000.0f);
    AddLine(t, "fade=%f\n", (float)s->fade / 1000.0f);
    AddLine(t, "area=%f\n", s->area);
    AddLine(t, "size=%f\n", s->size);
    AddLine(t, "size variance=%f\n", s->sizeVariance);
    AddLine(t, "size max=%f\n", s->sizeMax);
    AddLine(t, "speed=%f\n", s->speed);
    AddLine(t, "lux=%s\n", qvx7_BooleanToString(s->lux));
    AddLine(t, "destroy=%s\n", qvx7_BooleanToString(s->destroyOnContact));
    AddLine(t, "weight=%f\n", s->weight);
    for (const MotionKey &k : kMotionKeys) AddSwitch(t, k.key, s->motionFlags & k.bit, s->*k.field);
    AddSwitch(t, "anim", s->animated, s->animFrameTime);
    if (s->planeOriented) AddLine(t, "plane=true,%f,%f,%f\n", s->planeAngles.x, s->planeAngles.y, s->planeAngles.z);
    else t += "plane=false\n";
    AddLine(t, "num_textures=%d,%d\n", s->textureColumns, s->textureRows);
    if (s->model) {
        char path[kParticlePathRoom + kParticleNameRoom];
        qvx7_ParticleModelPath(s, path, sizeof path);
        t += "model=";
        t += path;
        t += '\n';
    }
    return qvx7_CopyText(t.c_str());
}

/*
==============================================================================
Commands
==============================================================================
*/


char *qvx7_GetParticle_emitterInfo_s_s(const char *name)
{
    const ParticleSystem *s = qvx7_GetParticleByName(name);
    return s ? qvx7_TurnParticleIntoInstructions(s) : qvx7_CopyText("");
}

char *qvx7_GetParticle_emittersList__s(void)
{
    std::string list;
    for (const ParticleSystem *s = baseParticleSystem->next; s; s = s->next) {
        list += s->name;
        list += '\n';
    }
    return qvx7_CopyText(list.c_str());
}

// The next line of the text (up to "\n" or the end) and the position after it.
static std::string NextLine(const char *&at)
{
    const char *end = strchr(at, '\n');
    const size_t n = end ? (size_t)(end - at) : strlen(at);
    std::string line(at, n);
    at += end ? n + 1 : n;
    return line;
}

void qvx7_SetParticleRotation(ParticleSystem *s, const float degrees[3])
{
    s->rotation = {qvx7_HeldAngle(degrees[0]), qvx7_HeldAngle(degrees[1]), qvx7_HeldAngle(degrees[2])};
    const float radians[3] = {(float)(s->rotation.x / kDegreesPerRadian), (float)(s->rotation.y / kDegreesPerRadian),
                              (float)(s->rotation.z / kDegreesPerRadian)};
    float m[16];
    NewtonSetEulerAngle(radians, m);
    s->emitVelocity = {s->speed * m[8], s->speed * m[9], s->speed * m[10]};
}

static void SetRotationFromText(ParticleSystem *s, const char *line)
{
    float r[3] = {s->rotation.x, s->rotation.y, s->rotation.z};
    ScanParticleNumbers(line, r, 3);
    qvx7_SetParticleRotation(s, r);
}

void qvx7_SetParticle_emitterInfo_2s(const char *name, const char *text)
{
    ParticleSystem *s = qvx7_GetParticleByName(name);
    if (!s || !text) return;
    const char *at = text;
    std::string line = NextLine(at);
    qvx7_RenameParticleSystem(s, line.c_str());
    line = NextLine(at);
    snprintf(s->definitionFile, sizeof s->definitionFile, "%s", line.c_str());
    line = NextLine(at);
    ScanParticleNumbers(line.c_str(), &s->position.x, 3);
    line = NextLine(at);
    SetRotationFromText(s, line.c_str());
    while (*at) {
        line = NextLine(at);
        if (line.empty()) break;
        qvx7_InterpretParticlesInstruction(line.c_str(), s);
    }
}
