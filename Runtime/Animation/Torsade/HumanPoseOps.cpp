#include "Runtime/Animation/Torsade/HumanPoseOps.h"

#include <algorithm>

#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
constexpr uint32_t kGoals = uint32_t(HumanPose::kGoalCount);
constexpr uint32_t kMuscles = uint32_t(HumanPose::kDoFCount);
constexpr uint32_t kFingerValues = uint32_t(HandPose::kDoFCount);

template <class Operation>
void ForEachTransform(HumanPose& pose, Operation operation)
{
    operation(pose.m_RootX);
    for (HumanGoal& goal : pose.m_GoalArray)
        operation(goal.m_X);
}

xform PoseDifference(const xform& a, const xform& b)
{
    const float4 inverse = conj(b.q);
    xform result;
    result.t = quatRotate(inverse, a.t - b.t);
    result.q = normalize(quatMul(inverse, a.q));
    return result;
}

float Mix(float destination, float layer, float w, bool full) { return full ? layer : (1.0f - w) * destination + w * layer; }
} // namespace

bool HumanPoseMaskHas(const HumanPoseMask& mask, uint32_t bit)
{
    const uint32_t word = bit < 32 ? mask.word0 : mask.word1;
    return (word >> (bit % 32)) & 1u;
}

void HumanPoseMaskSet(HumanPoseMask& mask, uint32_t bit, bool value)
{
    uint32_t& word = bit < 32 ? mask.word0 : mask.word1;
    const uint32_t flag = 1u << (bit % 32);
    word = value ? (word | flag) : (word & ~flag);
}

HumanPoseMask FullHumanPoseMask()
{
    HumanPoseMask mask;
    mask.word0 = 0xFFFFFFFFu;
    mask.word1 = 0x07FFFFFFu;
    return mask;
}

xform WeightXForm(const xform& x, float w)
{
    xform result;
    result.t = x.t * w;
    result.q = qweight(x.q, w);
    return result;
}

xform BlendXForm(const xform& a, const xform& b, float w)
{
    xform result;
    result.t = a.t + (b.t - a.t) * w;
    result.q = normalize(a.q + (b.q * hemisphereSign(a.q, b.q) - a.q) * w);
    result.s = a.s + (b.s - a.s) * w;
    return result;
}

void HumanPoseReset(HumanPose& pose) { pose = HumanPose(); }

void ResetHumanPoseTransforms(HumanPose& pose)
{
    ForEachTransform(pose, [](xform& x) { x = xform(); });
}

void ResetHumanPose(HumanPose& pose)
{
    ResetHumanPoseTransforms(pose);
    std::fill(std::begin(pose.m_DoFArray), std::end(pose.m_DoFArray), 0.0f);
    std::fill(std::begin(pose.m_LeftHandPose.m_DoFArray), std::end(pose.m_LeftHandPose.m_DoFArray), 0.0f);
    std::fill(std::begin(pose.m_RightHandPose.m_DoFArray), std::end(pose.m_RightHandPose.m_DoFArray), 0.0f);
}

void CopyFingerMuscles(HandPose& destination, const HandPose& source)
{
    std::copy(std::begin(source.m_DoFArray), std::end(source.m_DoFArray), destination.m_DoFArray);
}

void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool musclesOnly)
{
    if (!musclesOnly)
    {
        destination.m_RootX = source.m_RootX;
        for (uint32_t g = 0; g < kGoals; ++g)
            destination.m_GoalArray[g].m_X = source.m_GoalArray[g].m_X;
    }
    std::copy(std::begin(source.m_DoFArray), std::end(source.m_DoFArray), destination.m_DoFArray);
    CopyFingerMuscles(destination.m_LeftHandPose, source.m_LeftHandPose);
    CopyFingerMuscles(destination.m_RightHandPose, source.m_RightHandPose);
}

void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    const HumanPoseMask full = FullHumanPoseMask();
    if (mask.word0 == full.word0 && mask.word1 == full.word1)
    {
        CopyHumanPose(destination, source, false);
        return;
    }
    for (uint32_t k = 0; k < kMuscles; ++k)
        destination.m_DoFArray[k] = HumanPoseMaskHas(mask, kMaskFirstMuscleBit + k) ? source.m_DoFArray[k] : 0.0f;
    const bool left = HumanPoseMaskHas(mask, kMaskLeftFingersBit), right = HumanPoseMaskHas(mask, kMaskRightFingersBit);
    for (uint32_t k = 0; k < kFingerValues; ++k)
    {
        destination.m_LeftHandPose.m_DoFArray[k] = left ? source.m_LeftHandPose.m_DoFArray[k] : 0.0f;
        destination.m_RightHandPose.m_DoFArray[k] = right ? source.m_RightHandPose.m_DoFArray[k] : 0.0f;
    }
    for (uint32_t g = 0; g < kGoals; ++g)
        destination.m_GoalArray[g].m_X =
            HumanPoseMaskHas(mask, kMaskFirstGoalBit + g) ? source.m_GoalArray[g].m_X : xform();
    destination.m_RootX = HumanPoseMaskHas(mask, kMaskRootBit) ? source.m_RootX : xform();
}

void AddHumanPose(HumanPose& destination, const HumanPose& a, const HumanPose& b)
{
    destination.m_RootX = xformMul(a.m_RootX, b.m_RootX);
    for (uint32_t g = 0; g < kGoals; ++g)
        destination.m_GoalArray[g].m_X = xformMul(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    for (uint32_t k = 0; k < kMuscles; ++k)
        destination.m_DoFArray[k] = a.m_DoFArray[k] + b.m_DoFArray[k];
    for (uint32_t k = 0; k < kFingerValues; ++k)
    {
        destination.m_LeftHandPose.m_DoFArray[k] = a.m_LeftHandPose.m_DoFArray[k] + b.m_LeftHandPose.m_DoFArray[k];
        destination.m_RightHandPose.m_DoFArray[k] = a.m_RightHandPose.m_DoFArray[k] + b.m_RightHandPose.m_DoFArray[k];
    }
}

void SubtractHumanPose(HumanPose& destination, const HumanPose& a, const HumanPose& b)
{
    destination.m_RootX = PoseDifference(a.m_RootX, b.m_RootX);
    for (uint32_t g = 0; g < kGoals; ++g)
        destination.m_GoalArray[g].m_X = PoseDifference(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    for (uint32_t k = 0; k < kMuscles; ++k)
        destination.m_DoFArray[k] = a.m_DoFArray[k] - b.m_DoFArray[k];
    for (uint32_t k = 0; k < kFingerValues; ++k)
    {
        destination.m_LeftHandPose.m_DoFArray[k] = a.m_LeftHandPose.m_DoFArray[k] - b.m_LeftHandPose.m_DoFArray[k];
        destination.m_RightHandPose.m_DoFArray[k] = a.m_RightHandPose.m_DoFArray[k] - b.m_RightHandPose.m_DoFArray[k];
    }
}

void ScaleHumanPose(HumanPose& destination, const HumanPose& source, float w)
{
    destination.m_RootX = WeightXForm(source.m_RootX, w);
    for (uint32_t g = 0; g < kGoals; ++g)
        destination.m_GoalArray[g].m_X = WeightXForm(source.m_GoalArray[g].m_X, w);
    for (uint32_t k = 0; k < kMuscles; ++k)
        destination.m_DoFArray[k] = source.m_DoFArray[k] * w;
    for (uint32_t k = 0; k < kFingerValues; ++k)
    {
        destination.m_LeftHandPose.m_DoFArray[k] = source.m_LeftHandPose.m_DoFArray[k] * w;
        destination.m_RightHandPose.m_DoFArray[k] = source.m_RightHandPose.m_DoFArray[k] * w;
    }
}

void MirrorHumanPose(HumanPose& pose)
{
    static const float kBodySigns[18] = {1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
    for (uint32_t k = 0; k < 18; ++k)
        pose.m_DoFArray[k] *= kBodySigns[k];
    std::swap_ranges(pose.m_DoFArray + 18, pose.m_DoFArray + 26, pose.m_DoFArray + 26);
    std::swap_ranges(pose.m_DoFArray + 34, pose.m_DoFArray + 43, pose.m_DoFArray + 43);
    std::swap(pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
    std::swap(pose.m_GoalArray[2].m_X, pose.m_GoalArray[3].m_X);
    for (uint32_t g = 0; g < kGoals; ++g)
    {
        xform& x = pose.m_GoalArray[g].m_X;
        const float4 turn = g < 2 ? float4(0, 1, 0, 0) : float4(0, 0, 1, 0);
        x.t.x = -x.t.x;
        x.q = normalize(quatMul(float4(x.q.x, -x.q.y, -x.q.z, x.q.w), turn));
    }
    pose.m_RootX.t.x = -pose.m_RootX.t.x;
    pose.m_RootX.q = float4(pose.m_RootX.q.x, -pose.m_RootX.q.y, -pose.m_RootX.q.z, pose.m_RootX.q.w);
    std::swap_ranges(pose.m_LeftHandPose.m_DoFArray, pose.m_LeftHandPose.m_DoFArray + kFingerValues,
                     pose.m_RightHandPose.m_DoFArray);
}

void BlendHumanPoses(HumanPose& destination, const HumanPose* const* poses, const float* weights, uint32_t count)
{
    const float4 zero{0.0f, 0.0f, 0.0f, 0.0f};
    float4 rotations[1 + kGoals] = {zero, zero, zero, zero, zero};
    xform* targets[1 + kGoals] = {&destination.m_RootX, &destination.m_GoalArray[0].m_X, &destination.m_GoalArray[1].m_X,
                                  &destination.m_GoalArray[2].m_X, &destination.m_GoalArray[3].m_X};
    for (xform* target : targets)
        target->t = target->s = zero;
    std::fill(std::begin(destination.m_DoFArray), std::end(destination.m_DoFArray), 0.0f);
    std::fill(std::begin(destination.m_LeftHandPose.m_DoFArray), std::end(destination.m_LeftHandPose.m_DoFArray), 0.0f);
    std::fill(std::begin(destination.m_RightHandPose.m_DoFArray), std::end(destination.m_RightHandPose.m_DoFArray), 0.0f);
    float weightSum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        const HumanPose& pose = *poses[i];
        const float w = weights[i];
        weightSum += w;
        const xform* sources[1 + kGoals] = {&pose.m_RootX, &pose.m_GoalArray[0].m_X, &pose.m_GoalArray[1].m_X,
                                            &pose.m_GoalArray[2].m_X, &pose.m_GoalArray[3].m_X};
        for (uint32_t x = 0; x < 1 + kGoals; ++x)
        {
            targets[x]->t = targets[x]->t + sources[x]->t * w;
            targets[x]->s = targets[x]->s + sources[x]->s * w;
            rotations[x] = rotations[x] + sources[x]->q * (hemisphereSign(rotations[x], sources[x]->q) * w);
        }
        for (uint32_t k = 0; k < kMuscles; ++k)
            destination.m_DoFArray[k] += w * pose.m_DoFArray[k];
        for (uint32_t k = 0; k < kFingerValues; ++k)
        {
            destination.m_LeftHandPose.m_DoFArray[k] += w * pose.m_LeftHandPose.m_DoFArray[k];
            destination.m_RightHandPose.m_DoFArray[k] += w * pose.m_RightHandPose.m_DoFArray[k];
        }
    }
    const float missing = std::clamp(1.0f - weightSum, 0.0f, 1.0f);
    for (uint32_t x = 0; x < 1 + kGoals; ++x)
    {
        rotations[x].w += missing;
        targets[x]->q = normalize(rotations[x]);
    }
}

void OverrideHumanPoseLayer(HumanPose& destination, const HumanPose& layer, const HumanPoseMask& mask, float w)
{
    if (!(w > 0.0f))
        return;
    const bool full = w >= 1.0f;
    for (uint32_t k = 0; k < kMuscles; ++k)
        if (HumanPoseMaskHas(mask, kMaskFirstMuscleBit + k))
            destination.m_DoFArray[k] = Mix(destination.m_DoFArray[k], layer.m_DoFArray[k], w, full);
    const HandPose* layerHands[2] = {&layer.m_LeftHandPose, &layer.m_RightHandPose};
    HandPose* hands[2] = {&destination.m_LeftHandPose, &destination.m_RightHandPose};
    for (uint32_t h = 0; h < 2; ++h)
        if (HumanPoseMaskHas(mask, kMaskLeftFingersBit + h))
            for (uint32_t k = 0; k < kFingerValues; ++k)
                hands[h]->m_DoFArray[k] = Mix(hands[h]->m_DoFArray[k], layerHands[h]->m_DoFArray[k], w, full);
    for (uint32_t g = 0; g < kGoals; ++g)
        if (HumanPoseMaskHas(mask, kMaskFirstGoalBit + g))
        {
            xform& x = destination.m_GoalArray[g].m_X;
            x = full ? layer.m_GoalArray[g].m_X : BlendXForm(x, layer.m_GoalArray[g].m_X, w);
        }
    if (HumanPoseMaskHas(mask, kMaskRootBit))
        destination.m_RootX = full ? layer.m_RootX : BlendXForm(destination.m_RootX, layer.m_RootX, w);
}

void AddHumanPoseLayer(HumanPose& destination, const HumanPose& layer, const HumanPoseMask& mask, float w)
{
    if (!(w > 0.0f))
        return;
    for (uint32_t k = 0; k < kMuscles; ++k)
        if (HumanPoseMaskHas(mask, kMaskFirstMuscleBit + k))
            destination.m_DoFArray[k] += layer.m_DoFArray[k] * w;
    const HandPose* layerHands[2] = {&layer.m_LeftHandPose, &layer.m_RightHandPose};
    HandPose* hands[2] = {&destination.m_LeftHandPose, &destination.m_RightHandPose};
    for (uint32_t h = 0; h < 2; ++h)
        if (HumanPoseMaskHas(mask, kMaskLeftFingersBit + h))
            for (uint32_t k = 0; k < kFingerValues; ++k)
                hands[h]->m_DoFArray[k] += layerHands[h]->m_DoFArray[k] * w;
    for (uint32_t g = 0; g < kGoals; ++g)
        if (HumanPoseMaskHas(mask, kMaskFirstGoalBit + g))
            destination.m_GoalArray[g].m_X = xformMul(destination.m_GoalArray[g].m_X, WeightXForm(layer.m_GoalArray[g].m_X, w));
    if (HumanPoseMaskHas(mask, kMaskRootBit))
        destination.m_RootX = xformMul(destination.m_RootX, WeightXForm(layer.m_RootX, w));
}
} // namespace Torsade
