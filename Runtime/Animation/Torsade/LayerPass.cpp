#include "Runtime/Animation/Torsade/LayerPass.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Animation/Torsade/HumanPoseOps.h"
#include "Runtime/Animation/Torsade/LayerEvaluation.h"
#include "Runtime/Animation/Torsade/StateMachineStep.h"
#include "Runtime/Animation/Torsade/ValueArrayBlending.h"
#include "Runtime/Animation/Torsade/ValueArrayCopy.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
float HumanScale(const AvatarConstant& avatar)
{
    return IsHumanAvatar(avatar) ? avatar.m_Human->m_Scale : 1.0f;
}

// out ∘ (layer weighted by w), the output's scale kept.
xform AddWeightedXform(const xform& out, const xform& layer, float w)
{
    const xform weighted = WeightXForm(layer, w);
    xform result = out;
    result.t = out.t + quatRotate(out.q, out.s * weighted.t);
    result.q = quatMul(out.q, weighted.q);
    return result;
}

template <class Each>
void ForSelectedXforms(MotionTransforms& destination, const MotionTransforms& source, const MotionParts& parts,
                       Each each)
{
    if (parts.delta)
        each(destination.m_DX, source.m_DX);
    if (parts.frames)
    {
        each(destination.m_MotionX, source.m_MotionX);
        each(destination.m_MotionStartX, source.m_MotionStartX);
        each(destination.m_MotionStopX, source.m_MotionStopX);
    }
    if (parts.feet)
    {
        each(destination.m_PrevRootX, source.m_PrevRootX);
        each(destination.m_PrevLeftFootX, source.m_PrevLeftFootX);
        each(destination.m_PrevRightFootX, source.m_PrevRightFootX);
    }
}

// A parameter a float curve of the clips drives takes the animated value.
void CopyCurveDrivenParameters(const ControllerConstant& controller, const AnimationSetBindings& bindings,
                               const ValueArray& output, ValueArray& parameters)
{
    const ValueArrayConstant* constant = controller.m_Values.Get();
    if (constant == nullptr || bindings.additionalIndices == nullptr)
        return;
    const uint32_t count = std::min(bindings.additionalValueCount, constant->m_ValueArray.size);
    for (uint32_t p = 0; p < count; ++p)
    {
        const int32_t animated = bindings.additionalIndices[p];
        const ValueConstant& parameter = constant->m_ValueArray[p];
        if (animated < 0 || parameter.m_Type != kFloatType || uint32_t(animated) >= output.m_FloatValues.size ||
            parameter.m_Index >= parameters.m_FloatValues.size)
            continue;
        parameters.m_FloatValues[parameter.m_Index] = output.m_FloatValues[uint32_t(animated)];
    }
}
} // namespace

float LayerPassWeight(const ControllerConstant& controller, const ControllerMemory& memory, uint32_t layerIndex)
{
    if (layerIndex == 0)
        return 1.0f;
    const LayerConstant& layer = *controller.m_LayerArray[layerIndex];
    const StateMachineMemory& machine = *memory.m_StateMachineMemory.Get()[layer.m_StateMachineIndex];
    const float automatic = layer.m_StateMachineMotionSetIndex < machine.m_MotionSetCount
                                ? machine.m_MotionSetAutoWeightArray.Get()[layer.m_StateMachineMotionSetIndex]
                                : 0.0f;
    return memory.m_LayerWeights.Get()[layerIndex] * automatic;
}

float ComputePivotWeight(float leftSpeed, float rightSpeed)
{
    return std::clamp(((2.0f * leftSpeed + 0.5f) * 0.5f) / (leftSpeed + 0.5f + rightSpeed), 0.0f, 1.0f);
}

xform AdvanceByDelta(const xform& x, const xform& delta, float translationScale)
{
    xform result;
    result.t = x.t + quatRotate(x.q, x.s * (delta.t * translationScale));
    result.q = quatMul(x.q, delta.q);
    result.s = x.s * delta.s;
    return result;
}

void StepStateMachines(const AvatarConstant& avatar, const AvatarEvalInput& input, AvatarEvalOutput& output,
                       AvatarEvalMemory& memory, AvatarEvalScratch& scratch, const ControllerConstant* controller,
                       const AnimationSetBindings& bindings)
{
    (void)avatar;
    (void)output;
    if (controller == nullptr)
        return;
    ControllerMemory& controllerMemory = *memory.m_ControllerMemory;
    ControllerEvalScratch& controllerScratch = *scratch.controllerScratch;
    ValueArray& parameters = *controllerMemory.m_Values;
    scratch.ikOnFeet = 0;
    if (controllerScratch.consumedTriggers != nullptr)
        std::memset(controllerScratch.consumedTriggers, 0, parameters.m_BoolValues.size);

    const uint32_t machines = std::min(controllerMemory.m_StateMachineCount, controllerScratch.stateMachineCount);
    for (uint32_t s = 0; s < machines; ++s)
    {
        StateMachineStepInput stepInput;
        stepInput.deltaTime = input.deltaTime;
        stepInput.parameters = &parameters;
        stepInput.motionSetWeights = controllerScratch.motionSetWeights;
        for (uint32_t l = 0; l < controller->m_LayerArray.size; ++l)
        {
            const LayerConstant& layer = *controller->m_LayerArray[l];
            if (layer.m_StateMachineIndex != s)
                continue;
            const uint32_t m = layer.m_StateMachineMotionSetIndex;
            if (m == 0)
            {
                stepInput.gotoRequest = input.gotoRequests != nullptr ? &input.gotoRequests[l] : nullptr;
                controllerScratch.motionSetWeights[0] = 1.0f;
            }
            else
                controllerScratch.motionSetWeights[m] =
                    layer.m_SyncedLayerAffectsTiming ? controllerMemory.m_LayerWeights.Get()[l] : 0.0f;
        }
        StateMachineScratch& machineScratch = *controllerScratch.stateMachineScratch[s];
        machineScratch.parameterConstant = controller->m_Values.Get();
        // One byte per bool parameter, 0 or 1: the step marks the triggers its transitions used.
        machineScratch.triggerResetFlags = reinterpret_cast<bool*>(controllerScratch.consumedTriggers);
        StateMachineResult& result = *controllerScratch.stateMachineResults[s];
        StateMachineStep(*controller->m_StateMachineArray[s], stepInput, result,
                         *controllerMemory.m_StateMachineMemory.Get()[s], machineScratch, &bindings);
        if (result.current.ikOnFeet || result.next.ikOnFeet)
            scratch.ikOnFeet = 1;
    }
    if (controllerScratch.consumedTriggers != nullptr)
        for (uint32_t b = 0; b < parameters.m_BoolValues.size; ++b)
            if (controllerScratch.consumedTriggers[b])
                parameters.m_BoolValues[b] = false;
}

void LerpMotionTransforms(MotionTransforms& destination, const MotionTransforms& source, bool rootMotion, bool human,
                          const HumanPoseMask& bodyMask, float weight)
{
    if (weight >= 1.0f)
    {
        CopyMotionTransforms(destination, source, rootMotion, human, bodyMask);
        return;
    }
    const MotionParts parts = SelectMotionParts(rootMotion, human, bodyMask);
    ForSelectedXforms(destination, source, parts,
                      [weight](xform& out, const xform& layer) { out = BlendXForm(out, layer, weight); });
    if (parts.delta)
        destination.m_GravityWeight += (source.m_GravityWeight - destination.m_GravityWeight) * weight;
}

void MixLayerMotion(const MotionTransforms& layerMotion, uint32_t layerIndex, bool additive, MotionTransforms& output,
                    bool layerRootMotion, bool human, const HumanPoseMask& bodyMask, float weight)
{
    if (layerIndex == 0)
    {
        output = layerMotion;
        return;
    }
    if (!(weight > 0.0f))
        return;
    if (!additive)
    {
        LerpMotionTransforms(output, layerMotion, layerRootMotion, human, bodyMask, weight);
        return;
    }
    const MotionParts parts = SelectMotionParts(layerRootMotion, human, bodyMask);
    ForSelectedXforms(output, layerMotion, parts,
                      [weight](xform& out, const xform& layer) { out = AddWeightedXform(out, layer, weight); });
    if (parts.delta)
        output.m_GravityWeight += weight * layerMotion.m_GravityWeight;
}

void MixLayerHumanPose(const Human& human, const HumanPose& layerPose, const HumanPoseMask& bodyMask,
                       uint32_t layerIndex, bool additive, HumanPose& finalPose, HumanPose& bodyPose, float weight)
{
    if (layerIndex == 0)
    {
        CopyHumanPoseMasked(finalPose, layerPose, bodyMask);
        CopyHumanPoseMasked(bodyPose, layerPose, bodyMask);
        return;
    }
    if (!(weight > 0.0f))
        return;
    HumanPoseMask mask = bodyMask;
    if (!human.m_HasLeftHand)
        HumanPoseMaskSet(mask, kMaskLeftFingersBit, false);
    if (!human.m_HasRightHand)
        HumanPoseMaskSet(mask, kMaskRightFingersBit, false);
    auto mix = additive ? &AddHumanPoseLayer : &OverrideHumanPoseLayer;
    mix(finalPose, layerPose, mask, weight);
    if (HumanPoseMaskHas(mask, kMaskRootBit))
        mix(bodyPose, layerPose, mask, weight);
}

void EvaluateLayers(const ControllerBindingContext& context, const AvatarEvalInput& input, AvatarEvalOutput& output,
                    AvatarEvalMemory& memory, AvatarEvalScratch& scratch, ClipEvaluationSet& clips)
{
    const AvatarConstant& avatar = *context.avatar;
    const bool human = IsHumanAvatar(avatar);
    const bool rootMotion = HasGenericRootMotion(avatar);
    ControllerEvalScratch& controllerScratch = *scratch.controllerScratch;
    FillValueArrayMask(*controllerScratch.unwrittenMask, 1);
    controllerScratch.clipRecordCount = 0;
    if ((human || rootMotion) && output.motion != nullptr)
        ResetMotionTransforms(*output.motion);
    if (human)
        std::fill(std::begin(scratch.footSpeeds), std::end(scratch.footSpeeds), 0.0f);

    const ControllerConstant* controller = context.controller;
    ControllerMemory* controllerMemory = memory.m_ControllerMemory.Get();
    if (controller == nullptr || controllerMemory == nullptr || controllerMemory->m_StateMachineMemory.IsNull())
        return;
    const AnimationSetBindings& bindings = *context.bindings;
    ValueArray& layerValues = *controllerScratch.layerValues;
    const uint32_t layers = std::min(controller->m_LayerArray.size, controllerMemory->m_LayerCount);
    for (uint32_t l = 0; l < layers; ++l)
    {
        const LayerConstant& layer = *controller->m_LayerArray[l];
        if (layer.m_StateMachineIndex == UINT32_MAX)
            continue;
        const float weight = LayerPassWeight(*controller, *controllerMemory, l);
        const bool additive = layer.m_LayerBlendingMode == 1;
        bool fullyWeighted = false;
        const uint32_t n = EvaluateLayer(context, input, l, layerValues, memory, scratch, l == 0 ? &output : nullptr,
                                         clips, fullyWeighted);
        ValueArrayMask& layerMask = *controllerScratch.layerMask;
        if (bindings.layerMasks != nullptr && bindings.layerMasks[l] != nullptr)
            IntersectValueArrayMask(layerMask, *bindings.layerMasks[l]);
        if (!fullyWeighted)
            ApplyLayerValues(*context.defaultValues, layerValues, layerMask, additive, *output.values,
                             *controllerScratch.unwrittenMask, weight);
        else
        {
            CopyValueArrayMask(*controllerScratch.unwrittenMask, layerMask);
            InvertValueArrayMask(*controllerScratch.unwrittenMask);
        }
        if ((human || rootMotion) && output.motion != nullptr && !controllerScratch.layerMotion.IsNull())
        {
            const bool layerRootMotion =
                rootMotion && (context.layerRootMotion == nullptr || context.layerRootMotion[l] != 0);
            if (l == 0 && n == 0)
                ResetMotionTransforms(*output.motion);
            else
                MixLayerMotion(*controllerScratch.layerMotion, l, additive, *output.motion, layerRootMotion, human,
                               layer.m_BodyMask, weight);
        }
        if (human && output.finalPose != nullptr && output.bodyPose != nullptr &&
            !controllerScratch.layerHumanPose.IsNull())
        {
            if (l == 0 && n == 0)
            {
                ResetHumanPoseTransforms(*output.bodyPose);
                ResetHumanPoseTransforms(*output.finalPose);
            }
            else
                MixLayerHumanPose(*avatar.m_Human, *controllerScratch.layerHumanPose, layer.m_BodyMask, l, additive,
                                  *output.finalPose, *output.bodyPose, weight);
        }
    }
    CopyMaskedValues(*context.defaultValues, *output.values, *controllerScratch.unwrittenMask);
    CopyCurveDrivenParameters(*controller, bindings, *output.values, *controllerMemory->m_Values);

    if (!human || output.motion == nullptr || output.finalPose == nullptr)
        return;
    MotionTransforms& motion = *output.motion;
    if (!memory.m_FirstEval)
    {
        const float4 planted = motion.m_PrevLeftFootX.t +
                               (motion.m_PrevRightFootX.t - motion.m_PrevLeftFootX.t) * memory.m_PivotWeight;
        float4 drift = memory.m_Pivot - planted;
        drift.y = 0.0f;
        drift = drift * input.pivotFactor;
        motion.m_DX.t = motion.m_DX.t + quatRotate(motion.m_DX.q, motion.m_DX.s * drift);
    }
    memory.m_PivotWeight = ComputePivotWeight(scratch.footSpeeds[0], scratch.footSpeeds[2]);
    const float4 left = output.finalPose->m_GoalArray[0].m_X.t, right = output.finalPose->m_GoalArray[1].m_X.t;
    memory.m_Pivot = left + (right - left) * memory.m_PivotWeight;
    scratch.predictedAvatarX = AdvanceByDelta(memory.m_AvatarX, motion.m_DX, HumanScale(avatar));
}

void AdvanceAvatarX(const AvatarConstant& avatar, const AvatarEvalInput& input, const AvatarEvalOutput& output,
                    AvatarEvalMemory& memory)
{
    (void)input;
    const bool human = IsHumanAvatar(avatar);
    if ((!human && !HasGenericRootMotion(avatar)) || output.motion == nullptr)
        return;
    memory.m_AvatarX = AdvanceByDelta(memory.m_AvatarX, output.motion->m_DX, human ? HumanScale(avatar) : 1.0f);
}
} // namespace Torsade
