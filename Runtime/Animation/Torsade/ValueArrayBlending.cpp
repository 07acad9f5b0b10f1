#include "Runtime/Animation/Torsade/ValueArrayBlending.h"

#include <algorithm>

#include <xmmintrin.h>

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

// The blend walks each group once per input with resolved pointers: out[k] grows by weight x in[k] for the
// masked k the input holds. Rotations take the sign that keeps each input in the sum's hemisphere, in
// input order, so accumulating input by input is the same sum as accumulating value by value.
template <class T>
void ClearMasked(T* out, const uint8_t* mask, uint32_t count)
{
    for (uint32_t k = 0; k < count; ++k)
        if (mask[k] == 1)
            out[k] = T();
}

template <class T>
void AccumulateMasked(T* out, const uint8_t* mask, uint32_t count, const BlobArray<T>& input, float weight)
{
    const T* in = input.begin();
    const uint32_t held = std::min(count, input.size);
    for (uint32_t k = 0; k < held; ++k)
        if (mask[k] == 1)
            out[k] = out[k] + in[k] * weight;
}

// Positions and scales: one 4-lane multiply-add per value.
void AccumulateMasked(float4* out, const uint8_t* mask, uint32_t count, const BlobArray<float4>& input, float weight)
{
    const float4* in = input.begin();
    const uint32_t held = std::min(count, input.size);
    const __m128 w = _mm_set1_ps(weight);
    for (uint32_t k = 0; k < held; ++k)
        if (mask[k] == 1)
            _mm_store_ps(&out[k].x, _mm_add_ps(_mm_load_ps(&out[k].x), _mm_mul_ps(_mm_load_ps(&in[k].x), w)));
}

void AccumulateRotations(float4* out, const uint8_t* mask, uint32_t count, const BlobArray<float4>& input, float weight)
{
    const float4* in = input.begin();
    const uint32_t held = std::min(count, input.size);
    for (uint32_t k = 0; k < held; ++k)
        if (mask[k] == 1)
        {
            const __m128 sum = _mm_load_ps(&out[k].x), value = _mm_load_ps(&in[k].x);
            const float signedWeight = dot(out[k], in[k]) >= 0.0f ? weight : -weight;
            _mm_store_ps(&out[k].x, _mm_add_ps(sum, _mm_mul_ps(value, _mm_set1_ps(signedWeight))));
        }
}

template <class T, class Accumulate>
void BlendGroup(const ValueArray* defaults, BlobArray<T> ValueArray::*group, ValueArray& output,
                const BlobArray<uint8_t>& maskGroup, const ValueArray* const* inputs, const float* weights,
                uint32_t count, float sum, Accumulate accumulate)
{
    const uint32_t n = std::min((output.*group).size, maskGroup.size);
    if (n == 0)
        return;
    T* out = (output.*group).begin();
    const uint8_t* mask = maskGroup.begin();
    ClearMasked(out, mask, n);
    for (uint32_t i = 0; i < count; ++i)
        accumulate(out, mask, n, inputs[i]->*group, weights[i]);
    if (defaults != nullptr && sum < 1.0f)
        accumulate(out, mask, n, defaults->*group, 1.0f - sum);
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
    auto linear = [](auto* out, const uint8_t* m, uint32_t n, const auto& input, float weight) {
        AccumulateMasked(out, m, n, input, weight);
    };
    BlendGroup(defaults, &ValueArray::m_PositionValues, output, mask.m_PositionValues, inputs, weights, count, sum, linear);
    BlendGroup(defaults, &ValueArray::m_QuaternionValues, output, mask.m_QuaternionValues, inputs, weights, count, sum,
               AccumulateRotations);
    ForMasked(output.m_QuaternionValues, mask.m_QuaternionValues,
              [&output](uint32_t k) { output.m_QuaternionValues[k] = normalize(output.m_QuaternionValues[k]); });
    BlendGroup(defaults, &ValueArray::m_ScaleValues, output, mask.m_ScaleValues, inputs, weights, count, sum, linear);
    BlendGroup(defaults, &ValueArray::m_FloatValues, output, mask.m_FloatValues, inputs, weights, count, sum, linear);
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
