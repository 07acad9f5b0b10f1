#include "Runtime/Animation/AnimatorController.h"

#include <new>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationTrace.h"
#include "Runtime/Animation/AnimatorBindingCache.h"
#include "Runtime/Animation/Torsade/AnimationSetBindings.h"
#include "Runtime/Animation/Torsade/BlobRootTransfer.h"
#include "Runtime/Animation/Torsade/ControllerConstant.h"
#include "Runtime/Animation/Torsade/ControllerLeafRanges.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(AnimatorController)
IMPLEMENT_OBJECT_SERIALIZE(AnimatorController)

namespace
{
constexpr size_t kControllerBlockSize = 4096;

Torsade::ControllerConstant* NewControllerConstant(Torsade::memory::Allocator& allocator)
{
    void* storage = allocator.Allocate(sizeof(Torsade::ControllerConstant), 8);
    return storage != nullptr ? new (storage) Torsade::ControllerConstant() : nullptr;
}
} // namespace

AnimatorController::AnimatorController(MemLabelId label, ObjectCreationMode mode)
    : RuntimeAnimatorController(label, mode), m_Allocator(kControllerBlockSize), m_CacheAllocator(kMemAnimation)
{
}

AnimatorController::~AnimatorController()
{
    NotifyUsers(kOnDidModifyAnimatorController);
    NameTable().swap(m_TOS);
    DestroyBindingCache();
    m_Controller = nullptr;
    m_Allocator.Reset();
    AnimationClips().swap(m_AnimationClips);
}

void AnimatorController::InitializeClass()
{
    RegisterMessageMethod<AnimatorController, &AnimatorController::OnDidModifyMotion>(kOnDidModifyMotion);
}

Torsade::ControllerConstant* AnimatorController::EditControllerConstant()
{
    if (m_Controller == nullptr)
        m_Controller = NewControllerConstant(m_Allocator);
    return m_Controller;
}

void AnimatorController::DropControllerConstant()
{
    DestroyBindingCache();
    m_Controller = nullptr;
    m_ControllerSize = 0;
    m_Allocator.Reset();
}

std::string AnimatorController::StringFromID(uint32_t id) const
{
    const NameTable::const_iterator found = m_TOS.find(id);
    return found != m_TOS.end() ? found->second : std::string();
}

const AnimatorBindingCache* AnimatorController::GetBindingCache()
{
    if (m_BindingCache == nullptr && m_Controller != nullptr)
        BuildBindingCache();
    return m_BindingCache;
}

void AnimatorController::BuildBindingCache()
{
    RebuildClipDependencies();
    m_BindingCache = AnimatorBindings::BuildBindingCache(GetAnimationClips(), m_Controller, m_CacheAllocator);
}

void AnimatorController::DestroyBindingCache()
{
    AnimatorBindings::DestroyBindingCache(m_BindingCache, m_CacheAllocator);
    m_BindingCache = nullptr;
}

void AnimatorController::OnDidModifyMotion()
{
    // The cache points into the clips' muscle clips: it goes before the users rebuild from it.
    DestroyBindingCache();
    NotifyUsers(kOnDidModifyAnimatorController);
}

void AnimatorController::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if (m_BindingCache != nullptr || m_Controller == nullptr)
        return;
    const std::string problem = Torsade::CheckControllerLeafRanges(*m_Controller, uint32_t(m_AnimationClips.size()));
    if (!problem.empty())
    {
        ErrorStringObject(
            Format("AnimatorController '%s': its controller constant is refused: %s.", GetName(), problem.c_str())
                .c_str(),
            GetInstanceID());
        TraceAnimation("controller %s refused", GetName());
        DropControllerConstant();
        return;
    }
    BuildBindingCache();
    TraceLoaded();
}

void AnimatorController::TraceLoaded()
{
    if (!IsAnimationTraceEnabled())
        return;
    uint32_t states = 0;
    for (const Torsade::OffsetPtr<Torsade::StateMachineConstant>& machine : m_Controller->m_StateMachineArray)
        states += machine.IsNull() ? 0 : machine->m_StateConstantArray.size;
    uint32_t slots[11] = {};
    if (m_BindingCache != nullptr && m_BindingCache->animationSet->valueConstant != nullptr)
        for (const Torsade::ValueConstant& value : m_BindingCache->animationSet->valueConstant->m_ValueArray)
            slots[value.m_Type < 11 ? value.m_Type : 0]++;
    TraceAnimation("controller %s layers %u states %u clips %zu slots position %u rotation %u scale %u float %u "
                   "object %u constant values %u gravity weight %d",
                   GetName(), m_Controller->m_LayerArray.size, states, m_AnimationClips.size(),
                   slots[Torsade::kPositionType], slots[Torsade::kQuaternionType], slots[Torsade::kScaleType],
                   slots[Torsade::kFloatType], slots[Torsade::kIntType],
                   m_BindingCache != nullptr ? m_BindingCache->constantValueCount : 0u,
                   m_BindingCache != nullptr ? m_BindingCache->animationSet->gravityWeightIndex : -1);
}

void AnimatorController::CheckReadControllerConstant()
{
    if (m_Controller == nullptr)
        return;
    const std::string problem = Torsade::CheckControllerConstant(*m_Controller);
    if (problem.empty())
        return;
    ErrorStringObject(
        Format("AnimatorController '%s': its controller constant is refused: %s.", GetName(), problem.c_str()).c_str(),
        GetInstanceID());
    TraceAnimation("controller %s refused", GetName());
    DropControllerConstant();
}

template <class TransferFunction>
void AnimatorController::TransferControllerConstant(TransferFunction& transfer)
{
    Torsade::TransferBlobRoot(transfer, m_Allocator, m_Controller, m_ControllerSize, "m_Controller",
                              &NewControllerConstant);
}

template <class TransferFunction>
void AnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_ControllerSize, "m_ControllerSize");
    TransferControllerConstant(transfer);
    transfer.Transfer(m_TOS, "m_TOS");
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        CheckReadControllerConstant();
}
