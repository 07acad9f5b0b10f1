#include "Runtime/Animation/Torsade/LayerEvaluation.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/Torsade/HumanDescription.h"
#include "Runtime/Animation/Torsade/HumanPoseOps.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/StateLeafSampling.h"
#include "Runtime/Animation/Torsade/ValueArrayBlending.h"
#include "Runtime/Animation/Torsade/ValueArrayCopy.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
constexpr float kFullWeightTolerance = 1e-6f;

bool HasLeaves(const StateBlendResult& block, uint32_t motionSet, uint32_t motionSetCount)
{
    return block.motionSets != nullptr && motionSet < motionSetCount && block.motionSets[motionSet].count > 0;
}

float4 RotationVector(const float4& q)
{
    const float w = q.w == 0.0f ? 1e-6f : q.w;
    return {2.0f * std::atan(q.x / w), 2.0f * std::atan(q.y / w), 2.0f * std::atan(q.z / w), 0.0f};
}

// Sums rotations in the hemisphere of the running sum.
void AccumulateXform(xform& sum, const xform& x, float w)
{
    sum.t = sum.t + x.t * w;
    sum.q = sum.q + x.q * (w * hemisphereSign(sum.q, x.q));
}

void FinishXform(xform& sum, float rest)
{
    sum.q = normalize(sum.q + float4(0.0f, 0.0f, 0.0f, rest));
}
} // namespace

MotionParts SelectMotionParts(bool rootMotion, bool human, const HumanPoseMask& bodyMask)
{
    MotionParts parts;
    parts.delta = rootMotion || (human && HumanPoseMaskHas(bodyMask, kMaskRootBit));
    parts.frames = rootMotion;
    parts.feet = human && HumanPoseMaskCoversLegs(bodyMask);
    return parts;
}

void CopyMotionTransforms(MotionTransforms& destination, const MotionTransforms& source, bool rootMotion, bool human,
                          const HumanPoseMask& bodyMask)
{
    const MotionParts parts = SelectMotionParts(rootMotion, human, bodyMask);
    if (parts.delta)
    {
        destination.m_DX = source.m_DX;
        destination.m_GravityWeight = source.m_GravityWeight;
    }
    if (parts.frames)
    {
        destination.m_MotionX = source.m_MotionX;
        destination.m_MotionStartX = source.m_MotionStartX;
        destination.m_MotionStopX = source.m_MotionStopX;
    }
    if (parts.feet)
    {
        destination.m_PrevRootX = source.m_PrevRootX;
        destination.m_PrevLeftFootX = source.m_PrevLeftFootX;
        destination.m_PrevRightFootX = source.m_PrevRightFootX;
    }
}

void BlendMotionTransforms(MotionTransforms& destination, const MotionTransforms* const* sources,
                           const float* weights, uint32_t count, bool rootMotion, bool human,
                           const HumanPoseMask& bodyMask)
{
    const MotionParts parts = SelectMotionParts(rootMotion, human, bodyMask);
    xform MotionTransforms::* const frames[3] = {&MotionTransforms::m_MotionX, &MotionTransforms::m_MotionStartX,
                                                 &MotionTransforms::m_MotionStopX};
    xform MotionTransforms::* const feet[3] = {&MotionTransforms::m_PrevRootX, &MotionTransforms::m_PrevLeftFootX,
                                               &MotionTransforms::m_PrevRightFootX};
    // Sums start from zero rotations; the parts the blend does not select become the identity, never a
    // zero rotation a later stage would read.
    xform cleared;
    cleared.q = float4(0.0f, 0.0f, 0.0f, 0.0f);
    destination.m_DX = parts.delta ? cleared : xform();
    for (uint32_t k = 0; k < 3; ++k)
    {
        destination.*frames[k] = parts.frames ? cleared : xform();
        destination.*feet[k] = parts.feet ? cleared : xform();
    }
    destination.m_GravityWeight = 0.0f;
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        const MotionTransforms& source = *sources[i];
        const float w = weights[i];
        if (parts.delta)
        {
            AccumulateXform(destination.m_DX, source.m_DX, w);
            destination.m_GravityWeight += w * source.m_GravityWeight;
        }
        for (uint32_t k = 0; k < 3; ++k)
        {
            if (parts.frames)
                AccumulateXform(destination.*frames[k], source.*frames[k], w);
            if (parts.feet)
                AccumulateXform(destination.*feet[k], source.*feet[k], w);
        }
        sum += w;
    }
    const float rest = std::clamp(1.0f - sum, 0.0f, 1.0f);
    if (parts.delta)
    {
        FinishXform(destination.m_DX, rest);
        if (sum > 0.0f)
            destination.m_GravityWeight /= sum;
    }
    for (uint32_t k = 0; k < 3; ++k)
    {
        if (parts.frames)
            FinishXform(destination.*frames[k], rest);
        if (parts.feet)
            FinishXform(destination.*feet[k], rest);
    }
}

bool BlendLayerValues(const ValueArray& defaults, const ValueArrayMask& layerMask, ValueArray* const* entries,
                      const float* weights, uint32_t count, ValueArray& layerValues, ValueArray* snapshotValues,
                      ValueArrayMask* snapshotMask, ValueArray* output, bool additive)
{
    bool fullyWeighted = false;
    const ValueArray* result = &layerValues;
    if (count == 0)
        CopyMaskedValues(defaults, layerValues, layerMask);
    else if (count == 1 && std::fabs(weights[0] - 1.0f) < kFullWeightTolerance)
    {
        if (output != nullptr)
        {
            fullyWeighted = true;
            result = output;
        }
        else
            CopyMaskedValues(*entries[0], layerValues, layerMask);
    }
    else
    {
        // Entry 0 lives in the output for layer 0; the blend reads it there, through the same list.
        ValueArray** list = const_cast<ValueArray**>(entries);
        ValueArray* first = list[0];
        if (output != nullptr)
            list[0] = output;
        BlendValueArrays(additive ? nullptr : &defaults, layerValues, list, weights, count, layerMask);
        list[0] = first;
    }
    if (snapshotValues != nullptr && snapshotMask != nullptr)
    {
        CopyMaskedValues(*result, *snapshotValues, layerMask);
        CopyValueArrayMask(*snapshotMask, layerMask);
    }
    return fullyWeighted;
}

void BlendLayerMotion(MotionTransforms* const* entries, const float* weights, uint32_t count,
                      MotionTransforms& layerMotion, MotionTransforms* snapshot, bool rootMotion, bool human,
                      const HumanPoseMask& bodyMask)
{
    if (count == 0)
        return;
    if (count == 1 && std::fabs(weights[0] - 1.0f) < kFullWeightTolerance)
        CopyMotionTransforms(layerMotion, *entries[0], rootMotion, human, bodyMask);
    else
        BlendMotionTransforms(layerMotion, entries, weights, count, rootMotion, human, bodyMask);
    if (snapshot != nullptr)
        CopyMotionTransforms(*snapshot, layerMotion, rootMotion, human, bodyMask);
}

void BlendLayerHumanPose(HumanPose* const* entries, const float* weights, uint32_t count, HumanPose& layerPose,
                         HumanPose* snapshot)
{
    if (count == 0)
        return;
    if (count == 1 && std::fabs(weights[0] - 1.0f) < kFullWeightTolerance)
        layerPose = *entries[0];
    else
        BlendHumanPoses(layerPose, entries, weights, count);
    if (snapshot != nullptr)
        *snapshot = layerPose;
}

void MeasureFootSpeeds(const BlendEntrySet& entries, uint32_t count, float deltaTime, AvatarEvalScratch& scratch)
{
    if (deltaTime == 0.0f || entries.motions == nullptr || entries.humanPoses == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i)
    {
        const MotionTransforms& motion = *entries.motions[i];
        const HumanPose& pose = *entries.humanPoses[i];
        const xform* previous[2] = {&motion.m_PrevLeftFootX, &motion.m_PrevRightFootX};
        for (uint32_t foot = 0; foot < 2; ++foot)
        {
            const xform& goal = pose.m_GoalArray[foot].m_X;
            const xform& before = *previous[foot];
            const float4 moved = (xformMul(motion.m_DX, goal).t - before.t) * rcpClamped(before.s);
            const float linear = length3(moved) / deltaTime;
            const float4 turn = quatMul(quatMul(conj(before.q), motion.m_DX.q), goal.q);
            const float angular = length3(RotationVector(turn)) / deltaTime;
            scratch.footSpeeds[2 * foot] = std::max(scratch.footSpeeds[2 * foot], linear);
            scratch.footSpeeds[2 * foot + 1] = std::max(scratch.footSpeeds[2 * foot + 1], angular);
        }
    }
}

uint32_t EvaluateLayer(const ControllerBindingContext& context, const AvatarEvalInput& input, uint32_t layerIndex,
                       ValueArray& layerValues, AvatarEvalMemory& memory, AvatarEvalScratch& scratch,
                       AvatarEvalOutput* output, ClipEvaluationSet& clips, bool& fullyWeighted)
{
    fullyWeighted = false;
    const LayerConstant& layer = *context.controller->m_LayerArray[layerIndex];
    const uint32_t machine = layer.m_StateMachineIndex;
    const uint32_t motionSet = layer.m_StateMachineMotionSetIndex;
    const bool additive = layer.m_LayerBlendingMode == 1;
    const AvatarConstant& avatar = *context.avatar;
    const bool human = IsHumanAvatar(avatar);
    const bool rootMotion = HasGenericRootMotion(avatar);
    ControllerEvalScratch& controller = *scratch.controllerScratch;
    ControllerMemory& controllerMemory = *memory.m_ControllerMemory;
    const StateMachineResult& result = *controller.stateMachineResults[machine];
    const StateMachineMemory& machineMemory = *controllerMemory.m_StateMachineMemory.Get()[machine];
    BlendingState& snapshot = controllerMemory.m_InteruptedTransitionsBlendingStateArray.Get()[layerIndex];
    BlendEntrySet& entries = *controller.blendEntries;
    const float f = result.transitionWeight;
    FillValueArrayMask(*controller.layerMask, 0);
    uint32_t n = 0;

    const bool interrupted = machineMemory.m_InInterruptedTransition;
    if (interrupted)
    {
        entries.weights[0] = 1.0f - f;
        CopyValueArrayElements(*snapshot.m_DynamicValuesBlending, *entries.values[0]);
        CopyValueArrayMask(*controller.sampledMask, *snapshot.m_DynamicValuesBlendingMask);
        if ((human || rootMotion) && entries.motions != nullptr && !snapshot.m_MotionBlending.IsNull())
            CopyMotionTransforms(*entries.motions[0], *snapshot.m_MotionBlending, rootMotion, human, layer.m_BodyMask);
        if (human && entries.humanPoses != nullptr && !snapshot.m_HumanPoseBlending.IsNull())
            *entries.humanPoses[0] = *snapshot.m_HumanPoseBlending;
        n = 1;
    }
    else
    {
        const float weight = HasLeaves(result.next, motionSet, result.motionSetCount) ? 1.0f - f : 1.0f;
        SampleStateLeaves(context, input, layerIndex, additive, StateSide::kCurrent, n, output, scratch, clips, weight);
    }
    const float nextWeight =
        HasLeaves(result.current, motionSet, result.motionSetCount) || interrupted ? f : 1.0f;
    SampleStateLeaves(context, input, layerIndex, additive, StateSide::kNext, n, interrupted ? nullptr : output,
                      scratch, clips, nextWeight);

    const bool active = machineMemory.m_InTransition;
    ValueArray* entryZeroInOutput = output != nullptr && !interrupted ? output->values : nullptr;
    fullyWeighted = BlendLayerValues(*context.defaultValues, *controller.layerMask, entries.values, entries.weights, n,
                                     layerValues, active ? snapshot.m_DynamicValuesBlending.Get() : nullptr,
                                     active ? snapshot.m_DynamicValuesBlendingMask.Get() : nullptr, entryZeroInOutput,
                                     additive);
    if ((human || rootMotion) && entries.motions != nullptr && !controller.layerMotion.IsNull())
        BlendLayerMotion(entries.motions, entries.weights, n, *controller.layerMotion,
                         active ? snapshot.m_MotionBlending.Get() : nullptr, rootMotion, human, layer.m_BodyMask);
    if (human && entries.humanPoses != nullptr && !controller.layerHumanPose.IsNull())
    {
        BlendLayerHumanPose(entries.humanPoses, entries.weights, n, *controller.layerHumanPose,
                            active ? snapshot.m_HumanPoseBlending.Get() : nullptr);
        MeasureFootSpeeds(entries, n, input.deltaTime, scratch);
    }
    return n;
}
} // namespace Torsade
