// Blending value arrays: weighted blends with and without defaults, quaternions of opposite sign, ints from
// the heaviest input, override and additive layers over the still-default mask, reference differences and
// scaled deltas, and zero quaternions that must not turn into NaN.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Animation/Torsade/ValueArrayBlending.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Tests/Runtime/Animation/ValueArrayFixture.h"

using namespace Torsade;
using animtest::ValueFixture;

namespace
{
// One value of each blended kind, plus a bool that nothing may touch.
ValueFixture Layout()
{
    return ValueFixture({{1, kPositionType}, {2, kQuaternionType}, {3, kScaleType}, {4, kFloatType}, {5, kIntType},
                         {6, kBoolType}});
}

float4 AboutZ(float degrees)
{
    const float half = degrees * float(M_PI) / 360.0f;
    return {0.0f, 0.0f, std::sin(half), std::cos(half)};
}

float AngleAboutZ(const float4& q) { return 2.0f * std::atan2(q.z, q.w) * 180.0f / float(M_PI); }

void ExpectQuaternionNear(const float4& actual, const float4& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}

void Fill(ValueArray& values, float position, const float4& rotation, float scale, float number, int32_t integer)
{
    values.m_PositionValues[0] = float4(position, 0, 0, 0);
    values.m_QuaternionValues[0] = rotation;
    values.m_ScaleValues[0] = float4(scale, scale, scale, 1);
    values.m_FloatValues[0] = number;
    values.m_IntValues[0] = integer;
    values.m_BoolValues[0] = true;
}
} // namespace

TEST(TorsadeValueBlending, WeightsBelowOneAreFilledFromTheDefaultsOrLeftShort)
{
    ValueFixture layout = Layout();
    ValueArray* inputs[] = {&layout.Values(), &layout.Values(), &layout.Values()};
    Fill(*inputs[0], 1, AboutZ(10), 1, 1, 1);
    Fill(*inputs[1], 2, AboutZ(20), 2, 2, 2);
    Fill(*inputs[2], 3, AboutZ(30), 3, 3, 3);
    const float weights[] = {0.2f, 0.3f, 0.1f};
    ValueArray& defaults = layout.Values();
    Fill(defaults, 10, AboutZ(0), 10, 10, 10);
    ValueArrayMask& all = layout.Mask(1);

    ValueArray& withDefaults = layout.Values();
    BlendValueArrays(&defaults, withDefaults, inputs, weights, 3, all);
    EXPECT_NEAR(withDefaults.m_PositionValues[0].x, 0.2f + 0.6f + 0.3f + 4.0f, 1e-5f);
    EXPECT_NEAR(withDefaults.m_FloatValues[0], 5.1f, 1e-5f);
    EXPECT_NEAR(withDefaults.m_ScaleValues[0].x, 5.1f, 1e-5f);
    EXPECT_EQ(withDefaults.m_IntValues[0], 2);  // defaults never provide ints
    EXPECT_FALSE(withDefaults.m_BoolValues[0]);

    ValueArray& without = layout.Values();
    BlendValueArrays(nullptr, without, inputs, weights, 3, all);
    EXPECT_NEAR(without.m_PositionValues[0].x, 1.1f, 1e-5f);  // scaled by the 0.6 the weights sum to
    EXPECT_NEAR(without.m_ScaleValues[0].w, 0.6f, 1e-5f);
    const float4 q = without.m_QuaternionValues[0];
    EXPECT_NEAR(dot(q, q), 1.0f, 1e-6f);

    // Nothing weighs and there are no defaults: the rotation is the identity, not NaN.
    const float none[] = {0.0f, 0.0f, 0.0f};
    BlendValueArrays(nullptr, without, inputs, none, 3, all);
    EXPECT_EQ(without.m_QuaternionValues[0], kIdentityQuaternion);
}

TEST(TorsadeValueBlending, OppositeQuaternionsAgreeAndIntsComeFromTheHeaviestInput)
{
    ValueFixture layout = Layout();
    ValueArray* inputs[] = {&layout.Values(), &layout.Values(), &layout.Values()};
    const float4 q = AboutZ(40);
    Fill(*inputs[0], 0, q, 1, 0, 10);
    Fill(*inputs[1], 0, -q, 1, 0, 11);
    Fill(*inputs[2], 0, q, 1, 0, 12);
    ValueArray& output = layout.Values();
    ValueArrayMask& all = layout.Mask(1);
    const float equal[] = {0.5f, 0.5f};
    BlendValueArrays(nullptr, output, inputs, equal, 2, all);
    ExpectQuaternionNear(output.m_QuaternionValues[0], q);
    EXPECT_EQ(output.m_IntValues[0], 10);  // a tie keeps the first

    const float weights[] = {0.1f, 0.6f, 0.5f};
    BlendValueArrays(nullptr, output, inputs, weights, 3, all);
    EXPECT_EQ(output.m_IntValues[0], 11);

    // Masked-out values are not written.
    ValueArrayMask& none = layout.Mask(0);
    output.m_FloatValues[0] = 42.0f;
    BlendValueArrays(nullptr, output, inputs, weights, 3, none);
    EXPECT_EQ(output.m_FloatValues[0], 42.0f);
}

TEST(TorsadeValueBlending, OverrideLayersStartFromTheDefaultsOnlyWhereNoLayerWrote)
{
    ValueFixture layout = Layout();
    ValueArray& defaults = layout.Values();
    Fill(defaults, 10, AboutZ(0), 10, 10, 10);
    ValueArray& layer = layout.Values();
    Fill(layer, 20, -AboutZ(90), 20, 20, 20);
    ValueArrayMask& layerMask = layout.Mask(1);

    ValueArray& output = layout.Values();
    ValueArrayMask& stillDefault = layout.Mask(1);
    ApplyLayerValues(defaults, layer, layerMask, false, output, stillDefault, 1.5f);
    EXPECT_EQ(output.m_PositionValues[0], layer.m_PositionValues[0]);
    EXPECT_EQ(output.m_QuaternionValues[0], layer.m_QuaternionValues[0]);  // copied as it is, sign and all
    EXPECT_EQ(output.m_IntValues[0], 20);
    EXPECT_EQ(stillDefault.m_FloatValues[0], 0);
    EXPECT_FALSE(output.m_BoolValues[0]);

    // At 0.3 a still-default value starts from the default, a written one from the output.
    ValueArray& fresh = layout.Values();
    Fill(fresh, 0, AboutZ(0), 0, 0, 0);
    ValueArrayMask& fromDefaults = layout.Mask(1);
    fromDefaults.m_PositionValues[0] = 0;
    ApplyLayerValues(defaults, layer, layerMask, false, fresh, fromDefaults, 0.3f);
    EXPECT_NEAR(fresh.m_FloatValues[0], 10 + 0.3f * 10, 1e-5f);
    EXPECT_NEAR(fresh.m_PositionValues[0].x, 0.3f * 20, 1e-5f);
    EXPECT_NEAR(AngleAboutZ(fresh.m_QuaternionValues[0]), 0.3f * 90 * 1.0f, 3.0f);  // lerp, not slerp
    EXPECT_EQ(fresh.m_IntValues[0], 10);
    EXPECT_EQ(fromDefaults.m_PositionValues[0], 0);
    EXPECT_EQ(fromDefaults.m_IntValues[0], 0);
}

TEST(TorsadeValueBlending, AnAdditiveLayerOfWeightZeroChangesNothingButTheStillDefaultMask)
{
    ValueFixture layout = Layout();
    ValueArray& defaults = layout.Values();
    Fill(defaults, 10, AboutZ(30), 10, 10, 10);
    ValueArray& layer = layout.Values();
    Fill(layer, 20, AboutZ(90), 20, 20, 20);
    ValueArray& output = layout.Values();
    Fill(output, 5, AboutZ(60), 5, 5, 5);
    ValueArrayMask& stillDefault = layout.Mask(1);
    stillDefault.m_FloatValues[0] = 0;
    ApplyLayerValues(defaults, layer, layout.Mask(1), true, output, stillDefault, 0.0f);
    EXPECT_EQ(output.m_PositionValues[0].x, 10.0f);  // from the default: still default
    EXPECT_EQ(output.m_FloatValues[0], 5.0f);        // its own: already written
    ExpectQuaternionNear(output.m_QuaternionValues[0], AboutZ(30));
    EXPECT_EQ(output.m_IntValues[0], 10);
    for (const BlobArray<uint8_t>* group : {&stillDefault.m_PositionValues, &stillDefault.m_QuaternionValues,
                                            &stillDefault.m_ScaleValues, &stillDefault.m_FloatValues,
                                            &stillDefault.m_IntValues})
        EXPECT_EQ((*group)[0], 0);

    ApplyLayerValues(defaults, layer, layout.Mask(1), true, output, stillDefault, 1.0f);
    EXPECT_EQ(output.m_FloatValues[0], 25.0f);
    EXPECT_NEAR(AngleAboutZ(output.m_QuaternionValues[0]), 120.0f, 1e-3f);
}

TEST(TorsadeValueBlending, ReferenceDifferencesAndScaledDeltas)
{
    ValueFixture layout = Layout();
    ValueArray& values = layout.Values();
    Fill(values, 3, AboutZ(50), 2, 7, 4);
    ValueArray& same = layout.Values();
    Fill(same, 3, AboutZ(50), 2, 7, 9);
    ValueArrayMask& all = layout.Mask(1);
    SubtractReferenceValues(same, values, all);
    EXPECT_EQ(values.m_PositionValues[0], float4(0, 0, 0, 0));
    EXPECT_EQ(values.m_ScaleValues[0], float4(0, 0, 0, 0));
    EXPECT_EQ(values.m_FloatValues[0], 0.0f);
    ExpectQuaternionNear(values.m_QuaternionValues[0], kIdentityQuaternion);
    EXPECT_EQ(values.m_IntValues[0], 4);

    ValueArray& start = layout.Values();
    Fill(start, 1, AboutZ(10), 1, 1, 0);
    ValueArray& stop = layout.Values();
    Fill(stop, 4, AboutZ(0), 3, 3, 0);
    ValueArray& base = layout.Values();
    Fill(base, 0, AboutZ(5), 1, 0, 0);
    AddScaledValueDelta(start, stop, base, all, 0.0f);
    EXPECT_EQ(base.m_PositionValues[0].x, 0.0f);
    ExpectQuaternionNear(base.m_QuaternionValues[0], AboutZ(5));
    AddScaledValueDelta(start, stop, base, all, 2.0f);  // (start - stop) x 2
    EXPECT_FLOAT_EQ(base.m_PositionValues[0].x, -6.0f);
    EXPECT_FLOAT_EQ(base.m_FloatValues[0], -4.0f);
    EXPECT_NEAR(AngleAboutZ(base.m_QuaternionValues[0]), 25.0f, 0.2f);  // about 5 + 20: qweight is no slerp
}
