// The editor command table: the 198 editor commands in the order they are registered in Lua.
#pragma once

#include <lua.hpp>

#include "mesh/mesh_edit_guard.h"

// The change flag that a command raises for the host events. The binding raises the mesh or entity
// flag after every run of a kRaisesMesh or kRaisesEntity command, so their bodies leave the flags
// alone. A "sometimes" command raises its flag in its body, only when its work calls for it.
enum CommandRaises {
    kRaisesNothing,
    kRaisesMesh,
    kRaisesEntity,
    kRaisesMeshSometimes,
    kRaisesEntitySometimes,
};

struct EditorCommand {
    const char *name;        // the Lua global: the command name with its signature suffix
    lua_CFunction wrapper;   // null while the command's body is not part of the engine yet
    bool host;               // the command also has a host wrapper
    CommandRaises raises;
    bool editsMesh = false;  // moves, adds or maps vertices: the edit is kept only when it leaves the mesh usable
};

enum { kEditorCommands = 198 };
extern const EditorCommand LuaEditorBinding[kEditorCommands];

// The row of the command with that name, null when there is none.
const EditorCommand *qvx7_FindEditorCommand(const char *name);

// Raises the flag that the row names (kRaisesMesh or kRaisesEntity); called after each run of the
// command, from Lua or from the host.
void qvx7_RaiseCommandFlag(const EditorCommand *command);

// Runs the row's command by `run` and gives what it gives. A row that edits the mesh has its edit
// checked after it, for the Lua and the host wrappers alike (mesh_edit_guard.h).
template <class Run> auto qvx7_RunEditorCommand(const EditorCommand *row, Run run)
{
    if (!row || !row->editsMesh) return run();
    qvx7_BeginMeshEdit();
    auto result = run();
    qvx7_EndMeshEdit(row->name);
    return result;
}

// Registers every command that has a body as a global of the state, in the table's order: its
// wrapper, followed by the flag its row raises.
void qvx7_LinkLuaEditorFunctions(lua_State *L);
