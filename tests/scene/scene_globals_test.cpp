// The scene reset: it frees the paths with their points, the text boxes and the object array, and leaves
// none of each.
#include <cstdlib>

#include <gtest/gtest.h>

#include "mesh/mesh_globals.h"
#include "mesh/paths.h"
#include "scene/scene_globals.h"
#include "scene/textbox.h"

TEST(SceneGlobals, TheResetFreesPathsTextBoxesAndObjectsAndLeavesNoneOfEach)
{
    qvx7_CreatePath("a");
    qvx7_CreatePath("b");
    qvx7_AddPointToPath(1, 1, 2, 3);
    qvx7_AddTextbox("no such font");
    gObjects = static_cast<Human *>(calloc(2, sizeof(Human)));
    gNumObjects = 2;

    qvx7_ResetSceneGlobals();  // under the leak checker, anything not freed fails the program

    EXPECT_EQ(gPaths, nullptr);
    EXPECT_EQ(gNumPaths, 0u);
    EXPECT_EQ(gTextboxes, nullptr);
    EXPECT_EQ(gNumTextboxes, 0u);
    EXPECT_EQ(gObjects, nullptr);
    EXPECT_EQ(gNumObjects, 0u);

    qvx7_ResetSceneGlobals();  // a second reset finds nothing to free
    EXPECT_EQ(gPaths, nullptr);
}
