// Whether a mesh file on disk reads whole, judged without touching the scene.
#pragma once

// Whether the file at `path` (full, or relative to the working folder), when it is there and of a
// kind the import knows, reads whole: the level load's import (qvx7_ImportModelWithAutoDetect) runs
// on it in an empty side scene at scale 1, silently, and everything it made is freed again, so the
// level mesh, its materials, bones, mesh file records, textures and the loaded-files list stay as they
// were. A file that is not there, is empty, of no kind the import knows or outside the application
// folder (the readers read none there) counts as whole.
bool qvx7_MeshFileOnDiskReadsWhole(const char *path);
