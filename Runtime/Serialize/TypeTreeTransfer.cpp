#include "Runtime/Serialize/TypeTreeTransfer.h"

TypeTreeTransfer::TypeTreeTransfer(TypeTree& root, UInt32 flags, const void* objectBase, size_t objectSize)
    : TransferBase(flags), m_Root(root), m_Active(nullptr), m_ObjectBase(static_cast<const char*>(objectBase)),
      m_ObjectSize(objectSize), m_NextIndex(0)
{
}

void TypeTreeTransfer::BeginTransfer(const char* name, const char* typeName, const void* address, UInt32 metaFlags)
{
    TypeTree* node;
    if (m_Active != nullptr)
    {
        node = &m_Active->AddChild();
        node->m_MetaFlag = (metaFlags | m_Active->m_MetaFlag) & ~static_cast<UInt32>(kAnyChildUsesAlignBytesFlag);
    }
    else
    {
        node = &m_Root;
        node->m_Father = nullptr;
        node->m_MetaFlag = metaFlags;
    }
    node->m_Type = typeName;
    node->m_Name = name;
    node->m_ByteSize = 0;

    if ((m_Flags & kFilterNumberingFromTypeTree) != 0 && (node->m_MetaFlag & kIgnoreInNumbering) != 0)
        node->m_Index = -1;
    else
        node->m_Index = m_NextIndex++;

    const char* field = static_cast<const char*>(address);
    if (m_ObjectBase != nullptr && field != nullptr && field >= m_ObjectBase &&
        static_cast<size_t>(field - m_ObjectBase) < m_ObjectSize)
        node->m_ByteOffset = static_cast<SInt32>(field - m_ObjectBase);
    node->m_DirectPtr = const_cast<void*>(address);
    m_Active = node;
}

void TypeTreeTransfer::EndTransfer()
{
    if (m_Active == nullptr)
        return;
    TypeTree* child = m_Active;
    TypeTree* father = child->m_Father;
    m_Active = father;
    if (father == nullptr)
        return;
    if (child->m_ByteSize == -1 || father->m_ByteSize == -1)
        father->m_ByteSize = -1;
    else
        father->m_ByteSize += child->m_ByteSize;
    if ((child->m_MetaFlag & kAnyChildUsesAlignBytesFlag) != 0)
        father->m_MetaFlag |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeTransfer::BeginArrayTransfer(const char* name, const char* typeName, const void* countAddress,
                                          UInt32 metaFlags)
{
    BeginTransfer(name, typeName, nullptr, metaFlags);
    m_Active->m_IsArray = 1;
    BeginTransfer("size", "int", countAddress, kNoTransferFlags);
    m_Active->m_ByteSize = 4;
    EndTransfer();
}

void TypeTreeTransfer::EndArrayTransfer()
{
    if (m_Active == nullptr)
        return;
    m_Active->m_ByteSize = -1;
    EndTransfer();
}

void TypeTreeTransfer::SetVersion(int version)
{
    if (m_Active != nullptr)
        m_Active->m_Version = version;
}

void TypeTreeTransfer::Align()
{
    if (m_Active == nullptr)
        return;
    TypeTree* last = m_Active->GetLastChild();
    if (last == nullptr)
        return;
    last->m_MetaFlag |= kAlignBytesFlag;
    m_Active->m_MetaFlag |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeTransfer::TransferTypelessData(const char* name, UInt32 metaFlags)
{
    SInt32 count = 0;
    BeginArrayTransfer(name, "TypelessData", &count, metaFlags);
    BeginTransfer("data", "UInt8", nullptr, metaFlags);
    m_Active->m_ByteSize = 1;
    EndTransfer();
    EndArrayTransfer();
    Align();
}
