// The keyboard, left-button and wheel events that came since the last pass, in the order they came,
// and the rule that shares them out among the passes. Every event keeps where the pointer stood at
// it, and the area (the view) that place lies over. Wheel notches in a row over one area (nothing
// else between, each axis turning one way) are one event with a count on each axis, however the
// pointer moved over the area between them, at the place of the last. A pass shows the longest run from the front of the
// queue in which
// - no key changes twice, but for a key let go and pressed again (shown down, as a new press);
// - the button changes at most once, and key changes and button changes do not mix, so the pass
//   cannot mistake their order;
// - no modifier changes after a key's press or a button change (a press counts with the modifiers
//   held as it went down);
// - at most one wheel event turns, in a pass without a button change, and nothing changes after it,
//   so its notches act where they were turned;
// - every change but a modifier's lies over one area, so that what acts on the view under the
//   pointer acts on the view it was made over.
// The pass shows the place of the last event that changed something in it. The rest waits for the
// next passes, each event with its own modifiers and its own place. Nothing is dropped: the queue
// grows, up to kInputQueueCap events, far more than hands make between two passes; reaching it
// empties the queue (the next pass reads the live state, so nothing stays down) and counts a loss.
// Places are on the pointer's path as the program sees it: a warp of the pointer moves the path, and
// the places of the events that wait with it, so that no motion counts twice or goes missing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/keymap/keycodes.h"
#include "platform/platform.h"

enum InputKind : uint8_t { kInputKey, kInputButton, kInputWheel };

struct InputEvent {
    InputKind kind;
    bool down;          // a key or the button: pressed, else released
    bool modifier;      // a key: Shift, Control, Option or Command
    uint8_t key;        // a key: the window system's key code
    float notch[2];     // the wheel: one notch's turn on each axis (0 across, 1 up and down), as its
                        // handler takes it; 0 where that axis did not turn
    int count[2];       // the wheel: notches in the row on each axis that turned (0 counts as 1)
    PlatPoint place;    // where the pointer stood at the event
    int area;           // the view the place lies over (plat_SetAreaFinder), 0 without a finder
};

// What the passes show: each key, the button, and the place of the last event that changed them.
struct InputShown {
    bool key[kSnapshotKeycodes];
    bool button;
    PlatPoint place;
};

enum { kInputQueueCap = 1 << 16 };

struct InputQueue {
    std::vector<InputEvent> events;
    unsigned losses;    // times the cap was reached and what waited was dropped
};

// What one pass took from the queue.
struct InputPass {
    int taken;                                // events taken, those that change nothing among them
    bool pressedAgain[kSnapshotKeycodes];     // let go and pressed again: down, and a new press
    bool buttonChanged;                       // the button went down or up (shown.place is where)
    bool turned;                              // a wheel event turned (notch is it; shown.place is where)
    InputEvent notch;
};

// Queues the event, a wheel notch joining the row of notches before it. False when the queue was at
// its cap: it is then emptied, the event with it, and a loss counted.
bool qvx7_AppendInput(InputQueue *queue, const InputEvent &event);

// Takes back the last event when it is the key's press (down) or release; false when it is not.
bool qvx7_DropLastKeyEvent(InputQueue *queue, unsigned key, bool down);

// Moves the places of the waiting events by the warp (h, v), as the warp moved the pointer.
void qvx7_ShiftInputPlaces(InputQueue *queue, int h, int v);

// Takes the pass's events from the front of the queue and shows them in shown.
void qvx7_TakeInputPass(InputQueue *queue, InputShown *shown, InputPass *pass);

// The notches a wheel event stands for on the axis: 0 when it did not turn on it, else at least 1.
int qvx7_NotchCount(const InputEvent &event, int axis);
