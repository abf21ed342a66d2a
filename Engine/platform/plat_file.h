// Reading a whole file into memory, and writing one so that no half-written file is ever left.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

// Reads the whole file at path into `out`; false when it cannot be opened or read (a folder opens
// but cannot be read).
bool plat_ReadFileToString(const char *path, std::string *out);

// A whole file's bytes in a block of their own, which is not cleared before the read fills it.
struct plat_FileBytes {
    std::unique_ptr<char[]> data;
    size_t size = 0;
};

// The same read into `out` (empty on failure), for large files read once and dropped.
bool plat_ReadWholeFile(const char *path, plat_FileBytes *out);

// Writes the bytes to a new file next to path and renames it onto path only once all of it is
// written, so that a failed or interrupted save never leaves a half-written file. The file gets the
// mode any new file would. False when it cannot be made or written; nothing is left behind then and an
// older file at the path stays as it was.
bool plat_WriteWholeFile(const char *path, const void *bytes, size_t size);

// The same, for a file written in pieces: the pieces go to a new file next to path, which replaces
// the file at path only when Commit succeeds after every Write did. Dropped without a successful
// Commit, it leaves nothing behind and an older file at the path as it was.
class plat_WholeFileWriter {
  public:
    explicit plat_WholeFileWriter(const char *path);
    ~plat_WholeFileWriter();
    plat_WholeFileWriter(const plat_WholeFileWriter &) = delete;
    plat_WholeFileWriter &operator=(const plat_WholeFileWriter &) = delete;

    // Appends the bytes; false once the file could not be made or any write has failed.
    bool Write(const void *bytes, size_t size);
    // Closes the file and renames it onto path; false (and the new file removed) when anything failed.
    bool Commit();

  private:
    std::string path_, temporary_;
    int descriptor_ = -1;
    bool good_ = false;
};
