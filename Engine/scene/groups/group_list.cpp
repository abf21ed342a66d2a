// The group listing text of the editor.
#include "scene/groups/group_list.h"

#include <cstdlib>
#include <cstring>

#include "runtime/text_helpers.h"
#include "scene/groups/groups.h"
#include "scene/scene_globals.h"

void qvx7_AppendGroupEntityNames(std::string &text, Group *group, int32_t d)
{
    // The group's line takes d dashes, and its member lines take d + 1.
    text.append((size_t)d, '-');
    text += group->name;
    text += '\n';
    // The depth keeps the deepest level at which the group was reached. A group reached only at
    // top level keeps depth 0, while one reached as a member of another group gets depth 1 or
    // more.
    if (d > group->depth) group->depth = d;
    for (uint32_t i = 0; i < group->count; i++) {
        const Entity &e = group->members[i];
        if (e.kind == kEntityGroup) {
            qvx7_AppendGroupEntityNames(text, qvx7_EntityGroup(e), d + 1);
            continue;
        }
        std::string line;
        switch (e.kind) {
        case kEntityCamera: line = "player"; break;
        // An object entry whose index names no object still gives a line: dashes with an empty
        // name.
        case kEntityObject: if (e.index < gNumObjects) line = gObjects[e.index].name; break;
        case kEntityLight: line = "light " + std::to_string(e.light + 1); break;
        case kEntityParticleEmitter: line = std::string("particles ") + static_cast<const ParticleSystem *>(e.link)->name; break;
        case kEntitySoundEmitter: line = std::string("sound ") + static_cast<const SoundEmitter *>(e.link)->name; break;
        // Entries of any other kind give no line at all.
        default: continue;
        }
        text.append((size_t)d + 1, '-');
        text += line;
        text += '\n';
    }
}

char *qvx7_GetGroupsList__s(void)
{
    std::string text;
    // Every group's depth is reset first, so depths left over from an earlier listing do not
    // count.
    for (uint32_t i = 0; i < gAllEntities.count; i++)
        if (gAllEntities.members[i].kind == kEntityGroup) qvx7_EntityGroup(gAllEntities.members[i])->depth = 0;
    // This first pass only fills in the depths; its text is thrown away below.
    for (uint32_t i = 0; i < gAllEntities.count; i++)
        if (gAllEntities.members[i].kind == kEntityGroup) qvx7_AppendGroupEntityNames(text, qvx7_EntityGroup(gAllEntities.members[i]), 0);
    text.clear();
    // Only groups that no group reached as a member start a tree. For example, with group B inside
    // group A, the first pass reaches B at d = 1, so B is listed only under A.
    for (uint32_t i = 0; i < gAllEntities.count; i++) {
        Group *g = gAllEntities.members[i].kind == kEntityGroup ? qvx7_EntityGroup(gAllEntities.members[i]) : nullptr;
        if (g && g->depth == 0) qvx7_AppendGroupEntityNames(text, g, 0);
    }
    // The local string ends with this call, so its text is returned as a copy.
    return qvx7_CopyText(text.c_str());
}
