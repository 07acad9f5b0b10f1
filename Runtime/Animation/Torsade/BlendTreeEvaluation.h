#pragma once
// A blend tree evaluated into weighted leaf clips: node weights flow from the root to the leaves through
// each blend node's child weights (1D thresholds, simple directional, freeform directional in polar space,
// freeform cartesian), and the leaves' clip lengths give the blended duration.
#include <cstdint>

#include "Runtime/Animation/Torsade/AnimationSetBindings.h"
#include "Runtime/Animation/Torsade/BlendTreeRecords.h"

namespace Torsade
{
// Writes the leaves with a positive weight and answers how many; clipTable's entry at firstLeafOrdinal plus
// the leaf's ordinal gives its clip length (0 when missing or the table is null). No weighted leaf: the
// duration is 1 and 0 is answered.
uint32_t EvaluateBlendTreeWeights(const BlendTreeConstant& tree, const BlendTreeParams& params, BlendTreeLeaves& leaves,
                                  BlendTreeScratch& scratch, const AnimationSetBindings* clipTable,
                                  uint32_t firstLeafOrdinal);

// One weight per child of the node from its parameters (x, y); an unknown blend type writes nothing.
void ComputeBlendNodeChildWeights(const BlendTreeNodeConstant& node, BlendTreeScratch& scratch, float* childWeights,
                                  float x, float y);
void ComputeThresholdWeights(const Blend1dDataConstant& data, float* weights, float x);
// The weight of child i among the thresholds at x, x already inside [first, last].
float ThresholdWeight(const float* thresholds, uint32_t count, uint32_t i, float x);
void ComputeDirectionalWeights(const Blend2dDataConstant& data, float* weights, float x, float y);
void ComputePolarGradientWeights(const Blend2dDataConstant& data, BlendTreeScratch& scratch, float* weights, float x,
                                 float y);
float PolarPairInfluence(const Blend2dDataConstant& data, const BlendTreeScratch& scratch, uint32_t i, uint32_t j,
                         bool inputAtOrigin);
void ComputeCartesianGradientWeights(const Blend2dDataConstant& data, BlendTreeScratch& scratch, float* weights,
                                     float x, float y);
} // namespace Torsade
