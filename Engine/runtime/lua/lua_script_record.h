// Script records of an older scheme: never created by the engine, only disposed of.
#pragma once

struct Human;

struct QvxCompiledChunk {
    QvxCompiledChunk *next;
};

struct QvxScript {
    char *text;                 // malloc'ed
    QvxCompiledChunk *chunks;   // malloc'ed nodes
    int numChunks;
    QvxScript *next;
};

// Frees every chunk node of the record, then nulls the list and zeroes the count.
void qvx7_RemoveCompiledCodeFromScript(QvxScript *script);

// Frees the record's chunks, then its text, then the record itself.
void qvx7_DisposeScript(QvxScript *script);

// Per-object scripts are not kept: both do nothing.
void qvx7_SetHumanScriptsByPaths(Human *human);
void qvx7_RemoveHumanScripts(Human *human);
