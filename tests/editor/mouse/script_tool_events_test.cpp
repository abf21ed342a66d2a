// Script tools (mesh tools below 0 or above 6) hear of the point under the mouse through host events:
// on every pass of a press and at the release.
#include <string>
#include <vector>

#include "mouse_fixture.h"
#include "runtime/app_globals.h"
#include "support/host_event_log.h"

namespace {

using ScriptToolEventsTest = MouseTest;
using Events = std::vector<std::string>;

TEST_F(ScriptToolEventsTest, EveryPressPassAndTheReleaseReportThePointUnderTheMouse)
{
    const std::string point = "2.000000,3.000000,0.000000";   // on plane 1, z = 0
    const struct {
        int32_t tool, plane;
        Events events;
    } cases[] = {
        {7, 1, {"mouseDown:" + point, "mouseDown:" + point, "mouseDown:" + point, "mouseUp:" + point}},
        // Plane 0 (y = 0) lies along the view and the level is empty: the line meets neither.
        {-1, 0, {"mouseDown:", "mouseDown:", "mouseDown:", "mouseUp:"}},
        {6, 1, {}},
        {2, 1, {}},
        {0, 1, {}},
    };
    for (auto &c : cases) {
        HostEventLog log;
        levelingTool = c.tool;
        gCurrentPlacementPlane = c.plane;
        for (int pass = 0; pass < 3; pass++) Hold(PixelH(2), PixelV(3));
        Release(PixelH(2), PixelV(3));
        EXPECT_EQ(log.events(), c.events) << "tool " << c.tool;
    }
}

TEST_F(ScriptToolEventsTest, AReleaseOutsideTheWindowReportsNothing)
{
    HostEventLog log;
    levelingTool = 7;
    Release(kWindow + 20, 50);
    EXPECT_EQ(log.events(), Events{});
}

}  // namespace
