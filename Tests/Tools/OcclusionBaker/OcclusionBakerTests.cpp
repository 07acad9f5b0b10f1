// The baker's description: each item's line, what it refuses and where, and the cells objects are given.
#include <gtest/gtest.h>

#include "Platform/Occlusion/OcclusionKit.h"
#include "Tools/OcclusionBaker/OcclusionBaker.h"

TEST(OcclusionBaker, RefusesADescriptionNamingTheLineAndTheReason)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "the description has no cell"},
        {"cell a 0 0 0 1 1\n", "line 1: expected cell NAME and a box"},
        {"cell a 0 0 0 1 1 1\n# note\nportal p a b 0 0 0 1 1 1\n", "portal 'p' names no cell 'b'"},
        {"cell a 0 0 0 1 1 1\noccluder 1 1 1 0 0 0\n", "line 2: expected occluder and a box"},
        {"cell a 0 0 0 1 1 1 extra\n", "line 1: expected cell NAME"},
        {"room a 0 0 0 1 1 1\n", "line 1: expected cell, portal, occluder or object, not 'room'"},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> data;
        std::string error;
        EXPECT_FALSE(occlusionbaker::BakeText(c.text, {}, data, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(OcclusionBaker, GivesEachObjectTheCellsItTouchesOrEveryCellWhenItTouchesNone)
{
    const char* text = "cell a 0 0 0 10 10 10\ncell b 10 0 0 20 10 10\nobject 30 30 30 31 31 31\n";
    const std::vector<occlusion::Box> renderers = {{{1, 1, 1}, {2, 2, 2}}, {{9, 1, 1}, {11, 2, 2}}};
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(occlusionbaker::BakeText(text, renderers, bytes, error)) << error;
    const occlusion::Kit& kit = *occlusion::GetOcclusionKit();
    occlusion::Data* data = kit.loadData(bytes.data(), bytes.size());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(kit.objectCount(data), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(kit.objectUserIndex(data, i), i);
    // Object i's references: read back through the format's sections.
    const auto word = [&](size_t offset) {
        return int32_t(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | bytes[offset + 3] << 24);
    };
    const size_t objects = size_t(word(28)), refs = size_t(word(44));
    const std::vector<std::vector<int32_t>> expected = {{0}, {0, 1}, {0, 1}};
    for (size_t i = 0; i < 3; ++i)
    {
        const size_t at = objects + i * 36;
        std::vector<int32_t> cells;
        for (int32_t r = 0; r < word(at + 32); ++r)
            cells.push_back(word(refs + size_t(word(at + 28) + r) * 4));
        EXPECT_EQ(cells, expected[i]) << "object " << i;
    }
    kit.release(data);
}
