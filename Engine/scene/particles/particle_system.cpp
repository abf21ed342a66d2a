// Particle systems: creation from a definition file, lookups, the model and removal.
#include "scene/particles/particle_system.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/model_cache.h"
#include "model/model_dispose.h"
#include "physics/particle_body.h"
#include "runtime/allocate.h"
#include "runtime/app_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/text_helpers.h"
#include "scene/camera_moves.h"
#include "scene/entity_names.h"
#include "scene/groups/group_transforms.h"
#include "scene/groups/groups.h"
#include "scene/particles/particle_text.h"
#include "scene/scene_globals.h"

// The models folder inside the application folder: "Data", a separator, "WTF", a separator.
static const int kModelsFolderPrefix = 9;

static void SetStartValues(ParticleSystem *s)
{
    s->startTime = s->emissionClock = gCurrentTime;
    if (gCameraDrop) s->position = computeCameraDropPosition(nullptr);
    s->emitVelocity = {0, 0, 1};
    s->speed = 1;
    s->animFrameTime = 1;
    s->textureColumns = s->textureRows = 1;
    for (uint32_t i = 0; i < kParticleRingSize; i++) s->drawOrder[i] = i;
}

static void AllocateDrawingBuffers(ParticleSystem *s)
{
    s->vertexBuffer = qvx7_AllocateRecords<float>(kParticleRingSize * 4 * 3, "a particle system's quad corners");
    s->texCoordBuffer = qvx7_AllocateRecords<float>(kParticleRingSize * 4 * 2, "a particle system's texture coordinates");
    s->colourBuffer = qvx7_AllocateRecords<float>(kParticleRingSize * 4 * 4, "a particle system's corner colours");
    gNumPSystems++;
}

static void AppendToList(ParticleSystem *s)
{
    ParticleSystem *last = baseParticleSystem;
    while (last->next) last = last->next;
    last->next = s;
}

// A kind-4 entry, the only one selected, with a box of edge 0.2 about the origin. It collides, as
// a new object's entry does, until the script switches its contacts off.
static void AppendEntity(ParticleSystem *s)
{
    Entity &e = qvx7_AppendRootEntity(kEntityParticleEmitter);
    e.link = s;
    qvx7_SelectOnlyRootEntry(e);
    e.collides = 1;
    qvx7_GetAABBAroundPoint(0, 0, 0, 0.2f, e.boxMin, e.boxMax);
    s->entity = &e;
    gSelParticleSystem = s;
}

static void ReadDefinition(ParticleSystem *s, FILE *file)
{
    char line[kMaxLineLength + 1];
    for (;;) {
        const int end = qvx7_Read1Line(file, line);
        qvx7_InterpretParticlesInstruction(line, s);
        if (end == -1) break;
    }
}

// A file's fade is kept when it is no longer than the duration. An unlimited emitter's amount is
// negative, which takes its interval off the duration (below the life for one slower than the life
// and half a second); its particles still live their whole life, so the life and half a second is
// room enough.
static bool FadeFits(const ParticleSystem *s)
{
    const int64_t room = std::max<int64_t>(s->duration, (int64_t)s->life + 500);
    return s->fade >= 0 && s->fade <= room;
}

ParticleSystem *qvx7_MakeParticleSystem(const char *name, const char *definitionFile)
{
    if (!qvx7_MayTakeName("particle system", name, kParticleNameRoom, qvx7_GetParticleByName(name), nullptr))
        return nullptr;
    char relative[kParticlePathRoom];
    const bool fits = snprintf(relative, sizeof relative, "%s", definitionFile) < (int)sizeof relative;
    qvx7_FixPathString(relative);
    char path[2 * kParticlePathRoom];
    snprintf(path, sizeof path, "%s%s", routePath, relative);
    // A path cut to the buffer could name another file: one that does not fit is not found.
    FILE *file = fits ? fopen(path, "rb") : nullptr;
    if (!file) {
        qvx7_ErrorFileNotFound(path);
        qvx7_NoteFileNotFound(path);
        return nullptr;
    }
    ParticleSystem *s = qvx7_AllocateRecords<ParticleSystem>(1, "a particle system");
    SetStartValues(s);
    AppendToList(s);
    AllocateDrawingBuffers(s);
    AppendEntity(s);
    snprintf(s->definitionFile, sizeof s->definitionFile, "%s", definitionFile);
    snprintf(s->name, sizeof s->name, "%s", name);
    ReadDefinition(s, file);
    fclose(file);
    if (!FadeFits(s)) s->fade = 0;
    qvx7_RebuildEntityLinks();
    qvx7_AddFileToLoadedList(definitionFile);
    return s;
}

ParticleSystem *qvx7_GetParticleByName(const char *name)
{
    for (ParticleSystem *s = baseParticleSystem->next; s; s = s->next)
        if (qvx7_EqualString(s->name, name)) return s;
    return nullptr;
}

void qvx7_RenameParticleSystem(ParticleSystem *s, const char *name)
{
    if (qvx7_MayTakeName("particle system", name, kParticleNameRoom, qvx7_GetParticleByName(name), s))
        snprintf(s->name, sizeof s->name, "%s", name);
}

ParticleSystem *qvx7_LivingParticleSystem(const void *handle)
{
    if (!handle) return nullptr;
    for (ParticleSystem *s = baseParticleSystem->next; s; s = s->next)
        if (s == handle) return s;
    return nullptr;
}

void qvx7_DestroyParticleBodies(ParticleSystem *s)
{
    for (int32_t i = 0; i < s->liveCount; i++) qvx7_DestroyParticleBody(&s->particles[qvx7_ParticleSlot(s, i)]);
}

void qvx7_SetParticleModel(ParticleSystem *s, const char *name)
{
    if (s->model) {
        qvx7_DestroyParticleBodies(s);
        qvx7_Dispose_Quorvex_Mdl(s->model);
    }
    s->model = qvx7_CreateModelInstanceFromCache(name);
    if (!s->model) return;
    s->model->ownerObject = -1;
    s->model->ownerEmitter = s;
}

void qvx7_ParticleModelPath(const ParticleSystem *s, char *out, int room)
{
    const char *folder = s->model->folder;
    const size_t skip = strlen(routePath) + kModelsFolderPrefix;
    snprintf(out, (size_t)room, "%s%s", strlen(folder) >= skip ? folder + skip : "", s->model->name);
}

void qvx7_DeleteParticleSystem(ParticleSystem *s)
{
    if (gSelParticleSystem == s) gSelParticleSystem = nullptr;
    qvx7_RemoveLinkedFromAllGroups(kEntityParticleEmitter, s);
    qvx7_RemoveEntityFromGroup(&gAllEntities, qvx7_GetLinkedEntityNumberInGroup(&gAllEntities, kEntityParticleEmitter, s));
    gNumPSystems--;
    ParticleSystem *before = baseParticleSystem;
    while (before->next && before->next != s) before = before->next;
    if (before->next) before->next = s->next;
    qvx7_DestroyParticleBodies(s);
    for (int32_t i = 0; i < s->liveCount; i++) s->particles[qvx7_ParticleSlot(s, i)].alive = 0;
    if (s->model) qvx7_Dispose_Quorvex_Mdl(s->model);
    free(s->vertexBuffer);
    free(s->texCoordBuffer);
    free(s->colourBuffer);
    free(s);
}

void qvx7_DeleteAllParticleSystems(void)
{
    while (baseParticleSystem->next) qvx7_DeleteParticleSystem(baseParticleSystem->next);
}
