// The base library's chunk loaders, watched for level scripts' texts run outside a level load.
#pragma once

struct lua_State;

// Wraps loadfile, loadstring, load and require's searcher of Lua files of L once each, and puts a dofile
// of the same behaviour in place of the base library's, so that the start of every chunk's text they
// load goes to qvx7_NoteChunkTextLoads before the chunk can run. They answer and raise as before.
void qvx7_WatchChunkLoaders(lua_State *L);
