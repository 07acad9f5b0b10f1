#include "Runtime/Serialize/SerializedStateUtilities.h"

#include <cstring>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/RemapTransfer.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const char kTypesDoNotMatch[] = "Source and Destination Types do not match";
const int32_t kFinishLoadAfterCopy = 4;
} // namespace

void BuildTypeTree(Object& object, TypeTree& tree, UInt32 transferFlags)
{
    tree.Reset();
    const ClassRecord* record = Object::GetClassRecord(object.GetClassID());
    const size_t instanceSize = record != nullptr ? static_cast<size_t>(record->instanceSize) : 0;
    TypeTreeTransfer transfer(tree, transferFlags, &object, instanceSize);
    transfer.BeginTransfer("Base", Object::ClassNameOfID(object.GetClassID()), &object, kNoTransferFlags);
    object.TransferTypeTree(transfer);
    transfer.EndTransfer();
}

bool TypeTreeEquals(const TypeTree& a, const TypeTree& b)
{
    if (a.m_ByteSize != b.m_ByteSize || a.m_Name != b.m_Name || a.m_Type != b.m_Type || a.m_Version != b.m_Version ||
        ((a.m_MetaFlag ^ b.m_MetaFlag) & kAlignBytesFlag) != 0 || a.GetChildCount() != b.GetChildCount())
        return false;
    for (size_t i = 0; i < a.GetChildCount(); ++i)
        if (!TypeTreeEquals(a.GetChild(i), b.GetChild(i)))
            return false;
    return true;
}

const TypeTree* FindTypeTreeChildByPath(const TypeTree& tree, const char* path)
{
    const TypeTree* node = &tree;
    const char* component = path;
    for (;;)
    {
        const char* dot = strchr(component, '.');
        const size_t length = dot != nullptr ? static_cast<size_t>(dot - component) : strlen(component);
        const TypeTree* match = nullptr;
        for (size_t i = 0; i < node->GetChildCount() && match == nullptr; ++i)
        {
            const TypeTree& child = node->GetChild(i);
            if (child.m_Name.size() == length && child.m_Name.compare(0, length, component, length) == 0)
                match = &child;
        }
        if (match == nullptr)
            return nullptr;
        node = match;
        if (dot == nullptr)
            return node;
        component = dot + 1;
    }
}

void WriteObjectToMemory(Object& object, std::vector<UInt8>& bytes, UInt32 transferFlags)
{
    std::vector<UInt8>().swap(bytes);
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer transfer(transferFlags);
    CacheWriter& writer = transfer.GetCacheWriter();
    writer.InitWrite(sink);
    object.TransferWrite(transfer);
    const UInt64 written = writer.GetPosition();
    if (!writer.CompleteWriting() || written != bytes.size())
        ErrorString("Error while writing serialized data.");
}

void ReadObjectFromMemory(Object& object, const std::vector<UInt8>& bytes, UInt32 transferFlags)
{
    MemoryCacheReader source(bytes);
    BinaryReadTransfer transfer(transferFlags);
    CacheReader& reader = transfer.GetCacheReader();
    reader.InitRead(source, 0, bytes.size());
    object.TransferRead(transfer);
    if (reader.End() > bytes.size())
        ErrorString("Error while reading serialized data.");
}

void CopySerialized(Object& source, Object& destination)
{
    if (source.GetCachedClassID() != destination.GetCachedClassID())
    {
        ErrorString(kTypesDoNotMatch);
        return;
    }
    if (source.IsScriptBehaviour())
    {
        TypeTree sourceTree;
        TypeTree destinationTree;
        BuildTypeTree(source, sourceTree, kSerializeForCopy);
        BuildTypeTree(destination, destinationTree, kSerializeForCopy);
        if (!TypeTreeEquals(sourceTree, destinationTree))
        {
            ErrorString(kTypesDoNotMatch);
            return;
        }
    }
    std::vector<UInt8> bytes;
    WriteObjectToMemory(source, bytes, kSerializeForCopy);
    ReadObjectFromMemory(destination, bytes, kSerializeForCopy);
    destination.FinishLoad(kFinishLoadAfterCopy);
}

SInt32 IDCollectorFunctor::GenerateInstanceID(SInt32 instanceID, UInt32 metaFlags)
{
    if ((metaFlags & kStrongPPtrMask) != 0 && instanceID != 0)
        m_Stack.push_back(instanceID);
    return instanceID;
}

void IDCollectorFunctor::VisitQueued()
{
    while (!m_Stack.empty())
    {
        const SInt32 instanceID = m_Stack.back();
        m_Stack.pop_back();
        if (m_IDs.count(instanceID) != 0)
            continue;
        // Resolving may read the object from its file.
        Object* object = PPtrBase::Resolve(instanceID);
        if (object == nullptr)
            continue;
        m_IDs.insert(instanceID);
        RemapTransfer transfer(kNoTransferInstructionFlags, false);
        transfer.SetGenerateIDFunctor(this);
        object->TransferRemap(transfer);
    }
}

void CollectReferencedIDs(Object& object, std::set<SInt32>& ids)
{
    IDCollectorFunctor collector(ids);
    collector.GenerateInstanceID(object.GetInstanceID(), kStrongPPtrMask);
    collector.VisitQueued();
}
