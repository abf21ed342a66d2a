// Dropped file lists: file URIs to paths, and where a list ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/x11/uri_list.h"

// Each case pairs a dropped text with the paths expected back; lines may end in CRLF or LF, and a
// "#" line or a blank line adds nothing.
TEST(DroppedFiles, UriListsBecomePaths)
{
    struct { const char *text; std::vector<std::string> paths; } cases[] = {
        {"file:///home/u/a.lua\r\nfile://localhost/tmp/level%20one.qvx7\r\n",
         {"/home/u/a.lua", "/tmp/level one.qvx7"}},
        {"# comment\n\nfile:///x%C3%A9.lua", {"/x\xC3\xA9.lua"}},
        {"file:///a.lua\nhttp://example.org/b.lua\nfile:///c.lua\n", {"/a.lua"}},     // ends the list
        {"file:///a.lua\nfile:///bad%zz.lua\nfile:///c.lua", {"/a.lua"}},
        {"file:///nul%00byte", {}},
        {"file://hostonly", {}},
        {"/plain/path.lua", {}},
        {"", {}},
    };
    // Once a line is not a file URI or fails to decode, the list ends there: the paths before it
    // stay, and every later line is dropped.
    for (const auto &c : cases)
        EXPECT_EQ(uri_ParseFileList(c.text), c.paths) << c.text;
}

TEST(DroppedFiles, OverlongPathEndsTheList)
{
    // With the leading slash, this path is exactly kMaxDroppedPathBytes bytes long and is
    // accepted; the next string is one byte longer and is not.
    std::string fits = "file:///" + std::string(kMaxDroppedPathBytes - 1, 'a');
    std::string tooLong = "file:///" + std::string(kMaxDroppedPathBytes, 'a');
    EXPECT_EQ(uri_ParseFileList(fits).size(), 1u);
    // The overlong first entry ends the list, so the valid file after it is not returned either.
    EXPECT_EQ(uri_ParseFileList(tooLong + "\nfile:///b").size(), 0u);
}
