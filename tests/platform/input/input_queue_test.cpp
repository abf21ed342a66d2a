// The input queue's sharing of events among passes: every press and release is shown by some pass,
// once, in order, with the modifiers held as it went down; clicks keep their places and their order
// with the keys; wheel notches in a row over one view are one event with a count, at the last one's
// place; a pass's changes lie over one view; nothing is dropped short of the cap, and reaching it
// lets everything go and counts a loss.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/input/input_queue.h"

namespace {

// Key codes of the cases: plain keys and modifiers.
enum { S = 10, V = 11, W = 12, Z = 13, TAB = 14, CTRL = 50, SHIFT = 51 };

InputEvent Key(int key, bool down)
{
    InputEvent e = {};
    e.kind = kInputKey;
    e.key = (uint8_t)key;
    e.down = down;
    e.modifier = key >= CTRL;
    return e;
}

InputEvent Button(bool down, int h)
{
    InputEvent e = {};
    e.kind = kInputButton;
    e.down = down;
    e.place = {100, h};
    return e;
}

InputEvent Notch(int h = 0, float turn = 1, int axis = 1)
{
    InputEvent e = {};
    e.kind = kInputWheel;
    e.notch[axis] = turn;
    e.place = {100, h};
    return e;
}

// The event over another area (view) than the default's 0.
InputEvent Over(int area, InputEvent e)
{
    e.area = area;
    return e;
}

InputEvent KeyAt(int key, bool down, int h)
{
    InputEvent e = Key(key, down);
    e.place = {100, h};
    return e;
}

std::string NameOf(int key)
{
    switch (key) {
    case S: return "S";
    case V: return "V";
    case W: return "W";
    case Z: return "Z";
    case TAB: return "Tab";
    case CTRL: return "Ctrl";
    case SHIFT: return "Shift";
    }
    return std::to_string(key);
}

// What one pass shows: the keys down ("*" after one pressed again), "B" while the button is down,
// "^" for a wheel event's turn up and down, "^<" for one across (with its count past one, "-" after
// "^" for a turn back), "@h" where the
// button's or the wheel's event was when it changed or turned; "-" for nothing.
std::string Describe(const InputShown &shown, const InputPass &pass)
{
    std::string text;
    for (int key = 0; key < kSnapshotKeycodes; key++)
        if (shown.key[key])
            text += (text.empty() ? "" : "+") + NameOf(key) + (pass.pressedAgain[key] ? "*" : "");
    if (shown.button)
        text += "B";
    for (int axis = 1; pass.turned && axis >= 0; axis--) {
        const int count = qvx7_NotchCount(pass.notch, axis);
        if (count == 0)
            continue;
        text += pass.notch.notch[axis] < 0 ? "^-" : "^";
        if (axis == 0)
            text += "<";
        if (count > 1)
            text += std::to_string(count);
    }
    if (pass.buttonChanged || pass.turned)
        text += "@" + std::to_string(shown.place.h);
    return text.empty() ? "-" : text;
}

// Runs passes until the queue is empty; what each showed, " / " between passes.
std::string Passes(const std::vector<InputEvent> &events, InputShown shown = InputShown{})
{
    InputQueue queue = {};
    for (const InputEvent &e : events)
        EXPECT_TRUE(qvx7_AppendInput(&queue, e));
    std::string text;
    InputPass pass;
    for (int n = 0; !queue.events.empty() && n < 100; n++) {
        qvx7_TakeInputPass(&queue, &shown, &pass);
        EXPECT_GT(pass.taken, 0) << "a pass takes at least one event";
        text += (text.empty() ? "" : " / ") + Describe(shown, pass);
    }
    return text;
}

struct Row {
    const char *name;
    std::vector<InputEvent> events;
    const char *passes;
};

TEST(InputQueue, PassesShowEachEventInOrder)
{
    const Row rows[] = {
        {"a tap is down in one pass and up in the next", {Key(V, true), Key(V, false)}, "V / -"},
        {"a tap, then a second press held: both are presses", {Key(V, true), Key(V, false), Key(V, true)},
         "V / V*"},
        {"taps of two keys in one gap come in their order", {Key(W, true), Key(W, false), Key(S, true),
                                                             Key(S, false)},
         "W / S / -"},
        {"Ctrl+S with Ctrl let go in the gap counts with Ctrl",
         {Key(CTRL, true), Key(S, true), Key(S, false), Key(CTRL, false)}, "S+Ctrl / -"},
        {"S, then Ctrl pressed: S alone", {Key(S, true), Key(S, false), Key(CTRL, true)}, "S / Ctrl"},
        {"W, Ctrl+Z, then Ctrl+Z again: two presses of Ctrl+Z",
         {Key(W, true), Key(W, false), Key(CTRL, true), Key(Z, true), Key(Z, false), Key(CTRL, false),
          Key(CTRL, true), Key(Z, true), Key(Z, false), Key(CTRL, false)},
         "W / Z+Ctrl / Z*+Ctrl* / -"},
        {"a click keeps its places", {Button(true, 7), Button(false, 9)}, "B@7 / @9"},
        {"two clicks are two presses", {Button(true, 1), Button(false, 1), Button(true, 2), Button(false, 2)},
         "B@1 / @1 / B@2 / @2"},
        {"Tab before the release is shown with the button down",
         {Button(true, 1), Key(TAB, true), Key(TAB, false), Button(false, 2)}, "B@1 / TabB / B / @2"},
        {"Tab after the release is shown with the button up",
         {Button(true, 1), Button(false, 2), Key(TAB, true), Key(TAB, false)}, "B@1 / @2 / Tab / -"},
        {"Shift held at a press counts with it", {Key(SHIFT, true), Button(true, 3)}, "ShiftB@3"},
        {"notches in a row are one event, shown in one pass", {Notch(), Notch(), Notch()}, "^3@0"},
        {"notches a few pixels apart are one event", {Notch(0), Notch(4), Notch(2)}, "^3@2"},
        {"notches over one view are one event at the last place, however the pointer moved", {Notch(0), Notch(60), Notch(5), Notch(90)},
         "^4@90"},
        {"notches over different views each keep their place", {Notch(0), Over(1, Notch(5)), Over(1, Notch(6))},
         "^@0 / ^2@6"},
        {"a diagonal scroll is one event with notches on both axes",
         {Notch(0), Notch(1, 1, 0), Notch(2), Notch(3, 1, 0), Notch(4)}, "^3^<2@4"},
        {"a turn back is not added to the turns before it", {Notch(), Notch(), Notch(0, -1)}, "^2@0 / ^-@0"},
        {"a turn across is counted apart from the turns down", {Notch(), Notch(0, 1, 0)}, "^^<@0"},
        {"a turn back across parts the diagonal scroll", {Notch(), Notch(0, 1, 0), Notch(0, -1, 0)},
         "^^<@0 / ^-<@0"},
        {"a key between notches parts them; the key joins the next notch",
         {Notch(), KeyAt(V, true, 20), Notch()}, "^@0 / V^@0"},
        {"nothing changes after a notch in its pass", {Notch(3), Key(V, true), Key(V, false)}, "^@3 / V / -"},
        {"a notch waits for the pass after a click", {Button(true, 1), Notch(9), Notch(9)}, "B@1 / B^2@9"},
        {"a click waits for the pass after a notch", {Notch(9), Button(true, 1)}, "^@9 / B@1"},
        {"a release of a key shown up changes nothing", {Key(S, false), Key(V, true)}, "V"},
        {"a key pressed over one view and a notch over another take two passes",
         {KeyAt(V, true, 1), Over(1, Notch(40))}, "V / V^@40"},
        {"keys pressed over two views take two passes",
         {KeyAt(V, true, 1), Over(1, KeyAt(S, true, 40))}, "V / S+V"},
        {"a modifier pressed over another view joins the key after it",
         {Over(1, KeyAt(CTRL, true, 40)), KeyAt(S, true, 1)}, "S+Ctrl"},
        {"a click's release over another view is its own pass", {Button(true, 1), Over(2, Button(false, 50))},
         "B@1 / @50"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(Passes(row.events), row.passes) << row.name;
}

TEST(InputQueue, HeldKeyLetGoAndPressedAgainIsANewPress)
{
    InputShown shown = {};
    shown.key[V] = true;
    EXPECT_EQ(Passes({Key(V, false), Key(V, true), Key(V, false)}, shown), "V* / -");
}

TEST(InputQueue, DropsOnlyTheLastEventWhenItMatches)
{
    InputQueue queue = {};
    qvx7_AppendInput(&queue, Key(V, true));
    qvx7_AppendInput(&queue, Key(V, false));
    EXPECT_FALSE(qvx7_DropLastKeyEvent(&queue, V, true)) << "the last is a release";
    EXPECT_FALSE(qvx7_DropLastKeyEvent(&queue, S, false)) << "of another key";
    EXPECT_TRUE(qvx7_DropLastKeyEvent(&queue, V, false));
    EXPECT_EQ(queue.events.size(), 1u);
}

// A flick of the wheel takes one place however many notches it turns: what comes after it queues.
TEST(InputQueue, AWheelFlickLeavesRoomForTheKeysAfterIt)
{
    InputQueue queue = {};
    for (int k = 0; k < 100000; k++)
        ASSERT_TRUE(qvx7_AppendInput(&queue, Notch(k % 3)));
    for (const InputEvent &e : {Key(CTRL, true), Key(S, true), Key(S, false), Key(CTRL, false)})
        ASSERT_TRUE(qvx7_AppendInput(&queue, e));
    EXPECT_EQ(queue.losses, 0u);
    int notches = 0;
    for (const InputEvent &e : queue.events)
        notches += e.kind == kInputWheel ? qvx7_NotchCount(e, 1) : 0;
    EXPECT_EQ(notches, 100000);
    EXPECT_LE(queue.events.size(), 4u + 100000 / kInputQueueCap + 1);
    EXPECT_EQ(queue.events[queue.events.size() - 3].key, S);
}

// Short of the cap nothing is dropped; at it everything waiting goes (the passes after read the live
// state, so no key or button stays down for events never seen) and a loss is counted.
TEST(InputQueue, TheCapLetsEverythingGoAndCountsALoss)
{
    InputQueue queue = {};
    for (int k = 0; k < kInputQueueCap; k++)
        ASSERT_TRUE(qvx7_AppendInput(&queue, Key(V, k % 2 == 0))) << k;
    EXPECT_EQ(queue.events.size(), (size_t)kInputQueueCap);
    EXPECT_EQ(queue.losses, 0u);
    EXPECT_FALSE(qvx7_AppendInput(&queue, Key(CTRL, true)));
    EXPECT_TRUE(queue.events.empty());
    EXPECT_EQ(queue.losses, 1u);
    EXPECT_TRUE(qvx7_AppendInput(&queue, Key(S, true))) << "the queue takes input again";
    EXPECT_EQ(queue.events.size(), 1u);
}

// A pass shows the place of its last event that changed something, a key's too: keys typed after a
// click act where the pointer was when they were typed, not at the click.
TEST(InputQueue, EachPassShowsThePlaceOfItsLastChange)
{
    InputQueue queue = {};
    for (const InputEvent &e : {Button(true, 1), Button(false, 2), KeyAt(V, true, 30), KeyAt(V, false, 31),
                                KeyAt(S, false, 99)})
        qvx7_AppendInput(&queue, e);
    InputShown shown = {};
    InputPass pass;
    const int places[] = {1, 2, 30, 31};
    for (int expected : places) {
        qvx7_TakeInputPass(&queue, &shown, &pass);
        EXPECT_EQ(shown.place.h, expected) << "a release of a key shown up changes no place";
    }
    EXPECT_TRUE(queue.events.empty());
}

// A drag that reads the pointer's offset from a centre and warps it back there each pass, while the
// hand taps keys on its way 20 px right in one gap: the warps move the waiting places with them, so
// the offsets add up to the hand's 20, whatever number of passes the taps take.
TEST(InputQueue, AWarpMovesTheWaitingPlaces)
{
    for (int taps : {1, 2, 3, 8}) {
        InputQueue queue = {};
        for (int i = 1; i <= taps; i++) {
            const int h = 20 * i / taps;
            qvx7_AppendInput(&queue, KeyAt(S, true, h));
            qvx7_AppendInput(&queue, KeyAt(S, false, h));
        }
        InputShown shown = {};
        InputPass pass;
        int dragged = 0, passes = 0;
        for (; !queue.events.empty() && passes < 100; passes++) {
            qvx7_TakeInputPass(&queue, &shown, &pass);
            dragged += shown.place.h;
            qvx7_ShiftInputPlaces(&queue, -shown.place.h, -shown.place.v);
        }
        EXPECT_EQ(dragged, 20) << taps << " taps over " << passes << " passes";
    }
}

// Random runs of events: whatever the mix, every press, release and notch is shown once, in order,
// and each key press with the modifiers held as it went down; no pass mixes key and button changes,
// or a click and the wheel, the wheel acts at its place, and a pass's changes but a modifier's lie
// over one view.
TEST(InputQueue, SeededSweepShowsEveryEventOnce)
{
    const int keys[] = {S, V, W, Z, CTRL, SHIFT};
    for (unsigned seed = 1; seed <= 200; seed++) {
        std::mt19937 random(seed);
        std::mt19937 views(seed + 1000);   // the view under each event, apart from the mix
        InputShown truth = {};
        // Every change in order: its text, and for a key press the modifiers held at it.
        std::vector<std::string> changes;
        std::vector<std::string> modifiersAtPress;
        InputQueue queue = {};
        const int count = 1 + (int)(random() % 40);
        for (int k = 0; k < count; k++) {
            InputEvent e;
            const unsigned pick = random() % 10;
            if (pick < 6)
                e = Key(keys[random() % 6], random() % 2);
            else if (pick < 9)
                e = Button(random() % 2, (int)(random() % 50));
            else
                e = Notch((int)(random() % 8), random() % 4 == 0 ? -1.0f : 1.0f);
            e.area = (int)(views() % 3);
            qvx7_AppendInput(&queue, e);
            if (e.kind == kInputKey && e.down != truth.key[e.key]) {
                truth.key[e.key] = e.down;
                changes.push_back(NameOf(e.key) + (e.down ? " down" : " up"));
                if (e.down && !e.modifier)
                    modifiersAtPress.push_back(std::to_string(truth.key[CTRL]) + std::to_string(truth.key[SHIFT]));
            } else if (e.kind == kInputButton && e.down != truth.button) {
                truth.button = e.down;
                changes.push_back((e.down ? "button down @" : "button up @") + std::to_string(e.place.h));
            } else if (e.kind == kInputWheel) {
                changes.push_back(e.notch[1] < 0 ? "notch back" : "notch");
            }
        }
        InputShown shown = {};
        InputPass pass;
        std::vector<std::string> seen;
        std::vector<std::string> modifiersSeen;
        for (int n = 0; !queue.events.empty(); n++) {
            ASSERT_LT(n, 100) << "seed " << seed;
            const InputShown before = shown;
            const std::vector<InputEvent> waiting = queue.events;
            qvx7_TakeInputPass(&queue, &shown, &pass);
            std::vector<int> areas;   // of the pass's changes, a modifier's aside
            InputShown replay = before;
            for (int k = 0; k < pass.taken; k++) {
                const InputEvent &e = waiting[k];
                bool &state = e.kind == kInputKey ? replay.key[e.key] : replay.button;
                if (e.kind == kInputWheel || e.down != state) {
                    if (e.kind != kInputWheel)
                        state = e.down;
                    if (e.kind != kInputKey || !e.modifier)
                        areas.push_back(e.area);
                }
            }
            for (int area : areas)
                EXPECT_EQ(area, areas[0]) << "seed " << seed << ": a pass's changes lie over two views";
            bool keyChanged = false;
            for (int key : keys) {
                const bool again = pass.pressedAgain[key];
                if (before.key[key] && (!shown.key[key] || again))
                    seen.push_back(NameOf(key) + " up");
                if (shown.key[key] && (!before.key[key] || again)) {
                    seen.push_back(NameOf(key) + " down");
                    if (key < CTRL)
                        modifiersSeen.push_back(std::to_string(shown.key[CTRL]) + std::to_string(shown.key[SHIFT]));
                }
                keyChanged = keyChanged || (key < CTRL && (before.key[key] != shown.key[key] || again));
            }
            if (pass.buttonChanged) {
                ASSERT_NE(before.button, shown.button) << "seed " << seed;
                seen.push_back((shown.button ? "button down @" : "button up @") + std::to_string(shown.place.h));
                EXPECT_FALSE(keyChanged) << "seed " << seed << ": a pass mixed key and button changes";
            }
            if (pass.turned) {
                EXPECT_FALSE(pass.buttonChanged) << "seed " << seed << ": a pass mixed a click and the wheel";
                EXPECT_EQ(shown.place.h, pass.notch.place.h) << "seed " << seed << ": the wheel acts at its place";
                for (int k = 0; k < qvx7_NotchCount(pass.notch, 1); k++)
                    seen.push_back(pass.notch.notch[1] < 0 ? "notch back" : "notch");
            }
        }
        // Within a pass the order of different keys is not shown: compare each kind's own order.
        auto only = [](const std::vector<std::string> &all, const std::string &what) {
            std::vector<std::string> some;
            for (const std::string &s : all)
                if (s.compare(0, what.size(), what) == 0)
                    some.push_back(s);
            return some;
        };
        for (const char *what : {"S ", "V ", "W ", "Z ", "Ctrl ", "Shift ", "button", "notch"})
            EXPECT_EQ(only(seen, what), only(changes, what)) << "seed " << seed << ": " << what;
        EXPECT_EQ(modifiersSeen, modifiersAtPress) << "seed " << seed;
        EXPECT_EQ(memcmp(shown.key, truth.key, sizeof truth.key), 0) << "seed " << seed;
        EXPECT_EQ(shown.button, truth.button) << "seed " << seed;
    }
}

}   // namespace
