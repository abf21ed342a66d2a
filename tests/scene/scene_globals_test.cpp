// The scene reset: it frees the text boxes and the object array, and leaves none of each.
#include <cstdlib>

#include <gtest/gtest.h>

#include "scene/scene_globals.h"
#include "scene/textbox.h"

TEST(SceneGlobals, TheResetFreesTextBoxesAndObjectsAndLeavesNoneOfEach)
{
    qvx7_AddTextbox("no such font");
    gObjects = static_cast<Human *>(calloc(2, sizeof(Human)));
    gNumObjects = 2;

    qvx7_ResetSceneGlobals();  // under the leak checker, anything not freed fails the program

    EXPECT_EQ(gTextboxes, nullptr);
    EXPECT_EQ(gNumTextboxes, 0u);
    EXPECT_EQ(gObjects, nullptr);
    EXPECT_EQ(gNumObjects, 0u);

    qvx7_ResetSceneGlobals();  // a second reset finds nothing to free
    EXPECT_EQ(gObjects, nullptr);
}
