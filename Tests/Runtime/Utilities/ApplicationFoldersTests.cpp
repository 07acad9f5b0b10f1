#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Host/HostSettings.h"
#include "Runtime/Utilities/ApplicationFolders.h"
#include "Tests/Platform/Host/TemporaryFolder.h"

TEST(ApplicationFolders, FoldersLieInTheBundleAndContainer)
{
    TemporaryFolder bundle;
    TemporaryFolder container;
    const std::string previousBundle = host::BundlePath();
    host::SetBundlePath(bundle.Path());
    host::SetContainerPath(container.Path());

    EXPECT_EQ(AppDataFolder(), bundle / "Data");
    EXPECT_EQ(GetPersistentDataFolder(), container / "Documents");
    EXPECT_TRUE(std::filesystem::is_directory(container / "Documents"));
    EXPECT_EQ(GetCachesFolder(), container / "Library/Caches");
    EXPECT_TRUE(std::filesystem::is_directory(container / "Library/Caches"));

    // A container that cannot hold folders gives empty texts.
    const std::string blocked = container.WriteFile("blocked", "a file, not a folder");
    host::SetContainerPath(blocked);
    EXPECT_EQ(GetPersistentDataFolder(), "");
    EXPECT_EQ(GetCachesFolder(), "");

    host::SetContainerPath("");
    host::SetBundlePath(previousBundle);
}
