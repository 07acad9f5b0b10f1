#pragma once
// A controller that plays another controller's state machines with some of its clips replaced: it forwards
// the referenced constant and names, substitutes clips through (original, override) pairs and builds its own
// binding cache from the referenced constant and the substituted clips.
#include <vector>

#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/Torsade/Allocator.h"

struct AnimationClipOverride
{
    PPtr<AnimationClip> m_OriginalClip;
    PPtr<AnimationClip> m_OverrideClip;

    static const char* GetTypeString() { return "AnimationClipOverride"; }
    static constexpr size_t kMinimumSerializedSize = 16;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_OriginalClip, "m_OriginalClip");
        transfer.Transfer(m_OverrideClip, "m_OverrideClip");
    }
};

class AnimatorOverrideController : public RuntimeAnimatorController
{
    REGISTER_DERIVED_CLASS(AnimatorOverrideController, RuntimeAnimatorController, 221)
    DECLARE_OBJECT_SERIALIZE()
public:
    typedef std::vector<AnimationClipOverride> Overrides;

    AnimatorOverrideController(MemLabelId label, ObjectCreationMode mode);
    ~AnimatorOverrideController() override;

    static void InitializeClass();
    void FinishLoad(int32_t mode) override;
    void CheckConsistency() override {}

    const Torsade::ControllerConstant* GetControllerConstant() override;
    const AnimatorBindingCache* GetBindingCache() override;
    AnimationClips GetAnimationClips() const override;
    std::string StringFromID(uint32_t id) const override;
    AnimationClips GetDependencyClips() const override;
    void RebuildBindingCache();
    // Drops the cache; the users hear of it, so none keeps the one that went.
    void ClearBindingCache();
    bool HasBindingCache() const { return m_BindingCache != nullptr; }

    PPtr<RuntimeAnimatorController> GetController() const { return m_Controller; }
    void SetController(PPtr<RuntimeAnimatorController> controller) { m_Controller = controller; }
    Overrides& EditClips() { return m_Clips; }

private:
    // The referenced controller, or null when it is missing or its chain of references comes back round.
    RuntimeAnimatorController* Referenced() const;
    AnimationClips Substitute(bool dependencies) const;
    void DestroyBindingCache();

    PPtr<RuntimeAnimatorController> m_Controller;
    Overrides m_Clips;
    AnimatorBindingCache* m_BindingCache = nullptr;
    Torsade::memory::TorsadeAllocator m_CacheAllocator;
    UserListNode m_ControllerUserNode;
    mutable bool m_LoopReported = false;
};

template <class TransferFunction>
void AnimatorOverrideController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_Clips, "m_Clips");
}
