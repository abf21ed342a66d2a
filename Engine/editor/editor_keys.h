// The editor's keyboard commands of a game-loop pass: placement plane, deleting, nudging, the camera.
#pragma once

// Applies the keys of this pass's snapshot, in the order the keys are tested.
void qvx7_ApplyEditorKeys(void);
