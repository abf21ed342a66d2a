// Interface file parsing: item numbering, commands, addresses, shortcuts, windows and bad input.
#include <FL/Enumerations.H>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/interface/interface_file.h"
#include "platform/platform.h"

// Two menu bars share menu id 1, yet the lookup by "menus" returns the second bar, so bars are
// found by name; the text also holds a separator, an unknown element, a url attribute, an
// over-long command, an unknown modifier and a window whose width is not a number.
static const char kMenus[] = R"(<?xml version="1.0"?>
<interface>
  <menubar name="other"><menu id="1" title="X"><item title="Nope" command="nope"/></menu></menubar>
  <menubar name="menus">
    <menu id="1984" title="Game">
      <item title="Pause Game" command="paus" key="Ctrl+P"/>
      <separator/>
      <item title="Play Fullscreen" command="full" key="Shift+Ctrl+F5"/>
      <bogus title="skipped"/>
      <item title="Quit" command="quit" key="Ctrl+Q"/>
    </menu>
    <menu id="1985" title="Help">
      <item title="Mail" command="url1" url="mailto:a@b.example"/>
      <item title="Odd" command="toolong" key="Hyper+Q"/>
    </menu>
  </menubar>
  <window name="Game" title="T" x="10" y="20" width="300" height="200"/>
  <window name="About" width="abc"><text>Hello</text></window>
</interface>)";

TEST(InterfaceFile, MenusAreNumberedWithSeparatorsCounted)
{
    InterfaceDesc d;
    std::string err;
    // A successful parse returns 0; err is streamed into the failure message so a broken fixture
    // shows why.
    ASSERT_EQ(iface_Parse(kMenus, &d, &err), 0) << err;
    const InterfaceMenuBar *bar = iface_FindMenuBar(d, "menus");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->menus.size(), 2u);
    // Menus keep the order they have in the file, so Game comes first.
    const InterfaceMenu &game = bar->menus[0];
    EXPECT_EQ(game.id, 1984);
    ASSERT_EQ(game.items.size(), 4u);   // the unknown element is skipped, the separator counts
    EXPECT_EQ(game.items[0].title, "Pause Game");
    EXPECT_TRUE(game.items[1].separator);
    EXPECT_EQ(game.items[2].title, "Play Fullscreen");
    EXPECT_EQ(game.items[2].command, iface_CommandFromText("full"));
    // The Shift and Ctrl flags are OR-ed onto FL_F + 5, the FLTK code for F5.
    EXPECT_EQ(game.items[2].shortcut, FL_SHIFT | FL_CTRL | (FL_F + 5));
    EXPECT_EQ(game.items[3].command, iface_CommandFromText("quit"));
    // The letter Q in the text becomes lowercase 'q' in the shortcut value.
    EXPECT_EQ(game.items[3].shortcut, FL_CTRL | 'q');
    const InterfaceMenu &help = bar->menus[1];
    EXPECT_EQ(help.items[0].url, "mailto:a@b.example");
    EXPECT_EQ(help.items[1].command, 0u);    // longer than four characters
    EXPECT_EQ(help.items[1].shortcut, 0);    // unknown modifier
}

TEST(InterfaceFile, WindowsKeepTheirFieldsAndBadNumbersFallBack)
{
    InterfaceDesc d;
    std::string err;
    // The same text is parsed into a fresh InterfaceDesc, so this test does not depend on the one
    // above.
    ASSERT_EQ(iface_Parse(kMenus, &d, &err), 0);
    const InterfaceWindow *game = iface_FindWindow(d, "Game");
    ASSERT_NE(game, nullptr);
    // Game gives both x and y, so hasPosition is set and the coordinates are kept as written.
    EXPECT_TRUE(game->hasPosition);
    EXPECT_EQ(game->x, 10);
    EXPECT_EQ(game->y, 20);
    EXPECT_EQ(game->width, 300);
    EXPECT_EQ(game->height, 200);
    EXPECT_EQ(game->title, "T");
    const InterfaceWindow *about = iface_FindWindow(d, "About");
    ASSERT_NE(about, nullptr);
    // About gives no x or y, so hasPosition stays false, and the width "abc" falls back to 0
    // instead of failing the parse.
    EXPECT_FALSE(about->hasPosition);
    EXPECT_EQ(about->width, 0);
    // The character content of the text child becomes the window's text.
    EXPECT_EQ(about->text, "Hello");
    EXPECT_EQ(iface_FindWindow(d, "Missing"), nullptr);
}

TEST(InterfaceFile, CommandIdsAndShortcuts)
{
    EXPECT_EQ(iface_CommandFromText("quit"), 0x71756974u);
    EXPECT_EQ(iface_CommandFromText("ok"), 0x6f6b2020u);
    // Empty and null text both give 0, the same value the menu test sees for a command that is too
    // long, so 0 means no command.
    EXPECT_EQ(iface_CommandFromText(""), 0u);
    EXPECT_EQ(iface_CommandFromText(nullptr), 0u);
    // A trailing plus with no key, an unknown key name, an out-of-range function key and an empty
    // string all give 0.
    struct { const char *key; int value; } cases[] = {
        {"Ctrl+Q", FL_CTRL | 'q'}, {"Alt+Enter", FL_ALT | FL_Enter}, {"Meta+x", FL_META | 'x'},
        {"F12", FL_F + 12}, {"Ctrl+", 0}, {"Ctrl+Bogus", 0}, {"F99", 0}, {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(iface_ParseShortcut(c.key), c.value) << c.key;
}

TEST(InterfaceFile, BrokenTextIsRefused)
{
    // Empty text, an unclosed element, a root other than interface, and text that is not XML each
    // return -1 and leave a non-empty error.
    const char *cases[] = {"", "<interface><menubar>", "<other/>", "not xml at all"};
    for (const char *text : cases) {
        InterfaceDesc d;
        std::string err;
        EXPECT_EQ(iface_Parse(text, &d, &err), -1) << text;
        EXPECT_FALSE(err.empty());
    }
}

// A text whose terminating NUL is the last readable byte: any read past it faults.
class TextBeforeAGuardPage {
  public:
    explicit TextBeforeAGuardPage(const std::string &text)
    {
        const size_t page = (size_t)sysconf(_SC_PAGESIZE);
        // The text and its NUL are rounded up to whole pages and one more page is added for the
        // guard; with 4096-byte pages, a 5-character text needs 6 bytes, which gives 4096 + 4096 =
        // 8192.
        size_ = (text.size() + 1 + page - 1) / page * page + page;
        block_ = static_cast<char *>(mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        // The last page gets no access, so any read that touches it faults.
        mprotect(block_ + size_ - page, page, PROT_NONE);
        // The text ends right before the guard; in the example, text_ is at 8192 - 4096 - 6 =
        // 4090, so the NUL sits at offset 4095.
        text_ = block_ + size_ - page - (text.size() + 1);
        memcpy(text_, text.c_str(), text.size() + 1);
    }
    // The whole block, guard page included, is unmapped.
    ~TextBeforeAGuardPage() { munmap(block_, size_); }
    const char *text() const { return text_; }

  private:
    // block_ is the start of the mapping and text_ points inside it.
    char *block_, *text_;
    size_t size_;
};

// Deep nesting is refused before the XML parser recurses into it; a text cut inside a character is
// read no further than its end.
TEST(InterfaceFile, DeepOrCutTextsAreRefusedSafely)
{
    // Builds n nested x elements below the root; when closed is false, every element and the root
    // are left open.
    auto nested = [](int n, bool closed) {
        std::string text = "<interface>";
        for (int i = 0; i < n; i++) text += "<x>";
        for (int i = 0; closed && i < n; i++) text += "</x>";
        return closed ? text + "</interface>" : text;
    };
    // 200 levels pass and 201 fail with this exact message, so the limit is 200 below the root;
    // the cut cases end right after a UTF-8 lead byte, and only their result is compared.
    const struct { const char *what; std::string text; int result; const char *err; } cases[] = {
        {"200 levels below the root", nested(200, true), 0, nullptr},
        {"201 levels below the root", nested(201, true), -1, "elements nested too deeply"},
        {"100,000 open elements", nested(100000, false), -1, "elements nested too deeply"},
        {"cut after a lead byte", "<interface m=\"\xC7", -1, nullptr},
        {"cut after a lead byte in text", "<interface><x>\xF0", -1, nullptr},
    };
    for (const auto &c : cases) {
        // Each case gets its own guarded copy, which is unmapped when the iteration ends.
        TextBeforeAGuardPage guarded(c.text);
        InterfaceDesc d;
        std::string err;
        EXPECT_EQ(iface_Parse(guarded.text(), &d, &err), c.result) << c.what;
        if (c.err) {
            EXPECT_EQ(err, c.err) << c.what;
        }
    }
}

// A missing or broken file leaves no menu bar; a good one gives one.
TEST(InterfaceFile, LoadingFromTheApplicationFolder)
{
    // The test needs QVX7_TEST_DATA to be set; the fixture folders are under its platform
    // directory.
    std::string data = std::string(getenv("QVX7_TEST_DATA")) + "/platform/";
    struct { const char *folder; int load, menu; } cases[] = {
        {"app_good", 0, 0}, {"app_broken", -1, -1}, {"app_none", -1, -1},
    };
    for (const auto &c : cases) {
        // Each case points QVX7_APP_FOLDER at its own folder, replacing the value from the
        // previous case, before it loads "main".
        setenv("QVX7_APP_FOLDER", (data + c.folder).c_str(), 1);
        int loaded = plat_LoadInterfaceFile("main");
        EXPECT_EQ(loaded, c.load) << c.folder;
        // The menu bar is only set after a load succeeds.
        if (loaded == 0) {
            EXPECT_EQ(plat_SetMenuBar("menus"), c.menu) << c.folder;
        }
        // An unknown bar name gives -1 in every case, even after a good load.
        EXPECT_EQ(plat_SetMenuBar("nonexistent"), -1);
    }
    // The variable is removed so that later tests do not see it.
    unsetenv("QVX7_APP_FOLDER");
}
