// Layer evaluation and the layer pass: clip values into an entry (an unbound value, the int remap table
// and bad int samples), the blend of entries (layer 0's single entry, defaults under a weight sum below 1,
// opposite rotations), motion mixing, foot speeds and the pivot weight.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Animation/Torsade/LayerEvaluation.h"
#include "Runtime/Animation/Torsade/LayerPass.h"
#include "Runtime/Animation/Torsade/StateLeafSampling.h"
#include "Runtime/Animation/Torsade/ValueArrayBlending.h"
#include "Tests/Runtime/Animation/ValueArrayFixture.h"

using namespace Torsade;

namespace
{
struct Values
{
    animtest::ValueFixture fixture{{{1, kPositionType}, {2, kPositionType}, {3, kQuaternionType}, {4, kFloatType},
                                    {5, kIntType}}};
    ValueArray& defaults = fixture.Values();
    Values()
    {
        defaults.m_PositionValues[0] = float4(1, 1, 1, 0);
        defaults.m_PositionValues[1] = float4(5, 5, 5, 0);
        defaults.m_FloatValues[0] = 10.0f;
        defaults.m_IntValues[0] = -7;
    }
};
} // namespace

TEST(LeafSampling, ClipValuesFillBoundValuesDefaultsTheRestAndReadIntsInsideTheRemapTable)
{
    Values v;
    ValueArray& target = v.fixture.Values();
    ValueArrayMask& mask = v.fixture.Mask(1);
    int16_t positions[2] = {0, -1}, quaternions[1] = {3}, floats[1] = {7}, ints[1] = {8};
    const int32_t remap[4] = {100, 101, 102, 103};
    AnimationSetClip clip;
    clip.positionIndices = positions;
    clip.quaternionIndices = quaternions;
    clip.floatIndices = floats;
    clip.intIndices = ints;
    clip.integerRemap = remap;
    clip.integerRemapCount = 4;
    float curves[9] = {1, 2, 3, 0, 0, 0, 1, 42, 2.7f};
    ValuesFromClipOutput(v.defaults, curves, clip, 4, target, mask);
    EXPECT_EQ(target.m_PositionValues[0], float4(1, 2, 3, 0));
    EXPECT_EQ(target.m_PositionValues[1], float4(5, 5, 5, 0)) << "unbound keeps the default";
    EXPECT_EQ(mask.m_PositionValues[0], 1);
    EXPECT_EQ(mask.m_PositionValues[1], 0) << "and is not marked sampled";
    EXPECT_EQ(target.m_QuaternionValues[0], float4(0, 0, 0, 1));
    EXPECT_EQ(target.m_FloatValues[0], 42.0f);
    EXPECT_EQ(target.m_IntValues[0], 102) << "2.7 with stride 4 takes entry 2";
    // Outside the table the default; no number converts to 0, the first entry.
    for (float bad : {-1.0f, 4.0f, 1e30f, -1e30f, std::numeric_limits<float>::infinity()})
    {
        curves[8] = bad;
        ValuesFromClipOutput(v.defaults, curves, clip, 4, target, mask);
        EXPECT_EQ(target.m_IntValues[0], -7) << bad;
    }
    curves[8] = std::numeric_limits<float>::quiet_NaN();
    ValuesFromClipOutput(v.defaults, curves, clip, 4, target, mask);
    EXPECT_EQ(target.m_IntValues[0], 100);
}

TEST(LayerEvaluation, LayerZerosSingleFullEntryStaysInTheOutputAndWeightsBelowOneFillFromDefaults)
{
    Values v;
    ValueArray& entry0 = v.fixture.Values();
    ValueArray& entry1 = v.fixture.Values();
    ValueArray& layer = v.fixture.Values();
    ValueArray& output = v.fixture.Values();
    ValueArrayMask& mask = v.fixture.Mask(1);
    entry0.m_FloatValues[0] = 20.0f;
    entry1.m_FloatValues[0] = 30.0f;
    output.m_FloatValues[0] = 20.0f;
    layer.m_FloatValues[0] = -1.0f;
    ValueArray* entries[2] = {&entry0, &entry1};
    const float full[1] = {1.0f};
    EXPECT_TRUE(BlendLayerValues(v.defaults, mask, entries, full, 1, layer, nullptr, nullptr, &output, false));
    EXPECT_EQ(layer.m_FloatValues[0], -1.0f) << "nothing copied";
    EXPECT_FALSE(BlendLayerValues(v.defaults, mask, entries, full, 1, layer, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(layer.m_FloatValues[0], 20.0f);

    const float partial[2] = {0.3f, 0.3f};
    BlendLayerValues(v.defaults, mask, entries, partial, 2, layer, nullptr, nullptr, nullptr, false);
    EXPECT_NEAR(layer.m_FloatValues[0], 0.3f * 20 + 0.3f * 30 + 0.4f * 10, 1e-5f) << "40 % default";
    BlendLayerValues(v.defaults, mask, entries, partial, 2, layer, nullptr, nullptr, nullptr, true);
    EXPECT_NEAR(layer.m_FloatValues[0], 0.3f * 20 + 0.3f * 30, 1e-5f) << "additive: no default";

    // A snapshot takes the layer's result and mask.
    ValueArray& snapshot = v.fixture.Values();
    ValueArrayMask& snapshotMask = v.fixture.Mask(0);
    BlendLayerValues(v.defaults, mask, entries, full, 1, layer, &snapshot, &snapshotMask, &output, false);
    EXPECT_EQ(snapshot.m_FloatValues[0], 20.0f);
    EXPECT_EQ(snapshotMask.m_FloatValues[0], 1);
}

TEST(LayerEvaluation, OppositeRotationsBlendWithoutCancellingAndAPartialWeightLeansToIdentity)
{
    MotionTransforms a, b, out;
    a.m_DX.q = float4(0, 0.6f, 0, 0.8f);
    b.m_DX.q = float4(0, -0.6f, 0, -0.8f);
    a.m_GravityWeight = 1.0f;
    const MotionTransforms* sources[2] = {&a, &b};
    const float weights[2] = {0.5f, 0.5f};
    BlendMotionTransforms(out, sources, weights, 2, true, false, HumanPoseMask());
    EXPECT_NEAR(out.m_DX.q.y, 0.6f, 1e-6f);
    EXPECT_NEAR(out.m_DX.q.w, 0.8f, 1e-6f);
    EXPECT_NEAR(out.m_GravityWeight, 0.5f, 1e-6f);
    const float low[1] = {0.5f};
    BlendMotionTransforms(out, sources, low, 1, true, false, HumanPoseMask());
    EXPECT_NEAR(out.m_DX.q.y / out.m_DX.q.w, 0.3f / 0.9f, 1e-5f) << "the rest of the weight on the identity";
    EXPECT_NEAR(out.m_GravityWeight, 1.0f, 1e-6f);
    // A human whose mask misses the root and legs leaves identities, not zero rotations.
    out.m_DX = xform();
    BlendMotionTransforms(out, sources, weights, 2, false, true, HumanPoseMask());
    EXPECT_EQ(out.m_DX.q, float4(0, 0, 0, 1));
}

TEST(LayerPass, MotionMixesByWeightAndFootSpeedsSetThePivotWeight)
{
    MotionTransforms layer, output;
    layer.m_DX.t = float4(2, 0, 0, 0);
    output.m_DX.t = float4(1, 0, 0, 0);
    MixLayerMotion(layer, 1, false, output, true, false, HumanPoseMask(), 0.0f);
    EXPECT_EQ(output.m_DX.t, float4(1, 0, 0, 0)) << "weight 0 mixes no motion";
    MixLayerMotion(layer, 1, false, output, true, false, HumanPoseMask(), 0.5f);
    EXPECT_EQ(output.m_DX.t, float4(1.5f, 0, 0, 0));
    MixLayerMotion(layer, 1, true, output, true, false, HumanPoseMask(), 0.5f);
    EXPECT_EQ(output.m_DX.t, float4(2.5f, 0, 0, 0));
    MixLayerMotion(layer, 0, true, output, false, false, HumanPoseMask(), 0.0f);
    EXPECT_EQ(output.m_DX.t, float4(2, 0, 0, 0)) << "layer 0 copies";

    EXPECT_FLOAT_EQ(ComputePivotWeight(0.0f, 0.0f), 0.5f);
    EXPECT_NEAR(ComputePivotWeight(1.0f, 0.0f), 0.8333f, 1e-4f);
    EXPECT_GT(ComputePivotWeight(100.0f, 0.0f), 0.99f);
    EXPECT_LT(ComputePivotWeight(0.0f, 100.0f), 0.01f);

    BlendEntrySet entries;
    MotionTransforms moving;
    moving.m_DX.t = float4(1, 0, 0, 0);
    HumanPose pose;
    MotionTransforms* motions[1] = {&moving};
    HumanPose* poses[1] = {&pose};
    entries.motions = motions;
    entries.humanPoses = poses;
    AvatarEvalScratch scratch;
    MeasureFootSpeeds(entries, 1, 0.0f, scratch);
    EXPECT_EQ(scratch.footSpeeds[0], 0.0f) << "dt 0 leaves them cleared";
    MeasureFootSpeeds(entries, 1, 0.5f, scratch);
    EXPECT_FLOAT_EQ(scratch.footSpeeds[0], 2.0f);
    EXPECT_FLOAT_EQ(scratch.footSpeeds[2], 2.0f);
    EXPECT_FLOAT_EQ(scratch.footSpeeds[1], 0.0f);
}

TEST(LayerPass, ASecondOverrideOnAValueNoEarlierLayerWroteBlendsFromTheDefault)
{
    Values v;
    ValueArray& layer = v.fixture.Values();
    ValueArray& output = v.fixture.Values();
    ValueArrayMask& mask = v.fixture.Mask(1);
    ValueArrayMask& unwritten = v.fixture.Mask(1);
    layer.m_FloatValues[0] = 20.0f;
    output.m_FloatValues[0] = 99.0f;
    ApplyLayerValues(v.defaults, layer, mask, false, output, unwritten, 0.5f);
    EXPECT_FLOAT_EQ(output.m_FloatValues[0], 15.0f);
    EXPECT_EQ(unwritten.m_FloatValues[0], 0);
    EXPECT_EQ(AdvanceByDelta(xform(), xform(), 2.0f), xform());
}
