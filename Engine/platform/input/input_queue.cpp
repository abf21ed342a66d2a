// The input queue and the rule that shares its events out among the passes.
#include "platform/input/input_queue.h"

#include <cstring>

bool qvx7_AppendInput(InputQueue *queue, const InputEvent &event)
{
    if (queue->count < 0 || queue->count >= kInputQueueCapacity)
        return false;
    queue->events[queue->count++] = event;
    return true;
}

bool qvx7_DropLastKeyEvent(InputQueue *queue, unsigned key, bool down)
{
    if (queue->count <= 0)
        return false;
    const InputEvent &last = queue->events[queue->count - 1];
    if (last.kind != kInputKey || last.key != key || last.down != down)
        return false;
    queue->count--;
    return true;
}

// The changes a pass has taken so far.
struct PassChanges {
    uint8_t keyChanges[kSnapshotKeycodes];
    bool keys;      // a key other than a modifier went down or up
    bool pressed;   // a key other than a modifier went down
    bool button;
    bool wheel;
};

static bool qvx7_ChangesShown(const InputEvent &event, const InputShown &shown)
{
    if (event.kind == kInputKey)
        return event.down != shown.key[event.key];
    if (event.kind == kInputButton)
        return event.down != shown.button;
    return true;
}

// Whether the event joins the pass that has taken these changes. One that changes nothing shown (a
// release of a key shown up) always does.
static bool qvx7_JoinsPass(const InputEvent &event, const InputShown &shown, const PassChanges &changes)
{
    if (!qvx7_ChangesShown(event, shown))
        return true;
    switch (event.kind) {
    case kInputKey: {
        const uint8_t before = changes.keyChanges[event.key];
        const bool again = before == 1 && event.down;   // its first change let it go
        if ((before != 0 && !again) || changes.button)
            return false;
        return !event.modifier || !changes.pressed;
    }
    case kInputButton:
        return !changes.button && !changes.keys;
    case kInputWheel:
        return !changes.wheel;
    }
    return false;
}

void qvx7_TakeInputPass(InputQueue *queue, InputShown *shown, InputPass *pass)
{
    PassChanges changes;
    memset(&changes, 0, sizeof changes);
    memset(pass, 0, sizeof *pass);
    int taken = 0;
    for (; taken < queue->count; taken++) {
        const InputEvent &event = queue->events[taken];
        if (!qvx7_JoinsPass(event, *shown, changes))
            break;
        if (!qvx7_ChangesShown(event, *shown))
            continue;
        switch (event.kind) {
        case kInputKey:
            if (++changes.keyChanges[event.key] == 2)
                pass->pressedAgain[event.key] = true;
            if (!event.modifier) {
                changes.keys = true;
                changes.pressed = changes.pressed || event.down;
            }
            shown->key[event.key] = event.down;
            break;
        case kInputButton:
            changes.button = pass->buttonChanged = true;
            shown->button = event.down;
            shown->place = event.place;
            break;
        case kInputWheel:
            changes.wheel = pass->turned = true;
            pass->notch = event;
            break;
        }
    }
    memmove(queue->events, queue->events + taken, (size_t)(queue->count - taken) * sizeof queue->events[0]);
    queue->count -= taken;
    pass->taken = taken;
}
