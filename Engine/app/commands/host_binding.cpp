// The host wrappers of the editor commands.
#include "app/commands/host_binding.h"

#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "app/commands/app_commands.h"
#include "app/commands/command_table.h"
#include "app/level/level_files.h"
#include "app/level/state_script.h"
#include "editor/command_binding.h"
#include "editor/editor_picking.h"
#include "editor/mesh_magic_catch.h"
#include "editor/mouse_press.h"
#include "editor/mouse_release.h"
#include "editor/overlay_commands.h"
#include "editor/selection_text.h"
#include "editor/view_commands.h"
#include "mesh/mesh_commands.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_groups.h"
#include "mesh/mesh_reduce.h"
#include "mesh/mesh_repair.h"
#include "mesh/mesh_select.h"
#include "mesh/mesh_topology.h"
#include "mesh/mesh_transforms.h"
#include "mesh/mesh_undo.h"
#include "mesh/mesh_uv.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/mesh_terrain.h"
#include "meshfiles/text_model_file.h"
#include "model/animation/animation_commands.h"
#include "model/bones/bone_commands.h"
#include "model/bones/bone_edit.h"
#include "model/bones/bone_pose_edit.h"
#include "model/bones/bone_rest.h"
#include "model/gl/texture_commands.h"
#include "model/materials/material_commands.h"
#include "model/materials/material_list.h"
#include "physics/newton_world.h"
#include "render/level_rebuild.h"
#include "render/movie_capture.h"
#include "render/render_commands.h"
#include "render/screenshot.h"
#include "runtime/allocate.h"
#include "runtime/c_locale.h"
#include "runtime/file_loaded_list.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/script_args.h"
#include "runtime/result_string.h"
#include "scene/camera_moves.h"
#include "scene/groups/group_list.h"
#include "scene/object_model_commands.h"
#include "scene/particles/particle_text.h"
#include "scene/path_commands.h"
#include "scene/scene_commands.h"
#include "scene/scene_info_commands.h"
#include "scene/sound/sound_emitters.h"
#include "scene/sound/sound_samples.h"
#include "scene/textbox_commands.h"

// Maps one C++ parameter type to the conversion of its argument text. Only the four
// specializations below are defined, so a body with a parameter of any other type compiles against
// this declaration but has no definition to link to.
template <typename T> T qvx7_HostArg(const char *text);
// The text is handed to the body as it stands, without a copy. It points into the host's array, or
// to the empty literal for a missing argument, so a body must not keep it past the call.
template <> const char *qvx7_HostArg<const char *>(const char *text) { return text; }
// The whole text, up to its terminator, goes to qvx7_ReadResultInteger. The value it reads is
// passed through qvx7_SaturateToInt32 before it reaches an int32_t parameter.
template <> int32_t qvx7_HostArg<int32_t>(const char *text)
{
    return qvx7_SaturateToInt32(qvx7_ReadResultInteger(text, text + strlen(text)));
}
// The value qvx7_ReadRealC reads is narrowed to float. No end pointer is asked for, so how much of
// the text was read is not checked here.
template <> float qvx7_HostArg<float>(const char *text) { return (float)qvx7_ReadRealC(text, nullptr); }
// Only the exact lowercase text "true" gives true. "TRUE", "1" and the empty text a missing
// argument gets all give false.
template <> bool qvx7_HostArg<bool>(const char *text) { return strcmp(text, "true") == 0; }

// Gives the host a result it can free like any other: one zeroed byte, a text of length zero.
// Every path that has no text of its own to return uses it, so the host never receives null from a
// wrapper.
static char *qvx7_NewEmptyText(void)
{
    // One record of one byte, zeroed so that the single byte is the terminator. The last argument
    // is the label for this allocation.
    return static_cast<char *>(qvx7_AllocateZeroed(1, 1, "an empty host result text"));
}

// Runs the body with the converted texts and gives the host's result text. A host that passes fewer
// texts than the signature names gets the empty text for the missing ones instead of a read past its
// array.
template <typename R, typename... A, size_t... I>
static char *qvx7_CallHostBody(const char *name, R (*body)(A...), const char *const *args, int32_t count,
                               std::index_sequence<I...>)
{
    // One more entry than arguments, so that a command without arguments has an array too.
    const char *texts[sizeof...(A) + 1] = {((int32_t)I < count && args[I] ? args[I] : "")..., ""};
    (void)texts;
    // Converts every text by its parameter's type, in signature order. For example, a body taking
    // (int32_t, float) called with the texts "3" and "2.5" and a count of 2 gets (3, 2.5f). With a
    // count of 1 the float is read from the empty text instead. A braced initializer evaluates its
    // elements left to right.
    const std::tuple<A...> values{qvx7_HostArg<A>(texts[I])...};
    // qvx7_CommandArgsUsable sees the command name and the converted values before anything runs.
    // When it refuses them the body is never called, and the host still gets a fresh empty text to
    // free.
    if (!qvx7_CommandArgsUsable(name, values)) return qvx7_NewEmptyText();
    // The branches are chosen at compile time by the body's return type. Only the matching one is
    // compiled for each command, so a void body never reaches the formatting code.
    if constexpr (std::is_void<R>::value) {
        // A body without a result still hands the host an allocated empty text, so that the result
        // is allocated in every case.
        body(std::get<I>(values)...);
        return qvx7_NewEmptyText();
    } else if constexpr (std::is_same<R, char *>::value) {
        // A body returning char * hands over its own new text. It is passed to the host as it is,
        // and the host frees it.
        char *result = body(std::get<I>(values)...);
        // A null from the body becomes the empty text, so the host never sees a null result from a
        // text command.
        return result ? result : qvx7_NewEmptyText();
    } else {
        // A value the body hands over directly goes to the host in the text form of its letter.
        char *result;
        // A bool result goes through qvx7_BooleanResult. Every other non-void, non-text result
        // type is formatted as a decimal integer: an int32_t of 7 becomes "7", and -12 becomes
        // "-12".
        if constexpr (std::is_same<R, bool>::value)
            result = qvx7_BooleanResult(body(std::get<I>(values)...));
        else
            result = qvx7_NewResultString("%d", body(std::get<I>(values)...));
        // Neither formatter's failure is passed on as null. It is reported through
        // qvx7_OutOfMemory with a label naming the host result text.
        if (!result)
            qvx7_OutOfMemory("a host result text", 12);
        // The new text is owned by the host from here on, as with the other branches.
        return result;
    }
}

// Deduces the return type and the parameter types from the body's function pointer. Each wrapper
// therefore only names its body, and the conversions follow the body's declaration.
template <typename R, typename... A>
static char *qvx7_CallHostCommand(const char *name, R (*body)(A...), const char *const *args, int32_t count)
{
    // index_sequence_for gives the indices 0 to N-1 for N parameters; a body with three parameters
    // gets index_sequence<0, 1, 2>. Those indices are expanded in qvx7_CallHostBody to pick each
    // argument text and each tuple element.
    return qvx7_CallHostBody(name, body, args, count, std::index_sequence_for<A...>{});
}

// The host wrapper of one command: the same body and the same change flag as its Lua wrapper.
#define QVX_HOST_WRAPPER(name)                                                                   \
    extern "C" void r##name(const char *const *args, int32_t count, char **result, uint8_t *passOn, \
                            uint8_t *error)                                                      \
    {                                                                                            \
        QVX_CHECKED_SIGNATURE(sig, name, name);                                                  \
        static const EditorCommand *const row = qvx7_FindEditorCommand(#name);                   \
        qvx7_MeshChanged();                                                                      \
        *result = qvx7_RunEditorCommand(row, [&] { return qvx7_CallHostCommand(#name, &name, args, count); }); \
        qvx7_RaiseCommandFlag(row);                                                              \
        *passOn = 0;                                                                             \
        *error = 0;                                                                              \
    }
// A row pairs the command name, stringized without the `r`, with the wrapper QVX_HOST_WRAPPER
// defines for it. The trailing comma lets the whole list expand straight into an array
// initializer.
#define QVX_HOST_ROW(name) {#name, r##name},

// Every command of the editor command table that a host may call and whose body is part of the engine,
// in the table's order. A new body for a row whose host column is true needs its line here too.
#define QVX_HOST_COMMANDS(X) \
    X(qvx7_RemoveDoubleSidedFacesAndFixFacings)       \
    X(qvx7_Exit)                                      \
    X(qvx7_DrawGL)                                    \
    X(qvx7_Idle)                                      \
    X(qvx7_ClusterMeshBones)                          \
    X(qvx7_TellFocus_b)                               \
    X(qvx7_SetMouseView_b)                            \
    X(qvx7_ResizeGL)                                  \
    X(qvx7_SetMode_i)                                 \
    X(qvx7_UpdateBones)                               \
    X(qvx7_ScaleUVMapping_2f)                         \
    X(qvx7_OffsetUVMapping_2f)                        \
    X(qvx7_SetMeshTool_i)                             \
    X(qvx7_SetMeshAutoAligning_b)                     \
    X(qvx7_DuplicateMesh)                             \
    X(qvx7_InvertMeshFaces)                           \
    X(qvx7_AlignMesh)                                 \
    X(qvx7_SetMeshAlignmentSize_f)                    \
    X(qvx7_ClearScene_b)                              \
    X(qvx7_SetupCollisionWorldFromMesh)               \
    X(qvx7_SetBackfaceCulling_b)                      \
    X(qvx7_SaveLevel_s)                               \
    X(qvx7_SetMeshZBuffering_b)                       \
    X(qvx7_MakeMeshSmoothShaded_b)                    \
    X(qvx7_SaveScreenshot_s2bi)                       \
    X(qvx7_MakeBoneFromVertex_2s)                     \
    X(qvx7_AttachVertexToBone_s)                      \
    X(qvx7_DeleteMesh_b)                              \
    X(qvx7_SelectWholeMesh)                           \
    X(qvx7_InvertMeshSelection)                       \
    X(qvx7_ExtrudeSelectedMesh_fb)                    \
    X(qvx7_ScaleSelectedMesh_3f)                      \
    X(qvx7_ScaleSelectedMeshTo_3f)                    \
    X(qvx7_CreateMeshFromImage_s2f2i)                 \
    X(qvx7_SaveMeshAs3DS_sf)                          \
    X(qvx7_MirrorSelectedMesh_3i)                     \
    X(qvx7_SelectConnectedMesh)                       \
    X(qvx7_MakeInvisible)                             \
    X(qvx7_ShowAll)                                   \
    X(qvx7_SaveMeshAsOBJ_sf)                          \
    X(qvx7_MeshFaceAwayFromCamera)                    \
    X(qvx7_MeshSetFacing_b3f)                         \
    X(qvx7_SelectMeshAttachedToBone_s)                \
    X(qvx7_SelectMeshBone_s)                          \
    X(qvx7_HideFaces_b)                               \
    X(qvx7_PushMeshToUndoCache)                       \
    X(qvx7_MeshUndo)                                  \
    X(qvx7_SetupWindowVisibility_b)                   \
    X(qvx7_SetGLSmoothing_b)                          \
    X(qvx7_ShowGrid_b)                                \
    X(qvx7_AddToPath_i)                               \
    X(qvx7_SetDrawingWindow_s)                        \
    X(qvx7_SetGridColor_3f)                           \
    X(qvx7_SetBackgroundColor_3f)                     \
    X(qvx7_SetFogInfo_b5f)                            \
    X(qvx7_SetWindowBounds_4i)                        \
    X(qvx7_SetObjectBoneInfo_2s6f)                    \
    X(qvx7_ReadModelAnimationsFromFile_2si)           \
    X(qvx7_ReadAnimationsFromFileIntoCache_si)        \
    X(qvx7_SetAutoBoneUpdating_b)                     \
    X(qvx7_UpdateObjectBonesAtTime_si)                \
    X(qvx7_ShowWindowTitleBarAndShadow_2b)            \
    X(qvx7_CopyGLToRevWindow_4i)                      \
    X(qvx7_SaveMeshAsWTF_sf)                          \
    X(qvx7_ShowLights_b)                              \
    X(qvx7_SetLightConeLength_if)                     \
    X(qvx7_SetMaterialForSelectedMesh_i)              \
    X(qvx7_CreateMaterial_s)                          \
    X(qvx7_DeleteMaterial_i)                          \
    X(qvx7_SelectMeshOfMaterial_i)                    \
    X(qvx7_SetPointSize_f)                            \
    X(qvx7_MagicCatch_fb)                             \
    X(qvx7_SetLineWidth_f)                            \
    X(qvx7_BuildQuickTimeMovie_si)                    \
    X(qvx7_EndVideoCapturing)                         \
    X(qvx7_FoolMousePosition_2i)                      \
    X(qvx7_CombineSelectedMeshOverlaps_f)             \
    X(qvx7_PolyReductionDownToVertexCount_i)          \
    X(qvx7_DeleteObject_i)                            \
    X(qvx7_CreatePath_s)                              \
    X(qvx7_DeletePath_i)                              \
    X(qvx7_SetPathName_is)                            \
    X(qvx7_RemoveFromMesh_tag_i)                      \
    X(qvx7_AddToMesh_tag_i)                           \
    X(qvx7_CreateMesh_tag_s)                          \
    X(qvx7_DeleteMesh_tag_i)                          \
    X(qvx7_SetMesh_tagName_is)                        \
    X(qvx7_SelectMesh_tagVertices_ib)                 \
    X(qvx7_SetMesh_tagVisibility_ib)                  \
    X(qvx7_SubdivideMesh)                             \
    X(qvx7_SetBonesEulersOnly_s)                      \
    X(qvx7_HandleMouseDown)                           \
    X(qvx7_RotateSelectedMesh_6f)                     \
    X(qvx7_SetMeshPosition_3f)                        \
    X(qvx7_GenerateAndApplyMeshUVMapping_5fb3f)       \
    X(qvx7_GenerateAndApplyMeshCylindricUVMapping)    \
    X(qvx7_HandleClick)                               \
    X(qvx7_MoveCameraInDirection_3f)                  \
    X(qvx7_RotateCameraAroundMesh_3f)                 \
    X(qvx7_SetSelection_s)                            \
    X(qvx7_SetSound_emitterInfo_2s)                   \
    X(qvx7_SetPathInfo_is)                            \
    X(qvx7_SetLevelName_s)                            \
    X(qvx7_SetObjectInfo_2s)                          \
    X(qvx7_SetLightInfo_is)                           \
    X(qvx7_SetMeshPositionNoUndo_3f)                  \
    X(qvx7_SetCameraInfo_s)                           \
    X(qvx7_SetProjection_b5f)                         \
    X(qvx7_SetParticle_emitterInfo_2s)                \
    X(qvx7_SetCurrentMaterialNumber_i)                \
    X(qvx7_SetGroupInfo_2s)                           \
    X(qvx7_SetFacePos_b3f)                            \
    X(qvx7_SetMeshMaterialName_is)                    \
    X(qvx7_SetObjectMaterialName_sis)                 \
    X(qvx7_SetMeshMaterialInfo_is)                    \
    X(qvx7_SetObjectMaterialInfo_sis)                 \
    X(qvx7_Set3DControllerVisibility_b)               \
    X(qvx7_Set3DControllerManual_b)                   \
    X(qvx7_SetAuxiliaryBodyVisibility_b)              \
    X(qvx7_SetAuxiliaryBodySize_3f)                   \
    X(qvx7_SetAuxiliaryBodyPosition_3f)               \
    X(qvx7_SetDefaultMesh_tag_i)                      \
    X(qvx7_SetPlaneInfo_if)                           \
    X(qvx7_CombineEqualMeshMaterials)                 \
    X(qvx7_SetPathsVisible_b)                         \
    X(qvx7_UpdateScript_s)                            \
    X(qvx7_SetMeshBoneRotationAndScale_s6f)           \
    X(qvx7_SetFourViews_b)                            \
    X(qvx7_Set2DViewScales_3f)                        \
    X(qvx7_CreateDirectory_s)                         \
    X(qvx7_SelectUnclosedEdges)                       \
    X(qvx7_IsolatedTriangles)                         \
    X(qvx7_GetFogInfo__b5f)                           \
    X(qvx7_GetPointSize__f)                           \
    X(qvx7_GetLineWidth__f)                           \
    X(qvx7_LoadMesh_sf_b)                             \
    X(qvx7_SaveMesh_sf_b)                             \
    X(qvx7_IsMouseButtonDown__b)                      \
    X(qvx7_GetTexturesList__s)                        \
    X(qvx7_GetObjectsList__s)                         \
    X(qvx7_GetObjectBonesList_s_s)                    \
    X(qvx7_GetMeshBonesList__s)                       \
    X(qvx7_GetMatchingUVSizesForMesh_fb3f_2f)         \
    X(qvx7_GetParticle_emittersList__s)               \
    X(qvx7_GetStateScript__s)                         \
    X(qvx7_GetSamplesList__s)                         \
    X(qvx7_GetSound_emittersList__s)                  \
    X(qvx7_GetSound_emitterInfo_s_s)                  \
    X(qvx7_GetMesh_tagsList__s)                       \
    X(qvx7_GetPathsList__s)                           \
    X(qvx7_GetPathInfo_i_s)                           \
    X(qvx7_GetMeshBounds__6f)                         \
    X(qvx7_GetLevelName__s)                           \
    X(qvx7_GetObjectInfo_s_s)                         \
    X(qvx7_GetLightInfo_i_s)                          \
    X(qvx7_GetMeshCentroid__3f)                       \
    X(qvx7_GetNumberOfPolys__i)                       \
    X(qvx7_IsFileWritable_s_b)                        \
    X(qvx7_GetSelection__s)                           \
    X(qvx7_Get3DPositionFrom2DCoordinates_2ib_3f)     \
    X(qvx7_GetWindowBounds__4i)                       \
    X(qvx7_GetScreenBounds__2i)                       \
    X(qvx7_GetCameraInfo__s)                          \
    X(qvx7_GetGroupsList__s)                          \
    X(qvx7_GetObjectModelPath_s_s)                    \
    X(qvx7_GetObjectModelAnimOffset_s_i)              \
    X(qvx7_GetElapsedSeconds__f)                      \
    X(qvx7_GetUptime__f)                              \
    X(qvx7_GetProjection__b5f)                        \
    X(qvx7_GetParticle_emitterInfo_s_s)               \
    X(qvx7_RotatePointAroundPoint_9f_3f)              \
    X(qvx7_GetObjectBoneInfo_2s_6f)                   \
    X(qvx7_GetCurrentMaterialNumber__i)               \
    X(qvx7_GetGroupInfo_s_s)                          \
    X(qvx7_GetMeshMaterialsList__s)                   \
    X(qvx7_GetObjectMaterialsList_s_s)                \
    X(qvx7_GetMeshMaterialInfo_i_s)                   \
    X(qvx7_GetObjectMaterialInfo_si_s)                \
    X(qvx7_ExecuteLuaScript_s_i)                      \
    X(qvx7_ExecuteLua_s_i)                            \
    X(qvx7_GetLuaOutput__s)                           \
    X(qvx7_Get3DControllerVisibility__b)              \
    X(qvx7_Get3DControllerManual__b)                  \
    X(qvx7_GetPlaneInfo__if)                          \
    X(qvx7_LoadTexture_s_b)                           \
    X(qvx7_GetColorInTexture_s6i_4f)                  \
    X(qvx7_GetMode__i)                                \
    X(qvx7_Get2DViewScales__3f)                       \

// Defines one extern "C" wrapper for each name in the list. Each wrapper checks its body's
// signature with QVX_CHECKED_SIGNATURE and finds its table row once, in a function-local static
// set on the first call. It calls qvx7_MeshChanged, runs the body through qvx7_RunEditorCommand,
// then raises the row's flag. Last, it clears passOn and error.
QVX_HOST_COMMANDS(QVX_HOST_WRAPPER)

const HostCommand ExternalHostBinding[] = {QVX_HOST_COMMANDS(QVX_HOST_ROW)};
// The count is taken from the array's own size, so it always matches the rows. The wrappers and
// this table both expand the same QVX_HOST_COMMANDS list, so one added line gives both a wrapper
// and its row, in the same order.
const int kNumHostCommands = (int)(sizeof ExternalHostBinding / sizeof ExternalHostBinding[0]);
