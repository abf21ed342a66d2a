// The input queue's sharing of events among passes: every press and release is shown by some pass,
// once, in order, with the modifiers held as it went down; clicks keep their places and their order
// with the keys; wheel notches count one a pass.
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

InputEvent Notch()
{
    InputEvent e = {};
    e.kind = kInputWheel;
    e.axis = 1;
    e.notch = 1;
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
// "@h" where its event was when it changed, "^" for a notch; "-" for nothing.
std::string Describe(const InputShown &shown, const InputPass &pass)
{
    std::string text;
    for (int key = 0; key < kSnapshotKeycodes; key++)
        if (shown.key[key])
            text += (text.empty() ? "" : "+") + NameOf(key) + (pass.pressedAgain[key] ? "*" : "");
    if (shown.button)
        text += "B";
    if (pass.buttonChanged)
        text += "@" + std::to_string(shown.place.h);
    if (pass.turned)
        text += "^";
    return text.empty() ? "-" : text;
}

// Runs passes until the queue is empty; what each showed, " / " between passes.
std::string Passes(const std::vector<InputEvent> &events, InputShown shown = InputShown{})
{
    static InputQueue queue;
    queue.count = 0;
    for (const InputEvent &e : events)
        EXPECT_TRUE(qvx7_AppendInput(&queue, e));
    std::string text;
    InputPass pass;
    for (int n = 0; queue.count > 0 && n < 100; n++) {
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
        {"wheel notches count one a pass", {Notch(), Notch(), Notch()}, "^ / ^ / ^"},
        {"a release of a key shown up changes nothing", {Key(S, false), Key(V, true)}, "V"},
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
    EXPECT_EQ(queue.count, 1);
}

TEST(InputQueue, AFullQueueDropsWhatComes)
{
    static InputQueue queue;
    queue.count = 0;
    for (int k = 0; k < kInputQueueCapacity; k++)
        ASSERT_TRUE(qvx7_AppendInput(&queue, Notch()));
    EXPECT_FALSE(qvx7_AppendInput(&queue, Key(S, true)));
    EXPECT_EQ(queue.count, kInputQueueCapacity);
}

// Random runs of events: whatever the mix, every press, release and notch is shown once, in order,
// and each key press with the modifiers held as it went down; no pass mixes key and button changes.
TEST(InputQueue, SeededSweepShowsEveryEventOnce)
{
    const int keys[] = {S, V, W, Z, CTRL, SHIFT};
    for (unsigned seed = 1; seed <= 200; seed++) {
        std::mt19937 random(seed);
        InputShown truth = {};
        // Every change in order: its text, and for a key press the modifiers held at it.
        std::vector<std::string> changes;
        std::vector<std::string> modifiersAtPress;
        static InputQueue queue;
        queue.count = 0;
        const int count = 1 + (int)(random() % 40);
        for (int k = 0; k < count; k++) {
            InputEvent e;
            const unsigned pick = random() % 10;
            if (pick < 6)
                e = Key(keys[random() % 6], random() % 2);
            else if (pick < 9)
                e = Button(random() % 2, (int)(random() % 50));
            else
                e = Notch();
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
                changes.push_back("notch");
            }
        }
        InputShown shown = {};
        InputPass pass;
        std::vector<std::string> seen;
        std::vector<std::string> modifiersSeen;
        for (int n = 0; queue.count > 0; n++) {
            ASSERT_LT(n, 100) << "seed " << seed;
            const InputShown before = shown;
            qvx7_TakeInputPass(&queue, &shown, &pass);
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
            if (pass.turned)
                seen.push_back("notch");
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
