#pragma once
// The controller-level stages of one Animator evaluation: every state machine stepped (triggers a
// transition used reset after all of them), every layer evaluated and mixed into the output by weight,
// blending mode and body mask, values no layer wrote filled from the defaults, curve-driven parameters
// fed, and for a human the pivot and the predicted avatar transform; then the avatar moved by the delta.
#include <cstdint>

#include "Runtime/Animation/Torsade/ControllerBindingContext.h"
#include "Runtime/Animation/Torsade/ControllerEvaluation.h"

namespace Torsade
{
void StepStateMachines(const AvatarConstant& avatar, const AvatarEvalInput& input, AvatarEvalOutput& output,
                       AvatarEvalMemory& memory, AvatarEvalScratch& scratch, const ControllerConstant* controller,
                       const AnimationSetBindings& bindings);
void EvaluateLayers(const ControllerBindingContext& context, const AvatarEvalInput& input, AvatarEvalOutput& output,
                    AvatarEvalMemory& memory, AvatarEvalScratch& scratch, ClipEvaluationSet& clips);

// A layer's weight in the pass: 1 for layer 0, else its weight times its motion set's automatic weight.
float LayerPassWeight(const ControllerConstant& controller, const ControllerMemory& memory, uint32_t layerIndex);

void MixLayerMotion(const MotionTransforms& layerMotion, uint32_t layerIndex, bool additive, MotionTransforms& output,
                    bool layerRootMotion, bool human, const HumanPoseMask& bodyMask, float weight);
void MixLayerHumanPose(const Human& human, const HumanPose& layerPose, const HumanPoseMask& bodyMask,
                       uint32_t layerIndex, bool additive, HumanPose& finalPose, HumanPose& bodyPose, float weight);
void LerpMotionTransforms(MotionTransforms& destination, const MotionTransforms& source, bool rootMotion, bool human,
                          const HumanPoseMask& bodyMask, float weight);
// The pivot weight from this frame's left and right foot speeds: 0.5 when equal, towards 1 as the left
// moves faster.
float ComputePivotWeight(float leftSpeed, float rightSpeed);
// x moved by the delta, the delta's translation scaled first.
xform AdvanceByDelta(const xform& x, const xform& delta, float translationScale);

void AdvanceAvatarX(const AvatarConstant& avatar, const AvatarEvalInput& input, const AvatarEvalOutput& output,
                    AvatarEvalMemory& memory);
} // namespace Torsade
