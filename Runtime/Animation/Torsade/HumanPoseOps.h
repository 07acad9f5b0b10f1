#pragma once
// Combining human poses: transform weighting and interpolation, reset, copies (whole, muscles only,
// masked), composition and difference, weighting, mirroring, weighted blends and the two layer operations.
#include <cstdint>

#include "Runtime/Animation/Torsade/ControllerConstant.h"
#include "Runtime/Animation/Torsade/HumanPose.h"

namespace Torsade
{
// The bits of a human pose mask: the root, each body muscle, each goal and each hand's fingers.
enum HumanPoseMaskBit : uint32_t
{
    kMaskRootBit = 0,
    kMaskFirstMuscleBit = 1,
    kMaskFirstGoalBit = 53,
    kMaskLeftFingersBit = 57,
    kMaskRightFingersBit = 58,
};
bool HumanPoseMaskHas(const HumanPoseMask& mask, uint32_t bit);
void HumanPoseMaskSet(HumanPoseMask& mask, uint32_t bit, bool value);
HumanPoseMask FullHumanPoseMask();

// x weighted toward the identity: t · w, rotation qweight(q, w), scale 1.
xform WeightXForm(const xform& x, float w);
// a to b by w, the rotation taken the short way round.
xform BlendXForm(const xform& a, const xform& b, float w);

// The pose as constructed: identity transforms, no weights, look-at, hands or muscles.
void HumanPoseReset(HumanPose& pose);
// The root and the four goal transforms become the identity; weights and muscles stay.
void ResetHumanPoseTransforms(HumanPose& pose);
// Identity root and goal transforms, muscles and finger values 0; look-at, weights and grab stay.
void ResetHumanPose(HumanPose& pose);

void CopyFingerMuscles(HandPose& destination, const HandPose& source);
// Unless muscles only, the root and goal transforms; always the muscles and finger values.
void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool musclesOnly);
// What the mask holds from the source, the identity or 0 for the rest.
void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);
// Transforms composed a ∘ b, values added.
void AddHumanPose(HumanPose& destination, const HumanPose& a, const HumanPose& b);
// a relative to b: transforms b⁻¹ a (scale 1), values a − b. The destination may be a.
void SubtractHumanPose(HumanPose& destination, const HumanPose& a, const HumanPose& b);
void ScaleHumanPose(HumanPose& destination, const HumanPose& source, float w);
void MirrorHumanPose(HumanPose& pose);
// Σ weights · poses; rotations in one hemisphere, the identity filling a weight sum below 1.
void BlendHumanPoses(HumanPose& destination, const HumanPose* const* poses, const float* weights, uint32_t count);
void OverrideHumanPoseLayer(HumanPose& destination, const HumanPose& layer, const HumanPoseMask& mask, float w);
void AddHumanPoseLayer(HumanPose& destination, const HumanPose& layer, const HumanPoseMask& mask, float w);
} // namespace Torsade
