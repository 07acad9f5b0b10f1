// Blend tree weights: 1D thresholds (inside, outside, a zero-width interval), simple directional with and
// without a centre child, the freeform forms, and whole trees: leaves, reversed leaves, the blended
// duration, and nodes whose parameters the constants lack.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "Runtime/Animation/Torsade/BlendTreeEvaluation.h"
#include "Runtime/Animation/Torsade/BlobTransfer.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Tests/Runtime/Animation/ValueArrayFixture.h"

using namespace Torsade;

namespace
{
struct Point
{
    float x, y;
};

struct TreeFixture
{
    memory::ChainedAllocator allocator{4096};

    Blend1dDataConstant& Thresholds(const std::vector<float>& values)
    {
        Blend1dDataConstant& data = *new (allocator.Allocate(sizeof(Blend1dDataConstant), 8)) Blend1dDataConstant();
        std::copy(values.begin(), values.end(), AllocateBlobArray(allocator, data.m_ChildThresholdArray, values.size()));
        return data;
    }

    // Positions with pair vectors pj - pi, factors 1 / |pj - pi|^2 and every other child a neighbour.
    Blend2dDataConstant& Cartesian(const std::vector<Point>& points)
    {
        return Plane(points, [](Point pi, Point pj) {
            const float dx = pj.x - pi.x, dy = pj.y - pi.y;
            return std::make_pair(Vector2f{dx, dy}, 1.0f / (dx * dx + dy * dy));
        });
    }

    // Pair vectors (signed angle from pi to pj, 0), factors 1.
    Blend2dDataConstant& Polar(const std::vector<Point>& points)
    {
        return Plane(points, [](Point pi, Point pj) {
            const float angle = std::atan2(pi.x * pj.y - pi.y * pj.x, pi.x * pj.x + pi.y * pj.y);
            return std::make_pair(Vector2f{angle, 0.0f}, 1.0f);
        });
    }

    template <class Pair>
    Blend2dDataConstant& Plane(const std::vector<Point>& points, Pair pair)
    {
        Blend2dDataConstant& data = *new (allocator.Allocate(sizeof(Blend2dDataConstant), 8)) Blend2dDataConstant();
        const uint32_t n = uint32_t(points.size());
        Vector2f* positions = AllocateBlobArray(allocator, data.m_ChildPositionArray, n);
        float* magnitudes = AllocateBlobArray(allocator, data.m_ChildMagnitudeArray, n);
        Vector2f* vectors = AllocateBlobArray(allocator, data.m_ChildPairVectorArray, n * n);
        float* factors = AllocateBlobArray(allocator, data.m_ChildPairAvgMagInvArray, n * n);
        MotionNeighborList* neighbours = AllocateBlobArray(allocator, data.m_ChildNeighborListArray, n);
        for (uint32_t i = 0; i < n; ++i)
        {
            positions[i] = {points[i].x, points[i].y};
            magnitudes[i] = std::hypot(points[i].x, points[i].y);
            uint32_t* list = AllocateBlobArray(allocator, neighbours[i].m_NeighborArray, n - 1);
            for (uint32_t j = 0, k = 0; j < n; ++j)
            {
                if (j == i)
                    continue;
                list[k++] = j;
                const auto [vector, factor] = pair(points[i], points[j]);
                vectors[i + j * n] = vector;
                factors[i + j * n] = factor;
            }
        }
        return data;
    }

    std::vector<float> Directional(const std::vector<Point>& points, float x, float y)
    {
        std::vector<float> weights(points.size(), -1.0f);
        ComputeDirectionalWeights(Cartesian(points), weights.data(), x, y);
        return weights;
    }
};

void ExpectWeights(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance = 1e-5f)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "child " << i;
}

const std::vector<Point> kCross = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
const std::vector<Point> kCentredCross = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
} // namespace

TEST(TorsadeBlendTreeWeights, ThresholdsWeighTwoNeighboursAndClampOutsideTheRange)
{
    TreeFixture fixture;
    struct Case
    {
        std::vector<float> thresholds;
        float x;
        std::vector<float> weights;
    } cases[] = {
        {{0, 1, 2}, 1.5f, {0, 0.5f, 0.5f}},
        {{0, 1, 2}, -3.0f, {1, 0, 0}},
        {{0, 1, 2}, 7.0f, {0, 0, 1}},
        {{0, 1, 2}, 1.0f, {0, 1, 0}},
        {{0, 1, 2}, NAN, {1, 0, 0}},
        // Two children at one threshold: the first of them takes the weight there, nothing divides 0 by 0.
        {{0, 1, 1, 2}, 1.0f, {0, 1, 0, 0}},
        {{0, 1, 1, 2}, 1.5f, {0, 0, 0.5f, 0.5f}},
        {{1, 1}, 1.0f, {1, 0}},
        {{1, 1}, 5.0f, {1, 0}},
    };
    for (const Case& c : cases)
    {
        std::vector<float> weights(c.thresholds.size(), -1.0f);
        ComputeThresholdWeights(fixture.Thresholds(c.thresholds), weights.data(), c.x);
        SCOPED_TRACE(testing::Message() << "x " << c.x << " over " << c.thresholds.size() << " thresholds");
        ExpectWeights(weights, c.weights);
    }
}

TEST(TorsadeBlendTreeWeights, SimpleDirectionalSplitsBetweenTheTwoNearestDirections)
{
    TreeFixture fixture;
    ExpectWeights(fixture.Directional(kCentredCross, 0.3f, 0.4f), {0.3f, 0.3f, 0.4f, 0, 0});
    ExpectWeights(fixture.Directional(kCross, 0.3f, 0.4f), {0.375f, 0.475f, 0.075f, 0.075f});
    ExpectWeights(fixture.Directional(kCross, 2.0f, 1.0f), {2.0f / 3, 1.0f / 3, 0, 0});
    ExpectWeights(fixture.Directional({{0, 0}, {0, 0}, {1, 0}}, 0.5f, 0.5f), {0, 0, 0});
    ExpectWeights(fixture.Directional(kCross, 0.0f, 0.0f), {0.25f, 0.25f, 0.25f, 0.25f});
    ExpectWeights(fixture.Directional(kCentredCross, 0.0f, 0.0f), {1, 0, 0, 0, 0});
    ExpectWeights(fixture.Directional({{1, 1}}, 5.0f, -5.0f), {1});
}

TEST(TorsadeBlendTreeWeights, FreeformFormsFavourTheChildTheInputReaches)
{
    TreeFixture fixture;
    BlendTreeScratch& scratch = *NewBlendTreeScratch(8, fixture.allocator);
    Blend2dDataConstant& cartesian = fixture.Cartesian(kCentredCross);
    std::vector<float> weights(5);
    ComputeCartesianGradientWeights(cartesian, scratch, weights.data(), 0.0f, 0.0f);
    ExpectWeights(weights, {1, 0, 0, 0, 0});
    ComputeCartesianGradientWeights(cartesian, scratch, weights.data(), 0.3f, 0.4f);
    ExpectWeights(weights, {0.4615f, 0.2308f, 0.3077f, 0, 0}, 1e-4f);
    // Pair data under which every child's weight is 0: each child takes an equal share.
    Blend2dDataConstant& steep = fixture.Cartesian({{0, 0}, {1, 0}});
    std::fill(steep.m_ChildPairAvgMagInvArray.begin(), steep.m_ChildPairAvgMagInvArray.end(), 4.0f);
    ComputeCartesianGradientWeights(steep, scratch, weights.data(), 0.5f, 0.0f);
    ExpectWeights({weights.begin(), weights.begin() + 2}, {0.5f, 0.5f});

    Blend2dDataConstant& polar = fixture.Polar({{1, 0}, {0, 1}});
    std::vector<float> two(2);
    for (const auto& [x, y, expected] : {std::tuple{1.0f, 0.0f, std::vector<float>{1, 0}},
                                         std::tuple{0.0f, 2.0f, std::vector<float>{0, 1}},
                                         std::tuple{1.0f, 1.0f, std::vector<float>{0.5f, 0.5f}}})
    {
        ComputePolarGradientWeights(polar, scratch, two.data(), x, y);
        ExpectWeights(two, expected);
    }
}

namespace
{
// A root 1D node over "Speed" with three leaves: duration factors 1, -1, 2 over clips of lengths 1, 2, 3.
struct ThreeLeafTree
{
    TreeFixture fixture;
    animtest::ValueFixture parameters{{{11, kFloatType}}};
    BlendTreeConstant tree;
    std::vector<std::unique_ptr<ClipMuscleConstant>> clips;
    AnimationSetClip table[3];
    AnimationSetBindings bindings;

    explicit ThreeLeafTree(uint32_t parameterID)
    {
        AllocateBlobArray(fixture.allocator, tree.m_NodeArray, 4);
        BlendTreeNodeConstant& root = *EnsureBlobRecord(fixture.allocator, tree.m_NodeArray[0]);
        root.m_BlendEventID = parameterID;
        const uint32_t children[] = {1, 2, 3};
        std::copy(children, children + 3, AllocateBlobArray(fixture.allocator, root.m_ChildIndices, 3));
        root.m_Blend1dData.Set(&fixture.Thresholds({0, 1, 2}));
        const float factors[] = {1, -1, 2};
        for (uint32_t i = 0; i < 3; ++i)
        {
            BlendTreeNodeConstant& leaf = *EnsureBlobRecord(fixture.allocator, tree.m_NodeArray[i + 1]);
            leaf.m_ClipID = 500 + i;
            leaf.m_Duration = factors[i];
            leaf.m_CycleOffset = 0.25f * float(i);
            leaf.m_Mirror = i == 2;
            clips.push_back(std::make_unique<ClipMuscleConstant>());
            clips.back()->m_StartTime = 1.0f;
            clips.back()->m_StopTime = 2.0f + float(i);
            table[i].muscleClip = clips.back().get();
        }
        bindings.clips = table;
        bindings.clipCount = 3;
    }

    uint32_t Evaluate(float speed, BlendTreeLeaves& leaves)
    {
        ValueArray& values = parameters.Values();
        values.m_FloatValues[0] = speed;
        const BlendTreeParams params{parameters.constant, &values};
        return EvaluateBlendTreeWeights(tree, params, leaves, *NewBlendTreeScratch(4, fixture.allocator), &bindings, 0);
    }
};
} // namespace

TEST(TorsadeBlendTreeWeights, LeavesCarryTheirWeightsAndReversalAndTheDurationIsBlended)
{
    ThreeLeafTree tree(11);
    BlendTreeLeaves& leaves = *NewBlendTreeLeaves(3, tree.fixture.allocator);
    ASSERT_EQ(tree.Evaluate(1.5f, leaves), 2u);
    EXPECT_EQ(leaves.entries[0].clipID, 501u);
    EXPECT_FLOAT_EQ(leaves.entries[0].weight, 0.5f);
    EXPECT_TRUE(leaves.entries[0].reversed);
    EXPECT_FLOAT_EQ(leaves.entries[0].cycleOffset, 0.25f);
    EXPECT_EQ(leaves.entries[1].clipID, 502u);
    EXPECT_FALSE(leaves.entries[1].reversed);
    EXPECT_TRUE(leaves.entries[1].mirror);
    EXPECT_EQ(leaves.entries[2].clipID, UINT32_MAX);
    EXPECT_FLOAT_EQ(leaves.duration, 2.0f * 0.5f + 6.0f * 0.5f);  // |length x factor| x weight

    // The leaf ordinal counts unweighted leaves too: the clip table is read at the leaf's own place.
    ASSERT_EQ(tree.Evaluate(2.0f, leaves), 1u);
    EXPECT_FLOAT_EQ(leaves.duration, 6.0f);

    // Without the clip table every length is 0.
    ValueArray& values = tree.parameters.Values();
    const BlendTreeParams params{tree.parameters.constant, &values};
    BlendTreeScratch& scratch = *NewBlendTreeScratch(4, tree.fixture.allocator);
    ASSERT_EQ(EvaluateBlendTreeWeights(tree.tree, params, leaves, scratch, nullptr, 0), 1u);
    EXPECT_FLOAT_EQ(leaves.duration, 0.0f);
}

TEST(TorsadeBlendTreeWeights, NoWeightedLeafReportsDurationOneAndNoLeaves)
{
    ThreeLeafTree missing(12);  // the node's parameter is not among the constants: its children get nothing
    BlendTreeLeaves& leaves = *NewBlendTreeLeaves(3, missing.fixture.allocator);
    EXPECT_EQ(missing.Evaluate(1.5f, leaves), 0u);
    EXPECT_EQ(leaves.duration, 1.0f);
    EXPECT_EQ(leaves.entries[0].clipID, UINT32_MAX);

    BlendTreeConstant empty;
    BlendTreeScratch scratch;
    const BlendTreeParams params;
    EXPECT_EQ(EvaluateBlendTreeWeights(empty, params, leaves, scratch, nullptr, 0), 0u);
    EXPECT_EQ(leaves.duration, 1.0f);
}
