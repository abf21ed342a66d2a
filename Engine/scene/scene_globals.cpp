// Globals of the scene and their reset.
#include "scene/scene_globals.h"

#include <cstdlib>
#include <cstring>

#include "mesh/paths.h"
#include "scene/objects/human_name_index.h"
#include "scene/script_joints.h"

uint32_t gBiggestID;
HumanNameIndex gHumanNames;

Group gAllEntities;
uint32_t gAllEntitiesRoom;
// Ids start after the nine fixed root entries, the same start value the reset at 83 restores.
uint32_t gNextEntityId = kFixedRootEntries;
RootSelection gRootSelection;
Group *gSelectedGroup;
RetiredGroup *gRetiredGroups;

float LightPositions[kNumLights][4];
float LightSpotData[kNumLights][5];

// A static sentinel heads the joint list, so unlinking the first node works the same as unlinking
// any other, through before->next.
static JointLink gJointSentinel;
JointLink *gBaseJoint = &gJointSentinel;


Textbox *gTextboxes;
uint32_t gNumTextboxes;

uint8_t gCameraDrop;

char currentLevelFolder[2048];
char *gCacheScript;

static ParticleSystem gParticleHead;
// The head record itself is never a system, and the const pointer keeps it fixed; the systems
// begin at its next.
ParticleSystem *const baseParticleSystem = &gParticleHead;
int32_t gNumPSystems;
ParticleSystem *gSelParticleSystem;

SoundSample *gAllSamples;
uint32_t gNumSamples;
// These are the start values that the reset copies back. With linear 0.065 and the others 0, an
// emitter 10 units away gets k = 1 - 0.65 = 0.35 of its volume, and nothing beyond 100 units.
static const float kStartSoundDamping[4] = {0, 0, 0.065f, 100};
float gSoundDamping[4] = {0, 0, 0.065f, 100};

void (*g_qvx7_ReleaseRenderedLevel)(bool full) = nullptr;

void qvx7_ResetSceneGlobals(void)
{
    qvx7_ReleasePlacedObjects();
    qvx7_ForgetAllHumanNames();
    gBiggestID = 0;

    // The member array is freed before the value reset, since resetting first would lose the only
    // pointer to it.
    free(gAllEntities.members);
    gAllEntities = Group{};
    gAllEntitiesRoom = 0;
    gNextEntityId = kFixedRootEntries;
    gRootSelection = RootSelection{};
    gSelectedGroup = nullptr;
    // Each node's next is read before the node is freed, because the memory is gone after free.
    while (gRetiredGroups) {
        RetiredGroup *next = gRetiredGroups->next;
        free(gRetiredGroups->group);
        free(gRetiredGroups);
        gRetiredGroups = next;
    }

    memset(LightPositions, 0, sizeof LightPositions);
    memset(LightSpotData, 0, sizeof LightSpotData);
    qvx7_FreeScriptJoints();
    gCameraDrop = 0;
    currentLevelFolder[0] = '\0';
    free(gCacheScript);
    // Nulling it turns a later free of it into a no-op.
    gCacheScript = nullptr;

    qvx7_FreeTextboxes();

    // The scene clear removes the systems and the samples' buffers; what is left here is the list.
    baseParticleSystem->next = nullptr;
    gNumPSystems = 0;
    gSelParticleSystem = nullptr;
    free(gAllSamples);
    gAllSamples = nullptr;
    gNumSamples = 0;
    // The damping goes back to the start values held at 69.
    memcpy(gSoundDamping, kStartSoundDamping, sizeof gSoundDamping);
}
