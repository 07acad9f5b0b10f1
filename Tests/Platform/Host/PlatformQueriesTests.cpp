#include <gtest/gtest.h>

#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>

#include "Platform/Host/DeviceProfile.h"
#include "Platform/Host/HostSettings.h"
#include "Platform/Host/PlatformQueries.h"
#include "Tests/Platform/Host/TemporaryFolder.h"

namespace
{
// Puts a profile in place for one test and restores the previous one afterwards.
class ScopedDeviceProfile
{
public:
    explicit ScopedDeviceProfile(const host::DeviceProfile& profile) : m_Previous(host::GetDeviceProfile())
    {
        host::SetDeviceProfile(profile);
    }
    ~ScopedDeviceProfile() { host::SetDeviceProfile(m_Previous); }

private:
    host::DeviceProfile m_Previous;
};
} // namespace

TEST(PlatformQueries, IsRunningOnOSVersionRangeComparesNumerically)
{
    struct Case
    {
        const char* version;
        const char* min;
        const char* max;
        bool inRange;
    };
    const Case cases[] = {
        {"7.1.2", "7.0", "8.0", true}, {"8.0", "7.0", "8.0", false}, {"7.0", "7.0", "8.0", true},
        {"6.1.6", "7.0", "8.0", false}, {"10.0", "9.3", "11.0", true}, {"9.3", "9.10", "10.0", false},
        {"9.10", "9.3", "10.0", true}, {"8.0.1", "8.0", "8.0.2", true}, {"7", "7.0", "8.0", false},
        {"6.1.0-18-amd64", "6.1", "7.0", true},
    };
    for (const Case& c : cases)
    {
        host::DeviceProfile profile = host::GetDeviceProfile();
        profile.systemVersion = c.version;
        ScopedDeviceProfile scoped(profile);
        EXPECT_EQ(IsRunningOnOSVersionRange(c.min, c.max), c.inRange) << c.version << " in [" << c.min << ", " << c.max << ")";
    }
    EXPECT_EQ(CompareVersionTexts("007", "7"), 0);
    EXPECT_EQ(CompareVersionTexts("a10", "a9"), 1);
    EXPECT_EQ(CompareVersionTexts(nullptr, ""), 0);
}

TEST(PlatformQueries, ExcludeFromBackupMarksExistingFilesOnly)
{
    TemporaryFolder folder;
    const std::string missing = folder / "missing";
    EXPECT_EQ(ExcludeFromBackup(missing.c_str()), -1);
    EXPECT_FALSE(std::filesystem::exists(missing));

    const std::string file = folder.WriteFile("cached", "data");
    if (ExcludeFromBackup(file.c_str()) != 0)
        GTEST_SKIP() << "this file system refuses user attributes";
    unsigned char value = 0;
    EXPECT_EQ(getxattr(file.c_str(), "user.com.apple.MobileBackup", &value, 1), 1);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(TemporaryFolder::ReadFile(file), "data");
}

TEST(PlatformQueries, UserFoldersLieInTheContainerAndAreCreated)
{
    TemporaryFolder container;
    host::SetContainerPath(container.Path());
    struct Case
    {
        int kind;
        std::string (*query)();
        const char* folder;
    };
    const Case cases[] = {
        {kUserDocumentDirectory, GetDocumentsPath, "Documents"},
        {kUserLibraryDirectory, GetLibraryPath, "Library"},
        {kUserCachesDirectory, GetCachesPath, "Library/Caches"},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove_all(container / "Documents");
        std::filesystem::remove_all(container / "Library");
        EXPECT_EQ(GetUserDirectoryPath(c.kind), container / c.folder);
        EXPECT_TRUE(std::filesystem::is_directory(container / c.folder)) << c.folder;
        EXPECT_EQ(c.query(), container / c.folder);
    }
    EXPECT_EQ(GetUserDirectoryPath(1), "");

    host::SetBundlePath("/bundle/path");
    EXPECT_EQ(GetBundlePath(), "/bundle/path");
    host::SetBundlePath("");
    host::SetContainerPath("");
}

TEST(PlatformQueries, DeviceFactsComeFromTheProfile)
{
    const host::DeviceProfile defaults = host::DefaultDeviceProfile();
    EXPECT_FALSE(defaults.systemName.empty());
    EXPECT_FALSE(defaults.systemVersion.empty());
    EXPECT_EQ(defaults.generation, 0);

    host::DeviceProfile profile;
    profile.model = "iPhone7,2";
    profile.vendorIdentifier = "0E3A5F3C-1111-2222-3333-444455556666";
    profile.systemName = "iPhone OS";
    profile.systemVersion = "8.1";
    profile.generation = 21;
    profile.fontFolders = {"/fonts"};
    profile.fallbackFontNames = {"Fallback"};
    ScopedDeviceProfile scoped(profile);
    EXPECT_EQ(PlatformDeviceModel(), "iPhone7,2");
    EXPECT_EQ(PlatformDeviceIdentifier(), profile.vendorIdentifier);
    EXPECT_EQ(PlatformSystemName(), "iPhone OS");
    EXPECT_EQ(PlatformSystemVersion(), "8.1");
    EXPECT_EQ(DeviceModelGeneration(), 21);
    EXPECT_EQ(PlatformFontFolders(), profile.fontFolders);
    EXPECT_EQ(PlatformFallbackFontNames(), profile.fallbackFontNames);
}

TEST(PlatformQueries, SmallQueriesAndHooks)
{
    EXPECT_EQ(QueryProcessorCount(), sysconf(_SC_NPROCESSORS_ONLN));

    EXPECT_TRUE(IsIdleTimerEnabled());
    SetIdleTimerEnabled(false);
    EXPECT_FALSE(IsIdleTimerEnabled());
    SetIdleTimerEnabled(true);

    EXPECT_EQ(PlatformHook(7), 7);
    EXPECT_EQ(PlatformPauseHook(2), 2);

    // The storyboard name is read once; later changes of the dictionary are not seen.
    host::SetInfoDictionaryValue("UILaunchStoryboardName", "LaunchScreen");
    const char* name = GetLaunchStoryboardName();
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "LaunchScreen");
    host::RemoveInfoDictionaryValue("UILaunchStoryboardName");
    EXPECT_STREQ(GetLaunchStoryboardName(), "LaunchScreen");

    std::string value;
    EXPECT_FALSE(host::GetInfoDictionaryValue("UILaunchStoryboardName", value));
}
