// The boot tables' text: exact line counts (one empty line after a final line feed allowed), six and
// two fields, numbers in any locale, and nothing handed back from a bad asset.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/Shell/BootTableText.h"

namespace
{
std::string BootTextGunLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            text += '\n';
        text += std::to_string(i) + ".5\t1\t2\t3\t-4.25\t" + std::to_string(i * 10);
    }
    return text;
}

std::string BootTextFormationLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(i) + "\t" + std::to_string(-i) + (i + 1 < count ? "\n" : "");
    return text;
}

std::string BootTextReplaceLine(std::string text, int index, const std::string& line)
{
    size_t start = 0;
    for (int i = 0; i < index; ++i)
        start = text.find('\n', start) + 1;
    size_t end = text.find('\n', start);
    return text.replace(start, end == std::string::npos ? std::string::npos : end - start, line);
}
} // namespace

TEST(BootTableText, GunLevelsFillFiveGunsOfSixtyOneLevelsWithOrWithoutAFinalLineFeed)
{
    for (const std::string& text : {BootTextGunLines(305), BootTextGunLines(305) + "\n"})
    {
        std::vector<BootTableText::GunLevelRow> rows;
        std::string error;
        ASSERT_TRUE(BootTableText::ParseGunLevels(text, rows, error)) << error;
        ASSERT_EQ(rows.size(), 305u);
        // Gun 1, level 0 is line 61.
        EXPECT_FLOAT_EQ(rows[61].values[0], 61.5f);
        EXPECT_FLOAT_EQ(rows[61].values[4], -4.25f);
        EXPECT_EQ(rows[61].extra, 610);
        EXPECT_EQ(rows[304].extra, 3040);
    }
}

TEST(BootTableText, ABadGunLevelAssetNamesTheLineAndLeavesTheRowsAlone)
{
    const std::string good = BootTextGunLines(305);
    struct Case
    {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases = {
        {BootTextGunLines(304), "expected 305 lines, found 304"},
        {BootTextGunLines(306), "expected 305 lines, found 306"},
        {good + "\n\n", "expected 305 lines, found 306"},
        {"", "expected 305 lines, found 1"},
        {BootTextReplaceLine(good, 99, "1\t2\t3\t4\t5"), "line 100: fewer than six fields"},
        {BootTextReplaceLine(good, 6, "1,5\t2\t3\t4\t5\t6"), "line 7: a value is not a number"},
        {BootTextReplaceLine(good, 0, "1\t2\t3\t4\t5\t6.5"), "line 1: the sixth field is not an integer"},
        {BootTextReplaceLine(good, 304, "1\t2\t3\t4\t5\t99999999999"), "line 305: the sixth field is not an integer"},
        {BootTextReplaceLine(good, 3, "1\t\t3\t4\t5\t6"), "line 4: a value is not a number"},
    };
    for (const Case& c : cases)
    {
        std::vector<BootTableText::GunLevelRow> rows(2);
        rows[0].extra = 77;
        std::string error;
        EXPECT_FALSE(BootTableText::ParseGunLevels(c.text, rows, error));
        EXPECT_EQ(error, c.error);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].extra, 77);
    }
}

TEST(BootTableText, NumbersReadTheSameWhateverTheirSurroundingsAndExtraFieldsAreIgnored)
{
    std::string text = BootTextReplaceLine(BootTextGunLines(305), 0, " +1.5 \t1e2\t-0\t3.4e39\t7\t+42\textra\r");
    std::vector<BootTableText::GunLevelRow> rows;
    std::string error;
    ASSERT_TRUE(BootTableText::ParseGunLevels(text, rows, error)) << error;
    EXPECT_FLOAT_EQ(rows[0].values[0], 1.5f);
    EXPECT_FLOAT_EQ(rows[0].values[1], 100.0f);
    EXPECT_TRUE(std::isinf(rows[0].values[3]));  // beyond float's range, as the narrowing gives it
    EXPECT_EQ(rows[0].extra, 42) << "the seventh field is ignored";
}

TEST(BootTableText, FormationsTakeFortyFiveLinesAndSizeThreeIsLinesTwentySevenToTwentyNine)
{
    std::vector<BootTableText::FormationPair> pairs;
    std::string error;
    ASSERT_TRUE(BootTableText::ParseFormations(BootTextFormationLines(45) + "\n", pairs, error)) << error;
    ASSERT_EQ(pairs.size(), 45u);
    int sizeThreeFirst = -1;
    int total = 0;
    for (const BootTableText::FormationGroup& group : BootTableText::kFormationGroups)
    {
        EXPECT_EQ(group.firstLine, total);
        total += group.size;
        if (group.size == 3)
            sizeThreeFirst = group.firstLine;
    }
    EXPECT_EQ(total, 45);
    EXPECT_EQ(sizeThreeFirst, 27);
    EXPECT_EQ(pairs[27].a, 27);
    EXPECT_EQ(pairs[29].b, -29);

    const std::vector<std::pair<std::string, std::string>> bad = {
        {BootTextFormationLines(44), "expected 45 lines, found 44"},
        {BootTextFormationLines(46), "expected 45 lines, found 46"},
        {BootTextReplaceLine(BootTextFormationLines(45), 10, "5"), "line 11: fewer than two fields"},
        {BootTextReplaceLine(BootTextFormationLines(45), 44, "5\tx"), "line 45: a field is not an integer"},
    };
    for (const auto& [text, expected] : bad)
    {
        std::vector<BootTableText::FormationPair> kept(1, {9, 9});
        EXPECT_FALSE(BootTableText::ParseFormations(text, kept, error));
        EXPECT_EQ(error, expected);
        EXPECT_EQ(kept.size(), 1u);
    }
}

TEST(BootTableText, TheSampleBundlesSourcesReadWhole)
{
    auto read = [](const char* name) {
        std::ifstream file(std::string(ORVEL_TEST_DATA_DIR) + "/../Tools/SampleBundle/BootTables/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    std::vector<BootTableText::GunLevelRow> rows;
    std::vector<BootTableText::FormationPair> pairs;
    std::string error;
    EXPECT_TRUE(BootTableText::ParseGunLevels(read("gun_levels.tsv"), rows, error)) << error;
    EXPECT_TRUE(BootTableText::ParseFormations(read("formations.tsv"), pairs, error)) << error;
}
