#include "Runtime/Animation/Torsade/ValueArrayBlending.h"

#include <algorithm>

#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
using Float4Group = BlobArray<float4> ValueArray::*;

// Masked slots of the group below the output's count (and the mask's).
template <class T, class Visit>
void ForMasked(const BlobArray<T>& group, const BlobArray<uint8_t>& mask, Visit visit)
{
    const uint32_t count = std::min(group.size, mask.size);
    for (uint32_t k = 0; k < count; ++k)
        if (mask[k] == 1)
            visit(k);
}

// Whether every array holds slot k of the group.
template <class T>
bool Holds(const BlobArray<T>& group, uint32_t k)
{
    return k < group.size;
}

template <class T>
T BlendLinear(const ValueArray* defaults, BlobArray<T> ValueArray::*group, const ValueArray* const* inputs,
              const float* weights, uint32_t count, float sum, uint32_t k)
{
    T value = T();
    for (uint32_t i = 0; i < count; ++i)
        if (Holds(inputs[i]->*group, k))
            value = value + (inputs[i]->*group)[k] * weights[i];
    if (defaults != nullptr && sum < 1.0f && Holds(defaults->*group, k))
        value = value + (defaults->*group)[k] * (1.0f - sum);
    return value;
}

float4 BlendRotation(const ValueArray* defaults, const ValueArray* const* inputs, const float* weights, uint32_t count,
                     float sum, uint32_t k)
{
    float4 q(0.0f, 0.0f, 0.0f, 0.0f);
    auto add = [&q](const float4& input, float weight) { q = q + input * (hemisphereSign(q, input) * weight); };
    for (uint32_t i = 0; i < count; ++i)
        if (Holds(inputs[i]->m_QuaternionValues, k))
            add(inputs[i]->m_QuaternionValues[k], weights[i]);
    if (defaults != nullptr && sum < 1.0f && Holds(defaults->m_QuaternionValues, k))
        add(defaults->m_QuaternionValues[k], 1.0f - sum);
    return normalize(q);
}

// The input whose weight is largest, the first on ties; input 0 with fewer than two.
uint32_t HeaviestInput(const float* weights, uint32_t count)
{
    uint32_t best = 0;
    for (uint32_t i = 1; i < count; ++i)
        if (weights[i] > weights[best])
            best = i;
    return best;
}

float4 ApplyVector(const float4& base, const float4& layer, bool additive, float w)
{
    if (additive)
        return base + layer * w;
    if (w >= 1.0f)
        return layer;
    return base + (layer - base) * w;
}

float4 ApplyRotation(const float4& base, const float4& layer, bool additive, float w)
{
    if (additive)
        return normalize(quatMul(base, qweight(layer, w)));
    if (w >= 1.0f)
        return layer;
    return normalize(base + (layer * hemisphereSign(base, layer) - base) * w);
}

float ApplyFloat(float base, float layer, bool additive, float w)
{
    if (additive)
        return base + w * layer;
    if (w >= 1.0f)
        return layer;
    return w * layer + (1.0f - w) * base;
}

template <class T, class Combine>
void ApplyGroup(const ValueArray& defaults, const ValueArray& layer, const BlobArray<uint8_t> ValueArrayMask::*maskGroup,
                BlobArray<T> ValueArray::*group, const ValueArrayMask& layerMask, ValueArray& output,
                ValueArrayMask& stillDefault, Combine combine)
{
    const BlobArray<T>& layerValues = layer.*group;
    const BlobArray<T>& defaultValues = defaults.*group;
    BlobArray<T>& outputValues = output.*group;
    const BlobArray<uint8_t>& unwritten = stillDefault.*maskGroup;
    const uint32_t count = std::min({layerValues.size, outputValues.size, (layerMask.*maskGroup).size, unwritten.size});
    for (uint32_t k = 0; k < count; ++k)
    {
        if ((layerMask.*maskGroup)[k] != 1)
            continue;
        const bool fromDefault = unwritten[k] == 1 && k < defaultValues.size;
        const T base = fromDefault ? defaultValues[k] : outputValues[k];
        outputValues[k] = combine(base, layerValues[k]);
        unwritten[k] = 0;
    }
}
} // namespace

void BlendValueArrays(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                      const float* weights, uint32_t count, const ValueArrayMask& mask)
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        sum += weights[i];
    ForMasked(output.m_PositionValues, mask.m_PositionValues, [&](uint32_t k) {
        output.m_PositionValues[k] = BlendLinear(defaults, &ValueArray::m_PositionValues, inputs, weights, count, sum, k);
    });
    ForMasked(output.m_QuaternionValues, mask.m_QuaternionValues, [&](uint32_t k) {
        output.m_QuaternionValues[k] = BlendRotation(defaults, inputs, weights, count, sum, k);
    });
    ForMasked(output.m_ScaleValues, mask.m_ScaleValues, [&](uint32_t k) {
        output.m_ScaleValues[k] = BlendLinear(defaults, &ValueArray::m_ScaleValues, inputs, weights, count, sum, k);
    });
    ForMasked(output.m_FloatValues, mask.m_FloatValues, [&](uint32_t k) {
        output.m_FloatValues[k] = BlendLinear(defaults, &ValueArray::m_FloatValues, inputs, weights, count, sum, k);
    });
    if (count == 0)
        return;
    const ValueArray& heaviest = *inputs[count < 2 ? 0 : HeaviestInput(weights, count)];
    ForMasked(output.m_IntValues, mask.m_IntValues, [&](uint32_t k) {
        if (Holds(heaviest.m_IntValues, k))
            output.m_IntValues[k] = heaviest.m_IntValues[k];
    });
}

void ApplyLayerValues(const ValueArray& defaults, const ValueArray& layer, const ValueArrayMask& layerMask,
                      bool additive, ValueArray& output, ValueArrayMask& stillDefault, float weight)
{
    const float w = weight;
    auto vector = [additive, w](const float4& base, const float4& value) { return ApplyVector(base, value, additive, w); };
    ApplyGroup(defaults, layer, &ValueArrayMask::m_PositionValues, &ValueArray::m_PositionValues, layerMask, output,
               stillDefault, vector);
    ApplyGroup(defaults, layer, &ValueArrayMask::m_QuaternionValues, &ValueArray::m_QuaternionValues, layerMask, output,
               stillDefault,
               [additive, w](const float4& base, const float4& value) { return ApplyRotation(base, value, additive, w); });
    ApplyGroup(defaults, layer, &ValueArrayMask::m_ScaleValues, &ValueArray::m_ScaleValues, layerMask, output,
               stillDefault, vector);
    ApplyGroup(defaults, layer, &ValueArrayMask::m_FloatValues, &ValueArray::m_FloatValues, layerMask, output,
               stillDefault, [additive, w](float base, float value) { return ApplyFloat(base, value, additive, w); });
    ApplyGroup(defaults, layer, &ValueArrayMask::m_IntValues, &ValueArray::m_IntValues, layerMask, output, stillDefault,
               [w](int32_t base, int32_t value) { return w > 0.5f ? value : base; });
}

void SubtractReferenceValues(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask)
{
    ForMasked(values.m_PositionValues, mask.m_PositionValues, [&](uint32_t k) {
        if (Holds(reference.m_PositionValues, k))
            values.m_PositionValues[k] = values.m_PositionValues[k] - reference.m_PositionValues[k];
    });
    ForMasked(values.m_QuaternionValues, mask.m_QuaternionValues, [&](uint32_t k) {
        if (Holds(reference.m_QuaternionValues, k))
            values.m_QuaternionValues[k] =
                normalize(quatMul(conj(reference.m_QuaternionValues[k]), values.m_QuaternionValues[k]));
    });
    ForMasked(values.m_ScaleValues, mask.m_ScaleValues, [&](uint32_t k) {
        if (Holds(reference.m_ScaleValues, k))
            values.m_ScaleValues[k] = values.m_ScaleValues[k] - reference.m_ScaleValues[k];
    });
    ForMasked(values.m_FloatValues, mask.m_FloatValues, [&](uint32_t k) {
        if (Holds(reference.m_FloatValues, k))
            values.m_FloatValues[k] -= reference.m_FloatValues[k];
    });
}

void AddScaledValueDelta(const ValueArray& a, const ValueArray& b, ValueArray& values, const ValueArrayMask& mask,
                         float factor)
{
    auto both = [&a, &b](Float4Group group, uint32_t k) { return Holds(a.*group, k) && Holds(b.*group, k); };
    for (Float4Group group : {&ValueArray::m_PositionValues, &ValueArray::m_ScaleValues})
    {
        const BlobArray<uint8_t>& groupMask =
            group == &ValueArray::m_PositionValues ? mask.m_PositionValues : mask.m_ScaleValues;
        ForMasked(values.*group, groupMask, [&](uint32_t k) {
            if (both(group, k))
                (values.*group)[k] = (values.*group)[k] + ((a.*group)[k] - (b.*group)[k]) * factor;
        });
    }
    ForMasked(values.m_QuaternionValues, mask.m_QuaternionValues, [&](uint32_t k) {
        if (both(&ValueArray::m_QuaternionValues, k))
        {
            const float4 delta = quatMul(conj(b.m_QuaternionValues[k]), a.m_QuaternionValues[k]);
            values.m_QuaternionValues[k] = normalize(quatMul(values.m_QuaternionValues[k], qweight(delta, factor)));
        }
    });
    ForMasked(values.m_FloatValues, mask.m_FloatValues, [&](uint32_t k) {
        if (Holds(a.m_FloatValues, k) && Holds(b.m_FloatValues, k))
            values.m_FloatValues[k] += (a.m_FloatValues[k] - b.m_FloatValues[k]) * factor;
    });
}
} // namespace Torsade
