// A renderer's property block over a pass's packed values as the OpenGL ES device applies them: the value
// parameters the block names take its values (a float fills its vector's first component, the rest 0; a matrix
// its sixteen words after the count), the others and the texture states keep the pass's bytes, and a block
// that names none of the program's values leaves the pass's values in use.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GLES/RendererPropertiesGLES.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Tests/Runtime/Shaders/ShaderTestHelpers.h"

using shadertests::Id;

TEST(RendererPropertiesGLES, TheBlocksValuesTakeThePlaceOfTheParametersTheyName)
{
    ProgramParameters table;
    UsedPropertyIds used;
    table.AddVector(0, kShaderParamFloat, 4, "_OvColor", -1, &used);
    table.AddVector(1, kShaderParamFloat, 1, "_OvGlow", -1, &used);
    table.AddMatrix(2, kShaderParamFloat, "_OvMatrix", 4, 4, -1, &used);
    table.AddTexture(0, 0, "_OvTex", 2, &used);
    // The pass's packed values: 16 + 16 bytes of vectors, the matrix's count and 16 words, the texture's 88.
    std::vector<uint8_t> packed(size_t(table.GetValuesSize()), 0xAB);
    ASSERT_EQ(packed.size(), 16u + 16u + 68u + 88u);
    const uint32_t sixteen = 16;
    std::memcpy(&packed[32], &sixteen, 4);

    RendererPropertyBlock block;
    block.AddFloat(Id("_OvGlow"), 0.5f);
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i);
    block.AddMatrix(Id("_OvMatrix"), matrix);
    block.AddFloat(Id("_OvNotInTheProgram"), 7.0f);
    const RendererPropertyBlockView view = block.GetView();
    std::vector<uint8_t> out;
    ASSERT_TRUE(OverlayRendererProperties(table, packed.data(), packed.size(), view.records, view.recordCount,
                                          view.values, view.valueCount, out));
    ASSERT_EQ(out.size(), packed.size());
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 16, packed.begin())) << "the colour is the pass's";
    float glow[4];
    std::memcpy(glow, &out[16], 16);
    EXPECT_EQ(glow[0], 0.5f);
    EXPECT_EQ(glow[1], 0.0f);
    EXPECT_EQ(glow[3], 0.0f);
    uint32_t count = 0;
    std::memcpy(&count, &out[32], 4);
    EXPECT_EQ(count, 16u);
    EXPECT_EQ(std::memcmp(&out[36], matrix, sizeof matrix), 0);
    EXPECT_TRUE(std::equal(out.begin() + 100, out.end(), packed.begin() + 100)) << "the texture state is the pass's";

    RendererPropertyBlock other;
    other.AddFloat(Id("_OvNotInTheProgram"), 7.0f);
    const RendererPropertyBlockView none = other.GetView();
    std::vector<uint8_t> untouched = {1, 2, 3};
    EXPECT_FALSE(OverlayRendererProperties(table, packed.data(), packed.size(), none.records, none.recordCount,
                                           none.values, none.valueCount, untouched));
    EXPECT_EQ(untouched, (std::vector<uint8_t>{1, 2, 3}));
}
