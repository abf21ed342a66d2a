// Globals of the scene and their reset.
#include "scene/scene_globals.h"

#include <cstdlib>
#include <cstring>

#include "scene/objects/human_name_index.h"
#include "scene/paths.h"
#include "scene/script_joints.h"

Human *gObjects;
uint32_t gNumObjects;
uint32_t *gObjectOrder;
uint32_t gObjectsRoom;
uint32_t gBiggestID;
HumanNameIndex gHumanNames;

Group gAllEntities;
uint32_t gAllEntitiesRoom;
uint32_t gNextEntityId = kFixedRootEntries;
RootSelection gRootSelection;
Group *gSelectedGroup;
Human *selHuman;
int32_t gHitPersonIndex = -1;
RetiredGroup *gRetiredGroups;

float LightPositions[kNumLights][4];
float LightSpotData[kNumLights][5];

static JointLink gJointSentinel;
JointLink *gBaseJoint = &gJointSentinel;

Path *gPaths;
uint32_t gNumPaths;

Textbox *gTextboxes;
uint32_t gNumTextboxes;

uint8_t gCameraDrop;

char currentLevelFolder[2048];
char *gCacheScript;

static ParticleSystem gParticleHead;
ParticleSystem *const baseParticleSystem = &gParticleHead;
int32_t gNumPSystems;
ParticleSystem *gSelParticleSystem;

SoundSample *gAllSamples;
uint32_t gNumSamples;
static const float kStartSoundDamping[4] = {0, 0, 0.065f, 100};
float gSoundDamping[4] = {0, 0, 0.065f, 100};

void qvx7_ResetSceneGlobals(void)
{
    free(gObjects);
    gObjects = nullptr;
    gNumObjects = 0;
    free(gObjectOrder);
    gObjectOrder = nullptr;
    gObjectsRoom = 0;
    qvx7_ForgetAllHumanNames();
    gBiggestID = 0;

    free(gAllEntities.members);
    gAllEntities = Group{};
    gAllEntitiesRoom = 0;
    gNextEntityId = kFixedRootEntries;
    gRootSelection = RootSelection{};
    gSelectedGroup = nullptr;
    selHuman = nullptr;
    gHitPersonIndex = -1;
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
    gCacheScript = nullptr;

    qvx7_DeleteAllPaths();
    qvx7_FreeTextboxes();

    // The scene clear removes the systems and the samples' buffers; what is left here is the list.
    baseParticleSystem->next = nullptr;
    gNumPSystems = 0;
    gSelParticleSystem = nullptr;
    free(gAllSamples);
    gAllSamples = nullptr;
    gNumSamples = 0;
    memcpy(gSoundDamping, kStartSoundDamping, sizeof gSoundDamping);
}
