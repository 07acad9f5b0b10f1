#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "Tests/Platform/Host/UserDefaultsTestFolder.h"

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& contents)
{
    std::ofstream(path, std::ios::binary) << contents;
}

mode_t Mode(const std::string& path)
{
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}
} // namespace

typedef PreferencesTest UserDefaults;

TEST_F(UserDefaults, ValuesSurviveAReopenInAnOwnerOnlyFile)
{
    host::UserDefaults& store = host::UserDefaults::Standard();
    store.SetInteger("count", -(int64_t(1) << 40));
    store.SetFloat("volume", 0.1f);
    const std::string awkward("line\nbreak: 12:x \0 end", 22);
    store.SetString("text", awkward);
    store.SetString(awkward, "key with every awkward byte");
    store.SetInteger("removed", 1);
    store.RemoveObjectForKey("removed");
    EXPECT_TRUE(store.Synchronize());
    Reopen();

    host::UserDefaults::Value value;
    host::UserDefaults& reopened = host::UserDefaults::Standard();
    ASSERT_TRUE(reopened.ValueForKey("count", value));
    EXPECT_EQ(value.kind, host::UserDefaults::kIntegerValue);
    EXPECT_EQ(value.integer, -(int64_t(1) << 40));
    ASSERT_TRUE(reopened.ValueForKey("volume", value));
    EXPECT_EQ(value.kind, host::UserDefaults::kFloatValue);
    EXPECT_EQ(value.real, 0.1f);
    ASSERT_TRUE(reopened.ValueForKey("text", value));
    EXPECT_EQ(value.text, awkward);
    ASSERT_TRUE(reopened.ValueForKey(awkward, value));
    EXPECT_FALSE(reopened.ValueForKey("removed", value));

    EXPECT_EQ(Mode(PreferencesPath()), 0600u);
    EXPECT_EQ(Mode(m_Container + "/Library/Preferences"), 0700u);
    EXPECT_TRUE(Messages().empty()) << Messages();
}

TEST_F(UserDefaults, ADamagedFileIsSetAsideNotOverwritten)
{
    const std::string cases[] = {
        "not a preferences file",
        "OrvelUserDefaults 1\ni 5:count 12\ns 4:name 999:short\n",
        "OrvelUserDefaults 1\nf 3:vol 3f80zz00\n",
        "OrvelUserDefaults 1\ni 5:count 99999999999999999999\n",
        "OrvelUserDefaults 1\ni 5:count 12", // truncated before the record end
    };
    for (const std::string& damaged : cases)
    {
        Reopen();
        Messages().clear();
        ASSERT_EQ(system(("mkdir -p '" + m_Container + "/Library/Preferences'").c_str()), 0);
        ASSERT_EQ(system(("rm -f '" + PreferencesPath() + "'*").c_str()), 0);
        WriteFile(PreferencesPath(), damaged);

        host::UserDefaults& store = host::UserDefaults::Standard();
        host::UserDefaults::Value value;
        EXPECT_FALSE(store.ValueForKey("count", value)) << damaged;
        EXPECT_NE(Messages().find("is damaged"), std::string::npos) << damaged;
        EXPECT_EQ(ReadFile(PreferencesPath() + ".damaged"), damaged);

        store.SetInteger("count", 3);
        EXPECT_TRUE(store.Synchronize());
        EXPECT_EQ(ReadFile(PreferencesPath() + ".damaged"), damaged);
    }

    // A second damaged file does not replace the first one set aside.
    Reopen();
    WriteFile(PreferencesPath(), "garbage again");
    host::UserDefaults::Standard();
    EXPECT_EQ(ReadFile(PreferencesPath() + ".damaged.1"), "garbage again");
}
