// The Metal device's render state: engine values turned into the layer's, blending and winding decisions,
// cached depth-stencil states and the vertex descriptors of mesh, dynamic and immediate draws.
#include <gtest/gtest.h>

#include "Platform/Host/DeviceProfile.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalDepthStencilCache.h"
#include "Runtime/GfxDevice/Metal/MetalStateConversion.h"
#include "Runtime/GfxDevice/Metal/MetalVertexLayouts.h"
#include "Runtime/GfxDevice/PipelineState.h"
#include "Runtime/GfxDevice/VertexChannels.h"

namespace
{
TEST(MetalStateConversionTest, EngineValuesMapToTheLayersValues)
{
    const int factors[][2] = {{0, 0}, {1, 1}, {2, 6}, {3, 2}, {4, 7}, {5, 4}, {6, 3}, {7, 8}, {8, 9}, {9, 10}, {10, 5}};
    for (const auto& f : factors)
        EXPECT_EQ(MetalBlendFactorOf(f[0]), uint32_t(f[1])) << f[0];
    const int compares[][2] = {{0, 7}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}};
    for (const auto& c : compares)
        EXPECT_EQ(MetalCompareFunctionOf(c[0]), metal::CompareFunction(c[1])) << c[0];
    const int primitives[][2] = {{0, 3}, {1, 4}, {2, 3}, {3, 1}, {4, 2}, {5, 0}};
    for (const auto& p : primitives)
        EXPECT_EQ(MetalPrimitiveTypeOf(p[0]), MetalPrimitiveType(p[1])) << p[0];
    EXPECT_EQ(MetalBlendOperationOf(4), 4u);
    EXPECT_EQ(MetalBlendOperationOf(5), 0u); // logical operations blend as Add
    EXPECT_EQ(MetalBlendOperationOf(20), 0u);
    EXPECT_EQ(MetalStencilOperationOf(7), 7u);
    EXPECT_EQ(MetalCullModeOf(2), 2u);

    struct Format
    {
        int format, dimension;
        metal::VertexFormat expected;
    };
    const Format formats[] = {
        {0, 1, metal::kVertexFormatFloat},  {0, 4, metal::kVertexFormatFloat4}, {1, 2, metal::kVertexFormatHalf2},
        {1, 4, metal::kVertexFormatHalf4},  {2, 1, metal::kVertexFormatUChar4Normalized},
        {3, 2, metal::kVertexFormatUChar2}, {3, 4, metal::kVertexFormatUChar4}, {1, 1, metal::kVertexFormatInvalid},
        {3, 1, metal::kVertexFormatInvalid}, {0, 5, metal::kVertexFormatInvalid}, {9, 2, metal::kVertexFormatInvalid},
    };
    for (const Format& f : formats)
        EXPECT_EQ(MetalVertexFormatOf(f.format, f.dimension), f.expected) << f.format << "," << f.dimension;
}

TEST(MetalStateConversionTest, BlendingIsOffOnlyForThePassThroughDescription)
{
    GfxBlendState passThrough; // One, Zero, One, Zero, Add, Add, mask 15
    EXPECT_FALSE(MetalBlendingEnabled(passThrough));
    GfxBlendState masked = passThrough;
    masked.renderTargetWriteMask = 7;
    EXPECT_TRUE(MetalBlendingEnabled(masked));
    GfxBlendState alpha = passThrough;
    alpha.srcBlend = 5;
    alpha.dstBlend = 10;
    EXPECT_TRUE(MetalBlendingEnabled(alpha));
}

TEST(MetalStateConversionTest, WindingTruthTableAndCullOff)
{
    struct Row
    {
        bool odd, user, invert;
        MetalWinding expected;
    };
    const MetalWinding ccw = kMetalWindingCounterClockwise, cw = kMetalWindingClockwise;
    const Row rows[] = {
        {false, false, false, cw}, {false, true, false, ccw}, {true, false, false, ccw}, {true, true, false, cw},
        {false, false, true, ccw}, {false, true, true, cw},   {true, false, true, cw},   {true, true, true, ccw},
    };
    for (const Row& row : rows)
    {
        EXPECT_EQ(MetalFrontFacingWinding(2, row.odd, row.user, row.invert), row.expected)
            << row.odd << row.user << row.invert;
        EXPECT_EQ(MetalFrontFacingWinding(0, row.odd, row.user, row.invert), cw);
    }
}

TEST(MetalStateConversionTest, PrimitiveCountsPerKind)
{
    const int cases[][3] = {{0, 9, 3}, {1, 6, 4}, {2, 8, 4}, {3, 6, 3}, {4, 6, 5}, {5, 6, 6}, {6, 6, 0}, {1, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MetalPrimitiveCount(c[0], c[1]), c[2]) << c[0];
}

class MetalDepthStencilCacheTest : public ::testing::Test
{
protected:
    void TearDown() override { host::SetDeviceProfile(host::DefaultDeviceProfile()); }

    metal::Device m_Device;
    MetalDepthStencilCache m_Cache{m_Device};
};

TEST_F(MetalDepthStencilCacheTest, StatesAreMadeOncePerKeyAndNumberedInOrder)
{
    DeviceDepthState lessEqual{GfxDepthState{1, 4}};
    DeviceDepthState always{GfxDepthState{0, 0}};
    MetalDepthStencilKey key;
    key.depth = &lessEqual;
    const std::shared_ptr<metal::DepthStencilState> first = m_Cache.Get(key, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetLabel(), "DepthState_#0");
    EXPECT_EQ(first->GetDescriptor().depthCompareFunction, metal::kCompareLessEqual);
    EXPECT_TRUE(first->GetDescriptor().depthWriteEnabled);
    EXPECT_FALSE(first->GetDescriptor().frontFaceStencil.has_value());
    EXPECT_EQ(m_Cache.Get(key, false), first);

    key.depth = &always;
    const std::shared_ptr<metal::DepthStencilState> second = m_Cache.Get(key, false);
    EXPECT_EQ(second->GetLabel(), "DepthState_#1");
    EXPECT_EQ(second->GetDescriptor().depthCompareFunction, metal::kCompareAlways);
    EXPECT_EQ(m_Cache.GetCount(), 2u);

    key.depth = nullptr; // no depth state set: nothing to draw with
    EXPECT_EQ(m_Cache.Get(key, false), nullptr);
    EXPECT_EQ(m_Cache.GetCount(), 2u);
}

TEST_F(MetalDepthStencilCacheTest, OldSystemWithFlippedProjectionPutsAFrontOnlyStencilOnTheBackFace)
{
    host::DeviceProfile profile = host::DefaultDeviceProfile();
    profile.systemVersion = "8.0";
    host::SetDeviceProfile(profile);
    ASSERT_TRUE(MetalDepthStencilCache::SystemSwapsStencilFaces());

    DeviceDepthState depth{GfxDepthState{}};
    GfxStencilState frontOnly;
    frontOnly.enabled = 1;
    frontOnly.funcFront = 3; // Equal
    frontOnly.passFront = 2; // Replace
    frontOnly.readMask = 0x0F;
    frontOnly.funcBack = 0;
    DeviceStencilState stencil{frontOnly};
    MetalDepthStencilKey key;
    key.depth = &depth;
    key.stencil = &stencil;
    key.invertProjection = 1;
    const std::shared_ptr<metal::DepthStencilState> flipped = m_Cache.Get(key, true);
    ASSERT_TRUE(flipped->GetDescriptor().backFaceStencil.has_value());
    EXPECT_FALSE(flipped->GetDescriptor().frontFaceStencil.has_value());
    EXPECT_EQ(flipped->GetDescriptor().backFaceStencil->stencilCompareFunction, metal::kCompareEqual);
    EXPECT_EQ(flipped->GetDescriptor().backFaceStencil->depthStencilPassOperation, 2u);
    EXPECT_EQ(flipped->GetDescriptor().backFaceStencil->readMask, 0x0Fu);

    key.invertProjection = 0;
    const std::shared_ptr<metal::DepthStencilState> plain = m_Cache.Get(key, true);
    EXPECT_TRUE(plain->GetDescriptor().frontFaceStencil.has_value());
    EXPECT_FALSE(plain->GetDescriptor().backFaceStencil.has_value());

    host::SetDeviceProfile(host::DefaultDeviceProfile()); // "9.0"
    EXPECT_FALSE(MetalDepthStencilCache::SystemSwapsStencilFaces());
}

TEST(MetalVertexLayoutTest, UnfedColourReadsWhiteFromTheDefaultAttributeBuffer)
{
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);
    binding.targetMask |= 1u << 2; // colour wanted, no channel feeds it
    MetalChannelLayout channels[6];
    channels[kShaderChannelVertex] = MetalChannelLayout{0, 0, 0, 3};
    const MetalVertexLayoutEntry entry = BuildMetalMeshVertexLayout(binding, channels, 12, 0, 0);
    EXPECT_TRUE(entry.needsDefaultAttributes);
    EXPECT_EQ(entry.descriptor.attributes[0].format, metal::kVertexFormatFloat3);
    EXPECT_EQ(entry.descriptor.attributes[0].bufferIndex, 1u);
    EXPECT_EQ(entry.descriptor.attributes[1].format, metal::kVertexFormatFloat4);
    EXPECT_EQ(entry.descriptor.attributes[1].bufferIndex, kMetalDefaultAttributeIndex);
    EXPECT_EQ(entry.descriptor.layouts[1].stride, 12u);
    EXPECT_EQ(entry.descriptor.layouts[5].stride, 16u);
    EXPECT_EQ(entry.descriptor.layouts[5].stepFunction, metal::kVertexStepConstant);
    EXPECT_EQ(entry.descriptor.layouts[5].stepRate, 0u);
}

TEST(MetalVertexLayoutTest, GeneratedTexCoordsReadTheNormalAndGenericInputsKeepTheirIndex)
{
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);
    binding.Bind(kShaderChannelTexCoord0, 5);
    MetalChannelLayout channels[6];
    const uint32_t stride = MetalDynamicChannelLayout(1u << 0 | 1u << 1 | 1u << 3, channels);
    EXPECT_EQ(stride, 32u);
    EXPECT_EQ(channels[kShaderChannelTexCoord0].offset, 24u);
    const MetalVertexLayoutEntry entry = BuildMetalMeshVertexLayout(binding, channels, stride, 0, 1u);
    EXPECT_EQ(entry.descriptor.attributes[1].offset, 12u); // unit 0 from the normal
    EXPECT_EQ(entry.descriptor.attributes[1].format, metal::kVertexFormatFloat3);
    EXPECT_FALSE(entry.needsDefaultAttributes);

    VertexChannelBinding generic;
    generic.Bind(kShaderChannelTexCoord0, 13 + 2);
    const MetalVertexLayoutEntry genericEntry = BuildMetalMeshVertexLayout(generic, channels, stride, 0, 0);
    EXPECT_EQ(genericEntry.descriptor.attributes[2].format, metal::kVertexFormatFloat2);
    EXPECT_EQ(genericEntry.descriptor.attributes[2].offset, 24u);
    EXPECT_EQ(genericEntry.descriptor.attributes[0].format, metal::kVertexFormatInvalid);
}

TEST(MetalVertexLayoutTest, ImmediateVertexAttributesFollowTheFlagsAndTexGen)
{
    const MetalVertexLayoutEntry full = BuildMetalImmediateVertexLayout(2, 1u | 2u | 4u | 32u, 0, 0);
    // Position, colour, normal: the order of the inputs in mesh layouts and program texts.
    const uint32_t offsets[] = {0, 24, 12, 28, 40, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(full.descriptor.attributes[i].offset, offsets[i]) << i;
    EXPECT_EQ(full.descriptor.attributes[1].format, metal::kVertexFormatUChar4Normalized);
    EXPECT_EQ(full.descriptor.attributes[2].format, metal::kVertexFormatFloat3);
    EXPECT_EQ(full.descriptor.attributes[5].bufferIndex, kMetalDefaultAttributeIndex);
    EXPECT_EQ(full.descriptor.layouts[1].stride, 76u);
    EXPECT_TRUE(full.needsDefaultAttributes);

    // No unit count: units 0 and 1 by flag or texgen; texgen reads position (0) or normal (12).
    const MetalVertexLayoutEntry generated = BuildMetalImmediateVertexLayout(0, 1u, 1u, 2u);
    EXPECT_EQ(generated.descriptor.attributes[1].offset, 0u);
    EXPECT_EQ(generated.descriptor.attributes[2].offset, 12u);
    const MetalVertexLayoutEntry flagged = BuildMetalImmediateVertexLayout(0, 1u | 16u, 0, 0);
    EXPECT_EQ(flagged.descriptor.attributes[1].offset, 40u);
    EXPECT_EQ(flagged.descriptor.attributes[2].format, metal::kVertexFormatInvalid);
    // Eight units: only the vertex's four coordinates are fed.
    const MetalVertexLayoutEntry eight = BuildMetalImmediateVertexLayout(8, 0, 0, 0);
    EXPECT_EQ(eight.descriptor.attributes[3].offset, 64u);
    EXPECT_EQ(eight.descriptor.attributes[4].format, metal::kVertexFormatInvalid);
}
} // namespace
