#include <gtest/gtest.h>

#include <ctime>

#include "Runtime/Utilities/CopyBuffer.h"
#include "Runtime/Utilities/SystemUtility.h"

TEST(SystemUtility, ClockRunsForwardFromTheFirstCall)
{
    const double first = SecondsSinceStart();
    EXPECT_GE(first, 0.0);
    timespec pause = {0, 20 * 1000 * 1000};
    nanosleep(&pause, nullptr);
    const double second = SecondsSinceStart();
    EXPECT_GE(second - first, 0.019);
    EXPECT_LT(second - first, 5.0);
    EXPECT_EQ(GetRuntimePlatform(), 8);
}

TEST(SystemUtility, CopyBufferKeepsTheLastText)
{
    SetSystemCopyBuffer("first");
    SetSystemCopyBuffer("second \xC3\xA9");
    EXPECT_EQ(GetSystemCopyBuffer(), "second \xC3\xA9");
    SetSystemCopyBuffer("");
}
