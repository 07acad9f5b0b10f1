#include <gtest/gtest.h>

#include "Platform/Host/PlayerPrefs.h"
#include "Runtime/Utilities/YesNoPreferences.h"
#include "Tests/Platform/Host/UserDefaultsTestFolder.h"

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

// Through the preferences store of a temporary container: what is written reads back, and a stored
// text other than "yes" or "no" (or none at all) gives the default.
TEST_F(PreferencesTest, YesNoPreferenceRoundTripThroughPlayerPrefs)
{
    SetYesNoPreference("OrvelSounds@enabled", true);
    SetYesNoPreference("vibration", false);
    PlayerPrefs::Sync();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("OrvelSounds_enabled"), "yes");
    EXPECT_TRUE(GetYesNoPreference("OrvelSounds@enabled", false));
    EXPECT_FALSE(GetYesNoPreference("vibration", true));
    EXPECT_EQ(GetStringPreference("vibration"), "no");

    PlayerPrefs::SetString("vibration", "Yes");
    EXPECT_FALSE(GetYesNoPreference("vibration", false));
    EXPECT_TRUE(GetYesNoPreference("missing", true));
}
