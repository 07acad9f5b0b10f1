#pragma once
// An avatar: one compiled skeleton description (generic, or humanoid with bones, hands and muscles) held as
// a blob in the avatar's own allocator, the path strings of its hashes and the Animators that use it.
#include <cstdint>
#include <map>
#include <string>

#include "Runtime/Animation/Torsade/Allocator.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/UserList.h"

namespace Torsade
{
struct AvatarConstant;
}

class Avatar : public NamedObject
{
    REGISTER_DERIVED_CLASS(Avatar, NamedObject, 90)
    DECLARE_OBJECT_SERIALIZE()
public:
    typedef std::map<uint32_t, std::string> PathTable;

    Avatar(MemLabelId label, ObjectCreationMode mode);
    ~Avatar() override;

    void FinishLoad(int32_t mode) override;
    // A humanoid whose human index array does not match its human skeleton gets it rebuilt by node ID.
    void CheckConsistency() override;

    const Torsade::AvatarConstant* GetAvatarConstant() const { return m_Avatar; }
    bool IsHuman() const;
    UserList& GetUserList() { return m_UserList; }
    const PathTable& GetPathTable() const { return m_TOS; }
    PathTable& EditPathTable() { return m_TOS; }
    uint32_t GetAvatarSize() const { return m_AvatarSize; }
    void SetAvatarSize(uint32_t size) { m_AvatarSize = size; }
    // The constant, made (empty) when there is none; null only when no memory can be had.
    Torsade::AvatarConstant* EditAvatarConstant();
    Torsade::memory::ChainedAllocator& GetBlobAllocator() { return m_AvatarAllocator; }

private:
    template <class TransferFunction>
    void TransferAvatarConstant(TransferFunction& transfer);
    // After a read: a constant the evaluation cannot follow is dropped with one error.
    void CheckReadAvatarConstant();
    void DropAvatarConstant();

    Torsade::memory::ChainedAllocator m_AvatarAllocator;
    Torsade::AvatarConstant* m_Avatar = nullptr;
    PathTable m_TOS;
    uint32_t m_AvatarSize = 0;
    UserList m_UserList;
};
