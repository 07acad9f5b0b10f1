// PlayerPrefs from scripts: the script-side class through its internal calls into the host's preferences.
#include <gtest/gtest.h>

#include "Platform/Managed/String.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "Tests/Platform/Host/UserDefaultsTestFolder.h"

namespace
{
using managed::Ref;
using OrvelEngine::PlayerPrefs;
using System::String;

typedef PreferencesTest PlayerPrefsBindingTest;

} // namespace

TEST_F(PlayerPrefsBindingTest, ValuesReadBackOnlyAsTheirOwnKind)
{
    PlayerPrefs::SetInt(String::New("int").Borrow(), 7);
    PlayerPrefs::SetFloat(String::New("float").Borrow(), 2.5f);
    PlayerPrefs::SetString(String::New("string").Borrow(), String::New("1.5").Borrow());
    PlayerPrefs::SetString(String::New("null").Borrow(), nullptr);

    EXPECT_EQ(PlayerPrefs::GetInt(String::New("int").Borrow(), -1), 7);
    EXPECT_EQ(PlayerPrefs::GetInt(String::New("float").Borrow(), -1), -1);  // a float read as int
    EXPECT_EQ(PlayerPrefs::GetFloat(String::New("float").Borrow(), -1.0f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat(String::New("string").Borrow(), -1.0f), -1.0f);  // a string read as float
    EXPECT_EQ(PlayerPrefs::GetFloat(String::New("int").Borrow(), -1.0f), -1.0f);
    EXPECT_EQ(ScriptingStringToCpp(PlayerPrefs::GetString(String::New("string").Borrow())), "1.5");
    EXPECT_EQ(ScriptingStringToCpp(PlayerPrefs::GetString(String::New("int").Borrow(), String::New("d").Borrow())), "d");
    EXPECT_EQ(ScriptingStringToCpp(PlayerPrefs::GetString(String::New("missing").Borrow())), "");
    // A null value is stored as the empty string.
    EXPECT_TRUE(PlayerPrefs::HasKey(String::New("null").Borrow()));
    Ref<String> stored = PlayerPrefs::GetString(String::New("null").Borrow(), String::New("d").Borrow());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->get_Length(), 0);

    PlayerPrefs::DeleteKey(String::New("int").Borrow());
    EXPECT_FALSE(PlayerPrefs::HasKey(String::New("int").Borrow()));
}

TEST_F(PlayerPrefsBindingTest, AtSignsAliasUnderscoresAndScriptTextCrossesWhole)
{
    PlayerPrefs::SetInt(String::New("best@score").Borrow(), 42);
    EXPECT_EQ(PlayerPrefs::GetInt(String::New("best_score").Borrow(), 0), 42);
    EXPECT_TRUE(PlayerPrefs::HasKey(String::New("best@score").Borrow()));

    // Script strings may hold NUL and line feeds; they reach the store and come back whole.
    const char16_t keyChars[] = {u'k', u'\0', u'\n', u'y'};
    const char16_t valueChars[] = {u'v', u'\0', u'\u00e9', u'\n'};
    Ref<String> key = String::NewUtf16(keyChars, 4);
    Ref<String> value = String::NewUtf16(valueChars, 4);
    PlayerPrefs::SetString(key, value);
    EXPECT_FALSE(PlayerPrefs::HasKey(String::New("k").Borrow()));
    Reopen();
    Ref<String> read = PlayerPrefs::GetString(key);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->Equals(value.Get()));
}
