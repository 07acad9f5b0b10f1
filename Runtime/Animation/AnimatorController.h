#pragma once
// The animator controller asset: a controller constant (layers, state machines, parameters) in the
// asset's own allocator, the names behind its hashes, the clips its clip indices refer to, and the binding
// cache built from the constant and the clips. A clip that changes drops the cache (its users are told);
// the next request rebuilds it.
#include <map>
#include <string>

#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/Torsade/Allocator.h"

class AnimatorController : public RuntimeAnimatorController
{
    REGISTER_DERIVED_CLASS(AnimatorController, RuntimeAnimatorController, 91)
    DECLARE_OBJECT_SERIALIZE()
public:
    typedef std::map<uint32_t, std::string> NameTable;

    AnimatorController(MemLabelId label, ObjectCreationMode mode);
    ~AnimatorController() override;

    static void InitializeClass();

    void FinishLoad(int32_t mode) override;
    void CheckConsistency() override {}

    const Torsade::ControllerConstant* GetControllerConstant() override { return m_Controller; }
    // Built on first request after a clip change dropped it.
    const AnimatorBindingCache* GetBindingCache() override;
    bool HasBindingCache() const { return m_BindingCache != nullptr; }
    AnimationClips GetAnimationClips() const override { return m_AnimationClips; }
    std::string StringFromID(uint32_t id) const override;
    AnimationClips GetDependencyClips() const override { return GetAnimationClips(); }

    // A clip it plays changed or went: the cache goes, the users hear of it.
    void OnDidModifyMotion();

    AnimationClips& EditAnimationClips() { return m_AnimationClips; }
    NameTable& EditNameTable() { return m_TOS; }
    uint32_t GetControllerSize() const { return m_ControllerSize; }
    // The constant, made (empty) when there is none; null only when no memory can be had.
    Torsade::ControllerConstant* EditControllerConstant();
    Torsade::memory::ChainedAllocator& GetBlobAllocator() { return m_Allocator; }

private:
    template <class TransferFunction>
    void TransferControllerConstant(TransferFunction& transfer);
    // After a read: a constant the evaluation cannot follow, or whose leaves pass the clip list, is
    // dropped with one error.
    void CheckReadControllerConstant();
    void DropControllerConstant();
    void BuildBindingCache();
    void DestroyBindingCache();
    void TraceLoaded();

    AnimationClips m_AnimationClips;
    Torsade::memory::ChainedAllocator m_Allocator;
    Torsade::ControllerConstant* m_Controller = nullptr;
    uint32_t m_ControllerSize = 0;
    AnimatorBindingCache* m_BindingCache = nullptr;
    // Caches come from here rather than the chain, so rebuilding one does not grow the chain.
    Torsade::memory::TorsadeAllocator m_CacheAllocator;
    NameTable m_TOS;
};
