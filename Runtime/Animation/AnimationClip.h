#pragma once
// An animation clip: time-keyed curves (rotation, position, scale, float and object-reference), events, and
// the muscle clip the Animator plays, whose blob lives in the clip's own chained allocator. It answers its
// time range and length, fires its events between two times and keeps the legacy states that play it.
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "Runtime/Animation/AnimationClipCurves.h"
#include "Runtime/Animation/Motion.h"
#include "Runtime/Animation/Torsade/Allocator.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Objects/ObjectUserList.h"

namespace Torsade
{
struct ClipMuscleConstant;
}

class AnimationClip : public Motion
{
    REGISTER_DERIVED_CLASS(AnimationClip, Motion, 74)
    DECLARE_OBJECT_SERIALIZE()
public:
    template <class T>
    using ClipVector = std::vector<T, StlAllocator<T, kMemAnimation>>;
    typedef ClipVector<QuaternionCurve> QuaternionCurves;
    typedef ClipVector<Vector3Curve> Vector3Curves;
    typedef ClipVector<FloatCurve> FloatCurves;
    typedef ClipVector<PPtrCurve> PPtrCurves;
    typedef ClipVector<AnimationEvent> Events;
    // The legacy states playing the clip; their nodes live in the states.
    typedef LinkedUserList<AnimationState> StateList;
    typedef void (*DidModifyClipCallback)(AnimationClip* clip, StateList& states);

    enum AnimationType : int32_t
    {
        kLegacy = 1,
        kGeneric = 2,
        kHumanoid = 3,
    };

    AnimationClip(MemLabelId label, ObjectCreationMode mode);
    ~AnimationClip() override;

    static void InitializeClass();
    static void SetDidModifyClipCallback(DidModifyClipCallback callback);
    static DidModifyClipCallback GetDidModifyClipCallback();

    void FinishLoad(int32_t mode) override;
    void CheckConsistency() override;

    // (start, stop) of every key and event; (0, 1) when there is none. Cached until the next finish-load.
    std::pair<float, float> GetRange();
    // A muscle clip's stop minus start; a legacy clip's range stop.
    float GetLength();
    bool HasAnimationEvents() const { return !m_Events.empty(); }
    // Hands the events between the two times (by the wrapping rules) to the event slot, in stored order.
    void FireAnimationEvents(Orvel::Component* target, float lastTime, float nowTime);
    // The muscle clip when there is one and its stored size is not 0.
    const Torsade::ClipMuscleConstant* GetMuscleClip() const;
    virtual bool UsesMuscleClip() const { return m_AnimationType == kGeneric || m_AnimationType == kHumanoid; }

    // The rotation curves in compressed form, one per curve in order; logs once for negative key times.
    void CompressRotationCurves(std::vector<CompressedRotationCurve>& compressed);
    // Sizes the rotation curves to the compressed ones and decodes each; a record that does not decode
    // leaves an empty curve with its path and one error.
    void DecompressRotationCurves(const std::vector<CompressedRotationCurve>& compressed);

    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    bool IsCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    int32_t GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int32_t mode) { m_WrapMode = mode; }
    int32_t GetAnimationType() const { return m_AnimationType; }
    void SetAnimationType(int32_t type) { m_AnimationType = type; }
    uint32_t GetMuscleClipSize() const { return m_MuscleClipSize; }
    void SetMuscleClipSize(uint32_t size) { m_MuscleClipSize = size; }
    // The muscle clip, made (empty) when there is none.
    Torsade::ClipMuscleConstant& EditMuscleClip();

    QuaternionCurves& GetRotationCurves() { return m_RotationCurves; }
    Vector3Curves& GetPositionCurves() { return m_PositionCurves; }
    Vector3Curves& GetScaleCurves() { return m_ScaleCurves; }
    FloatCurves& GetFloatCurves() { return m_FloatCurves; }
    PPtrCurves& GetPPtrCurves() { return m_PPtrCurves; }
    Events& GetEvents() { return m_Events; }
    AnimationClipBindingConstant& GetBindingConstant() { return m_ClipBindingConstant; }
    StateList& GetStateList() { return m_AnimationStates; }
    Torsade::memory::ChainedAllocator& GetBlobAllocator() { return m_ClipAllocator; }
    const AABB& GetBounds() const { return m_Bounds; }

private:
    template <class TransferFunction>
    void TransferRotationCurves(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferMuscleClip(TransferFunction& transfer);
    // After a read: a muscle clip that cannot be played is dropped with one error.
    void CheckReadMuscleClip();
    void DropMuscleClip();

    Torsade::memory::ChainedAllocator m_ClipAllocator;
    StateList m_AnimationStates;
    float m_SampleRate = 60.0f;
    bool m_Compressed = false;
    bool m_UseHighQualityCurve = true;
    int32_t m_WrapMode = 0;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    PPtrCurves m_PPtrCurves;
    Events m_Events;
    int32_t m_AnimationType = kLegacy;
    Torsade::ClipMuscleConstant* m_MuscleClip = nullptr;
    uint32_t m_MuscleClipSize = 0;
    AnimationClipBindingConstant m_ClipBindingConstant;
    std::pair<float, float> m_CachedRange{0.0f, 0.0f};
    AABB m_Bounds;
};
