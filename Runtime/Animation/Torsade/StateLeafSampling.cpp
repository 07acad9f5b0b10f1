#include "Runtime/Animation/Torsade/StateLeafSampling.h"

#include <cassert>
#include <cstring>

#include "Runtime/Animation/Torsade/ClipMotion.h"
#include "Runtime/Animation/Torsade/ClipSampling.h"
#include "Runtime/Animation/Torsade/FloatToInt.h"
#include "Runtime/Animation/Torsade/HumanClipMotion.h"
#include "Runtime/Animation/Torsade/HumanPoseOps.h"
#include "Runtime/Animation/Torsade/MuscleChannels.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/ValueArrayBlending.h"
#include "Runtime/Animation/Torsade/ValueArrayCopy.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
template <class Make>
void SampleVectorGroup(const BlobArray<float4>& defaults, const int16_t* indices, const float* curves,
                       BlobArray<float4>& target, BlobArray<uint8_t>& mask, Make make)
{
    for (uint32_t i = 0; i < target.size; ++i)
    {
        const int32_t curve = indices != nullptr ? indices[i] : -1;
        mask[i] = curve != -1;
        target[i] = curve == -1 ? defaults[i] : make(curves + curve);
    }
}

// The remap table's entry at trunc(value) · stride bytes, or the default outside it.
int32_t RemappedInteger(const AnimationSetClip& clip, int32_t stride, float value, int32_t fallback)
{
    const int64_t entry = FloatToInt32(value);
    if (clip.integerRemap == nullptr || stride < int32_t(sizeof(int32_t)) || entry < 0)
        return fallback;
    const int64_t offset = entry * stride;
    if (offset + int64_t(sizeof(int32_t)) > int64_t(clip.integerRemapCount) * int64_t(sizeof(int32_t)))
        return fallback;
    int32_t result = 0;
    std::memcpy(&result, static_cast<const char*>(clip.integerRemap) + offset, sizeof(result));
    return result;
}

bool HasLoopPose(const ClipMuscleConstant& clip) { return clip.m_LoopTime && clip.m_LoopBlend; }

void SecondHumanStage(const ClipMuscleConstant& clip, const ClipMotionInput& motionInput, bool additive,
                      const float* curves, MotionTransforms& motion, HumanPose& pose, AvatarEvalScratch& scratch,
                      ClipSamplingState& cache)
{
    ComputeHumanClipMotion(clip, motionInput, curves, motion, pose, cache);
    if (!additive || scratch.humanPose == nullptr)
        return;
    HumanPose& reference = *scratch.humanPose;
    HumanPoseFromValueDeltaStart(clip, clip.m_ValueArrayDelta.begin(), reference);
    if (clip.m_Mirror)
        MirrorHumanPose(reference);
    pose.m_RootX = xformMul(motion.m_MotionX, pose.m_RootX);
    SubtractHumanPose(pose, pose, reference);
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_X = xform();
    ResetMotionTransforms(motion);
}
} // namespace

void ValuesFromClipOutput(const ValueArray& defaults, const float* curves, const AnimationSetClip& clip,
                          int32_t integerRemapStride, ValueArray& target, ValueArrayMask& sampledMask)
{
    SampleVectorGroup(defaults.m_PositionValues, clip.positionIndices, curves, target.m_PositionValues,
                      sampledMask.m_PositionValues, [](const float* c) { return float4(c[0], c[1], c[2], 0.0f); });
    SampleVectorGroup(defaults.m_QuaternionValues, clip.quaternionIndices, curves, target.m_QuaternionValues,
                      sampledMask.m_QuaternionValues, [](const float* c) { return float4(c[0], c[1], c[2], c[3]); });
    SampleVectorGroup(defaults.m_ScaleValues, clip.scaleIndices, curves, target.m_ScaleValues,
                      sampledMask.m_ScaleValues, [](const float* c) { return float4(c[0], c[1], c[2], 1.0f); });
    for (uint32_t i = 0; i < target.m_FloatValues.size; ++i)
    {
        const int32_t curve = clip.floatIndices != nullptr ? clip.floatIndices[i] : -1;
        sampledMask.m_FloatValues[i] = curve != -1;
        target.m_FloatValues[i] = curve == -1 ? defaults.m_FloatValues[i] : curves[curve];
    }
    for (uint32_t i = 0; i < target.m_IntValues.size; ++i)
    {
        const int32_t curve = clip.intIndices != nullptr ? clip.intIndices[i] : -1;
        sampledMask.m_IntValues[i] = curve != -1;
        target.m_IntValues[i] = curve == -1 ? defaults.m_IntValues[i]
                                            : RemappedInteger(clip, integerRemapStride, curves[curve],
                                                              defaults.m_IntValues[i]);
    }
}

void LoopDeltasFromClip(const ClipMuscleConstant& muscleClip, const AnimationSetClip& clip,
                        const ValueArrayMask& sampledMask, ValueArray& startValues, ValueArray& stopValues)
{
    const ValueDelta* deltas = muscleClip.m_ValueArrayDelta.begin();
    auto vectorGroup = [&](const int16_t* indices, const BlobArray<uint8_t>& mask, BlobArray<float4>& start,
                           BlobArray<float4>& stop, uint32_t components) {
        for (uint32_t i = 0; i < mask.size; ++i)
        {
            if (!mask[i] || indices == nullptr)
                continue;
            assert(uint32_t(indices[i]) + components <= muscleClip.m_ValueArrayDelta.size);
            const ValueDelta* d = deltas + indices[i];
            float a[4] = {}, b[4] = {};
            for (uint32_t k = 0; k < components; ++k)
            {
                a[k] = d[k].m_Start;
                b[k] = d[k].m_Stop;
            }
            start[i] = float4(a[0], a[1], a[2], a[3]);
            stop[i] = float4(b[0], b[1], b[2], b[3]);
        }
    };
    vectorGroup(clip.positionIndices, sampledMask.m_PositionValues, startValues.m_PositionValues,
                stopValues.m_PositionValues, 3);
    vectorGroup(clip.quaternionIndices, sampledMask.m_QuaternionValues, startValues.m_QuaternionValues,
                stopValues.m_QuaternionValues, 4);
    vectorGroup(clip.scaleIndices, sampledMask.m_ScaleValues, startValues.m_ScaleValues, stopValues.m_ScaleValues, 3);
    for (uint32_t i = 0; i < sampledMask.m_FloatValues.size; ++i)
        if (sampledMask.m_FloatValues[i] && clip.floatIndices != nullptr)
        {
            assert(uint32_t(clip.floatIndices[i]) < muscleClip.m_ValueArrayDelta.size);
            startValues.m_FloatValues[i] = deltas[clip.floatIndices[i]].m_Start;
            stopValues.m_FloatValues[i] = deltas[clip.floatIndices[i]].m_Stop;
        }
}

void ChainLocalPoseFromValues(const ControllerBindingContext& context, const ValueArray& values, SkeletonPose& pose)
{
    const AvatarConstant& avatar = *context.avatar;
    const SkeletonPose* avatarPose = avatar.m_AvatarSkeletonPose.Get();
    for (uint32_t i = pose.m_X.size; i-- > 1;)
    {
        const int32_t node = avatar.m_RootMotionSkeletonIndexArray[i];
        xform local = avatarPose != nullptr && node >= 0 && uint32_t(node) < avatarPose->m_X.size ? avatarPose->m_X[node]
                                                                                                  : xform();
        if (context.nodeValueIndices != nullptr && node >= 0)
        {
            const SkeletonNodeValueIndex& index = context.nodeValueIndices[node];
            if (index.position != -1)
                local.t = values.m_PositionValues[index.position];
            if (index.quaternion != -1)
                local.q = values.m_QuaternionValues[index.quaternion];
            if (index.scale != -1)
                local.s = values.m_ScaleValues[index.scale];
        }
        pose.m_X[i] = local;
    }
}

void ChainLocalPoseToValues(const ControllerBindingContext& context, const SkeletonPose& pose, ValueArray& values)
{
    if (context.nodeValueIndices == nullptr)
        return;
    const AvatarConstant& avatar = *context.avatar;
    for (uint32_t i = 1; i < pose.m_X.size; ++i)
    {
        const int32_t node = avatar.m_RootMotionSkeletonIndexArray[i];
        if (node < 0)
            continue;
        const SkeletonNodeValueIndex& index = context.nodeValueIndices[node];
        if (index.position != -1)
            values.m_PositionValues[index.position] = pose.m_X[i].t;
        if (index.quaternion != -1)
            values.m_QuaternionValues[index.quaternion] = pose.m_X[i].q;
        if (index.scale != -1)
            values.m_ScaleValues[index.scale] = pose.m_X[i].s;
    }
}

void RemoveMotionFromRootBoneChain(const ControllerBindingContext& context, const xform& motion, ValueArray& values,
                                   SkeletonPose& localPose, SkeletonPose& globalPose)
{
    const AvatarConstant& avatar = *context.avatar;
    const Skeleton& chain = *avatar.m_RootMotionSkeleton;
    const uint32_t n = localPose.m_X.size;
    if (n == 0)
        return;
    assert(avatar.m_RootMotionSkeletonIndexArray.size >= n && globalPose.m_X.size >= n);
    localPose.m_X[0] = xform();
    ChainLocalPoseFromValues(context, values, localPose);
    PoseToGlobal(chain, localPose, globalPose);
    localPose.m_X[0] = motion;
    const uint32_t bone = n - 1;
    if (avatar.m_RootMotionBoneIndex > 0 && bone > 0)
    {
        const int32_t parent = chain.m_Node.Get()[bone].m_ParentId;
        const xform oldGlobal = globalPose.m_X[bone];
        ChainToGlobal(chain, localPose, globalPose, parent, 0);
        localPose.m_X[bone] = xformLocalFrom(globalPose.m_X[parent], oldGlobal);
    }
    localPose.m_X[0] = xform();
    ChainLocalPoseToValues(context, localPose, values);
}

void RemoveGenericRootMotion(const ControllerBindingContext& context, const MotionTransforms& motion,
                             ValueArray& values, AvatarEvalScratch& scratch)
{
    ControllerEvalScratch& controller = *scratch.controllerScratch;
    if (scratch.rootMotionLocalPose == nullptr || scratch.rootMotionGlobalPose == nullptr ||
        context.avatar->m_RootMotionSkeleton.IsNull())
        return;
    SkeletonPose& local = *scratch.rootMotionLocalPose;
    SkeletonPose& global = *scratch.rootMotionGlobalPose;
    RemoveMotionFromRootBoneChain(context, motion.m_MotionStartX, *controller.startValues, local, global);
    RemoveMotionFromRootBoneChain(context, motion.m_MotionStopX, *controller.stopValues, local, global);
    RemoveMotionFromRootBoneChain(context, motion.m_MotionX, values, local, global);
}

void SampleStateLeaves(const ControllerBindingContext& context, const AvatarEvalInput& input, uint32_t layerIndex,
                       bool additive, StateSide side, uint32_t& entryCount, AvatarEvalOutput* output,
                       AvatarEvalScratch& scratch, ClipEvaluationSet& clips, float stateWeight)
{
    (void)input;
    const LayerConstant& layer = *context.controller->m_LayerArray[layerIndex];
    if (layer.m_StateMachineIndex == UINT32_MAX)
        return;
    ControllerEvalScratch& controller = *scratch.controllerScratch;
    const StateMachineResult& result = *controller.stateMachineResults[layer.m_StateMachineIndex];
    const StateBlendResult& block = side == StateSide::kCurrent ? result.current : result.next;
    if (block.motionSets == nullptr || layer.m_StateMachineMotionSetIndex >= result.motionSetCount)
        return;
    const MotionClipList& leaves = block.motionSets[layer.m_StateMachineMotionSetIndex];
    const AnimationSetBindings& bindings = *context.bindings;
    const AvatarConstant& avatar = *context.avatar;
    const bool human = IsHumanAvatar(avatar);
    const bool rootMotion = HasGenericRootMotion(avatar);
    BlendEntrySet& entries = *controller.blendEntries;

    for (uint32_t i = 0; i < leaves.count; ++i)
    {
        const uint32_t clipIndex = leaves.clipIndices[i];
        assert(clipIndex < bindings.clipCount && clipIndex < clips.count);
        const AnimationSetClip& clip = bindings.clips[clipIndex];
        const ClipMuscleConstant* muscle = clip.muscleClip;
        ClipSamplingState* cache = clips.caches[clipIndex];
        if (muscle == nullptr || cache == nullptr || muscle->m_Clip.IsNull())
            continue;
        const uint32_t k = entryCount;
        assert(k < entries.count);
        const bool reversed = leaves.reversed != nullptr && leaves.reversed[i];
        ClipMotionInput motionInput;
        motionInput.time = block.normalizedTime;
        motionInput.previousTime = block.previousNormalizedTime;
        motionInput.reverse = reversed;
        motionInput.mirror = leaves.mirror != nullptr && leaves.mirror[i];
        motionInput.cycleOffset = leaves.cycleOffsets != nullptr ? leaves.cycleOffsets[i] : 0.0f;
        MotionTransforms* motion = entries.motions != nullptr ? entries.motions[k] : nullptr;
        if (motion != nullptr && human)
            ComputePreviousHumanFrames(*muscle, motionInput, *motion, *cache);
        else if (motion != nullptr && rootMotion)
            ComputeGenericRootMotion(*muscle, motionInput, *motion, *cache);

        ValueArray& target = (k == 0 && output != nullptr) ? *output->values : *entries.values[k];
        float normalized = 0.0f, whole = 0.0f;
        const float time = ComputeClipTime(muscle->m_LoopTime, reversed, normalized, whole, block.normalizedTime,
                                           muscle->m_StartTime, muscle->m_StopTime,
                                           muscle->m_CycleOffset + motionInput.cycleOffset);
        SampleClip(*muscle->m_Clip, time, *cache, *clips.output);
        const float* curves = clips.output->values;
        ValuesFromClipOutput(*context.defaultValues, curves, clip, bindings.integerRemapStride, target,
                             *controller.sampledMask);
        MergeValueArrayMask(*controller.layerMask, *controller.sampledMask);
        if (additive || HasLoopPose(*muscle))
            LoopDeltasFromClip(*muscle, clip, *controller.sampledMask, *controller.startValues, *controller.stopValues);

        if (motion != nullptr)
        {
            if (human)
                SecondHumanStage(*muscle, motionInput, additive, curves, *motion, *entries.humanPoses[k], scratch,
                                 *cache);
            else if (additive)
                ResetMotionTransforms(*motion);
            else
                RemoveGenericRootMotion(context, *motion, target, scratch);
            const int32_t gravity = bindings.gravityWeightIndex;
            if (gravity != -1 && controller.sampledMask->m_FloatValues[gravity])
                motion->m_GravityWeight = target.m_FloatValues[gravity];
            else
                motion->m_GravityWeight = muscle->m_LoopBlendPositionY ? 1.0f : 0.0f;
        }
        if (additive)
            SubtractReferenceValues(*controller.startValues, target, *controller.sampledMask);
        if (HasLoopPose(*muscle))
            AddScaledValueDelta(*controller.startValues, *controller.stopValues, target, *controller.sampledMask,
                                normalized);
        entries.weights[k] = leaves.weights[i] * stateWeight;

        if (controller.clipRecordCount < controller.clipRecordCapacity)
        {
            float previousNormalized = 0.0f;
            ClipPlaybackRecord& record = controller.clipRecords[controller.clipRecordCount++];
            record.clipIndex = clipIndex;
            record.layerIndex = layerIndex;
            record.weight = entries.weights[k];
            record.previousTime = ComputeClipTime(muscle->m_LoopTime, reversed, previousNormalized, whole,
                                                  block.previousNormalizedTime, muscle->m_StartTime,
                                                  muscle->m_StopTime, muscle->m_CycleOffset);
            record.time = time;
            record.reversed = reversed;
        }
        entryCount = k + 1;
    }
}
} // namespace Torsade
