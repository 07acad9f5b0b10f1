// Sampling a legacy Animation component: the states that drive each binding are weighted by layer (the
// highest layer takes its weights first, lower ones share what remains), their curves evaluated at their
// wrapped times, blended and written to the targets.
#include <cmath>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/Animation/Legacy/LegacyBoundCurve.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Shaders/Material.h"

namespace
{
constexpr float kWeightEpsilon = 1e-4f;
// Set in the dirty flags while bound curves wait to be dropped at the end of a blend pass.
constexpr uint32_t kDropAfterPass = 0x100;

struct BlendedValue
{
    Vector3f vector = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf(0.0f, 0.0f, 0.0f, 0.0f);
    float value = 0.0f;
    bool any = false;
};

void Accumulate(const LegacyBoundCurve& bound, const void* curve, float time, float weight, BlendedValue& out)
{
    out.any = true;
    switch (bound.curveKind)
    {
    case kLegacyQuaternionCurve:
    {
        const Quaternionf q = const_cast<QuaternionCurve*>(static_cast<const QuaternionCurve*>(curve))->curve.EvaluateClamp(time);
        const float dot = out.rotation.x * q.x + out.rotation.y * q.y + out.rotation.z * q.z + out.rotation.w * q.w;
        const float w = dot >= 0.0f ? weight : -weight;
        out.rotation = Quaternionf(out.rotation.x + w * q.x, out.rotation.y + w * q.y, out.rotation.z + w * q.z,
                                   out.rotation.w + w * q.w);
        break;
    }
    case kLegacyVector3Curve:
    {
        const Vector3f v = const_cast<Vector3Curve*>(static_cast<const Vector3Curve*>(curve))->curve.EvaluateClamp(time);
        out.vector = Vector3f(out.vector.x + weight * v.x, out.vector.y + weight * v.y, out.vector.z + weight * v.z);
        break;
    }
    default:
        out.value += weight * const_cast<FloatCurve*>(static_cast<const FloatCurve*>(curve))->curve.EvaluateClamp(time);
        break;
    }
}

Quaternionf NormalizedOrIdentity(const Quaternionf& q)
{
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length < 1e-5f)
        return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}

void Write(const LegacyBoundCurve& bound, const BlendedValue& blended)
{
    if (bound.Kind() == kLegacyUnbound)
        return;
    if (bound.Kind() > kLegacyScale)
    {
        WriteBoundFloat(bound, blended.value);
        return;
    }
    auto* transform = static_cast<Orvel::Transform*>(bound.target);
    switch (bound.Kind())
    {
    case kLegacyPosition:
        transform->SetLocalValuesInternal(blended.vector, transform->GetLocalRotation(), transform->GetLocalScale());
        return;
    case kLegacyScale:
        transform->SetLocalValuesInternal(transform->GetLocalPosition(), transform->GetLocalRotation(), blended.vector);
        return;
    case kLegacyRotation:
        transform->SetLocalValuesInternal(transform->GetLocalPosition(), NormalizedOrIdentity(blended.rotation),
                                          transform->GetLocalScale());
        return;
    default:
        return;
    }
}

// Per-layer shares of the selected states' weights, normalised to sum to 1 (or all 0).
template <class Selected>
void ComputeBlendWeights(AnimationState* const* states, int32_t count, Selected&& selected, std::vector<float>& weights,
                         std::vector<int32_t>& slots, std::vector<float>& sums)
{
    weights.assign(size_t(count), 0.0f);
    slots.assign(size_t(count), 0);
    sums.assign(size_t(count) + 1, 0.0f);
    int32_t slot = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (!selected(i))
            continue;
        const int32_t previousLayer = states[i > 0 ? i - 1 : 0]->GetLayer();
        if (states[i]->GetLayer() != previousLayer)
            ++slot;
        slots[size_t(i)] = slot;
        weights[size_t(i)] = states[i]->GetWeight();
        sums[size_t(slot)] += states[i]->GetWeight();
    }
    float remaining = 1.0f;
    for (int32_t s = 0; s <= slot; ++s)
    {
        const float sum = sums[size_t(s)];
        const float scale = remaining / std::max(sum, 1.0f);
        remaining -= remaining * sum;
        if (!(remaining > 0.0f))
            remaining = 0.0f;
        sums[size_t(s)] = scale;
    }
    float total = 0.0f;
    for (int32_t i = 0; i < count; ++i)
    {
        weights[size_t(i)] *= sums[size_t(slots[size_t(i)])];
        total += weights[size_t(i)];
    }
    for (float& w : weights)
        w = total > kWeightEpsilon ? w / total : 0.0f;
}
} // namespace

// Keeps immediate destruction blocked and the bound curves alive while a pass walks them.
struct LegacyBlendPass
{
    explicit LegacyBlendPass(Animation& component) : animation(component), previous(GetImmediateDestroyBlocked())
    {
        ++animation.m_BlendPassDepth;
        SetImmediateDestroyBlocked(true);
    }
    ~LegacyBlendPass()
    {
        SetImmediateDestroyBlocked(previous);
        if (--animation.m_BlendPassDepth == 0 && (animation.m_DirtyFlags & kDropAfterPass) != 0)
        {
            animation.m_DirtyFlags &= ~kDropAfterPass;
            animation.DropBoundCurves();
        }
    }
    LegacyBlendPass(const LegacyBlendPass&) = delete;
    LegacyBlendPass& operator=(const LegacyBlendPass&) = delete;

    Animation& animation;
    bool previous;
};

bool WriteBoundFloat(const LegacyBoundCurve& bound, float value)
{
    const bool on = value > 0.001f || value < -0.001f;
    switch (bound.Kind())
    {
    case kLegacyFloatField:
    case kLegacyBoolField:
    case kLegacyBlendShape:
        SetCurveTargetFloatValue(bound.field, value);
        return true;
    case kLegacyActive:
        static_cast<Orvel::GameObject*>(bound.target)->SetActive(on);
        return true;
    case kLegacyMaterialFloat:
    case kLegacyMaterialVectorComponent:
    case kLegacyMaterialScaleOffsetComponent:
    {
        auto* renderer = dynamic_cast<Renderer*>(bound.target);
        if (renderer == nullptr || bound.materialSlot < 0 || bound.materialSlot >= renderer->GetMaterialCount())
            return false;
        Orvel::Material* material = renderer->GetMaterialInstance(int(bound.materialSlot), true);
        if (material == nullptr)
            return false;
        if (bound.Kind() == kLegacyMaterialFloat)
            material->SetFloat(bound.property, value);
        else if (bound.Kind() == kLegacyMaterialVectorComponent)
            material->SetColorIndexed(bound.property, bound.Component(), value);
        else
            material->SetTextureScaleOffsetComponent(bound.property, bound.Component(), value);
        return true;
    }
    default:
        return false;
    }
}

void Animation::DropBoundCurves()
{
    if (m_BlendPassDepth > 0)
    {
        m_DirtyFlags |= kDropAfterPass | AnimationState::kDirtyRebind;
        return;
    }
    std::vector<LegacyBoundCurve>().swap(m_BoundCurves);
}

bool Animation::IsActiveState(const AnimationState& state) const
{
    return state.GetClip() != nullptr && state.IsEnabled() && state.GetWeight() > kWeightEpsilon;
}

void Animation::SampleAndApply()
{
    ValidateBoundCurves();
    if ((m_DirtyFlags & AnimationState::kDirtyRebind) != 0)
        RebuildBindings();
    if ((m_DirtyFlags & AnimationState::kDirtyResort) != 0)
        SortStates();
    if (m_BoundCurves.empty())
        return;
    {
        LegacyBlendPass pass(*this);
        if (BuildActiveStateList())
        {
            if (m_ActiveStateCount != 0)
                BlendActiveStates();
        }
        else
            BlendAllStates();
    }
    NotifyAnimatedTransforms();
}

bool Animation::BuildActiveStateList()
{
    int32_t count = 0;
    bool changed = false;
    size_t i = 0;
    for (; i < m_States.size() && count < kMaxActiveStates; ++i)
    {
        AnimationState* state = m_States[i];
        if (!IsActiveState(*state))
            continue;
        changed |= m_ActiveStates[count] != state;
        m_ActiveStates[count++] = state;
    }
    if (count == kMaxActiveStates && i < m_States.size())
        return false;
    if (!changed && count == m_ActiveStateCount)
        return true;
    m_ActiveStateCount = count;
    for (size_t b = 0; b < m_BoundCurves.size(); ++b)
    {
        uint32_t mask = 0;
        for (int32_t s = 0; s < count; ++s)
        {
            AnimationState::CurvePointer* table = m_ActiveStates[s]->GetCurveTable();
            if (table != nullptr && table[b] != nullptr)
                mask |= 1u << s;
        }
        m_BoundCurves[b].activeMask = mask;
    }
    return true;
}

void Animation::BlendActiveStates()
{
    std::vector<float> weights, sums;
    std::vector<int32_t> slots;
    uint32_t weightsMask = 0;
    bool haveWeights = false;
    // Walked by index: a write may switch objects off, which defers dropping the array to the pass's end.
    for (size_t b = 0; b < m_BoundCurves.size(); ++b)
    {
        const LegacyBoundCurve bound = m_BoundCurves[b];
        if (!haveWeights || bound.activeMask != weightsMask)
        {
            const uint32_t mask = bound.activeMask;
            ComputeBlendWeights(m_ActiveStates, m_ActiveStateCount, [mask](int32_t i) { return (mask >> i & 1u) != 0; },
                                weights, slots, sums);
            weightsMask = mask;
            haveWeights = true;
        }
        if (bound.activeMask == 0 || bound.Kind() == kLegacyUnbound)
            continue;
        BlendedValue blended;
        for (int32_t s = 0; s < m_ActiveStateCount; ++s)
            if ((bound.activeMask >> s & 1u) != 0)
                Accumulate(bound, m_ActiveStates[s]->GetCurveTable()[b], m_ActiveStates[s]->GetWrappedTime(),
                           weights[size_t(s)], blended);
        Write(bound, blended);
    }
}

void Animation::BlendAllStates()
{
    std::vector<float> weights, sums;
    std::vector<int32_t> slots;
    AnimationState* const* states = m_States.data();
    const int32_t count = static_cast<int32_t>(m_States.size());
    for (size_t b = 0; b < m_BoundCurves.size(); ++b)
    {
        const LegacyBoundCurve bound = m_BoundCurves[b];
        if (bound.Kind() == kLegacyUnbound)
            continue;
        ComputeBlendWeights(
            states, count,
            [&](int32_t i)
            {
                AnimationState::CurvePointer* table = states[i]->GetCurveTable();
                return IsActiveState(*states[i]) && table != nullptr && table[b] != nullptr;
            },
            weights, slots, sums);
        BlendedValue blended;
        for (int32_t s = 0; s < count; ++s)
            if (weights[size_t(s)] > kWeightEpsilon)
                Accumulate(bound, states[s]->GetCurveTable()[b], states[s]->GetWrappedTime(), weights[size_t(s)],
                           blended);
        if (blended.any)
            Write(bound, blended);
    }
}

void Animation::NotifyAnimatedTransforms()
{
    const uint32_t mask = m_AnimatedChannels | (m_AnimatePhysics ? Orvel::kAnimationChanged : 0u);
    for (Orvel::Transform* transform : m_AnimatedTransforms)
        transform->NotifyTransformChanged(mask);
}
