#pragma once
// The values a clip's curves produce, as the evaluation binds them: per value its name hash, its type
// record, its kind and its index among the values of that kind.
#include <cstdint>

#include "Runtime/Animation/Torsade/BlobTransfer.h"

namespace Torsade
{
struct ValueConstant
{
    uint32_t m_ID = 0;
    uint32_t m_TypeID = 0;
    uint32_t m_Type = 10;
    uint32_t m_Index = 0;

    static constexpr size_t kStoredSize = 16;
    static const char* GetTypeString() { return "ValueConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_TypeID, "m_TypeID");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_Index, "m_Index");
    }
};
static_assert(sizeof(ValueConstant) == 16, "a value constant is four words");

struct ValueArrayConstant
{
    BlobArray<ValueConstant> m_ValueArray;

    static const char* GetTypeString() { return "ValueArrayConstant"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_ValueArray, "m_ValueArray");
    }
};
} // namespace Torsade
