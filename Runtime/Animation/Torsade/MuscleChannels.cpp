#include "Runtime/Animation/Torsade/MuscleChannels.h"

#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
// v(k) of a channel: the value of its curve, or the fallback when the clip has none.
template <class Read>
void FillPoseFromChannels(const ClipMuscleConstant& clip, HumanPose& pose, Read read)
{
    auto channel = [&](uint32_t slot, float fallback) {
        const int32_t curve = clip.m_IndexArray[slot];
        return curve == -1 ? fallback : read(uint32_t(curve));
    };
    auto transformAt = [&](uint32_t base, xform& x) {
        x.t = float4(channel(base, 0.0f), channel(base + 1, 0.0f), channel(base + 2, 0.0f), 0.0f);
        x.q = normalize(float4(channel(base + 3, 0.0f), channel(base + 4, 0.0f), channel(base + 5, 0.0f),
                               channel(base + 6, 1.0f)));
    };
    transformAt(kRootTChannel, pose.m_RootX);
    pose.m_RootX.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
    for (uint32_t g = 0; g < HumanPose::kGoalCount; ++g)
        transformAt(kFirstGoalChannel + kGoalChannelStride * g, pose.m_GoalArray[g].m_X);
    for (uint32_t j = 0; j < HumanPose::kDoFCount; ++j)
        pose.m_DoFArray[j] = channel(kFirstMuscleChannel + j, 0.0f);
    for (uint32_t i = 0; i < HandPose::kDoFCount; ++i)
    {
        pose.m_LeftHandPose.m_DoFArray[i] = channel(kLeftFingerChannel + i, 0.0f);
        pose.m_RightHandPose.m_DoFArray[i] = channel(kRightFingerChannel + i, 0.0f);
    }
}
} // namespace

bool ClipHasMotionCurves(const ClipMuscleConstant& clip)
{
    for (uint32_t slot = kMotionTChannel; slot < kRootTChannel; ++slot)
        if (clip.m_IndexArray[slot] != -1)
            return true;
    return false;
}

uint32_t GetClipCurveCount(const ClipMuscleConstant& clip)
{
    const Clip* curves = clip.m_Clip.Get();
    return curves == nullptr ? 0u : uint32_t(curves->GetCurveCount());
}

void HumanPoseFromCurveValues(const ClipMuscleConstant& clip, const float* values, HumanPose& pose)
{
    FillPoseFromChannels(clip, pose, [values](uint32_t curve) { return values[curve]; });
}

void HumanPoseFromValueDeltaStart(const ClipMuscleConstant& clip, const ValueDelta* deltas, HumanPose& pose)
{
    FillPoseFromChannels(clip, pose, [deltas](uint32_t curve) { return deltas[curve].m_Start; });
}

bool CompareCurveNameHash(uint64_t a, uint64_t b) { return uint32_t(a >> 32) < uint32_t(b >> 32); }
} // namespace Torsade
