// A request the X server refuses is reported on standard error, and the program goes on.
#include <string>

#include <gtest/gtest.h>

// X's macros (None, Bool, Status) must come after the test framework's templates.
#include <X11/Xlib.h>

#include "platform/platform.h"
#include "platform/x11/plat_x11.h"

TEST(XErrors, ARefusedRequestIsReportedAndTheProgramGoesOn)
{
    if (plat_Init(0, nullptr) != 0)
        GTEST_SKIP() << "no X display";
    testing::internal::CaptureStderr();
    XMapWindow(gPlatDisplay, (Window)0x3fffffff);   // no such window
    XSync(gPlatDisplay, False);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("X error: BadWindow"), std::string::npos) << said;
}
