// The models of the script tests, copied into a test's application folder.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "model/model_fixture.h"

// Copies tests/scripts/models/<name> into the folder's models; false when the test data is not found.
inline bool CopyScriptModel(const TempAppFolder &app, const std::string &name)
{
    const char *data = getenv("QVX7_TEST_DATA");
    if (!data) return false;
    WriteFile(app.model(name), ReadFile(std::string(data) + "/../scripts/models/" + name));
    return true;
}
