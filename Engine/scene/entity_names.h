// Names of the scene's named things (sound emitters, particle systems, groups): scripts and the editor
// find them by name, so a name is kept whole and borne by one thing of its kind at a time.
#pragma once

#include <cstddef>

// Whether a thing of `kind` ("sound emitter", ...) may take `name`: the whole name fits its field of
// `room` bytes (one cut to fit could find another thing) and no other thing of the kind bears it;
// `bearer` is the one that bears it now (null for none), `self` the one being named (null for a new
// one). Else false after a console line with the name.
bool qvx7_MayTakeName(const char *kind, const char *name, size_t room, const void *bearer, const void *self);
