#include "Runtime/Animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Runtime/Animation/AnimationTrace.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
AnimationClip::DidModifyClipCallback s_DidModifyClip = nullptr;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr size_t kClipBlockSize = 4096;

void Widen(std::pair<float, float>& range, std::pair<float, float> by)
{
    range.first = std::min(range.first, by.first);
    range.second = std::max(range.second, by.second);
}

template <class Curves>
void WidenByCurves(std::pair<float, float>& range, const Curves& curves)
{
    for (const auto& curve : curves)
        Widen(range, curve.curve.GetRange());
}

template <class Vector>
void Release(Vector& vector)
{
    Vector().swap(vector);
}
} // namespace

AnimationEventSlots& GetAnimationEventSlots()
{
    static AnimationEventSlots slots;
    return slots;
}

Motion::Motion(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode), m_UserList(this) {}

AnimationClip::AnimationClip(MemLabelId label, ObjectCreationMode mode)
    : Motion(label, mode), m_ClipAllocator(kClipBlockSize)
{
}

AnimationClip::~AnimationClip()
{
    if (s_DidModifyClip != nullptr)
        s_DidModifyClip(nullptr, m_AnimationStates);
    DropMuscleClip();
    Release(m_ClipBindingConstant.genericBindings);
    Release(m_ClipBindingConstant.pptrCurveMapping);
    m_UserList.SendMessageToUsers(kOnDidModifyMotion);
    Release(m_Events);
    Release(m_RotationCurves);
    Release(m_PositionCurves);
    Release(m_ScaleCurves);
    Release(m_FloatCurves);
    Release(m_PPtrCurves);
    m_AnimationStates.UnlinkAll();
    m_ClipAllocator.Reset();
}

void AnimationClip::InitializeClass()
{
    RegisterFieldRename("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterFieldRename("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}

void AnimationClip::SetDidModifyClipCallback(DidModifyClipCallback callback)
{
    s_DidModifyClip = callback;
}
AnimationClip::DidModifyClipCallback AnimationClip::GetDidModifyClipCallback() { return s_DidModifyClip; }

void AnimationClip::DropMuscleClip()
{
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_ClipAllocator.Reset();
}

Torsade::ClipMuscleConstant& AnimationClip::EditMuscleClip()
{
    if (m_MuscleClip == nullptr)
    {
        void* storage = m_ClipAllocator.Allocate(sizeof(Torsade::ClipMuscleConstant), 16);
        m_MuscleClip = new (storage) Torsade::ClipMuscleConstant();
    }
    return *m_MuscleClip;
}

const Torsade::ClipMuscleConstant* AnimationClip::GetMuscleClip() const
{
    return m_MuscleClip != nullptr && m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
}

void AnimationClip::CheckReadMuscleClip()
{
    if (m_MuscleClip == nullptr)
        return;
    const std::string problem = Torsade::CheckClipMuscleConstant(*m_MuscleClip);
    if (problem.empty())
        return;
    ErrorStringObject(Format("AnimationClip '%s': its muscle clip is refused: %s.", GetName(), problem.c_str()).c_str(),
                      GetInstanceID());
    DropMuscleClip();
}

void AnimationClip::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    // The loader does not ask for consistency itself: an unknown animation type is repaired here.
    CheckConsistency();
    m_UserList.SendMessageToUsers(kOnDidModifyMotion);
    m_CachedRange = {kInfinity, -kInfinity};
    if (s_DidModifyClip != nullptr)
        s_DidModifyClip(this, m_AnimationStates);
    if (!IsAnimationTraceEnabled())
        return;
    const std::pair<float, float> range = GetRange();
    (void)range;
    if (UsesMuscleClip())
    {
        const Torsade::Clip* clip = m_MuscleClip != nullptr ? m_MuscleClip->m_Clip.Get() : nullptr;
        TraceAnimation("clip %s type %d length %.2f streamed %u dense %u constant %u events %zu", GetName(),
                       m_AnimationType, GetLength(), clip != nullptr ? clip->m_StreamedClip.curveCount : 0u,
                       clip != nullptr ? clip->m_DenseClip.m_CurveCount : 0u,
                       clip != nullptr ? clip->m_ConstantClip.data.size : 0u, m_Events.size());
        return;
    }
    std::string keys;
    if (m_Compressed && !m_RotationCurves.empty())
    {
        const AnimationCurveQuat& curve = m_RotationCurves[0].curve;
        keys = " key times";
        for (int i = 0; i < curve.GetKeyCount(); ++i)
            keys += Format(" %.2f", curve.GetKey(i).time);
    }
    TraceAnimation("clip %s type %d length %.2f rotation %zu position %zu scale %zu float %zu pptr %zu events %zu%s",
                   GetName(), m_AnimationType, GetLength(), m_RotationCurves.size(), m_PositionCurves.size(),
                   m_ScaleCurves.size(), m_FloatCurves.size(), m_PPtrCurves.size(), m_Events.size(), keys.c_str());
}

void AnimationClip::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_AnimationType >= kLegacy && m_AnimationType <= kHumanoid)
        return;
    DropMuscleClip();
    Release(m_ClipBindingConstant.genericBindings);
    Release(m_ClipBindingConstant.pptrCurveMapping);
    m_AnimationType = kLegacy;
}

std::pair<float, float> AnimationClip::GetRange()
{
    if (!(m_CachedRange.first == kInfinity && m_CachedRange.second == -kInfinity))
        return m_CachedRange;
    std::pair<float, float> range{kInfinity, -kInfinity};
    WidenByCurves(range, m_RotationCurves);
    WidenByCurves(range, m_PositionCurves);
    WidenByCurves(range, m_ScaleCurves);
    WidenByCurves(range, m_FloatCurves);
    // An object-reference curve holds its last value for one frame.
    for (const PPtrCurve& curve : m_PPtrCurves)
        if (!curve.curve.empty())
            Widen(range, {curve.curve.front().time, curve.curve.back().time + 1.0f / m_SampleRate});
    if (!m_Events.empty())
        Widen(range, {m_Events.front().time, m_Events.back().time});
    if (range.first == kInfinity && range.second == -kInfinity)
        range = {0.0f, 1.0f};
    m_CachedRange = range;
    return range;
}

float AnimationClip::GetLength()
{
    if (m_AnimationType != kLegacy && m_MuscleClip != nullptr)
        return m_MuscleClip->m_StopTime - m_MuscleClip->m_StartTime;
    return GetRange().second;
}

void AnimationClip::FireAnimationEvents(Orvel::Component* target, float lastTime, float nowTime)
{
    const auto fire = GetAnimationEventSlots().fire;
    if (fire == nullptr || m_Events.empty() || lastTime == nowTime)
        return;
    if (lastTime < nowTime)
    {
        if (lastTime == 0.0f && m_Events.front().time == 0.0f)
            fire(m_Events.front(), nullptr, target);
        for (const AnimationEvent& event : m_Events)
            if (lastTime < event.time && event.time <= nowTime)
                fire(event, nullptr, target);
        return;
    }
    // Time wrapped past the end: the rest of the clip, then its start up to now.
    for (const AnimationEvent& event : m_Events)
        if (event.time > lastTime)
            fire(event, nullptr, target);
    for (const AnimationEvent& event : m_Events)
        if (event.time < nowTime)
            fire(event, nullptr, target);
}

void AnimationClip::CompressRotationCurves(std::vector<CompressedRotationCurve>& compressed)
{
    compressed.assign(m_RotationCurves.size(), CompressedRotationCurve());
    bool logged = false;
    for (size_t i = 0; i < m_RotationCurves.size(); ++i)
    {
        const AnimationCurveQuat& curve = m_RotationCurves[i].curve;
        if (!logged && curve.GetKeyCount() > 0 && curve.GetKey(0).time < -0.00001f)
        {
            LogMessage(Format("Animation Clip %s contains negative time keys. This may cause your animation to look "
                              "wrong, as negative time keys are not supported in compressed animation clips!",
                              GetName())
                           .c_str(),
                       0, "", __LINE__, LogModeLog, GetInstanceID());
            logged = true;
        }
        compressed[i].Compress(m_RotationCurves[i]);
    }
}

void AnimationClip::DecompressRotationCurves(const std::vector<CompressedRotationCurve>& compressed)
{
    QuaternionCurves curves(compressed.size());
    for (size_t i = 0; i < compressed.size(); ++i)
        if (!compressed[i].Decompress(curves[i]))
        {
            curves[i].path = compressed[i].m_Path;
            ErrorStringObject(Format("AnimationClip '%s': the compressed rotation curve '%s' does not decode; it is "
                                     "left without keys.",
                                     GetName(), compressed[i].m_Path.c_str())
                                  .c_str(),
                              GetInstanceID());
        }
    m_RotationCurves.swap(curves);
}
