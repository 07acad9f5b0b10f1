#pragma once
// One controller layer turned into its own result: the current and next state (or the frozen snapshot of
// an interrupted transition) sampled into blend entries, the entries blended into the layer's values,
// motion and human pose, the snapshot kept while a transition runs, and how fast the feet move.
#include <cstdint>

#include "Runtime/Animation/Torsade/ControllerBindingContext.h"
#include "Runtime/Animation/Torsade/ControllerEvaluation.h"

namespace Torsade
{
// Which parts of the motion transforms a copy, blend or mix touches: the delta and gravity with root
// motion or (human) the root bit; the motion frames with root motion; the previous root and feet for a
// human whose mask holds both legs.
struct MotionParts
{
    bool delta = false;
    bool frames = false;
    bool feet = false;
};
MotionParts SelectMotionParts(bool rootMotion, bool human, const HumanPoseMask& bodyMask);

// The number of blend entries; fullyWeighted when layer 0's single full-weight entry already lives in the
// output values.
uint32_t EvaluateLayer(const ControllerBindingContext& context, const AvatarEvalInput& input, uint32_t layerIndex,
                       ValueArray& layerValues, AvatarEvalMemory& memory, AvatarEvalScratch& scratch,
                       AvatarEvalOutput* output, ClipEvaluationSet& clips, bool& fullyWeighted);

// output (layer 0 only) holds entry 0 when given. Defaults fill the weight below 1 unless additive.
bool BlendLayerValues(const ValueArray& defaults, const ValueArrayMask& layerMask, ValueArray* const* entries,
                      const float* weights, uint32_t count, ValueArray& layerValues, ValueArray* snapshotValues,
                      ValueArrayMask* snapshotMask, ValueArray* output, bool additive);
void BlendLayerMotion(MotionTransforms* const* entries, const float* weights, uint32_t count,
                      MotionTransforms& layerMotion, MotionTransforms* snapshot, bool rootMotion, bool human,
                      const HumanPoseMask& bodyMask);
void BlendLayerHumanPose(HumanPose* const* entries, const float* weights, uint32_t count, HumanPose& layerPose,
                         HumanPose* snapshot);

void CopyMotionTransforms(MotionTransforms& destination, const MotionTransforms& source, bool rootMotion, bool human,
                          const HumanPoseMask& bodyMask);
void BlendMotionTransforms(MotionTransforms& destination, const MotionTransforms* const* sources,
                           const float* weights, uint32_t count, bool rootMotion, bool human,
                           const HumanPoseMask& bodyMask);
// Each entry's foot speeds raise the scratch's four (left linear, left angular, right linear, right angular).
void MeasureFootSpeeds(const BlendEntrySet& entries, uint32_t count, float deltaTime, AvatarEvalScratch& scratch);
} // namespace Torsade
