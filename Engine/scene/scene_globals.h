// Globals of the scene: the placed objects, the root group, the lights, the script joints, the text
// boxes and the current level folder.
#pragma once

#include <cstdint>

#include "mesh/path_records.h"
#include "model/human.h"
#include "model/model_globals.h"
#include "model/particle_records.h"
#include "physics/entity_records.h"
#include "scene/lights.h"
#include "scene/script_joints.h"
#include "scene/sound/sound_records.h"
#include "scene/textbox.h"

// The placed objects' array, the selected object and the last pick's object are the model subsystem's
// (model/model_globals.h), which poses them.
extern uint32_t gBiggestID;        // next creation serial; 0 after every scene clear
struct HumanNameIndex;
extern HumanNameIndex gHumanNames; // the names the objects bear (scene/objects/human_name_index.h)

// The root group: entries 0 to 7 are the lights, 8 the camera, then objects, particle systems,
// sound emitters and groups in order of addition. Appending may move the member array.
extern Group gAllEntities;
extern uint32_t gAllEntitiesRoom;  // entries allocated in its member array
enum { kFixedRootEntries = 9 };
// The next entity id; ids never repeat within a scene, the scene clear starts them again at 9.
extern uint32_t gNextEntityId;
// What is known of the root group's selection, so that making one object after another does not
// walk the whole group each time: while `known`, no entry is selected but perhaps the one at
// `soleAt` (kNoSoleEntry for none) if its id is still soleId. Whatever selects root entries other
// than through qvx7_SelectOnlyRootEntry or qvx7_SelectGroupEntities calls qvx7_ForgetRootSelection.
struct RootSelection {
    bool known;
    uint32_t soleAt, soleId;
};
enum : uint32_t { kNoSoleEntry = UINT32_MAX };
extern RootSelection gRootSelection;
extern Group *gSelectedGroup;
// Deleted groups: a script may still hold their handles, so the records live on, empty, until the
// reset.
struct RetiredGroup {
    Group *group;
    RetiredGroup *next;
};
extern RetiredGroup *gRetiredGroups;

extern float LightPositions[kNumLights][4];  // x, y, z, w as last given to GL; w 0 for a directional light
extern float LightSpotData[kNumLights][5];   // spot direction x, y, z, cutoff in degrees, exponent

// Sentinel of the joints that scripts made; new nodes come right after it (newest first).
extern JointLink *gBaseJoint;


// The text boxes; text box k is element k - 1. Adding may move the array; deleting does not shrink it.
extern Textbox *gTextboxes;
extern uint32_t gNumTextboxes;

// New objects, particle systems and sound emitters are placed in front of the camera when set.
extern uint8_t gCameraDrop;

// routePath, the level name and "/"; routePath alone while no level is current.
extern char currentLevelFolder[2048];
// The current level script's text as last read or set by the script update; none at start and after
// a full clear. A level save takes its user part from it.
extern char *gCacheScript;

// The particle systems: a head record whose next starts the list; new systems go at the end.
extern ParticleSystem *const baseParticleSystem;
extern int32_t gNumPSystems;
extern ParticleSystem *gSelParticleSystem;  // the system made last, or none

// The loaded sound samples; an index stays valid until the full scene clear frees the array.
extern SoundSample *gAllSamples;
extern uint32_t gNumSamples;
// Distance damping of the emitters' gain: cubic, quadratic and linear coefficient, maximum distance.
extern float gSoundDamping[4];

// Hooks that a higher layer installs at start-up, for what the scene must have done above it; the
// reset leaves them. The renderer's: the scene clear frees the skybox and, in the full clear, the
// level's draw arrays (null frees nothing).
extern void (*g_qvx7_ReleaseRenderedLevel)(bool full);

// Frees the text boxes, the object array and drawing order (what an
// object owns is the scene clear's to release first), the root group's entries, the deleted groups and
// the joint list's nodes; every global above is back at its start value: none of each.
void qvx7_ResetSceneGlobals(void);
