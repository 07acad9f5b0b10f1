#include <gtest/gtest.h>

#include <climits>

#include "Runtime/Shaders/RenderQueueText.h"

TEST(RenderQueueTextTests, NamesAndOffsets)
{
    struct Case
    {
        const char* text;
        int expected;
    } cases[] = {
        {"Geometry+1", 2001},
        {"geometry+1", 2001},
        {"transparent-100", 2900},
        {"Overlay", 4000},
        {"Geometry 1", 2001}, // blanks before the number are accepted
        {"AlphaTest", 2450},  // not read as "Alpha..." plus anything
        {"Background", 1000},
        {"Geometry+99999999999999999999", INT_MAX}, // the offset overflows: clamped
        {"Background-99999999999", INT_MIN},
        {"Overlay+2147483647", INT_MAX},
    };
    for (const Case& c : cases)
    {
        int queue = -7;
        EXPECT_TRUE(Vitrail::ParseRenderQueue(c.text, queue)) << c.text;
        EXPECT_EQ(queue, c.expected) << c.text;
    }
}

TEST(RenderQueueTextTests, RefusedTextsLeaveTheQueue)
{
    for (const char* text : {"GeometryX", "Geometry+", "", "Opaque", "Geo"})
    {
        int queue = 2000;
        EXPECT_FALSE(Vitrail::ParseRenderQueue(text, queue)) << text;
        EXPECT_EQ(queue, 2000) << text;
    }
}
