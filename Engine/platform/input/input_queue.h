// The keyboard, left-button and wheel events that came since the last pass, in the order they came,
// and the rule that shares them out among the passes. A pass shows the longest run from the front of
// the queue in which
// - no key changes twice, but for a key let go and pressed again (shown down, as a new press);
// - the button changes at most once, and key changes and button changes do not mix, so the pass
//   cannot mistake their order;
// - no modifier changes after a key's press or a button change (a press counts with the modifiers
//   held as it went down);
// - at most one wheel notch turns.
// The rest waits for the next passes, each event with its own modifiers and its own pointer place.
#pragma once

#include <cstdint>

#include "platform/keymap/keycodes.h"
#include "platform/platform.h"

enum InputKind : uint8_t { kInputKey, kInputButton, kInputWheel };

struct InputEvent {
    InputKind kind;
    bool down;          // a key or the button: pressed, else released
    bool modifier;      // a key: Shift, Control, Option or Command
    uint8_t key;        // a key: the window system's key code
    uint8_t axis;       // the wheel: 0 across, 1 up and down
    float notch;        // the wheel: the notch's turn, as its handler takes it
    PlatPoint place;    // the button: where the pointer stood at the event
};

// What the passes show: each key, the button, and where the button last went down or up.
struct InputShown {
    bool key[kSnapshotKeycodes];
    bool button;
    PlatPoint place;
};

// A full queue drops what comes: a pass that finds the queue empty reads the live state, which puts
// right any key or button left showing down.
enum { kInputQueueCapacity = 512 };

struct InputQueue {
    InputEvent events[kInputQueueCapacity];
    int count;
};

// What one pass took from the queue.
struct InputPass {
    int taken;                                // events taken, those that change nothing among them
    bool pressedAgain[kSnapshotKeycodes];     // let go and pressed again: down, and a new press
    bool buttonChanged;                       // the button went down or up (shown.place is where)
    bool turned;                              // a wheel notch turned (notch is the one)
    InputEvent notch;
};

// False when the queue is full and the event was dropped.
bool qvx7_AppendInput(InputQueue *queue, const InputEvent &event);

// Takes back the last event when it is the key's press (down) or release; false when it is not.
bool qvx7_DropLastKeyEvent(InputQueue *queue, unsigned key, bool down);

// Takes the pass's events from the front of the queue and shows them in shown.
void qvx7_TakeInputPass(InputQueue *queue, InputShown *shown, InputPass *pass);
