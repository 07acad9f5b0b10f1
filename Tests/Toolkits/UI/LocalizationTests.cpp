// Localization: the reader's lines, rows and pairs; the combined and single tables with the variant key;
// language changes with their one broadcast, the saved preference and the fallbacks to resources and assets.
#include "Tests/Toolkits/UI/LocalizationTestSupport.h"

namespace localizationcases
{
using localizationtest::LocalizationTest;
using managed::Ref;
using System::String;

const char* const kCombined = "KEY,English,Deutsch\n"
                              "Caption,Choose a language,Sprache waehlen\n"
                              "Caption.Touch,Tap a language,Tippe eine Sprache\n"
                              "Short.Touch,Tap\n"
                              "Short,Plain,Schlicht\n";

std::vector<std::string> Row(const std::string& line)
{
    Ref<PexaByteReader> reader = managed::New<PexaByteReader>(LocalizationTest::Bytes(line).Borrow());
    Ref<PexaByteReader::Row> row = reader->ReadCsvRow();
    std::vector<std::string> cells;
    if (row == nullptr)
        return {"<null>"};
    for (Ref<String> cell : *row)
        cells.push_back(cell->ToUtf8());
    return cells;
}

TEST_F(LocalizationTest, ReaderSplitsRowsAndPairsAndNeverReadsPastItsBytes)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> rows = {
        {"a,\"b,c\",d", {"a", "b,c", "d"}},
        {"a,b,", {"a", "b"}},
        {"\ta,b", {"a", "b"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"a,\"open", {"a", "open"}},
        {"line\\nbreak", {"line\nbreak"}},
        {"\xEF\xBB\xBF" "first,second", {"first", "second"}},
        {"\n\r\n", {"<null>"}},
        {"", {"<null>"}},
    };
    for (const auto& [line, cells] : rows)
        EXPECT_EQ(Row(line), cells) << line;

    Ref<PexaByteReader> pairs = managed::New<PexaByteReader>(
        Bytes("\xEF\xBB\xBF" "Caption = Bonjour\n// note = skipped\na=b=c\n=x\nb=\n  key  =  two\\nlines  \nk=1\nk=2\n").Borrow());
    Ref<PexaByteReader::Table> table = pairs->ReadKeyValues();
    std::map<std::string, std::string> read;
    Ref<System::Collections::Generic::DictionaryKeys<String, String>> keys = table->get_Keys();
    for (Ref<String> key : *keys)
        read[key->ToUtf8()] = table->get_Item(key)->ToUtf8();
    const std::map<std::string, std::string> expected = {{"Caption", "Bonjour"}, {"a", "b=c"}, {"key", "two\nlines"}, {"k", "2"}};
    EXPECT_EQ(read, expected);

    // Malformed UTF-8 reads as replacement characters; the reader stops at the end of its bytes.
    Ref<PexaByteReader> bad = managed::New<PexaByteReader>(Bytes("\xFF\xC3").Borrow());
    Ref<String> line = bad->ReadLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->ToUtf8(), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_FALSE(bad->get_canRead());
    EXPECT_EQ(bad->ReadLine(), nullptr);
    Ref<PexaByteReader> none = managed::New<PexaByteReader>(static_cast<managed::Array<uint8_t>*>(nullptr));
    EXPECT_EQ(none->ReadCsvRow(), nullptr);
}

TEST_F(LocalizationTest, CombinedTableSelectsColumnsWithTheVariantKeyAndBroadcastsOncePerChange)
{
    Asset(Localization::kCombinedResource, kCombined, true);
    Ref<localizationtest::ChangeCounter> counter = Listener();
    Localization::set_language(String::New("Deutsch").Borrow());
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(Localization::languageColumn, 1);
    EXPECT_EQ(Saved(), "Deutsch");
    EXPECT_EQ(Text("Caption"), "Tippe eine Sprache") << "the variant key wins";
    EXPECT_EQ(Text("Short"), "Schlicht") << "a variant row too short for the column gives the plain key";
    EXPECT_EQ(Text("Missing"), "Missing");
    Localization::set_language(String::New("Deutsch").Borrow());
    EXPECT_EQ(counter->count, 1) << "the same language again changes nothing";
    Localization::set_language(String::New("English").Borrow());
    EXPECT_EQ(counter->count, 2);
    EXPECT_EQ(Text("Short"), "Tap");
    EXPECT_TRUE(Localization::Exists(String::New("Caption").Borrow()));
}

TEST_F(LocalizationTest, ColumnAndSingleTableReplaceEachOther)
{
    Asset(Localization::kCombinedResource, kCombined, true);
    Ref<PexaByteReader::Table> single = managed::New<PexaByteReader::Table>();
    single->set_Item(String::New("Caption.Touch"), String::New("Touchez"));
    single->set_Item(String::New("Short.Touch"), String::New("Court"));
    single->set_Item(String::New("Only"), String::New("Seul"));
    Localization::SetTable(String::New("Francais").Borrow(), single.Get());
    EXPECT_EQ(Localization::languageColumn, -1);
    EXPECT_EQ(Text("Caption"), "Touchez") << "the single table's variant key wins too";
    EXPECT_TRUE(Localization::Exists(String::New("Only").Borrow()));
    EXPECT_FALSE(Localization::Exists(String::New("Caption").Borrow()));

    // Selecting a column empties the single table; a variant in the combined table too short for the column
    // gives the plain key there, without looking in the single table.
    Localization::combinedTableTried = true;
    ASSERT_TRUE(Localization::LoadCombined(Asset("Other", kCombined, false).Borrow()));
    single->set_Item(String::New("Short.Touch"), String::New("Court"));
    EXPECT_TRUE(Localization::SelectLanguage(String::New("Deutsch").Borrow()));
    EXPECT_EQ(single->get_Count(), 0);
    single->set_Item(String::New("Short.Touch"), String::New("Court"));
    EXPECT_EQ(Text("Short"), "Schlicht");
    EXPECT_FALSE(Localization::Exists(String::New("Only").Borrow()));
    EXPECT_FALSE(Localization::SelectLanguage(String::New("Klingon").Borrow()));
    EXPECT_EQ(Localization::languageColumn, -1);
}

TEST_F(LocalizationTest, FallsBackToTheLanguagesOwnResourceThenItsAssetsThenForgetsIt)
{
    // An empty combined table is no table: the language's own key = value resource is loaded.
    Asset(Localization::kCombinedResource, "", true);
    Asset("Francais", "Caption = Choisir une langue\n", true);
    Ref<localizationtest::ChangeCounter> counter = Listener();
    Localization::set_language(String::New("Francais").Borrow());
    EXPECT_EQ(Text("Caption"), "Choisir une langue");
    EXPECT_EQ(Saved(), "Francais");
    EXPECT_EQ(counter->count, 1);

    // A live component's assets come next.
    Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(String::New("Languages"));
    Ref<Localization> component = go->AddComponent<Localization>();
    Ref<managed::Array<OrvelEngine::TextAsset>> assets = managed::Array<OrvelEngine::TextAsset>::New(2);
    (*assets)[1] = Asset("Espanol", "Caption = Elige un idioma\n", false);
    component->languageAssets = assets;
    Localization::set_language(String::New("Espanol").Borrow());
    EXPECT_EQ(Text("Caption"), "Elige un idioma");

    // A language found nowhere empties the single table and deletes the preference; the name stays.
    Localization::set_language(String::New("Klingon").Borrow());
    EXPECT_EQ(Text("Caption"), "Caption");
    EXPECT_EQ(Saved(), "<none>");
    EXPECT_EQ(Utf8(Localization::get_language()), "Espanol");
    EXPECT_EQ(counter->count, 2);
}

TEST_F(LocalizationTest, FirstLookupLoadsTheSavedLanguage)
{
    Asset(Localization::kCombinedResource, kCombined, true);
    OrvelEngine::PlayerPrefs::SetString(String::New(Localization::kPreferenceKey).Borrow(), String::New("Deutsch").Borrow());
    EXPECT_EQ(Text("Caption"), "Tippe eine Sprache");
    EXPECT_EQ(Utf8(Localization::get_language()), "Deutsch");

    // The component keeps one instance; disabling it empties the tables but keeps the name.
    Ref<Localization> first = Localization::get_instance();
    EXPECT_TRUE(Localization::get_isActive());
    EXPECT_EQ(Localization::get_instance(), first);
    first->set_enabled(false);
    EXPECT_EQ(Localization::combinedTable->get_Count(), 0);
    EXPECT_EQ(Utf8(Localization::get_language()), "Deutsch");
}
} // namespace localizationcases
