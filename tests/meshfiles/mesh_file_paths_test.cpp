// Tests of the path folding and the way from a folder to a file that the OBJ writer and the material
// file reader agree on.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "meshfiles/mesh_file_paths.h"

TEST(MeshFilePaths, FoldingTakesOutDotStepsAndFoldsParentSteps)
{
    const struct {
        const char *name, *path, *folded;
    } rows[] = {
        {"nothing to fold", "textures/wood.png", "textures/wood.png"},
        {"a parent step folds a folder", "models/../textures/wood.png", "textures/wood.png"},
        {"dot and empty steps", "./models//./wood.png", "models/wood.png"},
        {"parent steps above a relative start stay", "../../a/../b.png", "../../b.png"},
        {"a full path keeps its slash and stops at it", "/data/../../x.png", "/x.png"},
    };
    for (const auto &row : rows) EXPECT_EQ(qvx7_FoldedPath(row.path), row.folded) << row.name;
}

// Whatever the folder and the file, the way from the one leads to the other: the folder's path, a
// slash and the way fold into the file's path. Paths are made of a few short names so that they
// often share folders.
TEST(MeshFilePaths, TheWayFromAFolderLeadsToTheFile)
{
    const char *names[] = {"a", "b", "..", ".", "textures", "a b"};
    for (unsigned seed = 1; seed <= 200; seed++) {
        std::mt19937 random(seed);
        auto path = [&](size_t steps) {
            std::string out;
            for (size_t k = 0; k < steps; k++) out += "/" + std::string(names[random() % 6]);
            return out;
        };
        const std::string folder = qvx7_FoldedPath("/root" + path(random() % 5));
        const std::string file = qvx7_FoldedPath("/root" + path(random() % 5) + "/wood.png");
        const std::string way = qvx7_PathFromFolder(folder, file);
        EXPECT_EQ(qvx7_FoldedPath(folder + "/" + way), file) << "seed " << seed << ": " << folder << " to " << file;
        EXPECT_NE(way[0], '/') << "seed " << seed;
    }
}
