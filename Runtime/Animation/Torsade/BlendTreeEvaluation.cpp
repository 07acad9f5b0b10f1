#include "Runtime/Animation/Torsade/BlendTreeEvaluation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
bool AtOrigin(float x, float y) { return x == 0.0f && y == 0.0f; }
bool AtOrigin(const Vector2f& p) { return AtOrigin(p.x, p.y); }

// Scales the weights to sum 1; when they sum to nothing every child takes an equal share.
void NormalizeWeights(float* weights, uint32_t n)
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < n; ++i)
        sum += weights[i];
    const float scale = sum > 0.0f ? rcp(sum) : 0.0f;
    for (uint32_t i = 0; i < n; ++i)
        weights[i] = sum > 0.0f ? weights[i] * scale : rcp(float(n));
}

// The float parameter with the id, or false when the constants lack it.
bool ReadParameter(const BlendTreeParams& params, uint32_t id, float& value)
{
    const int32_t found = FindValueIndex(params.parameterConstant, id);
    if (found < 0 || params.parameterValues == nullptr)
        return false;
    const uint32_t slot = params.parameterConstant->m_ValueArray[uint32_t(found)].m_Index;
    if (slot >= params.parameterValues->m_FloatValues.size)
        return false;
    value = params.parameterValues->m_FloatValues[slot];
    return true;
}

// A child's weight is the least influence of its neighbours on it, from start down; a neighbour of no
// influence (below 0, or 0 too when zeroStops) silences it. A NaN influence is no pair: skipped.
template <class Influence>
float NeighbourWeight(float start, const MotionNeighborList& neighbours, bool zeroStops, Influence influence)
{
    float weight = start;
    for (uint32_t j : neighbours.m_NeighborArray)
    {
        const float h = influence(j);
        if (std::isnan(h))
            continue;
        if (h < 0.0f || (zeroStops && h == 0.0f))
            return 0.0f;
        weight = std::min(weight, h);
    }
    return weight;
}

float ClipLength(const AnimationSetBindings* clipTable, uint64_t ordinal)
{
    if (clipTable == nullptr || ordinal >= clipTable->clipCount || clipTable->clips == nullptr)
        return 0.0f;
    const ClipMuscleConstant* clip = clipTable->clips[ordinal].muscleClip;
    return clip != nullptr ? clip->m_StopTime - clip->m_StartTime : 0.0f;
}
} // namespace

float ThresholdWeight(const float* thresholds, uint32_t count, uint32_t i, float x)
{
    const float t = thresholds[i];
    if (x >= t)
    {
        // Of children sharing one threshold, the first takes the weight there: 0/0 never decides.
        if (x == t && i > 0 && thresholds[i - 1] == t)
            return 0.0f;
        if (i + 1 == count)
            return 1.0f;
        const float next = thresholds[i + 1];
        if (x > next)
            return 0.0f;
        return next == t ? 1.0f : (x - next) / (t - next);
    }
    if (i == 0)
        return 1.0f;
    const float previous = thresholds[i - 1];
    if (x < previous)
        return 0.0f;
    return (x - previous) / (t - previous);
}

void ComputeThresholdWeights(const Blend1dDataConstant& data, float* weights, float x)
{
    const uint32_t n = data.m_ChildThresholdArray.size;
    if (n == 0)
        return;
    const float* thresholds = data.m_ChildThresholdArray.begin();
    x = std::isnan(x) ? thresholds[0] : std::min(thresholds[n - 1], std::max(x, thresholds[0]));
    for (uint32_t i = 0; i < n; ++i)
        weights[i] = ThresholdWeight(thresholds, n, i, x);
}

void ComputeDirectionalWeights(const Blend2dDataConstant& data, float* weights, float x, float y)
{
    const uint32_t n = data.m_ChildPositionArray.size;
    const Vector2f* p = data.m_ChildPositionArray.begin();
    std::fill(weights, weights + n, 0.0f);
    if (n == 1)
    {
        weights[0] = 1.0f;
        return;
    }
    if (n == 0)
        return;
    if (AtOrigin(x, y))
    {
        for (uint32_t i = 0; i < n; ++i)
            if (AtOrigin(p[i]))
            {
                weights[i] = 1.0f;
                return;
            }
        std::fill(weights, weights + n, rcp(float(n)));
        return;
    }
    int32_t centre = -1, sideA = -1, sideB = -1;
    float bestA = -100000.0f, bestB = -100000.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        if (AtOrigin(p[i]))
        {
            if (centre != -1)
                return;  // two children at the origin: nothing can be told apart
            centre = int32_t(i);
            continue;
        }
        const float inverseLength = rsqrt(p[i].x * p[i].x + p[i].y * p[i].y);
        const float ux = p[i].x * inverseLength, uy = p[i].y * inverseLength;
        const float d = ux * x + uy * y;
        if (ux * y - uy * x > 0.0f)
        {
            if (d > bestA)
                bestA = d, sideA = int32_t(i);
        }
        else if (d > bestB)
            bestB = d, sideB = int32_t(i);
    }
    float c = 1.0f;
    if (sideA != -1 && sideB != -1)
    {
        const Vector2f& a = p[sideA];
        const Vector2f& b = p[sideB];
        const float det = a.x * b.y - a.y * b.x;
        float s = (b.y * x - b.x * y) / det;
        float u = (a.x * y - a.y * x) / det;
        c = 1.0f - s - u;
        if (c < 0.0f)
        {
            c = 0.0f;
            const float sum = s + u;
            s /= sum;
            u /= sum;
        }
        else if (c > 1.0f)
        {
            c = 1.0f;
            s = u = 0.0f;
        }
        weights[sideA] = s;
        weights[sideB] = u;
    }
    if (centre == -1)
        for (uint32_t i = 0; i < n; ++i)
            weights[i] += c * rcp(float(n));
    else
        weights[centre] = c;
}

float PolarPairInfluence(const Blend2dDataConstant& data, const BlendTreeScratch& scratch, uint32_t i, uint32_t j,
                         bool inputAtOrigin)
{
    const uint32_t n = data.m_ChildPositionArray.size;
    const uint64_t e = i + uint64_t(j) * n;
    float a = data.m_ChildPairVectorArray[e].x;
    const float b = data.m_ChildPairVectorArray[e].y;
    const float k = data.m_ChildPairAvgMagInvArray[e];
    const BlendTreeChildVector& mine = scratch.childVectors[i];
    float ux = mine.x;
    const float uy = k * mine.y;
    if (AtOrigin(data.m_ChildPositionArray[i]))
        a = scratch.childVectors[j].x;
    else if (AtOrigin(data.m_ChildPositionArray[j]))
        a = mine.x;
    else if (a == 0.0f || inputAtOrigin)
        ux = a;
    return 1.0f - (a * ux + b * uy) / (a * a + b * b);
}

void ComputePolarGradientWeights(const Blend2dDataConstant& data, BlendTreeScratch& scratch, float* weights, float x,
                                 float y)
{
    const uint32_t n = data.m_ChildPositionArray.size;
    const bool inputAtOrigin = AtOrigin(x, y);
    const float g = std::sqrt(x * x + y * y);
    for (uint32_t i = 0; i < n; ++i)
    {
        const Vector2f& p = data.m_ChildPositionArray[i];
        float angle = 0.0f;
        if (!inputAtOrigin && !AtOrigin(p))
        {
            const float length = std::sqrt(p.x * p.x + p.y * p.y);
            angle = std::acos(std::clamp((p.x * x + p.y * y) / (g * length), -1.0f, 1.0f));
            if (p.x * y - p.y * x < 0.0f)
                angle = -angle;
        }
        scratch.childVectors[i] = {angle, g - data.m_ChildMagnitudeArray[i]};
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        const float start = 1.0f - std::fabs(std::trunc(scratch.childVectors[i].x)) / std::numbers::pi_v<float>;
        weights[i] = NeighbourWeight(start, data.m_ChildNeighborListArray[i], true, [&](uint32_t j) {
            return PolarPairInfluence(data, scratch, i, j, inputAtOrigin);
        });
    }
    NormalizeWeights(weights, n);
}

void ComputeCartesianGradientWeights(const Blend2dDataConstant& data, BlendTreeScratch& scratch, float* weights,
                                     float x, float y)
{
    const uint32_t n = data.m_ChildPositionArray.size;
    for (uint32_t i = 0; i < n; ++i)
        scratch.childVectors[i] = {x - data.m_ChildPositionArray[i].x, y - data.m_ChildPositionArray[i].y};
    for (uint32_t i = 0; i < n; ++i)
    {
        const BlendTreeChildVector& d = scratch.childVectors[i];
        weights[i] = NeighbourWeight(1.0f, data.m_ChildNeighborListArray[i], false, [&](uint32_t j) {
            if (j == i)
                return std::numeric_limits<float>::quiet_NaN();
            const uint64_t e = i + uint64_t(j) * n;
            const Vector2f& v = data.m_ChildPairVectorArray[e];
            return 1.0f - data.m_ChildPairAvgMagInvArray[e] * (d.x * v.x + d.y * v.y);
        });
    }
    NormalizeWeights(weights, n);
}

void ComputeBlendNodeChildWeights(const BlendTreeNodeConstant& node, BlendTreeScratch& scratch, float* childWeights,
                                  float x, float y)
{
    const Blend2dDataConstant* data2d = node.m_Blend2dData.Get();
    switch (node.m_BlendType)
    {
    case 0:
        if (const Blend1dDataConstant* data = node.m_Blend1dData.Get())
            ComputeThresholdWeights(*data, childWeights, x);
        break;
    case 1:
        if (data2d != nullptr)
            ComputeDirectionalWeights(*data2d, childWeights, x, y);
        break;
    case 2:
        if (data2d != nullptr)
            ComputePolarGradientWeights(*data2d, scratch, childWeights, x, y);
        break;
    case 3:
        if (data2d != nullptr)
            ComputeCartesianGradientWeights(*data2d, scratch, childWeights, x, y);
        break;
    default: break;
    }
}

uint32_t EvaluateBlendTreeWeights(const BlendTreeConstant& tree, const BlendTreeParams& params, BlendTreeLeaves& leaves,
                                  BlendTreeScratch& scratch, const AnimationSetBindings* clipTable,
                                  uint32_t firstLeafOrdinal)
{
    for (uint32_t i = 0; i < leaves.capacity; ++i)
        leaves.entries[i].clipID = UINT32_MAX;
    leaves.duration = 0.0f;
    const uint32_t nodeCount = tree.m_NodeArray.size;
    uint32_t written = 0;
    if (nodeCount != 0 && scratch.nodeWeights != nullptr)
    {
        // Every node starts unweighted: one reached from no weighted parent stays so.
        std::fill(scratch.nodeWeights, scratch.nodeWeights + nodeCount, 0.0f);
        scratch.nodeWeights[0] = 1.0f;
        uint64_t ordinal = 0;
        for (uint32_t k = 0; k < nodeCount; ++k)
        {
            const BlendTreeNodeConstant& node = *tree.m_NodeArray[k];
            const float weight = scratch.nodeWeights[k];
            if (node.m_ClipID != UINT32_MAX)
            {
                if (weight > 0.0f && written < leaves.capacity)
                {
                    const float scaled = ClipLength(clipTable, firstLeafOrdinal + ordinal) * node.m_Duration;
                    leaves.entries[written] = {weight, node.m_ClipID, scaled < 0.0f, node.m_Mirror, node.m_CycleOffset};
                    leaves.duration += std::fabs(scaled) * weight;
                    ++written;
                }
                ++ordinal;
                continue;
            }
            const uint32_t children = node.m_ChildIndices.size;
            if (children == 0)
                continue;
            // A node whose parameters the constants lack gives its children nothing.
            float* childWeights = scratch.childWeights;
            std::fill(childWeights, childWeights + children, 0.0f);
            float x = 0.0f, y = 0.0f;
            const bool found = ReadParameter(params, node.m_BlendEventID, x) &&
                               (node.m_BlendType == 0 || ReadParameter(params, node.m_BlendEventYID, y));
            if (found)
                ComputeBlendNodeChildWeights(node, scratch, childWeights, x, y);
            for (uint32_t l = 0; l < children; ++l)
                scratch.nodeWeights[node.m_ChildIndices[l]] = childWeights[l] * weight;
        }
    }
    if (written == 0)
        leaves.duration = 1.0f;
    return written;
}
} // namespace Torsade
