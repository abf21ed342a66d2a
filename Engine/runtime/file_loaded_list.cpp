// The list of files the loaders have read, newest first, each path once; and the files a level load
// did not find.
#include "runtime/file_loaded_list.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/allocate.h"
#include "runtime/app_globals.h"
#include "runtime/free_chain.h"

void qvx7_AddFileToLoadedList(const char *path)
{
    if (!path || !path[0])
        return;
    // Compare the form that is stored, so that a long path is found again and not added twice.
    char cut[sizeof baseLoadedFile.path];
    std::snprintf(cut, sizeof cut, "%s", path);
    for (LoadedFileEntry *e = baseLoadedFile.next; e; e = e->next)
        if (std::strcmp(e->path, cut) == 0)
            return;

    LoadedFileEntry *entry = qvx7_ReallocateRecords<LoadedFileEntry>(nullptr, 1, "an entry of the loaded-file list");
    std::memcpy(entry->path, cut, sizeof cut);
    entry->next = baseLoadedFile.next;
    baseLoadedFile.next = entry;
}

char *qvx7_GetLoadedFilesList__s(void)
{
    size_t total = 1;
    for (LoadedFileEntry *e = baseLoadedFile.next; e; e = e->next)
        total += std::strlen(e->path) + 1;
    char *text = qvx7_ReallocateRecords<char>(nullptr, total, "the loaded-file list text");
    char *out = text;
    for (LoadedFileEntry *e = baseLoadedFile.next; e; e = e->next) {
        if (out != text)
            *out++ = '\n';
        size_t len = std::strlen(e->path);
        std::memcpy(out, e->path, len);
        out += len;
    }
    *out = 0;
    return text;
}

namespace {
std::vector<std::string> gFilesNotFound;
bool gLevelLoadRunning = false;
size_t gLevelLoadFirstNotFound = 0;  // where the running level load's own entries begin
}

void qvx7_ClearLoadedFileList(void)
{
    qvx7_FreeChain(baseLoadedFile.next);
    gFilesNotFound.clear();
}

void qvx7_NoteFileNotFound(const char *path)
{
    gFilesNotFound.emplace_back(path ? path : "");
}

const std::vector<std::string> &qvx7_FilesNotFound(void)
{
    return gFilesNotFound;
}

LoadedFilesMark qvx7_MarkLoadedFiles(void)
{
    return {baseLoadedFile.next, gFilesNotFound.size()};
}

void qvx7_ForgetLoadedFilesSince(const LoadedFilesMark &mark)
{
    // New entries go in front, so those added since the mark come before it.
    while (baseLoadedFile.next && baseLoadedFile.next != mark.newest) {
        LoadedFileEntry *added = baseLoadedFile.next;
        baseLoadedFile.next = added->next;
        free(added);
    }
    if (gFilesNotFound.size() > mark.filesNotFound) gFilesNotFound.resize(mark.filesNotFound);
}

void qvx7_SetLevelLoadRunning(bool running)
{
    gLevelLoadRunning = running;
    if (running) gLevelLoadFirstNotFound = gFilesNotFound.size();
}

void qvx7_NoteFileNotFoundInLevelLoad(const char *path)
{
    if (!gLevelLoadRunning || !path || !path[0]) return;
    // Each load notes its own: a path an earlier load noted is noted again.
    const auto first = gFilesNotFound.begin() + std::min(gLevelLoadFirstNotFound, gFilesNotFound.size());
    if (std::find(first, gFilesNotFound.end(), path) == gFilesNotFound.end()) gFilesNotFound.emplace_back(path);
}
