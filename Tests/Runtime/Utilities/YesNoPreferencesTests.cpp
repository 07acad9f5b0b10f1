#include <gtest/gtest.h>

#include "Runtime/Utilities/YesNoPreferences.h"

namespace
{
TEST(YesNoPreferences, OnlyExactYesAndNoOverrideTheDefault)
{
    EXPECT_TRUE(YesNoPreferenceValue("yes", false));
    EXPECT_FALSE(YesNoPreferenceValue("no", true));
    for (const char* other : {"Yes", "NO", "", "yes ", "1", "true"})
    {
        EXPECT_TRUE(YesNoPreferenceValue(other, true)) << other;
        EXPECT_FALSE(YesNoPreferenceValue(other, false)) << other;
    }
    EXPECT_STREQ(YesNoPreferenceText(true), "yes");
    EXPECT_STREQ(YesNoPreferenceText(false), "no");
}
} // namespace
