#include "Runtime/Serialize/RemapTransfer.h"

#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"

RemapTransfer::RemapTransfer(UInt32 flags, bool writeBack)
    : TransferBase(flags), m_GenerateIDFunctor(nullptr), m_MetaFlagStack(m_InlineStack), m_MetaFlagCount(1),
      m_MetaFlagCapacity(kInlineStackCapacity), m_MetaFlags(0), m_WriteBack(writeBack)
{
    m_InlineStack[0] = 0;
}

RemapTransfer::~RemapTransfer()
{
    if (m_MetaFlagStack != m_InlineStack)
        ORVEL_FREE(kMemTempAlloc, m_MetaFlagStack);
}

void RemapTransfer::PushMetaFlag(UInt32 flags)
{
    if (m_MetaFlagCount == m_MetaFlagCapacity)
    {
        const UInt32 capacity = m_MetaFlagCapacity * 2;
        UInt32* stack = static_cast<UInt32*>(ORVEL_MALLOC(kMemTempAlloc, capacity * sizeof(UInt32)));
        memcpy(stack, m_MetaFlagStack, m_MetaFlagCount * sizeof(UInt32));
        if (m_MetaFlagStack != m_InlineStack)
            ORVEL_FREE(kMemTempAlloc, m_MetaFlagStack);
        m_MetaFlagStack = stack;
        m_MetaFlagCapacity = capacity;
    }
    m_MetaFlags |= flags;
    m_MetaFlagStack[m_MetaFlagCount++] = m_MetaFlags;
}

void RemapTransfer::PopMetaFlag()
{
    // The bottom entry 0 is never popped.
    if (m_MetaFlagCount > 1)
        --m_MetaFlagCount;
    m_MetaFlags = m_MetaFlagStack[m_MetaFlagCount - 1];
}
