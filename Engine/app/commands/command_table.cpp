// The editor command table: every editor command in registration order, with its Lua wrapper.
#include "app/commands/command_table.h"

#include <cstring>

#include "app/commands/app_commands.h"
#include "app/level/level_files.h"
#include "app/level/state_script.h"
#include "app/shell/shell_handlers.h"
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
#include "runtime/file_loaded_list.h"
#include "runtime/loop/loop_globals.h"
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

// Rows whose wrapper is null name commands whose bodies are not part of the engine yet; they are
// not registered.
const EditorCommand LuaEditorBinding[kEditorCommands] = {
    {"qvx7_SelectAVisibleVertex__b", QVX_COMMAND_AS(qvx7_SelectAVisibleVertex__b, qvx7_SelectAVisibleVertex), false, kRaisesNothing},
    {"qvx7_RemoveDuplicateEdges", QVX_COMMAND(qvx7_RemoveDuplicateEdges), false, kRaisesNothing},
    {"qvx7_RemoveDoubleSidedFacesAndFixFacings", QVX_COMMAND(qvx7_RemoveDoubleSidedFacesAndFixFacings), true, kRaisesNothing},
    {"qvx7_Exit", QVX_COMMAND(qvx7_Exit), true, kRaisesNothing},
    {"qvx7_DrawGL", QVX_COMMAND(qvx7_DrawGL), true, kRaisesNothing},
    {"qvx7_Idle", QVX_COMMAND(qvx7_Idle), true, kRaisesNothing},
    {"qvx7_ClusterMeshBones", QVX_COMMAND(qvx7_ClusterMeshBones), true, kRaisesNothing},
    {"qvx7_TellFocus_b", QVX_COMMAND(qvx7_TellFocus_b), true, kRaisesNothing},
    {"qvx7_SetMouseView_b", QVX_COMMAND(qvx7_SetMouseView_b), true, kRaisesNothing},
    {"qvx7_ResizeGL", QVX_COMMAND(qvx7_ResizeGL), true, kRaisesNothing},
    {"qvx7_SetMode_i", QVX_COMMAND(qvx7_SetMode_i), true, kRaisesNothing},
    {"qvx7_UpdateBones", QVX_COMMAND(qvx7_UpdateBones), true, kRaisesNothing},
    {"qvx7_ScaleUVMapping_2f", QVX_COMMAND(qvx7_ScaleUVMapping_2f), true, kRaisesNothing, true},
    {"qvx7_OffsetUVMapping_2f", QVX_COMMAND(qvx7_OffsetUVMapping_2f), true, kRaisesNothing, true},
    {"qvx7_SetMeshTool_i", QVX_COMMAND(qvx7_SetMeshTool_i), true, kRaisesMeshSometimes},  // for a tool above 0
    {"qvx7_SetMeshAutoAligning_b", QVX_COMMAND(qvx7_SetMeshAutoAligning_b), true, kRaisesMesh},
    {"qvx7_DuplicateMesh", QVX_COMMAND(qvx7_DuplicateMesh), true, kRaisesMesh, true},
    {"qvx7_InvertMeshFaces", QVX_COMMAND(qvx7_InvertMeshFaces), true, kRaisesMesh},
    {"qvx7_AlignMesh", QVX_COMMAND(qvx7_AlignMesh), true, kRaisesMesh, true},
    {"qvx7_SetMeshAlignmentSize_f", QVX_COMMAND(qvx7_SetMeshAlignmentSize_f), true, kRaisesNothing},
    {"qvx7_ClearScene_b", QVX_COMMAND(qvx7_ClearScene_b), true, kRaisesMesh},
    {"qvx7_SetupCollisionWorldFromMesh", QVX_COMMAND(qvx7_SetupCollisionWorldFromMesh), true, kRaisesMesh},
    {"qvx7_SetBackfaceCulling_b", QVX_COMMAND(qvx7_SetBackfaceCulling_b), true, kRaisesNothing},
    {"qvx7_SaveLevel_s", QVX_COMMAND(qvx7_SaveLevel_s), true, kRaisesNothing},
    {"qvx7_SetMeshZBuffering_b", QVX_COMMAND(qvx7_SetMeshZBuffering_b), true, kRaisesNothing},
    {"qvx7_MakeMeshSmoothShaded_b", QVX_COMMAND(qvx7_MakeMeshSmoothShaded_b), true, kRaisesNothing},
    {"qvx7_SaveScreenshot_s2bi", QVX_COMMAND(qvx7_SaveScreenshot_s2bi), true, kRaisesNothing},
    {"qvx7_MakeBoneFromVertex_2s", QVX_COMMAND(qvx7_MakeBoneFromVertex_2s), true, kRaisesNothing},
    {"qvx7_AttachVertexToBone_s", QVX_COMMAND(qvx7_AttachVertexToBone_s), true, kRaisesNothing},
    {"qvx7_DeleteMesh_b", QVX_COMMAND(qvx7_DeleteMesh_b), true, kRaisesMesh},
    {"qvx7_SelectWholeMesh", QVX_COMMAND(qvx7_SelectWholeMesh), true, kRaisesMesh},
    {"qvx7_InvertMeshSelection", QVX_COMMAND(qvx7_InvertMeshSelection), true, kRaisesMesh},
    {"qvx7_ExtrudeSelectedMesh_fb", QVX_COMMAND(qvx7_ExtrudeSelectedMesh_fb), true, kRaisesMesh, true},
    {"qvx7_ScaleSelectedMesh_3f", QVX_COMMAND(qvx7_ScaleSelectedMesh_3f), true, kRaisesMesh, true},
    {"qvx7_ScaleSelectedMeshTo_3f", QVX_COMMAND(qvx7_ScaleSelectedMeshTo_3f), true, kRaisesMesh, true},
    {"qvx7_CreateMeshFromImage_s2f2i", QVX_COMMAND(qvx7_CreateMeshFromImage_s2f2i), true, kRaisesMesh, true},
    {"qvx7_SaveMeshAs3DS_sf", QVX_COMMAND(qvx7_SaveMeshAs3DS_sf), true, kRaisesMesh},
    {"qvx7_MirrorSelectedMesh_3i", QVX_COMMAND(qvx7_MirrorSelectedMesh_3i), true, kRaisesMesh, true},
    {"qvx7_SelectConnectedMesh", QVX_COMMAND(qvx7_SelectConnectedMesh), true, kRaisesMesh},
    {"qvx7_MakeInvisible", QVX_COMMAND(qvx7_MakeInvisible), true, kRaisesNothing},
    {"qvx7_ShowAll", QVX_COMMAND(qvx7_ShowAll), true, kRaisesNothing},
    {"qvx7_SaveMeshAsOBJ_sf", QVX_COMMAND(qvx7_SaveMeshAsOBJ_sf), true, kRaisesMesh},
    {"qvx7_MeshFaceAwayFromCamera", QVX_COMMAND(qvx7_MeshFaceAwayFromCamera), true, kRaisesMesh},
    {"qvx7_MeshSetFacing_b3f", QVX_COMMAND(qvx7_MeshSetFacing_b3f), true, kRaisesMesh},
    {"qvx7_SelectMeshAttachedToBone_s", QVX_COMMAND(qvx7_SelectMeshAttachedToBone_s), true, kRaisesMesh},
    {"qvx7_SelectMeshBone_s", QVX_COMMAND(qvx7_SelectMeshBone_s), true, kRaisesMesh},
    {"qvx7_HideFaces_b", QVX_COMMAND(qvx7_HideFaces_b), true, kRaisesNothing},
    {"qvx7_PushMeshToUndoCache", QVX_COMMAND(qvx7_PushMeshToUndoCache), true, kRaisesNothing},
    {"qvx7_MeshUndo", QVX_COMMAND(qvx7_MeshUndo), true, kRaisesMesh},
    {"qvx7_SetupWindowVisibility_b", QVX_COMMAND(qvx7_SetupWindowVisibility_b), true, kRaisesNothing},
    {"qvx7_SetGLSmoothing_b", QVX_COMMAND(qvx7_SetGLSmoothing_b), true, kRaisesNothing},
    {"qvx7_ShowGrid_b", QVX_COMMAND(qvx7_ShowGrid_b), true, kRaisesNothing},
    {"qvx7_AddToPath_i", QVX_COMMAND(qvx7_AddToPath_i), true, kRaisesNothing},
    {"qvx7_SetDrawingWindow_s", QVX_COMMAND(qvx7_SetDrawingWindow_s), true, kRaisesNothing},
    {"qvx7_SetGridColor_3f", QVX_COMMAND(qvx7_SetGridColor_3f), true, kRaisesNothing},
    {"qvx7_SetBackgroundColor_3f", QVX_COMMAND(qvx7_SetBackgroundColor_3f), true, kRaisesNothing},
    {"qvx7_SetFogInfo_b5f", QVX_COMMAND(qvx7_SetFogInfo_b5f), true, kRaisesNothing},
    {"qvx7_SetWindowBounds_4i", QVX_COMMAND(qvx7_SetWindowBounds_4i), true, kRaisesNothing},
    {"qvx7_SetObjectBoneInfo_2s6f", QVX_COMMAND(qvx7_SetObjectBoneInfo_2s6f), true, kRaisesNothing},
    {"qvx7_ReadModelAnimationsFromFile_2si", QVX_COMMAND(qvx7_ReadModelAnimationsFromFile_2si), true, kRaisesNothing},
    {"qvx7_ReadAnimationsFromFileIntoCache_si", QVX_COMMAND(qvx7_ReadAnimationsFromFileIntoCache_si), true, kRaisesNothing},
    {"qvx7_AddFileToLoadedList_s", QVX_COMMAND(qvx7_AddFileToLoadedList_s), false, kRaisesNothing},
    {"qvx7_SetAutoBoneUpdating_b", QVX_COMMAND(qvx7_SetAutoBoneUpdating_b), true, kRaisesNothing},
    {"qvx7_UpdateObjectBonesAtTime_si", QVX_COMMAND(qvx7_UpdateObjectBonesAtTime_si), true, kRaisesNothing},
    {"qvx7_ShowWindowTitleBarAndShadow_2b", QVX_COMMAND(qvx7_ShowWindowTitleBarAndShadow_2b), true, kRaisesNothing},
    {"qvx7_CopyGLToRevWindow_4i", QVX_COMMAND(qvx7_CopyGLToRevWindow_4i), true, kRaisesNothing},
    {"qvx7_SaveMeshAsWTF_sf", QVX_COMMAND(qvx7_SaveMeshAsWTF_sf), true, kRaisesMesh},
    {"qvx7_ShowLights_b", QVX_COMMAND(qvx7_ShowLights_b), true, kRaisesNothing},
    {"qvx7_SetLightConeLength_if", QVX_COMMAND(qvx7_SetLightConeLength_if), true, kRaisesNothing},
    {"qvx7_SetMaterialForSelectedMesh_i", QVX_COMMAND(qvx7_SetMaterialForSelectedMesh_i), true, kRaisesMesh},
    {"qvx7_CreateMaterial_s", QVX_COMMAND(qvx7_CreateMaterial_s), true, kRaisesMesh},
    {"qvx7_DeleteMaterial_i", QVX_COMMAND(qvx7_DeleteMaterial_i), true, kRaisesMesh},
    {"qvx7_SelectMeshOfMaterial_i", QVX_COMMAND(qvx7_SelectMeshOfMaterial_i), true, kRaisesMesh},
    {"qvx7_SetPointSize_f", QVX_COMMAND(qvx7_SetPointSize_f), true, kRaisesNothing},
    {"qvx7_MagicCatch_fb", QVX_COMMAND(qvx7_MagicCatch_fb), true, kRaisesNothing, true},
    {"qvx7_SetLineWidth_f", QVX_COMMAND(qvx7_SetLineWidth_f), true, kRaisesNothing},
    {"qvx7_BuildQuickTimeMovie_si", QVX_COMMAND(qvx7_BuildQuickTimeMovie_si), true, kRaisesNothing},
    {"qvx7_EndVideoCapturing", QVX_COMMAND(qvx7_EndVideoCapturing), true, kRaisesNothing},
    {"qvx7_FoolMousePosition_2i", QVX_COMMAND(qvx7_FoolMousePosition_2i), true, kRaisesNothing},
    {"qvx7_CombineSelectedMeshOverlaps_f", QVX_COMMAND(qvx7_CombineSelectedMeshOverlaps_f), true, kRaisesNothing},
    {"qvx7_PolyReductionDownToVertexCount_i", QVX_COMMAND(qvx7_PolyReductionDownToVertexCount_i), true, kRaisesNothing, true},
    {"qvx7_DeleteObject_i", QVX_COMMAND(qvx7_DeleteObject_i), true, kRaisesNothing},
    {"qvx7_CreatePath_s", QVX_COMMAND(qvx7_CreatePath_s), true, kRaisesNothing},
    {"qvx7_DeletePath_i", QVX_COMMAND(qvx7_DeletePath_i), true, kRaisesNothing},
    {"qvx7_SetPathName_is", QVX_COMMAND(qvx7_SetPathName_is), true, kRaisesNothing},
    {"qvx7_RemoveFromMesh_tag_i", QVX_COMMAND(qvx7_RemoveFromMesh_tag_i), true, kRaisesNothing},
    {"qvx7_AddToMesh_tag_i", QVX_COMMAND(qvx7_AddToMesh_tag_i), true, kRaisesNothing},
    {"qvx7_CreateMesh_tag_s", QVX_COMMAND(qvx7_CreateMesh_tag_s), true, kRaisesNothing},
    {"qvx7_DeleteMesh_tag_i", QVX_COMMAND(qvx7_DeleteMesh_tag_i), true, kRaisesNothing},
    {"qvx7_SetMesh_tagName_is", QVX_COMMAND(qvx7_SetMesh_tagName_is), true, kRaisesNothing},
    {"qvx7_SelectMesh_tagVertices_ib", QVX_COMMAND(qvx7_SelectMesh_tagVertices_ib), true, kRaisesNothing},
    {"qvx7_SetMesh_tagVisibility_ib", QVX_COMMAND(qvx7_SetMesh_tagVisibility_ib), true, kRaisesNothing},
    {"qvx7_SubdivideMesh", QVX_COMMAND(qvx7_SubdivideMesh), true, kRaisesNothing, true},
    {"qvx7_SetBonesEulersOnly_s", QVX_COMMAND(qvx7_SetBonesEulersOnly_s), true, kRaisesNothing},
    {"qvx7_HandleMouseDown", QVX_COMMAND(qvx7_HandleMouseDown), true, kRaisesEntitySometimes},  // when it picks an entity
    {"qvx7_RotateSelectedMesh_6f", QVX_COMMAND(qvx7_RotateSelectedMesh_6f), true, kRaisesMesh, true},
    {"qvx7_SetMeshPosition_3f", QVX_COMMAND(qvx7_SetMeshPosition_3f), true, kRaisesMesh, true},
    {"qvx7_GenerateAndApplyMeshUVMapping_5fb3f", QVX_COMMAND(qvx7_GenerateAndApplyMeshUVMapping_5fb3f), true, kRaisesNothing, true},
    {"qvx7_GenerateAndApplyMeshCylindricUVMapping", QVX_COMMAND(qvx7_GenerateAndApplyMeshCylindricUVMapping), true, kRaisesNothing, true},
    {"qvx7_HandleClick", QVX_COMMAND(qvx7_HandleClick), true, kRaisesMeshSometimes},  // while the mesh tool is above 0
    {"qvx7_MoveCameraInDirection_3f", QVX_COMMAND(qvx7_MoveCameraInDirection_3f), true, kRaisesEntity},
    {"qvx7_RotateCameraAroundMesh_3f", QVX_COMMAND(qvx7_RotateCameraAroundMesh_3f), true, kRaisesEntity},
    {"qvx7_SetSelection_s", QVX_COMMAND(qvx7_SetSelection_s), true, kRaisesNothing},
    {"qvx7_SetSound_emitterInfo_2s", QVX_COMMAND(qvx7_SetSound_emitterInfo_2s), true, kRaisesNothing},
    {"qvx7_SetPathInfo_is", QVX_COMMAND(qvx7_SetPathInfo_is), true, kRaisesNothing},
    {"qvx7_SetLevelName_s", QVX_COMMAND(qvx7_SetLevelName_s), true, kRaisesNothing},
    {"qvx7_SetObjectInfo_2s", QVX_COMMAND(qvx7_SetObjectInfo_2s), true, kRaisesEntity},
    {"qvx7_SetLightInfo_is", QVX_COMMAND(qvx7_SetLightInfo_is), true, kRaisesNothing},
    {"qvx7_SetMeshPositionNoUndo_3f", QVX_COMMAND(qvx7_SetMeshPositionNoUndo_3f), true, kRaisesMesh, true},
    {"qvx7_SetCameraInfo_s", QVX_COMMAND(qvx7_SetCameraInfo_s), true, kRaisesEntity},
    {"qvx7_SetProjection_b5f", QVX_COMMAND(qvx7_SetProjection_b5f), true, kRaisesNothing},
    {"qvx7_SetParticle_emitterInfo_2s", QVX_COMMAND(qvx7_SetParticle_emitterInfo_2s), true, kRaisesNothing},
    {"qvx7_SetCurrentMaterialNumber_i", QVX_COMMAND(qvx7_SetCurrentMaterialNumber_i), true, kRaisesNothing},
    {"qvx7_SetGroupInfo_2s", QVX_COMMAND(qvx7_SetGroupInfo_2s), true, kRaisesNothing},
    {"qvx7_SetFacePos_b3f", QVX_COMMAND(qvx7_SetFacePos_b3f), true, kRaisesNothing},
    {"qvx7_SetMeshMaterialName_is", QVX_COMMAND(qvx7_SetMeshMaterialName_is), true, kRaisesNothing},
    {"qvx7_SetObjectMaterialName_sis", QVX_COMMAND(qvx7_SetObjectMaterialName_sis), true, kRaisesNothing},
    {"qvx7_SetMeshMaterialInfo_is", QVX_COMMAND(qvx7_SetMeshMaterialInfo_is), true, kRaisesNothing},
    {"qvx7_SetObjectMaterialInfo_sis", QVX_COMMAND(qvx7_SetObjectMaterialInfo_sis), true, kRaisesNothing},
    {"qvx7_Set3DControllerVisibility_b", QVX_COMMAND(qvx7_Set3DControllerVisibility_b), true, kRaisesNothing},
    {"qvx7_Set3DControllerManual_b", QVX_COMMAND(qvx7_Set3DControllerManual_b), true, kRaisesNothing},
    {"qvx7_SetAuxiliaryBodyVisibility_b", QVX_COMMAND(qvx7_SetAuxiliaryBodyVisibility_b), true, kRaisesNothing},
    {"qvx7_SetAuxiliaryBodySize_3f", QVX_COMMAND(qvx7_SetAuxiliaryBodySize_3f), true, kRaisesNothing},
    {"qvx7_SetAuxiliaryBodyPosition_3f", QVX_COMMAND(qvx7_SetAuxiliaryBodyPosition_3f), true, kRaisesNothing},
    {"qvx7_SetDefaultMesh_tag_i", QVX_COMMAND(qvx7_SetDefaultMesh_tag_i), true, kRaisesNothing},
    {"qvx7_SetPlaneInfo_if", QVX_COMMAND(qvx7_SetPlaneInfo_if), true, kRaisesNothing},
    {"qvx7_CombineEqualMeshMaterials", QVX_COMMAND(qvx7_CombineEqualMeshMaterials), true, kRaisesNothing},
    {"qvx7_SetPathsVisible_b", QVX_COMMAND(qvx7_SetPathsVisible_b), true, kRaisesNothing},
    {"qvx7_UpdateScript_s", QVX_COMMAND(qvx7_UpdateScript_s), true, kRaisesNothing},
    {"qvx7_SetMeshBoneRotationAndScale_s6f", QVX_COMMAND(qvx7_SetMeshBoneRotationAndScale_s6f), true, kRaisesNothing},
    {"qvx7_RebuildMacMenubar", lqvx7_RebuildMacMenubar, false, kRaisesNothing},
    {"qvx7_SetFourViews_b", QVX_COMMAND(qvx7_SetFourViews_b), true, kRaisesNothing},
    {"qvx7_Set2DViewScales_3f", QVX_COMMAND(qvx7_Set2DViewScales_3f), true, kRaisesNothing},
    {"qvx7_CreateDirectory_s", QVX_COMMAND(qvx7_CreateDirectory_s), true, kRaisesNothing},
    {"qvx7_SelectUnclosedEdges", QVX_COMMAND(qvx7_SelectUnclosedEdges), true, kRaisesNothing},
    {"qvx7_IsolatedTriangles", QVX_COMMAND(qvx7_IsolatedTriangles), true, kRaisesNothing},
    {"qvx7_ScaleAllTexturesDownToWidth_i", QVX_COMMAND(qvx7_ScaleAllTexturesDownToWidth_i), false, kRaisesNothing},
    {"qvx7_GetNumberOfTextboxes__i", qvx7_GetNumberOfTextboxes__i, false, kRaisesNothing},
    {"qvx7_DeleteTextbox_i", qvx7_DeleteTextbox_i, false, kRaisesNothing},
    {"qvx7_SetTextboxInfo_4i4f2s", qvx7_SetTextboxInfo_4i4f2s, false, kRaisesNothing},
    {"qvx7_GetTextboxInfo_i_3i4f2s", qvx7_GetTextboxInfo_i_3i4f2s, false, kRaisesNothing},
    {"qvx7_GetFogInfo__b5f", QVX_COMMAND(qvx7_GetFogInfo__b5f), true, kRaisesNothing},
    {"qvx7_GetPointSize__f", QVX_COMMAND(qvx7_GetPointSize__f), true, kRaisesNothing},
    {"qvx7_GetLineWidth__f", QVX_COMMAND(qvx7_GetLineWidth__f), true, kRaisesNothing},
    {"qvx7_LoadMesh_sf_b", QVX_COMMAND(qvx7_LoadMesh_sf_b), true, kRaisesMesh},
    {"qvx7_SaveMesh_sf_b", QVX_COMMAND(qvx7_SaveMesh_sf_b), true, kRaisesNothing},
    {"qvx7_IsMouseButtonDown__b", QVX_COMMAND(qvx7_IsMouseButtonDown__b), true, kRaisesNothing},
    {"qvx7_GetTexturesList__s", QVX_COMMAND(qvx7_GetTexturesList__s), true, kRaisesNothing},
    {"qvx7_GetLoadedFilesList__s", QVX_COMMAND(qvx7_GetLoadedFilesList__s), false, kRaisesNothing},
    {"qvx7_GetObjectsList__s", QVX_COMMAND(qvx7_GetObjectsList__s), true, kRaisesNothing},
    {"qvx7_GetObjectBonesList_s_s", QVX_COMMAND(qvx7_GetObjectBonesList_s_s), true, kRaisesNothing},
    {"qvx7_GetMeshBonesList__s", QVX_COMMAND(qvx7_GetMeshBonesList__s), true, kRaisesNothing},
    {"qvx7_GetMatchingUVSizesForMesh_fb3f_2f", QVX_COMMAND(qvx7_GetMatchingUVSizesForMesh_fb3f_2f), true, kRaisesNothing},
    {"qvx7_GetParticle_emittersList__s", QVX_COMMAND(qvx7_GetParticle_emittersList__s), true, kRaisesNothing},
    {"qvx7_GetStateScript__s", QVX_COMMAND(qvx7_GetStateScript__s), true, kRaisesNothing},
    {"qvx7_GetSamplesList__s", QVX_COMMAND(qvx7_GetSamplesList__s), true, kRaisesNothing},
    {"qvx7_GetSound_emittersList__s", QVX_COMMAND(qvx7_GetSound_emittersList__s), true, kRaisesNothing},
    {"qvx7_GetSound_emitterInfo_s_s", QVX_COMMAND(qvx7_GetSound_emitterInfo_s_s), true, kRaisesNothing},
    {"qvx7_GetMesh_tagsList__s", QVX_COMMAND(qvx7_GetMesh_tagsList__s), true, kRaisesNothing},
    {"qvx7_GetPathsList__s", QVX_COMMAND(qvx7_GetPathsList__s), true, kRaisesNothing},
    {"qvx7_GetPathInfo_i_s", QVX_COMMAND(qvx7_GetPathInfo_i_s), true, kRaisesNothing},
    {"qvx7_GetMeshBounds__6f", QVX_COMMAND(qvx7_GetMeshBounds__6f), true, kRaisesNothing},
    {"qvx7_GetLevelName__s", QVX_COMMAND(qvx7_GetLevelName__s), true, kRaisesNothing},
    {"qvx7_GetObjectInfo_s_s", QVX_COMMAND(qvx7_GetObjectInfo_s_s), true, kRaisesNothing},
    {"qvx7_GetLightInfo_i_s", QVX_COMMAND(qvx7_GetLightInfo_i_s), true, kRaisesNothing},
    {"qvx7_GetMeshCentroid__3f", QVX_COMMAND(qvx7_GetMeshCentroid__3f), true, kRaisesNothing},
    {"qvx7_GetNumberOfPolys__i", QVX_COMMAND(qvx7_GetNumberOfPolys__i), true, kRaisesNothing},
    {"qvx7_IsFileWritable_s_b", QVX_COMMAND(qvx7_IsFileWritable_s_b), true, kRaisesNothing},
    {"qvx7_GetSelection__s", QVX_COMMAND(qvx7_GetSelection__s), true, kRaisesNothing},
    {"qvx7_Get3DPositionFrom2DCoordinates_2ib_3f", QVX_COMMAND_OR_NOTHING(qvx7_Get3DPositionFrom2DCoordinates_2ib_3f), true, kRaisesNothing},
    {"qvx7_GetWindowBounds__4i", QVX_COMMAND(qvx7_GetWindowBounds__4i), true, kRaisesNothing},
    {"qvx7_GetScreenBounds__2i", QVX_COMMAND(qvx7_GetScreenBounds__2i), true, kRaisesNothing},
    {"qvx7_GetCameraInfo__s", QVX_COMMAND(qvx7_GetCameraInfo__s), true, kRaisesNothing},
    {"qvx7_GetGroupsList__s", QVX_COMMAND(qvx7_GetGroupsList__s), true, kRaisesNothing},
    {"qvx7_GetObjectModelPath_s_s", QVX_COMMAND(qvx7_GetObjectModelPath_s_s), true, kRaisesNothing},
    {"qvx7_GetObjectModelAnimOffset_s_i", QVX_COMMAND(qvx7_GetObjectModelAnimOffset_s_i), true, kRaisesNothing},
    {"qvx7_GetElapsedSeconds__f", QVX_COMMAND(qvx7_GetElapsedSeconds__f), true, kRaisesNothing},
    {"qvx7_GetUptime__f", QVX_COMMAND(qvx7_GetUptime__f), true, kRaisesNothing},
    {"qvx7_GetProjection__b5f", QVX_COMMAND(qvx7_GetProjection__b5f), true, kRaisesNothing},
    {"qvx7_GetParticle_emitterInfo_s_s", QVX_COMMAND(qvx7_GetParticle_emitterInfo_s_s), true, kRaisesNothing},
    {"qvx7_RotatePointAroundPoint_9f_3f", QVX_COMMAND(qvx7_RotatePointAroundPoint_9f_3f), true, kRaisesNothing},
    {"qvx7_GetObjectBoneInfo_2s_6f", QVX_COMMAND(qvx7_GetObjectBoneInfo_2s_6f), true, kRaisesNothing},
    {"qvx7_GetCurrentMaterialNumber__i", QVX_COMMAND(qvx7_GetCurrentMaterialNumber__i), true, kRaisesNothing},
    {"qvx7_GetGroupInfo_s_s", QVX_COMMAND(qvx7_GetGroupInfo_s_s), true, kRaisesNothing},
    {"qvx7_GetMeshMaterialsList__s", QVX_COMMAND(qvx7_GetMeshMaterialsList__s), true, kRaisesNothing},
    {"qvx7_GetObjectMaterialsList_s_s", QVX_COMMAND(qvx7_GetObjectMaterialsList_s_s), true, kRaisesNothing},
    {"qvx7_GetMeshMaterialInfo_i_s", QVX_COMMAND(qvx7_GetMeshMaterialInfo_i_s), true, kRaisesNothing},
    {"qvx7_GetObjectMaterialInfo_si_s", QVX_COMMAND(qvx7_GetObjectMaterialInfo_si_s), true, kRaisesNothing},
    {"qvx7_ExecuteLuaScript_s_i", QVX_COMMAND(qvx7_ExecuteLuaScript_s_i), true, kRaisesNothing},
    {"qvx7_ExecuteLua_s_i", QVX_COMMAND(qvx7_ExecuteLua_s_i), true, kRaisesNothing},
    {"qvx7_GetLuaOutput__s", QVX_COMMAND(qvx7_GetLuaOutput__s), true, kRaisesNothing},
    {"qvx7_Get3DControllerVisibility__b", QVX_COMMAND(qvx7_Get3DControllerVisibility__b), true, kRaisesNothing},
    {"qvx7_Get3DControllerManual__b", QVX_COMMAND(qvx7_Get3DControllerManual__b), true, kRaisesNothing},
    {"qvx7_GetPlaneInfo__if", QVX_COMMAND(qvx7_GetPlaneInfo__if), true, kRaisesNothing},
    {"qvx7_LoadTexture_s_b", QVX_COMMAND(qvx7_LoadTexture_s_b), true, kRaisesNothing},
    {"qvx7_GetColorInTexture_s6i_4f", QVX_COMMAND(qvx7_GetColorInTexture_s6i_4f), true, kRaisesNothing},
    {"qvx7_GetMode__i", QVX_COMMAND(qvx7_GetMode__i), true, kRaisesNothing},
    {"qvx7_Get2DViewScales__3f", QVX_COMMAND(qvx7_Get2DViewScales__3f), true, kRaisesNothing},
};

// The registered function: the row's wrapper, then the row's flag. The row is the closure's upvalue.
static int RunCommandRow(lua_State *L)
{
    // The light userdata pushed at registration is the address of one row of LuaEditorBinding.
    // That array is a namespace-scope const array with static storage, so the address stays valid
    // for the whole run and nobody owns or frees it. lua_touserdata hands the same address back.
    // Each global gets its own closure and its own upvalue, which is how this single C function
    // serves every registered row. The row, not the function, decides which wrapper runs, whether
    // the mesh edit is checked and which flag goes up afterwards.
    const EditorCommand *command = (const EditorCommand *)lua_touserdata(L, lua_upvalueindex(1));
    // The call is wrapped in a lambda so that qvx7_RunEditorCommand can bracket it with
    // qvx7_BeginMeshEdit and qvx7_EndMeshEdit, but only for rows whose editsMesh is true; every
    // other row runs the wrapper directly. The lambda captures L and command by reference and runs
    // before this function returns. The wrapper's return value, the number of Lua results it
    // pushed, comes back unchanged through the template's auto return type. Example: for
    // qvx7_AlignMesh (editsMesh true) the order is begin edit, wrapper, end edit with
    // "qvx7_AlignMesh"; for qvx7_GetMode__i it is the wrapper alone.
    int results = qvx7_RunEditorCommand(command, [&] { return command->wrapper(L); });
    // The flag is raised only after the run, and for mesh-editing rows only after the edit check
    // has ended. Anything that reads the flag therefore sees the state the command finally left.
    // Only kRaisesMesh and kRaisesEntity rows change a flag here. The two "sometimes" kinds pass
    // through untouched because their bodies raise their own flag. The flag goes up on every run
    // of such a row, whatever the command did. For example, each call of qvx7_ClearScene_b sets
    // gSendUpdateMeshEvent.
    qvx7_RaiseCommandFlag(command);
    // Lua takes this count as the number of values on top of the stack that are the command's
    // results. qvx7_RaiseCommandFlag only sets globals and never touches the Lua stack. The values
    // the wrapper pushed are therefore still the topmost ones when this returns. Example: a
    // wrapper that pushed one result string returns 1, and that string is what the Lua caller
    // receives.
    return results;
}

// A linear scan over all kEditorCommands rows that compares whole names, signature suffix
// included. "qvx7_SetMode_i" matches its row, but "qvx7_SetMode" matches nothing and gives null.
// The comparison is case-sensitive. If two rows shared a name, the earlier row would be returned.
// name must not be null, since it goes straight into strcmp. Rows without a wrapper are still
// found, unlike in qvx7_LinkLuaEditorFunctions. A caller can therefore get back a row that was
// never registered in Lua and must not assume its wrapper is set.
const EditorCommand *qvx7_FindEditorCommand(const char *name)
{
    // Iterating by reference over the array means the returned pointer addresses the table's own
    // row, not a copy. That keeps the pointer valid after the function returns, and it compares
    // equal to the upvalue registered for the same name.
    for (const EditorCommand &command : LuaEditorBinding)
        if (strcmp(command.name, name) == 0)
            return &command;
    // Null means no row has that name. qvx7_RaiseCommandFlag accepts null and does nothing with
    // it, so a caller can pass the result of an unknown name straight on without checking it
    // first.
    return nullptr;
}

// Takes the row rather than the name, so the Lua path and any host path that already holds a row
// share one rule for flags. It only ever sets gSendUpdateMeshEvent or gSendUpdateEntityEvent to 1
// and never back to 0. A second raise before anything clears the flag leaves it at 1. Clearing
// happens somewhere other than here.
void qvx7_RaiseCommandFlag(const EditorCommand *command)
{
    // A null row, for example from qvx7_FindEditorCommand with an unknown name, is a no-op rather
    // than a dereference.
    if (!command)
        return;
    // The else-if follows from each row holding exactly one raises value, so at most one flag is
    // set per call. kRaisesNothing, kRaisesMeshSometimes and kRaisesEntitySometimes all fall
    // through with no change. Example: qvx7_HandleMouseDown is kRaisesEntitySometimes, so nothing
    // happens here and its body decides whether the entity flag goes up.
    // qvx7_MoveCameraInDirection_3f is kRaisesEntity and sets gSendUpdateEntityEvent on every run.
    if (command->raises == kRaisesMesh)
        gSendUpdateMeshEvent = 1;
    else if (command->raises == kRaisesEntity)
        gSendUpdateEntityEvent = 1;
}

// Stores each command in the state's global table through the LUA_GLOBALSINDEX pseudo-index of the
// Lua 5.1 style API. lua_setfield replaces a global of the same name. Calling this again on the
// same state swaps in fresh closures that point at the same rows, and scripts see no difference.
// Calling it on another state registers the same rows there, because the rows are shared read-only
// data.
void qvx7_LinkLuaEditorFunctions(lua_State *L)
{
    // The loop follows the array's order, so registration order is table order. A row can only be
    // registered if it has a place in this array; no command is registered from anywhere else in
    // this function.
    for (const EditorCommand &command : LuaEditorBinding) {
        // A row with a null wrapper is skipped and its global is left as it was. In a state where
        // nothing else set that name, a script calling it reaches nil, not a command. Such a row
        // stays in the table, where qvx7_FindEditorCommand still finds it.
        if (!command.wrapper)
            continue;
        // The const is cast away only because lua_pushlightuserdata takes a plain void pointer.
        // RunCommandRow casts it back to a const row and only reads it. A light userdata is the
        // bare address: Lua allocates nothing for it and never collects it, which suits a row that
        // outlives every state.
        lua_pushlightuserdata(L, (void *)&command);
        // The closure takes the userdata just pushed as its one upvalue and pops it, leaving only
        // the closure on the stack. The upvalue count 1 matches lua_upvalueindex(1) in
        // RunCommandRow; with 0 the row pointer would not be there to read.
        lua_pushcclosure(L, RunCommandRow, 1);
        // lua_setfield pops the closure as it stores it under the row's name. Each pass therefore
        // pushes two values and removes both, and the stack ends exactly as it was when the
        // function was called, however many rows there are.
        lua_setfield(L, LUA_GLOBALSINDEX, command.name);
    }
}
