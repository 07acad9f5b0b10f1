#include "Platform/Host/PlayerPrefs.h"
#include "Tests/Platform/Host/UserDefaultsTestFolder.h"

typedef PreferencesTest PlayerPrefsTest;

TEST_F(PlayerPrefsTest, ReadsAreTypedByWhatIsStored)
{
    EXPECT_TRUE(PlayerPrefs::SetInt("int", 7));
    EXPECT_TRUE(PlayerPrefs::SetFloat("float", 2.5f));
    EXPECT_TRUE(PlayerPrefs::SetString("string", "text"));

    struct Case
    {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    const Case cases[] = {
        {"int", 7, -1.0f, "default"},
        {"float", -1, 2.5f, "default"},
        {"string", -1, -1.0f, "text"},
        {"missing", -1, -1.0f, "default"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "default"), c.asString) << c.key;
        EXPECT_EQ(PlayerPrefs::HasKey(c.key), std::string(c.key) != "missing") << c.key;
    }

    // A wider integer in the store reads back truncated to 32 bits.
    host::UserDefaults::Standard().SetInteger("wide", (int64_t(1) << 40) + 5);
    EXPECT_EQ(PlayerPrefs::GetInt("wide"), 5);

    PlayerPrefs::DeleteKey("missing");
    PlayerPrefs::DeleteKey("int");
    EXPECT_FALSE(PlayerPrefs::HasKey("int"));
    EXPECT_EQ(PlayerPrefs::GetInt("int", 3), 3);
}

TEST_F(PlayerPrefsTest, AtSignsAndUnderscoresNameTheSameEntry)
{
    PlayerPrefs::SetInt("level@best@score", 42);
    EXPECT_EQ(PlayerPrefs::GetInt("level_best_score"), 42);
    EXPECT_EQ(PlayerPrefs::GetInt("level@best_score"), 42);
    EXPECT_EQ(PlayerPrefs::GetInt("level@best@score"), 42);
    PlayerPrefs::DeleteKey("level_best@score");
    EXPECT_FALSE(PlayerPrefs::HasKey("level@best@score"));
}

TEST_F(PlayerPrefsTest, SyncedValuesSurviveAReopen)
{
    PlayerPrefs::SetString("OrvelGraphicsQuality@name", "Good");
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::Sync();
    host::UserDefaults::Standard().SetInteger("unsynced", 1); // pending: written when the store closes
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("OrvelGraphicsQuality_name"), "Good");
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_TRUE(PlayerPrefs::HasKey("unsynced"));

    PlayerPrefs::DeleteAll();
    PlayerPrefs::Sync();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
}

TEST_F(PlayerPrefsTest, KeysAndValuesHoldingTheStoresOwnSeparatorsRoundTrip)
{
    using namespace std::string_literals;
    struct Case
    {
        std::string key;
        std::string value;
    };
    // NUL, line feeds, the record separators (space, colon, line feed), length-like digits and kind letters.
    const Case cases[] = {
        {"nul\0key"s, "nul\0value"s},
        {"line\nfeed", "two\nlines\n"},
        {"s 3:abc\n", "i 5\nf 00000000\n"},
        {"12:", "999999:x"},
        {"", "empty key"},
        {"\n", ""},
        {"caf\xc3\xa9", "\xe2\x82\xac"},
    };
    PlayerPrefs::SetInt("neighbour", 17);
    for (const Case& c : cases)
        PlayerPrefs::SetString(c.key, c.value);
    PlayerPrefs::SetFloat("after", 0.5f);
    Reopen();
    for (const Case& c : cases)
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "missing"), c.value) << c.value;
    EXPECT_EQ(PlayerPrefs::GetString("nul", "missing"), "missing");  // the key does not end at its NUL
    EXPECT_EQ(PlayerPrefs::GetInt("neighbour"), 17);
    EXPECT_EQ(PlayerPrefs::GetFloat("after"), 0.5f);
    EXPECT_TRUE(Messages().empty()) << Messages();
}
