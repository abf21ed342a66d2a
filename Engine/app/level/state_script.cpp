// The state script writer: camera, objects, particle systems, sound emitters, the view settings and
// the lights, as calls of the game-script API on entities found by name.
#include "app/level/state_script.h"

#include "app/level/level_script.h"
#include "model/model_records.h"
#include "model/particle_records.h"
#include "runtime/c_locale.h"
#include "runtime/result_string.h"
#include "scene/objects/object_size.h"
#include "scene/scene_globals.h"
#include "scene/sound/sound_records.h"

// The three values between the separator, then ")" and a line feed: each as the level script writes
// a number, so that a tiny size or place is not written as 0; a negative zero as 0 so that a state
// read back through the rotation matrices writes the same text again.
static void AppendValues(std::string *out, const char *separator, float x, float y, float z)
{
    qvx7_AppendScriptNumbers(out, {x + 0.0f, y + 0.0f, z + 0.0f}, separator);
    *out += ")\n";
}

// The table entry is made before its fields are set: the script runs in a fresh Lua state.
static void AppendObjects(std::string *out)
{
    qvx7_AppendFormatC(out, "gObjects={}\ngNumObjects=%u\n", gNumObjects);
    for (uint32_t i = 0; i < gNumObjects; i++) {
        const Human &o = gObjects[i];
        const unsigned n = i + 1;
        qvx7_AppendFormatC(out, "gObjects[%u]={}\ngObjects[%u].cObj=get(qvx7_object, ", n, n);
        qvx7_AppendLuaText(out, o.name);
        *out += ")\n";
        qvx7_AppendFormatC(out, "setObjectInfo(gObjects[%u].cObj, QVX7_POSITION, ", n);
        AppendValues(out, ", ", o.position[0], o.position[1], o.position[2]);
        qvx7_AppendFormatC(out, "setObjectInfo(gObjects[%u].cObj, QVX7_ROTATION, ", n);
        AppendValues(out, ", ", o.rotation[0], o.rotation[1], o.rotation[2]);
        if (o.hud) qvx7_AppendFormatC(out, "setObjectInfo(gObjects[%u].cObj, QVX7_HUD, true)\n", n);
        qvx7_AppendFormatC(out, "setObjectInfo(gObjects[%u].cObj, QVX7_SIZE, ", n);
        // As the level script writes a size: the percent that sets this very scale again.
        const float *s = o.model->scale;
        AppendValues(out, ",", qvx7_PercentOfScale(s[0]), qvx7_PercentOfScale(s[1]), qvx7_PercentOfScale(s[2]));
    }
}

static void AppendParticleSystems(std::string *out)
{
    int count = 0;
    for (const ParticleSystem *s = baseParticleSystem->next; s; s = s->next) count++;
    qvx7_AppendFormatC(out, "gParticleEmitters={}\ngNumParticleEmitters=%d\n", count);
    int n = 0;
    for (const ParticleSystem *s = baseParticleSystem->next; s; s = s->next) {
        n++;
        qvx7_AppendFormatC(out, "gParticleEmitters[%d]=get(qvx7_particle_emitter, ", n);
        qvx7_AppendLuaText(out, s->name);
        *out += ")\n";
        qvx7_AppendFormatC(out, "setParticle_emitterInfo(gParticleEmitters[%d], QVX7_POSITION, ", n);
        AppendValues(out, ",", s->position.x, s->position.y, s->position.z);
        qvx7_AppendFormatC(out, "setParticle_emitterInfo(gParticleEmitters[%d], QVX7_ROTATION, ", n);
        AppendValues(out, ",", s->rotation.x, s->rotation.y, s->rotation.z);
    }
}

static void AppendSoundEmitters(std::string *out)
{
    *out += "gSoundEmitters={}\n";
    int n = 0;
    for (uint32_t i = kFixedRootEntries; i < gAllEntities.count; i++) {
        if (gAllEntities.members[i].kind != kEntitySoundEmitter) continue;
        const SoundEmitter *e = static_cast<const SoundEmitter *>(gAllEntities.members[i].link);
        n++;
        qvx7_AppendFormatC(out, "gSoundEmitters[%d]=get(qvx7_sound_emitter, ", n);
        qvx7_AppendLuaText(out, e->name);
        *out += ")\n";
        qvx7_AppendFormatC(out, "setSound_emitterInfo(gSoundEmitters[%d], QVX7_POSITION, ", n);
        AppendValues(out, ", ", e->position.x, e->position.y, e->position.z);
        if (e->sample >= 0 && (uint32_t)e->sample < gNumSamples) {
            qvx7_AppendFormatC(out, "setSound_emitterInfo(gSoundEmitters[%d], QVX7_SAMPLE, ", n);
            qvx7_AppendLuaText(out, gAllSamples[e->sample].name);
            *out += ")\n";
        }
    }
    qvx7_AppendFormatC(out, "gNumSoundEmitters=%d\n", n);
}

std::string qvx7_MakeStateScript(void)
{
    std::string out = "-- Begin of state\n";
    qvx7_AppendCameraLines(&out);
    AppendObjects(&out);
    AppendParticleSystems(&out);
    AppendSoundEmitters(&out);
    qvx7_AppendViewSettingLines(&out);
    qvx7_AppendLightLines(&out);
    out += "-- End of state";
    return out;
}

char *qvx7_GetStateScript__s(void)
{
    return qvx7_NewResultString("%s", qvx7_MakeStateScript().c_str());
}
