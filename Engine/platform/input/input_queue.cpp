// The input queue and the rule that shares its events out among the passes.
#include "platform/input/input_queue.h"

#include <cstring>

int qvx7_NotchCount(const InputEvent &event, int axis)
{
    if (event.notch[axis] == 0)
        return 0;
    return event.count[axis] > 1 ? event.count[axis] : 1;
}

// Whether the notch turns on the row of notches the queue ends with: over the same area, each of its
// axes turning the way the row turns that axis, if it does.
static bool qvx7_JoinsNotches(const InputQueue &queue, const InputEvent &event)
{
    if (event.kind != kInputWheel || queue.events.empty())
        return false;
    const InputEvent &last = queue.events.back();
    if (last.kind != kInputWheel || last.area != event.area)
        return false;
    for (int axis = 0; axis < 2; axis++) {
        if (event.notch[axis] == 0)
            continue;
        if ((last.notch[axis] != 0 && last.notch[axis] != event.notch[axis]) ||
            qvx7_NotchCount(last, axis) >= kInputQueueCap)
            return false;
    }
    return true;
}

bool qvx7_AppendInput(InputQueue *queue, const InputEvent &event)
{
    if (qvx7_JoinsNotches(*queue, event)) {
        InputEvent &last = queue->events.back();
        last.place = event.place;   // the pointer went on over the area: the row acts where it ended
        for (int axis = 0; axis < 2; axis++)
            if (event.notch[axis] != 0) {
                last.count[axis] = qvx7_NotchCount(last, axis) + qvx7_NotchCount(event, axis);
                last.notch[axis] = event.notch[axis];
            }
        return true;
    }
    if (queue->events.size() >= (size_t)kInputQueueCap) {
        queue->events.clear();
        queue->losses++;
        return false;
    }
    queue->events.push_back(event);
    return true;
}

bool qvx7_DropLastKeyEvent(InputQueue *queue, unsigned key, bool down)
{
    if (queue->events.empty())
        return false;
    const InputEvent &last = queue->events.back();
    if (last.kind != kInputKey || last.key != key || last.down != down)
        return false;
    queue->events.pop_back();
    return true;
}

void qvx7_ShiftInputPlaces(InputQueue *queue, int h, int v)
{
    for (InputEvent &event : queue->events) {
        event.place.h += h;
        event.place.v += v;
    }
}

// The changes a pass has taken so far.
struct PassChanges {
    uint8_t keyChanges[kSnapshotKeycodes];
    bool keys;      // a key other than a modifier went down or up
    bool pressed;   // a key other than a modifier went down
    bool button;
    bool wheel;
    bool placed;    // a change other than a modifier's was taken, over area
    int area;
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
    if (changes.wheel)
        return false;
    const bool modifier = event.kind == kInputKey && event.modifier;
    if (!modifier && changes.placed && event.area != changes.area)
        return false;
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
        return !changes.button;
    }
    return false;
}

void qvx7_TakeInputPass(InputQueue *queue, InputShown *shown, InputPass *pass)
{
    PassChanges changes;
    memset(&changes, 0, sizeof changes);
    memset(pass, 0, sizeof *pass);
    int taken = 0;
    const int count = (int)queue->events.size();
    for (; taken < count; taken++) {
        const InputEvent &event = queue->events[taken];
        if (!qvx7_JoinsPass(event, *shown, changes))
            break;
        if (!qvx7_ChangesShown(event, *shown))
            continue;
        shown->place = event.place;
        if (event.kind != kInputKey || !event.modifier) {
            changes.placed = true;
            changes.area = event.area;
        }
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
            break;
        case kInputWheel:
            changes.wheel = pass->turned = true;
            pass->notch = event;
            break;
        }
    }
    queue->events.erase(queue->events.begin(), queue->events.begin() + taken);
    pass->taken = taken;
}
