// The selection text: written from and read back into the selected flags of the root group.
#include "editor/selection_text.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/model_globals.h"
#include "runtime/entity_kind.h"
#include "runtime/text_helpers.h"
#include "scene/groups/groups.h"
#include "scene/objects/human_ops.h"
#include "scene/particles/particle_system.h"
#include "scene/scene_globals.h"
#include "scene/sound/sound_emitters.h"

enum { kSelectionLineRoom = 256, kCameraEntry = 8 };

// The line of one root member, or none for a kind that has no line (groups) or a dangling link.
static bool qvx7_SelectionLine(const Entity &e, std::string *line)
{
    switch (e.kind) {
    case kEntityCamera:
        *line = "player";
        return true;
    case kEntityObject:
        if (e.index >= gNumObjects)
            return false;
        *line = gObjects[e.index].name;
        return true;
    case kEntityLight:
        *line = "light " + std::to_string(e.light + 1);
        return true;
    case kEntityParticleEmitter:
        if (!e.link)
            return false;
        *line = std::string("particles ") + static_cast<ParticleSystem *>(e.link)->name;
        return true;
    case kEntitySoundEmitter:
        if (!e.link)
            return false;
        *line = std::string("sound ") + static_cast<SoundEmitter *>(e.link)->name;
        return true;
    default:
        return false;
    }
}

char *qvx7_GetSelection__s(void)
{
    std::string text, line;
    for (uint32_t i = 0; i < gAllEntities.count; i++) {
        const Entity &e = gAllEntities.members[i];
        if (e.selected && qvx7_SelectionLine(e, &line))
            text += line + '\n';
    }
    if (gSelBone)
        text += std::string("bone ") + gSelBone->name + '\n';
    return qvx7_CopyText(text.c_str());
}

// The text after the first `skip` characters of the line, empty when the line is shorter.
static const char *qvx7_After(const char *line, size_t skip)
{
    return strlen(line) < skip ? "" : line + skip;
}

// The root member that one line names, -1 for none; the first rule that the line fits decides.
static int32_t qvx7_MemberOfSelectionLine(const char *line)
{
    if (qvx7_IsTag(line, "light")) {
        // Read wide and range-checked: a number past the int range must not wrap onto a light.
        char *end;
        errno = 0;
        const long number = strtol(line + 5, &end, 10);
        if (end == line + 5 || errno == ERANGE || number < 1 || number > 8)
            return -1;
        return qvx7_GetLightEntityNumberInGroup(&gAllEntities, (int)number - 1);
    }
    if (strcmp(line, "player") == 0)
        return kCameraEntry;
    if (qvx7_IsTag(line, "sound"))
        return qvx7_GetLinkedEntityNumberInGroup(&gAllEntities, kEntitySoundEmitter,
                                                 qvx7_GetSoundEmitterByName(qvx7_After(line, 6)));
    if (qvx7_IsTag(line, "particles"))
        return qvx7_GetLinkedEntityNumberInGroup(&gAllEntities, kEntityParticleEmitter,
                                                 qvx7_GetParticleByName(qvx7_After(line, 10)));
    return qvx7_GetHumanEntityNumberInGroup(&gAllEntities, qvx7_GetHumanByName(line));
}

void qvx7_SetSelection_s(const char *text)
{
    qvx7_SelectGroupEntities(&gAllEntities, false);
    gSelBone = nullptr;
    const char *p = text ? text : "";
    while (*p && *p != '\n') {
        const char *end = strchr(p, '\n');
        size_t length = end ? (size_t)(end - p) : strlen(p);
        char line[kSelectionLineRoom];
        size_t kept = length < sizeof line - 1 ? length : sizeof line - 1;
        memcpy(line, p, kept);
        line[kept] = '\0';
        int32_t member = qvx7_MemberOfSelectionLine(line);
        if (member >= 0 && (uint32_t)member < gAllEntities.count) {
            gAllEntities.members[member].selected = 1;
            qvx7_ForgetRootSelection();
        }
        if (!end)
            break;
        p = end + 1;
    }
    qvx7_TakeSelectedObjectFromRoot();
}
