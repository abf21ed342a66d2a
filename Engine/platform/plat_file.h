// Reading a whole file into memory, and writing one so that no half-written file is ever left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// A file read from its start in pieces of the caller's choosing, each piece going from the file
// straight into the caller's memory.
class plat_FileReader {
  public:
    // Opens the file at path; ok() is false when it cannot be opened or is no regular file.
    explicit plat_FileReader(const char *path);
    ~plat_FileReader();
    plat_FileReader(const plat_FileReader &) = delete;
    plat_FileReader &operator=(const plat_FileReader &) = delete;

    bool ok() const { return descriptor_ >= 0; }
    // The file's size when it was opened.
    uint64_t size() const { return size_; }
    // Reads the next n bytes into `to`; false when fewer could be read (the file shrank, or a read failed).
    bool Read(void *to, size_t n);
    // Reads up to the next n bytes into `to` and returns how many: fewer only at the end of the file or
    // when a read failed (failed() tells).
    size_t ReadUpTo(void *to, size_t n);
    bool failed() const { return failed_; }
    // Passes over the next n bytes.
    bool Skip(size_t n);

  private:
    int descriptor_ = -1;
    uint64_t size_ = 0;
    bool failed_ = false;
};

// Writes the bytes to a new file next to path and renames it onto path only once all of it is
// written, so that a failed or interrupted save never leaves a half-written file. The file gets the
// mode of the file it replaces, or when there is none the mode any new file would. False when it
// cannot be made or written; nothing is left behind then and an older file at the path stays as it
// was. The new file is named like path followed by ".saving-" and six letters or digits.
bool plat_WriteWholeFile(const char *path, const void *bytes, size_t size);

// Removes the new files that writes of path left behind when the program was stopped before their
// rename (the names above).
void plat_RemoveLeftoverSaves(const char *path);
// The same without the mark of a file in a save (plat_MarkAsInSave), which only the save that finds
// it may act on: for a reader of the files, which removes what an interrupted write left.
void plat_RemoveLeftoverWrites(const char *path);

// Marks the file at path as one a save is putting in place or is about to remove: a second name for
// it (a hard link) among the names above, so that plat_RemoveLeftoverSaves removes the mark. False
// when the mark cannot be made.
bool plat_MarkAsInSave(const char *path);
// Whether path holds the file a save marked and did not finish with: its mark is still there and
// still names the same file.
bool plat_MarkedAsInSave(const char *path);

// The same, for a file written in pieces: the pieces go to a new file next to path, which replaces
// the file at path only when Commit succeeds after every Write did. Dropped without a successful
// Commit, it leaves nothing behind and an older file at the path as it was. A synced writer also
// makes the new file's bytes reach the disk before its rename, and the rename after it (the folder
// is synced), so that after a power cut the name holds the old bytes or the new ones, never a file
// whose data was lost. The new file takes the mode of the file at `modeOf` (at path when null) when
// there is one, else the mode any new file would.
class plat_WholeFileWriter;

// Files replaced together as one set: `writers`, each written whole, go in in their order. Before the
// first goes in, the file each one replaces is kept under a second name, a mark (a hard link), and
// each new file is marked as in a save (plat_MarkAsInSave), the last file's new one last; once the
// last is in, the last file's mark goes first, then the rest. A program stopped on the way leaves that
// mark, by which plat_PutBackStoppedSet puts the old files back, and a new file never stands in its
// place unmarked. Where the folder takes no second names the files go in without marks, as before.
// False, with `failed` the index of the writer that could not go in, after putting back what had gone in.
bool plat_CommitTogether(const std::vector<plat_WholeFileWriter *> &writers, size_t *failed);
// Where a set that plat_CommitTogether put in was stopped (the mark of the new file at the last of
// `paths` is there), puts each file it replaced back and removes each it added where there was none,
// then the marks: only where the path still holds the new file the set put there (the same device and
// inode as its mark); a file written there since stays, and the old one kept for it goes. `paths`: every file such a set may hold, its last file last. Without that mark,
// removes only the marks a finished set may have left. A stop on the way leaves it to do again.
void plat_PutBackStoppedSet(const std::vector<std::string> &paths);

class plat_WholeFileWriter {
  public:
    explicit plat_WholeFileWriter(const char *path, bool synced = false, const char *modeOf = nullptr);
    ~plat_WholeFileWriter();
    plat_WholeFileWriter(const plat_WholeFileWriter &) = delete;
    plat_WholeFileWriter &operator=(const plat_WholeFileWriter &) = delete;

    // Appends the bytes; false once the file could not be made or any write has failed.
    bool Write(const void *bytes, size_t size);
    // Closes the file and renames it onto path; false (and the new file removed) when anything failed.
    bool Commit();

  private:
    friend bool plat_CommitTogether(const std::vector<plat_WholeFileWriter *> &writers, size_t *failed);
    std::string path_, temporary_;
    int descriptor_ = -1;
    bool good_ = false;
    bool synced_;
};
