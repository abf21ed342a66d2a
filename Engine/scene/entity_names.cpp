// Names of the scene's named things.
#include "scene/entity_names.h"

#include <cstring>
#include <string>

#include "runtime/lua/lua_output.h"

// The name is refused when it would not fit whole; the thing that already bears it is refused only
// when that is another thing.
bool qvx7_MayTakeName(const char *kind, const char *name, size_t room, const void *bearer, const void *self)
{
    // The field also holds the terminating byte, so it takes room - 1 characters: with room 32, a
    // 32-character name is refused rather than cut.
    if (strlen(name) >= room) {
        const std::string why = std::string("-- Not named: a ") + kind + " name has at most " + std::to_string(room - 1) +
                                " characters:";
        qvx7_MessageAboutQuotedObject(why.c_str(), name);
        return false;
    }
    // A bearer that is `self` is no clash, so a thing may be given its own name again.
    if (bearer && bearer != self) {
        qvx7_MessageAboutQuotedObject((std::string("-- Not named: another ") + kind + " bears the name").c_str(), name);
        return false;
    }
    return true;
}
