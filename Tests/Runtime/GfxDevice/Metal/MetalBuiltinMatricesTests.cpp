// The Metal device's per-draw matrices: the inverse world under normalisation, the texture matrices by texgen
// mode, orvel_Scale, and the texgen masks the units keep.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/Metal/MetalBuiltinMatrices.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace metalmatricestest
{
const float kUnitMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void ExpectMatrix(const float* actual, const std::vector<float>& expected, const char* what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[size_t(i)], 1e-5f) << what << " element " << i;
}

struct MatrixFixture
{
    // World: scale 2 then move by (1, 2, 3); view: move by (0, 0, -5).
    float world[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    float worldView[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, -2, 1};
    float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float scale[4] = {0, 0, 0, 0.5f};
    MetalTextureUnits units;
    MetalMatrixInputs Inputs(int normalization, int activeUnits)
    {
        MetalMatrixInputs inputs;
        inputs.world = world;
        inputs.worldView = worldView;
        inputs.projection = projection;
        inputs.objectScale = scale;
        inputs.normalization = normalization;
        inputs.activeUnits = activeUnits;
        inputs.units = &units;
        return inputs;
    }
};

TEST(MetalBuiltinMatrices, TheInverseWorldTakesTheObjectScaleUnderNormalisationOne)
{
    MatrixFixture f;
    float out[16];
    ComputeMetalBuiltinMatrix(3, f.Inputs(0, 0), out);
    ExpectMatrix(out, {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, -0.5f, -1, -1.5f, 1}, "plain inverse");
    // Scaled by 0.5 first, the upper block is the identity: its inverse keeps only the translation.
    ComputeMetalBuiltinMatrix(3, f.Inputs(1, 0), out);
    ExpectMatrix(out, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1}, "normalised inverse");
    ComputeMetalBuiltinMatrix(14, f.Inputs(1, 0), out);
    ExpectMatrix(out, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "normal matrix");
    ComputeMetalBuiltinMatrix(4, f.Inputs(0, 0), out);
    EXPECT_EQ(out[3], 1.0f); // the translation moved into the last row
    EXPECT_EQ(out[11], -2.0f);
}

TEST(MetalBuiltinMatrices, TextureMatricesFollowTheTexGenModeOfActiveUnits)
{
    MatrixFixture f;
    const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.25f, 0, 0, 1};
    f.units.SetTexCoordTransform(0, 2, 3, false, shift);   // eye-linear: the unit's matrix x world-view
    f.units.SetTexCoordTransform(1, 2, 4, false, shift);   // sphere map: world-view, scaled, no translation
    f.units.SetTexCoordTransform(2, 2, 5, false, shift);
    f.units.SetTexCoordTransform(3, 2, 0, false, shift);   // no texgen: the unit's matrix
    f.units.SetTexCoordTransform(4, 2, 0, true, shift);    // an identity flag wins
    f.units.SetTexCoordTransform(5, 2, 7, false, shift);   // unknown
    f.units.SetTexCoordTransform(6, 2, 0, false, shift);   // beyond the active units
    LogCapture log;
    float out[16];
    const MetalMatrixInputs inputs = f.Inputs(0, 6);
    ComputeMetalBuiltinMatrix(6, inputs, out);
    ExpectMatrix(out, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1.25f, 2, -2, 1}, "texgen 3");
    for (int unit : {1, 2})
    {
        ComputeMetalBuiltinMatrix(6 + unit, inputs, out);
        ExpectMatrix(out, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, "texgen 4 and 5");
    }
    ComputeMetalBuiltinMatrix(9, inputs, out);
    ExpectMatrix(out, std::vector<float>(shift, shift + 16), "the unit's matrix");
    for (int unit : {4, 5, 6})
    {
        ComputeMetalBuiltinMatrix(6 + unit, inputs, out);
        ExpectMatrix(out, std::vector<float>(kUnitMatrix, kUnitMatrix + 16), "identity");
    }
    EXPECT_NE(log.Text().find("Unknown TexGen mode 7"), std::string::npos) << log.Text();
    EXPECT_EQ(f.units.GetPositionMask(), 1u << 0);
    EXPECT_EQ(f.units.GetNormalMask(), (1u << 1) | (1u << 2));
    f.units.ClearTexGenFrom(1);
    EXPECT_EQ(f.units.GetNormalMask(), 0u);
    EXPECT_TRUE(f.units.Get(0).projective == 0); // a translation alone is not projective
}

TEST(MetalBuiltinMatrices, OnlyPlacedSlotsInsideTheRegionAreWritten)
{
    MatrixFixture f;
    BuiltinShaderParamIndices indices;
    indices.matrices[0] = BuiltinMatrixParamIndex{0, 4, 4, 0};    // mvp
    indices.matrices[14] = BuiltinMatrixParamIndex{64, 3, 3, 0};  // normal matrix, three padded columns
    indices.matrices[2] = BuiltinMatrixParamIndex{120, 4, 4, 0};  // past the region
    indices.objectScale = BuiltinScaleParamIndex{112, 3, 0};
    std::vector<uint8_t> region(128, 0xEE);
    WriteMetalBuiltinMatrices(indices, f.Inputs(0, 0), region.data(), 128);
    float mvp[16];
    std::memcpy(mvp, region.data(), 64);
    ExpectMatrix(mvp, std::vector<float>(f.worldView, f.worldView + 16), "mvp under an identity projection");
    float normal[12];
    std::memcpy(normal, &region[64], 48);
    EXPECT_EQ(normal[0], 2.0f);
    EXPECT_EQ(normal[10], 2.0f);
    float scale[3];
    std::memcpy(scale, &region[112], 12);
    EXPECT_EQ(scale[2], 0.0f);
    for (size_t i = 124; i < 128; ++i)
        EXPECT_EQ(region[i], 0xEE) << i;
}
} // namespace metalmatricestest
