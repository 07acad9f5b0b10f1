#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/ShaderDiagnostics.h"
#include "Runtime/Shaders/ShaderTags.h"

using namespace Vitrail;

TEST(ShaderDiagnostics, OrderAndDuplicates)
{
    ShaderDiagnostics d;
    d.AddError("late warning", 1, true);
    EXPECT_FALSE(d.HasErrors());
    d.AddError("b", 5, false);
    d.AddError("a", 5, false);
    d.AddError("z", 2, false);
    d.AddError("a", 5, false);
    d.AddError("a", 5, true);
    std::vector<std::string> order;
    for (const ShaderDiagnostics::Entry& entry : d.GetEntries())
        order.push_back(entry.message + (entry.isWarning ? "!" : ""));
    EXPECT_EQ(order, (std::vector<std::string>{"z", "a", "b", "late warning!", "a!"}));
    EXPECT_TRUE(d.HasErrors());
    d.Clear();
    EXPECT_TRUE(d.IsEmpty());
}

TEST(ShaderTags, IdsIgnoreCaseAndNamesComeBack)
{
    ClearShaderTags();
    EXPECT_EQ(GetShaderTagID("LIGHTMODE"), 0);
    EXPECT_EQ(GetShaderTagID("lightmode"), 0);
    EXPECT_EQ(GetShaderTagID("Queue"), 1);
    EXPECT_EQ(GetShaderTagName(1), "Queue");
    EXPECT_EQ(GetShaderTagName(-1), "<unknown tag>");
    EXPECT_EQ(GetShaderTagName(7), "<unknown tag>");
    ClearShaderTags();
    EXPECT_EQ(GetShaderTagID("Queue"), 0);
}
