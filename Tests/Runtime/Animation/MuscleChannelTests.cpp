// The muscle clip channels: their names and the hash pair table, the pose read from channel values
// (defaults, sign of a lone rotation w, a zero rotation), the motion curve test and the transform readers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Animation/Torsade/GenericBindingNames.h"
#include "Runtime/Animation/Torsade/MuscleChannels.h"
#include "Tests/Runtime/Animation/MotionClipFixture.h"

using namespace Torsade;

TEST(MuscleChannels, SlotsCarryTheirNamesAndTheSortedPairTableFindsEverySlotByBisection)
{
    InitGenericBindingNames();
    const std::pair<uint32_t, const char*> names[] = {
        {0, "MotionT.x"}, {6, "MotionQ.w"}, {13, "RootQ.w"}, {14, "LeftFootT.x"}, {41, "RightHandQ.w"},
        {42, "Spine Front-Back"}, {93, "Right Hand In-Out"}, {94, "LeftHand.Thumb.1 Stretched"},
        {133, "RightHand.Little.3 Stretched"}};
    for (const auto& [slot, name] : names)
        EXPECT_STREQ(GetGenericBindingName(slot), name) << slot;
    EXPECT_STREQ(GetGenericBindingName(134), "");

    const uint64_t* table = GetGenericBindingHashTable();
    std::set<uint32_t> slots;
    for (uint32_t i = 0; i < kMuscleChannelCount; ++i)
    {
        if (i > 0)
            EXPECT_LE(uint32_t(table[i - 1] >> 32), uint32_t(table[i] >> 32)) << "ordered as unsigned";
        slots.insert(uint32_t(table[i]));
    }
    EXPECT_EQ(slots.size(), size_t(kMuscleChannelCount));
    // Some hash has its top bit set and sorts last, not first.
    EXPECT_GE(uint32_t(table[kMuscleChannelCount - 1] >> 32), 0x80000000u);
    EXPECT_FALSE(CompareCurveNameHash(uint64_t(0x80000000u) << 32, uint64_t(1) << 32));
    EXPECT_FALSE(CompareCurveNameHash(uint64_t(5) << 32 | 1, uint64_t(5) << 32 | 0));
    for (uint32_t slot = 0; slot < kMuscleChannelCount; ++slot)
        EXPECT_EQ(FindGenericBindingSlot(CRC32::Hash(GetGenericBindingName(slot))), int32_t(slot)) << slot;
    EXPECT_EQ(FindGenericBindingSlot(CRC32::Hash("NotAChannel")), -1);
}

TEST(MuscleChannels, PoseFromValuesTakesDefaultsKeepsALoneNegativeWAndGuardsAZeroRotation)
{
    animtest::MotionClip none;
    HumanPose pose;
    pose.m_GoalArray[2].m_WeightT = 0.5f;
    pose.m_GoalArray[2].m_X.s = float4(2.0f, 2.0f, 2.0f, 1.0f);
    pose.m_DoFArray[3] = 7.0f;
    const float nothing[1] = {0.0f};
    HumanPoseFromCurveValues(none.muscle, nothing, pose);
    EXPECT_EQ(pose.m_RootX, xform());
    EXPECT_EQ(pose.m_GoalArray[2].m_X.t, float4());
    EXPECT_EQ(pose.m_GoalArray[2].m_X.q, float4(0, 0, 0, 1));
    EXPECT_EQ(pose.m_GoalArray[2].m_X.s, float4(2.0f, 2.0f, 2.0f, 1.0f)) << "goal scale kept";
    EXPECT_EQ(pose.m_GoalArray[2].m_WeightT, 0.5f) << "goal weight kept";
    EXPECT_EQ(pose.m_DoFArray[3], 0.0f);
    EXPECT_FALSE(ClipHasMotionCurves(none.muscle));
    EXPECT_EQ(GetClipCurveCount(none.muscle), 0u);

    animtest::MotionClip clip;
    clip.Channel(kRootQChannel + 3, -0.5f, -0.5f);
    clip.Channel(kFirstMuscleChannel + 51, 0.25f, 0.25f);
    clip.Channel(kRightFingerChannel + 19, 0.75f, 0.75f);
    // A goal rotation of zeros passes the loaders; it reads as the identity, not NaN.
    for (uint32_t k = 3; k < 7; ++k)
        clip.Channel(kFirstGoalChannel + k, 0.0f, 0.0f);
    clip.Channel(kMotionQChannel + 3, 1.0f, 1.0f);
    clip.Finish();
    const float values[] = {-0.5f, 0.25f, 0.75f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    HumanPoseFromCurveValues(clip.muscle, values, pose);
    EXPECT_EQ(pose.m_RootX.q, float4(0, 0, 0, -1));
    EXPECT_EQ(pose.m_DoFArray[51], 0.25f);
    EXPECT_EQ(pose.m_RightHandPose.m_DoFArray[19], 0.75f);
    EXPECT_EQ(pose.m_GoalArray[0].m_X.q, float4(0, 0, 0, 1));
    EXPECT_TRUE(ClipHasMotionCurves(clip.muscle)) << "only MotionQ.w animated";
    EXPECT_EQ(GetClipCurveCount(clip.muscle), 8u);

    HumanPose start;
    HumanPoseFromValueDeltaStart(clip.muscle, clip.muscle.m_ValueArrayDelta.begin(), start);
    EXPECT_EQ(start.m_DoFArray[51], 0.25f);
    EXPECT_EQ(start.m_RootX.q, float4(0, 0, 0, -1));
}

TEST(MuscleChannels, TransformReadersSampleTheirSevenChannelsAndNormalizeTheRotation)
{
    animtest::MotionClip clip;
    clip.Channel(kRootQChannel + 1, 0.0f, 2.0f);  // root animates only Q.y
    clip.Channel(kFirstGoalChannel + kGoalChannelStride * 3 + 1, 1.0f, 3.0f);
    clip.Finish();
    const xform root = SampleRootX(clip.muscle, *clip.cache, 0.5f);
    const float inverse = 1.0f / std::sqrt(2.0f);
    EXPECT_NEAR(root.q.y, inverse, 1e-6f);
    EXPECT_NEAR(root.q.w, inverse, 1e-6f);
    EXPECT_EQ(root.t, float4());
    EXPECT_EQ(root.s, float4(1, 1, 1, 1));
    EXPECT_EQ(SampleGoalX(clip.muscle, *clip.cache, 3, 0.5f).t, float4(0.0f, 2.0f, 0.0f, 0.0f));
    EXPECT_EQ(SampleMotionX(clip.muscle, *clip.cache, 0.5f), xform()) << "no motion curves";
}
