// File helpers: existence test, whether a save may replace a file, line, whole-file and counted reads, and
// paths below routePath.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "runtime/lua/lua_output.h"  // the missing-file message qvx7_ErrorFileNotFound

// The one-character directory separator.
constexpr char kDirectoryDevider = '/';

// Room a qvx7_Read1Line buffer needs: 513 characters and the terminator.
constexpr int kMaxLineLength = 513;

// True when the file opens for reading ("rb") and is no folder (a texture, sound or model name that
// names a folder, or an empty name after a folder's path, is a file not found); the file is closed again.
bool qvx7_FileExists(const char *path);

// Reads up to the first carriage return or line feed (read, not stored) or 513 characters, and
// terminates the text; buffer holds at least 514 bytes. Returns -1 when the end of the file was met
// (the text read so far is kept), else 0. CR LF gives the line, then an empty line.
int qvx7_Read1Line(FILE *file, char *buffer);

// Reads the rest of the file, at most bufferSize - 1 bytes, and terminates the buffer; returns the
// count read.
size_t qvx7_ReadWholeFile(FILE *file, char *buffer, size_t bufferSize);

// Reads up to n characters (fewer at the end of the file) into a buffer of n + 1 bytes, terminates it
// and returns the position of the terminator.
int qvx7_ReadCharsFromFile(FILE *file, char *buffer, int n);

// Writes the bytes to a new file beside the path and renames it onto the path once all of them are
// written, so that a failed or interrupted save never leaves a half-written file. The file gets the
// mode any new file would. False when it cannot be made or written; nothing is left behind then and an
// older file at the path stays as it was.
bool qvx7_WriteWholeFile(const char *path, const void *bytes, size_t size);

// Whether the file at path may be replaced: there is none, or it is no folder and its mode lets this
// user write it. Root gets no pass for a file that no one may write, so a file made read-only stays
// as it is. Asked before a save writes anything, so that it never puts one file in place of a pair.
bool qvx7_MayReplaceFile(const std::string &path);

// A path inside the application folder relative to it (routePath removed from its start); any other
// path as it is. The loaded-files list keeps the files the engine reads in this form.
const char *qvx7_PathRelativeToRoute(const char *path);

// The path with as many leading characters as routePath has removed (the form the loaded-files list
// keeps); the empty text for a path shorter than routePath.
const char *qvx7_PathWithoutRoutePath(const char *path);
