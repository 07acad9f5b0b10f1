#pragma once
// What the four transfers share: the transfer flags word. The binary transfers also share how fields are
// visited: straight to the handler of their kind, with field names and meta flags unused.
#include "Runtime/Serialize/SerializeTraits.h"

namespace Torsade
{
namespace memory
{
class Allocator;
}
} // namespace Torsade

class TransferBase
{
public:
    explicit TransferBase(UInt32 flags) : m_Flags(flags) {}

    UInt32 GetFlags() const { return m_Flags; }
    // References are stored as (m_FileID, m_PathID) of a serialized file.
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kReadWriteFromSerializedFile) != 0; }

    // Where blob records (animation runtime data) take their storage while an owner transfers its blob.
    Torsade::memory::Allocator* GetBlobAllocator() const { return m_BlobAllocator; }
    void SetBlobAllocator(Torsade::memory::Allocator* allocator) { m_BlobAllocator = allocator; }

protected:
    UInt32 m_Flags;
    Torsade::memory::Allocator* m_BlobAllocator = nullptr;
};

template <class Derived>
class BinaryTransferBase : public TransferBase
{
public:
    using TransferBase::TransferBase;

    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return false; }
    void SetVersion(int) {}

    template <class T>
    void Transfer(T& data, const char*, UInt32 = kNoTransferFlags)
    {
        SerializeTraits<T>::Transfer(data, static_cast<Derived&>(*this));
    }
    template <class T>
    void TransferWithTypeString(T& data, const char*, const char*, UInt32 = kNoTransferFlags)
    {
        SerializeTraits<T>::Transfer(data, static_cast<Derived&>(*this));
    }
    template <class List>
    void TransferStringArray(List& data, const char* name, UInt32 metaFlags = kNoTransferFlags)
    {
        Transfer(data, name, metaFlags);
    }
};
