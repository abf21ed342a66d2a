// The pointer server of the mouse tests: no tests here, only the X side of the fixture, kept apart
// because X's names (Font, None, Bool) clash with the engine's and the test framework's.
#include <gtest/gtest.h>

#include <FL/x.H>

#include "support/private_x_server.h"

static PrivateXConnection *sConnection;

bool qvx7_TestOpenPointerServer(void)
{
    sConnection = new PrivateXConnection;
    fl_display = sConnection->open() ? sConnection->display : nullptr;   // the layer reads FLTK's connection
    return fl_display != nullptr;
}

void qvx7_TestClosePointerServer(void)
{
    fl_display = nullptr;
    delete sConnection;
    sConnection = nullptr;
}
