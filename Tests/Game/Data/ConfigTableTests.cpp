// Comma-separated config tables over small inline fixtures: lines and breaks, cells and quotes,
// header rows, the id index, the cell readers and the load errors.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Game/Data/ConfigTable.h"
#include "Platform/Bcl/Text/Regex.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/String.h"

using managed::Ref;
using System::String;

namespace
{
std::map<std::string, std::string>& ConfigFixtures()
{
    static std::map<std::string, std::string> texts;
    return texts;
}

Ref<String> ConfigFixtureText(String* path)
{
    const std::string key = path->ToUtf8();
    auto found = ConfigFixtures().find(key);
    return found == ConfigFixtures().end() ? nullptr : String::New(found->second);
}

std::vector<std::string>& ConfigLogLines()
{
    static std::vector<std::string> lines;
    return lines;
}

void ConfigLogCapture(int level, const char* message)
{
    ConfigLogLines().push_back(std::to_string(level) + " " + message);
}

std::string ConfigUtf8(String* text)
{
    return text == nullptr ? "<null>" : text->ToUtf8();
}

// The class and message of what the call raised; "" when it raised nothing.
std::string ConfigRaisedBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const managed::ManagedException& error)
    {
        return error.Object()->GetClass()->fullName + ": " + ConfigUtf8(error.Object()->get_Message().Get());
    }
    return "";
}

class ConfigTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ConfigTable::SetTextSource(&ConfigFixtureText);
        managed::SetLogHook(&ConfigLogCapture);
        ConfigLogLines().clear();
    }
    void TearDown() override
    {
        managed::SetLogHook(nullptr);
        ConfigTable::SetTextSource(nullptr);
        ConfigFixtures().clear();
    }

    static Ref<ConfigTable> Load(const std::string& text)
    {
        ConfigFixtures()["Tables/fixture"] = text;
        return managed::New<ConfigTable>(ORVEL_STR("fixture"), true);
    }
    static std::string Cell(ConfigTable* table, int32_t id, const char* column)
    {
        return ConfigUtf8(table->GetCell(id, String::New(column).Get()).Get());
    }
};

TEST_F(ConfigTableTest, LineBreaksOfEveryKindAndBlankLinesGiveTheSameTable)
{
    const char* texts[] = {
        "info\nid,name,hp\n1,one,10\n2,two,20",
        "info\nid,name,hp\n1,one,10\n2,two,20\n",
        "info\r\nid,name,hp\r\n1,one,10\r\n2,two,20\r\n",
        "info\rid,name,hp\r1,one,10\r2,two,20\r",
        "\ninfo\n\nid,name,hp\n\n\n1,one,10\r\n\r\n2,two,20\n\n",
    };
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        Ref<ConfigTable> table = Load(text);
        EXPECT_EQ(table->rowCount, 4);
        EXPECT_EQ(table->ColumnCount(), 3);
        EXPECT_EQ(Cell(table.Get(), 2, "name"), "two");
        EXPECT_EQ(table->ReadInt(1, ORVEL_STR("hp")), 10);
        EXPECT_EQ(Cell(table.Get(), 2, "hp"), "20");  // no carriage return kept
    }
}

TEST_F(ConfigTableTest, LeadingCommaLinesAreDroppedAndEmptyHeaderCellsKeepLaterPositions)
{
    // The dropped second line makes the first data line the names row.
    Ref<ConfigTable> table = Load("info\n,skipped\nid,,name,name\n7,x,seven,again\n");
    EXPECT_EQ(table->rowCount, 3);
    EXPECT_EQ(table->ColumnCount(), 3);
    EXPECT_EQ(table->ColumnPosition(ORVEL_STR("name")), 2);  // repeated: the first found
    EXPECT_EQ(ConfigLogLines(), std::vector<std::string>{
                                    "0 Config table fixture repeats the column name name at position 3 after 2 names."});
    EXPECT_EQ(Cell(table.Get(), 7, "name"), "seven");
    EXPECT_EQ(table->ColumnPosition(ORVEL_STR("missing")), -1);
    EXPECT_NE(ConfigRaisedBy([&] { table->FindRows(ORVEL_STR("missing"), ORVEL_STR("x")); }), "");
    EXPECT_EQ(table->FindRows(ORVEL_STR("name"), ORVEL_STR("seven"))->get_Count(), 1);
    EXPECT_EQ(table->FindRows(ORVEL_STR("name"), ORVEL_STR("Seven"))->get_Count(), 0);
}

TEST_F(ConfigTableTest, QuotedCellsKeepCommasQuotesAndLineBreaks)
{
    Ref<ConfigTable> table = Load("info\nid,text,other\n"
                                  "1,\"a,b,c\",x\n"
                                  "2,\"say \"\"hi\"\"\",y\n"
                                  "3,\"\",z\n"
                                  "4,\"two\nlines\",w\n"
                                  "5,  \"pad\"  ,v\n"
                                  "6,es\\,caped,u\n"
                                  "7,\"a\\,b,c\",t\n");
    const struct
    {
        int32_t id;
        const char* text;
        const char* other;
    } cases[] = {{1, "a,b,c", "x"}, {2, "say \"hi\"", "y"}, {3, "\"\"", "z"},
                 {4, "two\nlines", "w"}, {5, "pad", "v"}, {6, "es,caped", "u"},
                 {7, "a,b,c", "t"}};  // an escaped comma inside a quoted cell over a raw comma
    EXPECT_EQ(ConfigLogLines(), std::vector<std::string>{"2 Config table line continues on the next line: fixture"});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Cell(table.Get(), c.id, "text"), c.text);
        EXPECT_EQ(Cell(table.Get(), c.id, "other"), c.other);
    }
}

TEST_F(ConfigTableTest, MalformedTextRaisesTheMatchingError)
{
    const struct
    {
        const char* text;
        const char* raised;  // the start of "class: message"
    } cases[] = {
        {"info\nid,text\n1,\"open\n", "System.Exception: Config table text ends inside a quoted cell"},
        {"info\nid,text\n1,\"a,b\"c\"\",x\n", "System.Exception: Config table line ends inside a quoted cell"},
        {"info\nid,text\n1, \"x,y\"\n", "System.Exception: Config table cell has unbalanced quotes"},
        {"info\nid,text\nx1,a\n", "System.FormatException"},
        {"info\nid,text\n  ,a\n", "System.FormatException"},
        {"info\nid,text\n99999999999,a\n", "System.OverflowException"},
        {"info\nid,text\n1,a\n1,b\n", "System.ArgumentException"},
        {"info\n", "System.ArgumentOutOfRangeException"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::string raised = ConfigRaisedBy([&] { Load(c.text); });
        EXPECT_EQ(raised.rfind(c.raised, 0), 0u) << raised;
    }
    EXPECT_EQ(ConfigRaisedBy([] { managed::New<ConfigTable>(ORVEL_STR("absent"), true); }),
              "System.Exception: Config table resource not found: absent.");
    EXPECT_EQ(ConfigRaisedBy([] { managed::New<ConfigTable>(String::Empty(), true); }),
              "System.Exception: A config table needs a resource name.");
}

TEST_F(ConfigTableTest, HeadersOnlyAndRangeChecksOfGetCellAt)
{
    Ref<ConfigTable> empty = Load("info\nid,a\n");
    EXPECT_EQ(empty->rowCount, 2);
    EXPECT_EQ(empty->idIndex->get_Count(), 0);

    Ref<ConfigTable> table = Load("info\nid,a,b\n1,x\n");
    EXPECT_EQ(ConfigRaisedBy([&] { table->GetCellAt(0, 0); }), "System.Exception: Config table row index must be positive.");
    EXPECT_EQ(ConfigRaisedBy([&] { table->GetCellAt(3, 0); }),
              "System.Exception: Config table row index is beyond the last row.");
    EXPECT_EQ(ConfigRaisedBy([&] { table->GetCellAt(2, -1); }),
              "System.Exception: Config table column index must not be negative.");
    EXPECT_EQ(ConfigRaisedBy([&] { table->GetCellAt(2, 4); }),
              "System.Exception: Config table column index is beyond the last column.");
    EXPECT_EQ(ConfigUtf8(table->GetCellAt(2, 1).Get()), "x");
    EXPECT_EQ(ConfigUtf8(table->GetCellAt(2, 2).Get()), "");  // short row
    EXPECT_EQ(ConfigUtf8(table->GetCellAt(2, 3).Get()), "");  // column == ColumnCount accepted
    EXPECT_EQ(ConfigUtf8(table->GetCellAt(1, 1).Get()), "a");
}

TEST_F(ConfigTableTest, TypedReadersOverIdZeroMissingIdsAndNumbers)
{
    Ref<ConfigTable> table = Load("info\nid,n,f,b,s\n0,5,1.5,7,zero\n1, -12 ,2.5e1,255,one\n2,,,,\n3,x,1e40,256,\n");
    EXPECT_EQ(table->idIndex->get_Count(), 4);  // id 0 is stored
    EXPECT_EQ(table->ReadInt(0, ORVEL_STR("n")), 0);
    EXPECT_EQ(Cell(table.Get(), 0, "s"), "");
    EXPECT_EQ(table->ReadInt(1, ORVEL_STR("n")), -12);
    EXPECT_FLOAT_EQ(table->ReadFloat(1, ORVEL_STR("f")), 25.0f);
    EXPECT_FLOAT_EQ(table->ReadFloatExact(1, ORVEL_STR("f")), 25.0f);
    EXPECT_EQ(table->ReadByte(1, ORVEL_STR("b")), 255);
    EXPECT_EQ(table->ReadInt(2, ORVEL_STR("n")), 0);
    EXPECT_EQ(table->ReadFloat(2, ORVEL_STR("f")), 0.0f);
    ConfigLogLines().clear();
    EXPECT_EQ(table->ReadInt(42, ORVEL_STR("n")), 0);  // missing id: a warning and ""
    EXPECT_EQ(ConfigLogLines(), std::vector<std::string>{"1 Config table has no row with id 42 in fixture."});
    EXPECT_EQ(ConfigUtf8(table->ReadString(ORVEL_STR("1"), ORVEL_STR("s")).Get()), "one");
    EXPECT_EQ(ConfigUtf8(table->ReadString(String::Empty(), ORVEL_STR("s")).Get()), "");
    EXPECT_EQ(ConfigRaisedBy([&] { table->ReadInt(3, ORVEL_STR("n")); }).rfind("System.FormatException", 0), 0u);
    EXPECT_EQ(ConfigRaisedBy([&] { table->ReadByte(3, ORVEL_STR("b")); }).rfind("System.OverflowException", 0), 0u);
    EXPECT_EQ(ConfigRaisedBy([&] { table->ReadFloatExact(3, ORVEL_STR("f")); }).rfind("System.OverflowException", 0), 0u);
    EXPECT_EQ(ConfigRaisedBy([&] { table->ReadInt(1, ORVEL_STR("nope")); }).rfind("System.ArgumentOutOfRangeException", 0),
              0u);
}

TEST(RegexSplit, SplitsAtEveryMatchAndKeepsEmptyPieces)
{
    Ref<managed::Array<String>> pieces = System::Text::RegularExpressions::Regex::Split(
        ORVEL_STR("a\r\nb\n\nc\r"), ORVEL_STR("\\r\\n|\\n|\\r"));
    ASSERT_EQ(pieces->get_Length(), 5);
    const char* expected[] = {"a", "b", "", "c", ""};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(ConfigUtf8((*pieces)[i]), expected[i]);
    EXPECT_EQ(System::Text::RegularExpressions::Regex::Split(ORVEL_STR("abc"), ORVEL_STR("x*"))->get_Length(), 1);
    EXPECT_THROW(System::Text::RegularExpressions::Regex::Split(ORVEL_STR("a"), ORVEL_STR("(")), managed::ManagedException);
}
} // namespace
