// Whether a mesh file on disk reads whole, judged without touching the scene.
#pragma once

// Whether the file at `path` (full, or relative to the working folder), when it is there and of a
// kind the import knows, reads whole: the level load's import (qvx7_ImportModelWithAutoDetect) runs
// on it in an empty side scene at scale 1, silently, and everything it made is freed again, so the
// level mesh, its materials, bones, mesh file records, textures and the loaded-files list stay as they
// were. A file named "*.mtl" (any case) of no mesh kind is read the same way as the material file of
// an OBJ file beside it (qvx7_ReadWavefrontMTL). Either reads whole only when it also found every
// file it names (material files, textures): the level load notes one not there as a file not found
// and keeps the file that names it. Any other file is judged by the import alone: one that is empty,
// cannot be read or is of no kind the import knows does not read whole, as the level save keeps a
// file of that kind. A file that is not there counts as whole; one that lies outside the application
// folder (the readers read none there) does not, unless `path` is spelt under it and leads there
// through a link, which the readers read through.
bool qvx7_MeshFileOnDiskReadsWhole(const char *path);

// Whether a file is at `path` and lies outside the application folder, out of the readers' reach.
bool qvx7_MeshFileOutsideApplicationFolder(const char *path);
