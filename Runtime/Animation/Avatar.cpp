#include "Runtime/Animation/Avatar.h"

#include <algorithm>

#include "Runtime/Animation/AnimationTrace.h"
#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/BlobRootTransfer.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(Avatar)
IMPLEMENT_OBJECT_SERIALIZE(Avatar)

namespace
{
constexpr size_t kAvatarBlockSize = 4096;
} // namespace

Avatar::Avatar(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_AvatarAllocator(kAvatarBlockSize), m_UserList(this)
{
}

Avatar::~Avatar()
{
    // The users drop what they built from the constant before it goes.
    m_UserList.SendMessageToUsers(kOnDidModifyAvatar);
    m_UserList.Clear();
    PathTable().swap(m_TOS);
    m_Avatar = nullptr;
    m_AvatarAllocator.Reset();
}

bool Avatar::IsHuman() const
{
    if (m_Avatar == nullptr)
        return false;
    const Torsade::Human* human = m_Avatar->m_Human.Get();
    const Torsade::Skeleton* skeleton = human != nullptr ? human->m_Skeleton.Get() : nullptr;
    return skeleton != nullptr && skeleton->m_Count > 0;
}

Torsade::AvatarConstant* Avatar::EditAvatarConstant()
{
    if (m_Avatar == nullptr)
        m_Avatar = Torsade::AllocateEmptyAvatarConstant(m_AvatarAllocator);
    return m_Avatar;
}

void Avatar::DropAvatarConstant()
{
    m_Avatar = nullptr;
    m_AvatarSize = 0;
    m_AvatarAllocator.Reset();
}

void Avatar::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    // The loader does not ask for consistency itself.
    CheckConsistency();
    m_UserList.SendMessageToUsers(kOnDidModifyAvatar);
    if (!IsAnimationTraceEnabled())
        return;
    const Torsade::Skeleton* skeleton = m_Avatar != nullptr ? m_Avatar->m_AvatarSkeleton.Get() : nullptr;
    const Torsade::Human* human = m_Avatar != nullptr ? m_Avatar->m_Human.Get() : nullptr;
    int mapped = 0;
    if (human != nullptr)
        for (int32_t index : human->m_HumanBoneIndex)
            mapped += index != -1 ? 1 : 0;
    TraceAnimation("avatar %s %s nodes %u bones %d hands %d%d root motion %d", GetName(),
                   IsHuman() ? "human" : "generic", skeleton != nullptr ? skeleton->m_Count : 0u, IsHuman() ? mapped : 0,
                   human != nullptr && human->m_HasLeftHand ? 1 : 0, human != nullptr && human->m_HasRightHand ? 1 : 0,
                   m_Avatar != nullptr ? m_Avatar->m_RootMotionBoneIndex : -1);
}

void Avatar::CheckConsistency()
{
    Super::CheckConsistency();
    if (!IsHuman())
        return;
    const Torsade::Skeleton& humanSkeleton = *m_Avatar->m_Human->m_Skeleton;
    const uint32_t count = humanSkeleton.m_Count;
    if (m_Avatar->m_HumanSkeletonIndexArray.size == count)
        return;
    // The old array stays in the allocator, which frees everything at once.
    int32_t* indices = static_cast<int32_t*>(m_AvatarAllocator.Allocate(size_t(count) * sizeof(int32_t), 4));
    m_Avatar->m_HumanSkeletonIndexArray.Clear();
    if (indices == nullptr)
        return;
    std::fill(indices, indices + count, -1);
    if (const Torsade::Skeleton* skeleton = m_Avatar->m_AvatarSkeleton.Get())
        Torsade::MapSkeletonIDs(humanSkeleton, *skeleton, indices);
    m_Avatar->m_HumanSkeletonIndexArray.size = count;
    m_Avatar->m_HumanSkeletonIndexArray.data.Set(indices);
}

void Avatar::CheckReadAvatarConstant()
{
    if (m_Avatar == nullptr)
        return;
    const std::string problem = Torsade::CheckAvatarConstant(*m_Avatar);
    if (problem.empty())
        return;
    ErrorStringObject(Format("Avatar '%s': its avatar constant is refused: %s.", GetName(), problem.c_str()).c_str(),
                      GetInstanceID());
    TraceAnimation("avatar %s refused", GetName());
    DropAvatarConstant();
}

template <class TransferFunction>
void Avatar::TransferAvatarConstant(TransferFunction& transfer)
{
    Torsade::TransferBlobRoot(transfer, m_AvatarAllocator, m_Avatar, m_AvatarSize, "m_Avatar",
                              [](Torsade::memory::Allocator& allocator) {
                                  return Torsade::AllocateEmptyAvatarConstant(allocator);
                              });
}

template <class TransferFunction>
void Avatar::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_AvatarSize, "m_AvatarSize");
    TransferAvatarConstant(transfer);
    transfer.Transfer(m_TOS, "m_TOS");
    if constexpr (TransferFunction::IsReading())
        CheckReadAvatarConstant();
}
