// The keychain file store.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "Platform/Host/Keychain.h"
#include "Tests/Platform/Host/TemporaryFolder.h"

TEST(Keychain, KeepsItemsByServiceAndAccountAcrossInstances)
{
    TemporaryFolder folder;
    const std::string path = host::Keychain::PathInContainer(folder.Path());
    {
        host::Keychain keychain(path);
        std::string data;
        EXPECT_FALSE(keychain.Copy("service", "account", data));
        EXPECT_TRUE(keychain.Add("service", "account", std::string("secret\0bytes", 12)));
        EXPECT_FALSE(keychain.Add("service", "account", "other")) << "an item is added once";
        EXPECT_TRUE(keychain.Add("service", "other account", "second"));
        EXPECT_FALSE(keychain.Delete("service", "missing"));
    }
    // A new instance (a restart) reads the same items from the owner-only file.
    host::Keychain reopened(path);
    std::string data;
    ASSERT_TRUE(reopened.Copy("service", "account", data));
    EXPECT_EQ(data, std::string("secret\0bytes", 12));
    struct stat info{};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(reopened.Delete("service", "account"));
    EXPECT_FALSE(reopened.Copy("service", "account", data));
    EXPECT_TRUE(reopened.Copy("service", "other account", data));
    EXPECT_EQ(data, "second");
}

TEST(Keychain, ADamagedFileIsSetAsideNotOverwritten)
{
    TemporaryFolder folder;
    const std::string path = host::Keychain::PathInContainer(folder.Path());
    static std::string logged;
    logged.clear();
    host::SetKeychainLogFunction([](const char* message) { logged += message; });
    const std::string damaged[] = {"not a keychain", std::string("orvel-keychain 1\n\xff\xff\xff\x7f", 21),
                                   std::string("orvel-keychain 1\n\x01\0\0\0s\x01\0\0\0a\x09\0\0\0short", 31)};
    for (const std::string& contents : damaged)
    {
        folder.WriteFile("Library/Keychains/keychain.dat", contents);
        host::Keychain keychain(path);
        std::string data;
        EXPECT_FALSE(keychain.Copy("s", "a", data));
        EXPECT_EQ(TemporaryFolder::ReadFile(path + ".damaged"), contents);
        EXPECT_TRUE(keychain.Add("s", "a", "fresh"));
        EXPECT_TRUE(keychain.Copy("s", "a", data));
        EXPECT_EQ(data, "fresh");
    }
    host::SetKeychainLogFunction(nullptr);
    EXPECT_NE(logged.find("damaged"), std::string::npos);
}
