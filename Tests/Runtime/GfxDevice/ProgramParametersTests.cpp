#include <gtest/gtest.h>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Tests/Runtime/Shaders/ShaderTestHelpers.h"

using shadertests::Id;

namespace
{
} // namespace

TEST(ProgramParameters, AddFinalizeAndFind)
{
    ProgramParameters table;
    UsedPropertyIds used;
    table.AddVector(5, kShaderParamFloat, 4, "_PPZulu", -1, &used);
    table.AddVector(2, kShaderParamInt, 1, "_PPAlpha", -1, &used);
    table.AddMatrix(7, kShaderParamFloat, "_PPMatrix", 4, 4, -1, &used);
    table.AddTexture(0, 0, "_PPTex", 2, &used);
    table.AddBuffer(3, "_PPBuffer", &used);
    int block = table.AddConstantBuffer(Id("_PPBlock"), 64);
    table.AddVector(16, kShaderParamFloat, 4, "_PPInBlock", block, &used);
    ProgramParameters fogTable; // another table of the same program: its ids count once
    fogTable.AddVector(0, kShaderParamFloat, 4, "_PPAlpha", -1, &used);
    EXPECT_EQ(table.GetValuesSize(), 16 + 16 + 68 + 88 + 8 + 16);
    EXPECT_EQ(used.ids.size(), 6u);
    EXPECT_EQ(used.byteCount, 16 + 16 + 68 + 88 + 8 + 16);
    EXPECT_EQ(table.GetState(), ProgramParameters::kStateChanged);
    EXPECT_EQ(table.GetHighestLocation(), 7);

    // Built-in ids are never collected; per-object matrices and the object scale go to the index table.
    table.AddVector(9, kShaderParamFloat, 4, "glstate_lightmodel_ambient", -1, &used);
    table.AddMatrix(11, kShaderParamFloat, "glstate_matrix_mvp", 4, 4, -1, &used);
    table.AddVector(12, kShaderParamFloat, 4, "orvel_Scale", -1, &used);
    EXPECT_EQ(used.ids.size(), 6u);
    EXPECT_EQ(table.GetBuiltinIndices().matrices[0].location, 11);
    EXPECT_EQ(table.GetBuiltinIndices().objectScale.location, 12);
    EXPECT_EQ(table.FindValue(Id("glstate_matrix_mvp"), nullptr), nullptr);

    int bufferIndex = 99;
    const ValueParameter* inBlock = table.FindValue(Id("_PPInBlock"), &bufferIndex);
    ASSERT_NE(inBlock, nullptr);
    EXPECT_EQ(bufferIndex, block);
    EXPECT_EQ(inBlock->location, 16);
    EXPECT_EQ(table.GetState(), ProgramParameters::kStateFinalized);
    const ValueParameter* matrix = table.FindValue(Id("_PPMatrix"), &bufferIndex);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(bufferIndex, -1);
    EXPECT_EQ(matrix->rows, 4);
    EXPECT_EQ(table.FindValue(Id("_PPMissing"), &bufferIndex), nullptr);
    EXPECT_EQ(bufferIndex, -1);
    // Finalizing sorts the main list by name id.
    const std::vector<ValueParameter>& values = table.GetValueParams();
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_LT(values[i - 1].nameId, values[i].nameId);
    ASSERT_NE(table.FindTexture(Id("_PPTex"), 2), nullptr);
    EXPECT_EQ(table.FindTexture(Id("_PPTex"), 4), nullptr);
    // A parameter for a constant buffer that does not exist is refused.
    table.AddVector(0, kShaderParamFloat, 4, "_PPNowhere", 5, nullptr);
    EXPECT_EQ(table.FindValue(Id("_PPNowhere"), nullptr), nullptr);
}
