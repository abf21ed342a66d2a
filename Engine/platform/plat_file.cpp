// Reading a whole file into memory, and writing one through a temporary file.
#include "platform/plat_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/plat_memory.h"

namespace {

const size_t kReadBlock = 65536;
const char kSavingMark[] = ".saving-";  // between a path and the six characters mkstemp puts in
const char kInSaveTail[] = "marked";    // those six characters for the mark of a file in a save
const char kKeptTail[] = "before";      // and for the file a set of files replaced together replaces

std::string InSaveMark(const std::string &path) { return path + kSavingMark + kInSaveTail; }
std::string KeptMark(const std::string &path) { return path + kSavingMark + kKeptTail; }

// Reads the whole file at path straight into a buffer (no block on the stack, which nested script
// files would stack up): room(at, n) makes room for n bytes at offset `at` and returns where they go;
// done(size) gives the size read. The room for the whole file is asked for once, from its size: a
// large file is not copied as it grows.
template <class Room, class Done>
bool ReadWholeFile(const char *path, Room room, Done done)
{
    FILE *f = path ? fopen(path, "rb") : nullptr;
    if (!f) return false;
    struct stat info;
    size_t expected = 0;
    if (fstat(fileno(f), &info) == 0 && info.st_size > 0) expected = size_t(info.st_size);
    size_t size = 0, ask, got;
    do {
        // The expected size and one byte more: a read short of what it asked for met the end.
        ask = size < expected ? expected - size + 1 : kReadBlock;
        char *to = room(size, ask);
        got = fread(to, 1, ask, f);
        size += got;
    } while (got == ask);
    done(size);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

// Syncs the folder that holds path, so that a rename in it reaches the disk.
void SyncFolderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

// New room is mapped in one go, not faulted in page by page as it is first written.
bool plat_ReadFileToString(const char *path, std::string *out)
{
    return ReadWholeFile(
        path,
        [&](size_t at, size_t n) {
            if (at + n > out->capacity()) {
                out->reserve(at + n);
                plat_PrepareForWriting(&(*out)[0], out->capacity());
            }
            out->resize(at + n);
            return &(*out)[at];
        },
        [&](size_t size) { out->resize(size); });
}

bool plat_ReadWholeFile(const char *path, plat_FileBytes *out)
{
    size_t capacity = 0;
    out->data.reset();
    out->size = 0;
    const bool ok = ReadWholeFile(
        path,
        [&](size_t at, size_t n) {
            // Not cleared: the read fills what it reports, and nothing past that is looked at.
            if (at + n > capacity) {
                const size_t room = at + n > 2 * capacity ? at + n : 2 * capacity;
                std::unique_ptr<char[]> grown(new char[room]);
                plat_PrepareForWriting(grown.get(), room);
                if (at) memcpy(grown.get(), out->data.get(), at);
                out->data = std::move(grown);
                capacity = room;
            }
            return out->data.get() + at;
        },
        [&](size_t size) { out->size = size; });
    if (!ok) *out = plat_FileBytes();  // a read that failed part way leaves nothing half read behind
    return ok;
}

plat_FileReader::plat_FileReader(const char *path)
{
    descriptor_ = path ? open(path, O_RDONLY | O_CLOEXEC) : -1;
    if (descriptor_ < 0) return;
    struct stat info;
    if (fstat(descriptor_, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor_);
        descriptor_ = -1;
        return;
    }
    size_ = uint64_t(info.st_size);
}

plat_FileReader::~plat_FileReader()
{
    if (descriptor_ >= 0) close(descriptor_);
}

bool plat_FileReader::Read(void *to, size_t n)
{
    return ReadUpTo(to, n) == n;
}

size_t plat_FileReader::ReadUpTo(void *to, size_t n)
{
    char *at = static_cast<char *>(to);
    size_t done = 0;
    while (done < n && descriptor_ >= 0) {
        const ssize_t got = read(descriptor_, at + done, n - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed_ = true;
        if (got <= 0) break;
        done += size_t(got);
    }
    return done;
}

bool plat_FileReader::Skip(size_t n)
{
    return descriptor_ >= 0 && lseek(descriptor_, off_t(n), SEEK_CUR) >= 0;
}

plat_WholeFileWriter::plat_WholeFileWriter(const char *path, bool synced, const char *modeOf)
    : path_(path), temporary_(path_ + kSavingMark + "XXXXXX"), synced_(synced)
{
    descriptor_ = mkstemp(&temporary_[0]);
    if (descriptor_ < 0) return;
    // mkstemp makes the file private; its mode is set before any byte is in it, so that what replaces
    // a file the user made private is never readable by others. Where modes cannot be set it stays
    // private.
    struct stat replaced;
    mode_t mode;
    if (stat(modeOf ? modeOf : path, &replaced) == 0 && S_ISREG(replaced.st_mode)) {
        mode = replaced.st_mode & 0777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(descriptor_, mode);
    good_ = true;
}

plat_WholeFileWriter::~plat_WholeFileWriter()
{
    if (descriptor_ < 0) return;
    close(descriptor_);
    unlink(temporary_.c_str());
}

bool plat_WholeFileWriter::Write(const void *bytes, size_t size)
{
    const char *at = static_cast<const char *>(bytes);
    while (good_ && size > 0) {
        const ssize_t written = write(descriptor_, at, size);
        if (written <= 0) good_ = false;
        else at += written, size -= size_t(written);
    }
    return good_;
}

bool plat_WholeFileWriter::Commit()
{
    if (descriptor_ < 0) return false;
    const bool synced = !synced_ || fsync(descriptor_) == 0;
    const bool closed = close(descriptor_) == 0;
    descriptor_ = -1;
    const bool ok = good_ && synced && closed && rename(temporary_.c_str(), path_.c_str()) == 0;
    if (!ok) unlink(temporary_.c_str());
    good_ = false;
    if (ok && synced_) SyncFolderOf(path_);  // the rename is done: a failed sync cannot undo it
    return ok;
}

bool plat_WriteWholeFile(const char *path, const void *bytes, size_t size)
{
    plat_WholeFileWriter file(path);
    return file.Write(bytes, size) && file.Commit();
}

namespace {

// Removes the regular files beside path named path, the mark and six letters or digits; the mark of a
// file in a save too when marksToo.
void RemoveLeftovers(const char *path, bool marksToo)
{
    const char *slash = strrchr(path, '/');
    const std::string folder = slash ? std::string(path, size_t(slash - path) + 1) : std::string("./");
    const std::string start = std::string(slash ? slash + 1 : path) + kSavingMark;
    DIR *dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent *entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != start.size() + 6 || name.compare(0, start.size(), start) != 0) continue;
        bool mkstempTail = true;
        for (size_t i = start.size(); i < name.size(); i++) mkstempTail = mkstempTail && isalnum((unsigned char)name[i]);
        struct stat info;
        const std::string leftover = folder + name;
        const std::string tail = name.substr(start.size());
        const bool mark = tail == kInSaveTail || tail == kKeptTail;
        if (mkstempTail && (marksToo || !mark) && lstat(leftover.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            unlink(leftover.c_str());
    }
    closedir(dir);
}

}  // namespace

void plat_RemoveLeftoverSaves(const char *path)
{
    RemoveLeftovers(path, true);
}

void plat_RemoveLeftoverWrites(const char *path)
{
    RemoveLeftovers(path, false);
}

bool plat_MarkAsInSave(const char *path)
{
    const std::string mark = InSaveMark(path);
    struct stat info;
    if (lstat(mark.c_str(), &info) == 0 && S_ISREG(info.st_mode)) unlink(mark.c_str());  // a stale mark
    return link(path, mark.c_str()) == 0;
}

bool plat_MarkedAsInSave(const char *path)
{
    struct stat file, mark;
    return lstat(path, &file) == 0 && lstat(InSaveMark(path).c_str(), &mark) == 0 && S_ISREG(file.st_mode) &&
           file.st_dev == mark.st_dev && file.st_ino == mark.st_ino;
}

namespace {

// Removes a mark: a second name of a file, or of a link a set replaced.
void RemoveMark(const std::string &mark)
{
    struct stat info;
    if (lstat(mark.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) unlink(mark.c_str());
}

// Removes the marks of a set's files.
void RemoveMarks(const std::vector<std::string> &paths)
{
    for (const std::string &path : paths) {
        RemoveMark(KeptMark(path));
        RemoveMark(InSaveMark(path));
    }
}

// Puts back the file a stopped set replaced at path, or removes the one it added there where there
// was none, but only while path still holds the very file the set put in (its mark names it). A file
// the set had not reached yet, or one the user has written since, stays; its kept copy goes after
// with the marks: that is the file the stopped write was replacing, and the user replaced it again.
void PutBack(const std::string &path)
{
    if (!plat_MarkedAsInSave(path.c_str())) return;
    const std::string kept = KeptMark(path);
    struct stat info;
    if (lstat(kept.c_str(), &info) == 0) rename(kept.c_str(), path.c_str());
    else unlink(path.c_str());
}

}  // namespace

bool plat_CommitTogether(const std::vector<plat_WholeFileWriter *> &writers, size_t *failed)
{
    std::vector<std::string> paths;
    bool marked = true;
    for (const plat_WholeFileWriter *writer : writers) {
        const std::string &path = writer->path_;
        paths.push_back(path);
        RemoveMarks({path});
        struct stat info;
        const bool there = lstat(path.c_str(), &info) == 0;
        marked = marked && (!there || link(path.c_str(), KeptMark(path).c_str()) == 0) &&
                 link(writer->temporary_.c_str(), InSaveMark(path).c_str()) == 0;
    }
    if (!marked) RemoveMarks(paths);
    for (size_t k = 0; k < writers.size(); k++) {
        if (writers[k]->Commit()) continue;
        *failed = k;
        if (marked) plat_PutBackStoppedSet(paths);
        return false;
    }
    if (!marked) return true;
    RemoveMark(InSaveMark(paths.back()));  // first: from here on the new files stand
    RemoveMarks(paths);
    return true;
}

void plat_PutBackStoppedSet(const std::vector<std::string> &paths)
{
    if (paths.empty()) return;
    const std::string stoppedMark = InSaveMark(paths.back());
    struct stat info;
    const bool stopped = lstat(stoppedMark.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    for (const std::string &path : paths) {
        if (stopped) PutBack(path);
        RemoveMark(KeptMark(path));
        if (path != paths.back()) RemoveMark(InSaveMark(path));
    }
    if (stopped) SyncFolderOf(paths.back());
    RemoveMark(stoppedMark);  // last: until the old files are all back, the next call puts them back
}
