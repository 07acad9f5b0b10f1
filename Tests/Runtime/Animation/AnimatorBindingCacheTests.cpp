// The binding cache of a controller's clips: constant and animated transform bindings, slots by kind, the
// Animator's own curves (excluded ones and parameter drivers), the gravity weight, used curve counts, layer
// masks, empty lists, and clips whose curves cannot be addressed by 16-bit indices.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorBindingCache.h"
#include "Runtime/Animation/Torsade/AnimationSetBindings.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Animation/Torsade/GraphPlugs.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"
#include "Tests/Runtime/Animation/BindingFixtureClips.h"
#include "Tests/Runtime/Animation/ControllerBuilder.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"

using namespace Torsade;
using namespace animtest;

namespace
{
struct CacheFixture : ::testing::Test
{
    memory::TorsadeAllocator allocator{kMemAnimation};
    ControllerBuilder builder;
    std::vector<AnimationClip*> clips;
    AnimatorBindingCache* cache = nullptr;

    void SetUp() override
    {
        builder.AddMachine({{}});
        builder.AddLayer(0);
    }
    void TearDown() override
    {
        AnimatorBindings::DestroyBindingCache(cache, allocator);
        DestroyFixtureClips(clips);
    }
    AnimationClip* Clip(const std::vector<FixtureBinding>& bindings)
    {
        clips.push_back(NewFixtureClip("Clip", bindings));
        return clips.back();
    }
    AnimatorBindingCache& Build()
    {
        AnimatorBindings::ClipList list(clips.begin(), clips.end());
        cache = AnimatorBindings::BuildBindingCache(list, &builder.Finish(), allocator);
        return *cache;
    }
    const AnimationSetClip& Entry(size_t i) const { return cache->animationSet->clips[i]; }
};

FixtureBinding ConstantCurve(GenericBinding binding, std::vector<float> values)
{
    return {binding, std::move(values)};
}
FixtureBinding AnimatedCurve(GenericBinding binding)
{
    return {binding, {}};
}
} // namespace

TEST_F(CacheFixture, OnePositionConstantInTwoClipsComesAfterEveryAnimatedTransformWithItsThreeFloats)
{
    Clip({ConstantCurve(TransformCurve(7, 1), {1, 2, 3}), AnimatedCurve(TransformCurve(8, 2))});
    Clip({ConstantCurve(TransformCurve(7, 1), {1, 2, 3}), AnimatedCurve(TransformCurve(9, 3))});
    const AnimatorBindingCache& built = Build();
    ASSERT_EQ(built.transformBindingCount, 3u);
    EXPECT_EQ(built.animatedTransformBindingCount, 2u);
    EXPECT_EQ(built.transformBindings[2].path, 7u);
    ASSERT_EQ(built.constantValueCount, 3u);
    EXPECT_EQ(built.constantValues[2], 3.0f);
    // The constant position's slot still indexes its curves in both clips (after the animated one).
    EXPECT_EQ(Entry(0).positionIndices[0], 4);
    EXPECT_EQ(Entry(1).positionIndices[0], 3);
    EXPECT_EQ(Entry(0).usedCurveCount, 4u);  // after the last animated binding
}

TEST_F(CacheFixture, APositionAnimatedInOneClipOrConstantWithOtherValuesIsAnimated)
{
    struct Case
    {
        const char* what;
        FixtureBinding second;
    } cases[] = {
        {"animated in the other clip", AnimatedCurve(TransformCurve(7, 1))},
        {"another constant value", ConstantCurve(TransformCurve(7, 1), {1, 2, 4})},
    };
    for (const Case& c : cases)
    {
        DestroyFixtureClips(clips);
        clips.clear();
        AnimatorBindings::DestroyBindingCache(cache, allocator);
        Clip({ConstantCurve(TransformCurve(7, 1), {1, 2, 3})});
        Clip({c.second});
        const AnimatorBindingCache& built = Build();
        EXPECT_EQ(built.animatedTransformBindingCount, 1u) << c.what;
        EXPECT_EQ(built.constantValueCount, 0u) << c.what;
    }
}

// A pulse whose x and y scale are sampled while z stays 1: the three curves straddle the dense and the constant
// block, yet stand one after another, so they make one animated scale binding read from x on.
TEST_F(CacheFixture, AScaleSplitBetweenDenseAndConstantCurvesIsOneAnimatedBinding)
{
    auto* clip = static_cast<AnimationClip*>(
        Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    clips.push_back(clip);
    std::string error;
    ASSERT_TRUE(BuildAnimationClipFromText("name Pulse\ntype 2\nrange 0 1\n"
                                           "dense Glow m_LocalPosition.y\nsample 0 1\n"
                                           "dense Glow m_LocalScale.x\nsample 1 1.3\n"
                                           "dense Glow m_LocalScale.y\nsample 1 1.3\n"
                                           "constant Glow m_LocalScale.z 1\n",
                                           *clip, error))
        << error;
    const auto& generic = clip->GetBindingConstant().genericBindings;
    ASSERT_EQ(generic.size(), 2u);  // the lone y position, then the whole scale
    EXPECT_EQ(generic[1].classID, 4);
    EXPECT_EQ(generic[1].attribute, 3u);
    const AnimatorBindingCache& built = Build();
    ASSERT_EQ(built.transformBindingCount, 1u);  // a lone axis of the position is no transform binding
    EXPECT_EQ(built.animatedTransformBindingCount, 1u);
    EXPECT_EQ(built.constantValueCount, 0u);
    EXPECT_EQ(Entry(0).scaleIndices[0], 1);
    EXPECT_EQ(Entry(0).usedCurveCount, 4u);  // the constant z is sampled too
}

TEST_F(CacheFixture, SlotsGoFloatsObjectsThenTransformsAndTheAnimatorsExcludedCurveTakesNoSlot)
{
    const uint32_t gravity = GetGraphPlugID(kGravityWeightPlug);
    builder.SetParameters({{555, kFloatType}, {556, kBoolType}}, {0.0f, 0.0f});
    GenericBinding object = FloatBinding(114, 77);
    object.isPPtrCurve = 1;
    Clip({AnimatedCurve(TransformCurve(3, 2)), AnimatedCurve(FloatBinding(95, 999, 8)), AnimatedCurve(FloatBinding(95, 555)),
          AnimatedCurve(object), AnimatedCurve(FloatBinding(23, gravity)), AnimatedCurve(TransformCurve(3, 4))});
    const AnimatorBindingCache& built = Build();
    const AnimationSetBindings& set = *built.animationSet;
    ASSERT_EQ(built.floatBindingCount, 2u);     // the gravity float and the parameter driver
    EXPECT_EQ(built.objectBindingCount, 1u);
    EXPECT_EQ(built.transformBindingCount, 1u);  // attribute 4 has no slot
    ASSERT_EQ(set.valueConstant->m_ValueArray.size, 4u);
    EXPECT_EQ(set.valueConstant->m_ValueArray[2].m_Type, uint32_t(kIntType));
    EXPECT_EQ(set.valueConstant->m_ValueArray[3].m_Type, uint32_t(kQuaternionType));
    EXPECT_EQ(set.valueConstant->m_ValueArray[3].m_ID, 3u);
    // Curves: rotation 0..3, excluded 4, driver 5, object 6, gravity 7, attribute-4 transform 8.
    EXPECT_EQ(Entry(0).quaternionIndices[0], 0);
    const int32_t driver = built.floatBindings[0].classID == 95 ? 0 : 1;
    EXPECT_EQ(Entry(0).floatIndices[driver], 5);
    EXPECT_EQ(Entry(0).intIndices[0], 6);
    EXPECT_EQ(set.additionalIndices[0], driver);  // the float parameter 555
    EXPECT_EQ(set.additionalIndices[1], -1);
    EXPECT_EQ(set.gravityWeightIndex, 1 - driver);
    EXPECT_EQ(set.integerRemapStride, 4);
}

TEST_F(CacheFixture, WithoutGravityCurveTheIndexIsMinusOneAndTheUsedCountCoversTheChannelTable)
{
    AnimationClip* clip = Clip({AnimatedCurve(TransformCurve(3, 1))});
    clip->EditMuscleClip().m_IndexArray[20] = 2;  // a channel read from the third curve
    Clip({ConstantCurve(TransformCurve(3, 1), {0, 0, 0})});
    clips.back()->EditMuscleClip().m_IndexArray[5] = 9;
    Build();
    EXPECT_EQ(cache->animationSet->gravityWeightIndex, -1);
    EXPECT_EQ(Entry(0).usedCurveCount, 3u);
    EXPECT_EQ(Entry(1).usedCurveCount, 10u);  // no animated binding, raised to 1 + 9
}

TEST_F(CacheFixture, AnEmptyClipListGivesZeroCountsAndANullConstantNoCache)
{
    const AnimatorBindingCache& built = Build();
    EXPECT_EQ(built.floatBindingCount + built.objectBindingCount + built.transformBindingCount + built.constantValueCount,
              0u);
    EXPECT_EQ(built.animationSet->clipCount, 0u);
    AnimatorBindings::ClipList none;
    EXPECT_EQ(AnimatorBindings::BuildBindingCache(none, nullptr, allocator), nullptr);
    AnimatorBindings::DestroyBindingCache(nullptr, allocator);
}

TEST_F(CacheFixture, LayerMasksPassFloatsAlwaysAndOthersByMaskedPathsOfPositiveWeight)
{
    LayerConstant& masked = builder.AddLayer(0);
    SkeletonMask& mask = *EnsureBlobRecord(builder.allocator, masked.m_SkeletonMask);
    SkeletonMaskElement* elements = AllocateBlobArray(builder.allocator, mask.m_Data, 2);
    elements[0] = {5, 1.0f};
    elements[1] = {6, 0.0f};
    Clip({AnimatedCurve(TransformCurve(5, 1)), AnimatedCurve(TransformCurve(6, 1)), AnimatedCurve(FloatBinding(23, 6))});
    Build();
    const ValueArrayMask& open = *cache->animationSet->layerMasks[0];
    const ValueArrayMask& limited = *cache->animationSet->layerMasks[1];
    EXPECT_EQ(open.m_PositionValues[0] + open.m_PositionValues[1], 2);
    EXPECT_EQ(limited.m_PositionValues[0], 1);  // path 5
    EXPECT_EQ(limited.m_PositionValues[1], 0);  // path 6 weighs 0
    EXPECT_EQ(limited.m_FloatValues[0], 1);
}

TEST_F(CacheFixture, AClipWhoseBindingsSpanMoreCurvesThanItHasOrPast32767TakesNoPartWithOneError)
{
    AnimationClip* shortClip = Clip({AnimatedCurve(TransformCurve(1, 1))});
    shortClip->GetBindingConstant().genericBindings.push_back(TransformCurve(2, 2));  // four curves it lacks
    AnimationClip* huge = Clip({AnimatedCurve(TransformCurve(1, 1))});
    huge->EditMuscleClip().m_Clip->m_DenseClip.m_CurveCount = 40000;
    Clip({AnimatedCurve(TransformCurve(1, 1))});
    LogRecorder log;
    Build();
    EXPECT_EQ(Entry(0).muscleClip, nullptr);
    EXPECT_EQ(Entry(1).muscleClip, nullptr);
    EXPECT_EQ(Entry(1).clipIndex, 1u);
    EXPECT_NE(Entry(2).muscleClip, nullptr);
    EXPECT_EQ(log.Count("takes no part"), 2u);
    EXPECT_EQ(cache->transformBindingCount, 1u);
}

TEST_F(CacheFixture, FortyClipsOfAHundredAndFiftyBindingsMergeIntoOneOrderedSet)
{
    clips = NewFixtureClipSet(40, 150);
    const AnimatorBindingCache& built = Build();
    EXPECT_GT(built.transformBindingCount, 150u);
    for (uint32_t i = 0; i + 1 < built.floatBindingCount; ++i)
        EXPECT_TRUE(GenericBindingLess()(built.floatBindings[i], built.floatBindings[i + 1]));
    for (uint32_t c = 0; c < 40; ++c)
        EXPECT_NE(Entry(c).muscleClip, nullptr);
}
