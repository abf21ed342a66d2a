// The list of files the loaders have read, newest first, each path once; and the files that loaders
// of a level's entries looked for and did not find.
#pragma once

#include <string>
#include <vector>

// One entry; paths are relative to routePath and cut to 255 characters.
struct LoadedFileEntry {
    char path[256];
    LoadedFileEntry *next;
};

// Puts a copy of the path (cut to 255 characters) at the front of the list, unless the path is null,
// empty or already listed in its cut form.
void qvx7_AddFileToLoadedList(const char *path);

// A newly allocated text (free it) of every path, newest first, separated by line feeds; the empty
// text for an empty list.
char *qvx7_GetLoadedFilesList__s(void);

// Frees every entry; the list is empty afterwards.
void qvx7_ClearLoadedFileList(void);

// A file that an object's model, a sound or a particle definition was to come from and that was not
// found: the level load keeps the level script that names it (the list is emptied with the list above).
void qvx7_NoteFileNotFound(const char *path);
const std::vector<std::string> &qvx7_FilesNotFound(void);

// Where both lists stand, so that a trial read can take back what it added (qvx7_ForgetLoadedFilesSince).
struct LoadedFilesMark {
    LoadedFileEntry *newest;
    size_t filesNotFound;
};
LoadedFilesMark qvx7_MarkLoadedFiles(void);
// Frees the entries added since the mark and drops the files not found noted since.
void qvx7_ForgetLoadedFilesSince(const LoadedFilesMark &mark);

// Whether a level load's script runs: the level load sets it before the script and clears it after.
void qvx7_SetLevelLoadRunning(bool running);
// A name an entry of the level was given that leads to nothing loaded (a sound emitter's sample, a
// text box's font): the save would write the entry without it. Noted as a file not found while a
// level load runs, once per path and load; an empty name, or one given outside a level load, is not noted.
void qvx7_NoteFileNotFoundInLevelLoad(const char *path);
