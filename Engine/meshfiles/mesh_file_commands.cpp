// The editor commands that load the level mesh from a file and save it as 3DS or OBJ.
#include "meshfiles/3ds_file.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/obj_file.h"

bool qvx7_LoadMesh_sf_b(const char *path, float percent)
{
    return qvx7_ImportModelWithAutoDetect(path, percent / 100.0f) == 1;
}

void qvx7_SaveMeshAs3DS_sf(const char *path, float percent)
{
    qvx7_ExportMeshTo3DS(path, (float)(0.01 * percent));
}

void qvx7_SaveMeshAsOBJ_sf(const char *path, float percent)
{
    qvx7_ExportToWavefrontOBJ(path, (float)(0.01 * percent));
}
