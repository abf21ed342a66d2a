// The model subsystem's part in the work of lower layers: removing a mesh vertex removes the level
// bone jointed on it.
#include "model/model_hooks.h"

#include "mesh/mesh_globals.h"
#include "model/bones/bone_level.h"

void qvx7_InstallModelHooks(void)
{
    g_qvx7_RemoveBoneOfVertex = qvx7_RemoveBoneOfJointVertex;
}
