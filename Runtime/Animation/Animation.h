#pragma once
// The legacy animation component: one state per clip of its list, played, cross-faded and queued by name
// or state, advanced once per frame (or per fixed step) by the animation manager, its blended curves written
// into the hierarchy below its game object. It culls by its renderers' visibility when asked to.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Objects/ObjectUserList.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/Behaviour.h"

class AnimationClip;
class AnimationState;
struct LegacyBoundCurve;
namespace Orvel
{
class Transform;
}

class Animation : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(Animation, Orvel::Behaviour, 111)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum PlayMode : int32_t
    {
        kStopSameLayer = 0,
        kQueueAfterSameLayer = 1,  // as a queued play with no fade
        kStopAll = 4,
    };
    enum CullingType : int32_t
    {
        kAlwaysAnimate = 0,
        kCullByRenderers = 1,
    };
    static constexpr int32_t kMaxActiveStates = 32;
    typedef std::vector<AnimationState*> States;
    typedef LinkedUserListNode<Animation> ManagerNode;

    Animation(MemLabelId label, ObjectCreationMode mode);
    ~Animation() override;

    void FinishLoad(int32_t mode) override;
    void Deactivate(int32_t operation) override;
    void JoinManagers() override { AddToManager(); }
    void LeaveManagers() override { RemoveFromManager(); }

    // Play by name: false (with the error) when no state has the name. Mode 1 queues behind the layer.
    bool Play(const std::string& clipName, int32_t mode);
    bool Play(AnimationState& state, int32_t mode);
    void CrossFade(const std::string& clipName, float fadeLength, int32_t mode);
    void CrossFade(AnimationState& state, float fadeLength, int32_t mode, bool clearQueue);
    // The default clip's state with that mode; false when none plays it.
    bool PlayDefaultAnimation(int32_t mode);
    // The clone that will play, or null (with the error) for a state not of this component.
    AnimationState* PlayQueued(AnimationState* state, int32_t mode, float fadeLength);
    AnimationState* PlayQueued(const std::string& clipName, int32_t mode, float fadeLength);
    bool IsPlaying(const std::string& name);
    bool IsPlayingAny() const;
    void StopAll();
    // Writes the current pose without advancing time.
    void Sample();

    void BuildAnimationStates();
    AnimationState* GetState(const std::string& name);
    AnimationState* GetState(const AnimationClip* clip);
    AnimationState* GetStateAtIndex(int32_t index);
    int32_t GetStateCount();
    const States& GetStates() const { return m_States; }

    // The manager's per-component pass at the time manager's time.
    void UpdateAnimation(double time);
    void AddToManager();
    void RemoveFromManager();
    ManagerNode& GetManagerNode() { return m_ManagerNode; }

    void RebuildCullingRenderers();
    void ClearCullingRenderers();
    void UpdateVisibility();
    void SetVisible(bool visible);
    bool IsVisible() const { return m_Visible; }
    size_t GetCullingRendererCount() const { return m_CullingRenderers.size(); }
    static void OnRendererEvent(void* userData, Object* sender, int32_t eventCode);

    PPtr<AnimationClip> GetClip() const { return m_Animation; }
    void SetClip(PPtr<AnimationClip> clip) { m_Animation = clip; }
    const std::vector<PPtr<AnimationClip>>& GetClips() const { return m_Animations; }
    // Replaces the clip list; the states are built again on demand.
    void SetClips(const std::vector<PPtr<AnimationClip>>& clips);
    int32_t GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int32_t mode) { m_WrapMode = mode; }
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool physics);
    int32_t GetCullingType() const { return m_CullingType; }
    void SetCullingType(int32_t type);

    // Binding and sampling (the bound curves are rebuilt when a state asks for it).
    void SampleAndApply();
    void RebuildBindings();
    void ValidateBoundCurves();
    void SortStates();
    size_t GetBoundCurveCount() const;
    // The binding kind of a bound curve (0 unbound), or -1 past the bound curves.
    int32_t GetBoundCurveKind(size_t index) const;
    uint32_t GetAnimatedChannels() const { return m_AnimatedChannels; }

private:
    struct QueuedPlay
    {
        int32_t mode = 0;
        float fadeLength = 0.0f;
        AnimationState* state = nullptr;
    };
    friend struct LegacyBlendPass;

    void ReleaseStates();
    void DropBoundCurves();
    bool ProcessQueue();
    void ComputeQueueTimeLeft(int32_t layer, float& allLayers, float& ownLayer) const;
    AnimationState* CloneAnimationStateForQueue(AnimationState* state);
    bool OwnsState(const AnimationState* state) const;
    bool BuildActiveStateList();
    void BlendActiveStates();
    void BlendAllStates();
    void NotifyAnimatedTransforms();
    bool IsActiveState(const AnimationState& state) const;

    PPtr<AnimationClip> m_Animation;
    std::vector<PPtr<AnimationClip>> m_Animations;
    int32_t m_WrapMode = 0;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    int32_t m_CullingType = kAlwaysAnimate;

    bool m_Visible = false;
    std::vector<Orvel::Transform*> m_AnimatedTransforms;
    uint32_t m_AnimatedChannels = 0;
    std::vector<Object*> m_CullingRenderers;
    std::vector<LegacyBoundCurve> m_BoundCurves;
    States m_States;
    AnimationState* m_ActiveStates[kMaxActiveStates] = {};
    int32_t m_ActiveStateCount = 0;
    uint32_t m_DirtyFlags = 0;
    ManagerNode m_ManagerNode;
    std::vector<QueuedPlay> m_Queue;
    int32_t m_BlendPassDepth = 0;
};

template <class TransferFunction>
void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", 0x800);
    transfer.Transfer(m_Animations, "m_Animations", 0x800);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", 0x800);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    transfer.Align();
    transfer.Transfer(m_CullingType, "m_CullingType");
    if (m_CullingType == 2 || m_CullingType == 3)
        m_CullingType = kCullByRenderers;
}
