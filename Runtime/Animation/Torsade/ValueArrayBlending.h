#pragma once
// Mixing value arrays under a mask: a weighted blend of several arrays (defaults filling the weight left
// below 1), one layer applied onto the output (override or additive), values turned into differences
// from reference values, and a scaled difference added. Bools are never touched; nothing allocates.
#include <cstdint>

#include "Runtime/Animation/Torsade/ValueArray.h"

namespace Torsade
{
void BlendValueArrays(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                      const float* weights, uint32_t count, const ValueArrayMask& mask);
// Values no earlier layer wrote (stillDefault 1) start from the defaults; every value written clears it.
void ApplyLayerValues(const ValueArray& defaults, const ValueArray& layer, const ValueArrayMask& layerMask,
                      bool additive, ValueArray& output, ValueArrayMask& stillDefault, float weight);
// values becomes values - reference (conj(reference) values for rotations).
void SubtractReferenceValues(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask);
// values grows by (a - b) factor; rotations turn by conj(b) a weighted by factor.
void AddScaledValueDelta(const ValueArray& a, const ValueArray& b, ValueArray& values, const ValueArrayMask& mask,
                         float factor);
} // namespace Torsade
