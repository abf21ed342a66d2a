// One level folder by any name: every spelling of a folder (relative or full, through links to it,
// to the levels folder or to the application folder, with "." parts, doubled slashes and "name/.."
// detours, with a final slash or not) is that folder, and never another.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "app/level/level_paths.h"
#include "runtime/app_globals.h"

namespace {

class LevelFolderNames : public ::testing::Test {
  protected:
    void SetUp() override
    {
        snprintf(savedRoute_, sizeof savedRoute_, "%s", routePath);
        char made[] = "/tmp/qvx_names_XXXXXX";
        ASSERT_NE(mkdtemp(made), nullptr);
        scratch_ = made;
        root_ = scratch_ + "/app/";
        outside_ = scratch_ + "/outside/";
        Shell("mkdir -p '" + root_ + "Data/Levels/B/sub' '" + root_ + "Data/Levels/C' '" + outside_ + "' && cd '" + root_ +
              "Data/Levels' && ln -s B L && ln -s L LL && ln -s 'Data/Levels' ../../levels && ln -s '" + root_ +
              "' '" + outside_ + "app' && touch 'B/level mesh a.wtf' && ln -s 'level mesh a.wtf' 'B/mesh link.wtf'");
        snprintf(routePath, sizeof routePath, "%s", root_.c_str());
    }
    void TearDown() override
    {
        snprintf(routePath, sizeof routePath, "%s", savedRoute_);
        Shell("rm -rf '" + scratch_ + "'");
    }
    static void Shell(const std::string &command) { ASSERT_EQ(system(command.c_str()), 0) << command; }

    // A spelling of the level folder `name` (B, or a link to it, or C) that the seed picks: where it
    // starts from, which way it goes to the levels folder, and the "./", "//" and "name/.." on the way.
    std::string Spelling(std::mt19937 &random, const std::string &name) const
    {
        auto pick = [&random](int n) { return int(random() % unsigned(n)); };
        auto noise = [&]() -> std::string {
            switch (pick(5)) {
                case 0: return "./";
                case 1: return "/";
                case 2: return "Data/../";
                default: return "";
            }
        };
        static const char *const kStarts[] = {"", "root", "outside"};
        const std::string start = kStarts[pick(3)];
        std::string path = start == "root" ? root_ : start == "outside" ? outside_ + "app/" : "";
        const std::string first = noise();
        path += (path.empty() && first == "/" ? "" : first) + (pick(2) ? "levels/" : "Data/" + noise() + "Levels/") + noise();
        if (pick(3) == 0) path += "C/../";
        path += name;
        if (pick(3) == 0) path += "/sub/..";
        return path + (pick(2) ? "/" : "");
    }

    char savedRoute_[sizeof routePath];
    std::string scratch_, root_, outside_;
};

TEST_F(LevelFolderNames, EverySpellingOfAFolderIsThatFolderAndNoOther)
{
    const std::string b = root_ + "Data/Levels/B", c = root_ + "Data/Levels/C/";
    const std::string mesh = qvx7_ResolvedLevelPath(b + "/level mesh a.wtf");
    const std::string fresh = qvx7_ResolvedLevelPath(b + "/new/");
    for (unsigned seed = 1; seed <= 40; seed++) {
        std::mt19937 random(seed);
        for (const char *name : {"B", "L", "LL"}) {
            const std::string spelt = Spelling(random, name);
            SCOPED_TRACE("seed " + std::to_string(seed) + ": " + spelt);
            EXPECT_TRUE(qvx7_SameLevelFolder(spelt, b));
            EXPECT_TRUE(qvx7_SameLevelFolder(b + "/", spelt));
            EXPECT_FALSE(qvx7_SameLevelFolder(spelt, c));
            EXPECT_FALSE(qvx7_SameLevelFolder(Spelling(random, "C"), b));
            EXPECT_EQ(qvx7_ResolvedLevelPath(spelt + "/level mesh a.wtf"), mesh);
            EXPECT_EQ(qvx7_ResolvedLevelPath(spelt + "/new/"), fresh);
        }
    }
}

// The last name stays as given: a file that is itself a link is not the file it leads to, and a
// folder that is not there is not another one that is.
TEST_F(LevelFolderNames, OnlyTheFolderPartIsResolved)
{
    const std::string b = root_ + "Data/Levels/B/";
    EXPECT_NE(qvx7_ResolvedLevelPath(b + "mesh link.wtf"), qvx7_ResolvedLevelPath(b + "level mesh a.wtf"));
    EXPECT_EQ(qvx7_ResolvedLevelPath(root_ + "Data/Levels/L/mesh link.wtf"), qvx7_ResolvedLevelPath(b + "mesh link.wtf"));
    EXPECT_FALSE(qvx7_SameLevelFolder(root_ + "Data/Levels/gone", root_ + "Data/Levels/B"));
    EXPECT_FALSE(qvx7_SameLevelFolder(root_ + "Data/Levels/gone", std::string()));
    EXPECT_TRUE(qvx7_SameLevelFolder(root_ + "Data/Levels/gone/", root_ + "Data/Levels/L/../gone"));
}

}  // namespace
