#pragma once
// A graphics test's way out on a machine without OpenGL ES: a skip, except where graphics are required
// (ORVEL_REQUIRE_GRAPHICS, set by CI), where it is a failure. ctest takes a case that prints GoogleTest's
// skip line for skipped whatever the program's exit status, so a skip there would pass unseen.
//   if (!context.IsValid()) ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context";
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace orveltest
{
inline bool GraphicsRequired()
{
    const char* value = std::getenv("ORVEL_REQUIRE_GRAPHICS");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}
} // namespace orveltest

#define ORVEL_SKIP_WITHOUT_GRAPHICS()                                                                            \
    return GTEST_MESSAGE_("", ::orveltest::GraphicsRequired() ? ::testing::TestPartResult::kFatalFailure        \
                                                               : ::testing::TestPartResult::kSkip)
