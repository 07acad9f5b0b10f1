#include "Runtime/Serialize/SerializedFile.h"

#include <algorithm>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/Serialize/ResourceImageFile.h"
#include "Runtime/Serialize/SerializeLog.h"
#include "Runtime/Utilities/Log.h"

namespace
{
bool EntryBefore(const ObjectEntry& entry, SInt32 localID) { return entry.localID < localID; }
} // namespace

SerializedFile::SerializedFile()
    : m_BaseOffset(0), m_BigEndian(false), m_HasDestroyedObjects(false), m_MemoryBacked(false), m_OpenFlags(0),
      m_BuildTarget(kNoBuildTarget), m_Reader(nullptr)
{
}

SerializedFile::~SerializedFile()
{
    ORVEL_DELETE(m_Reader, kMemFile);
    DestroyResourceImageGroup(m_ResourceImages);
}

bool SerializedFile::OpenFromPath(const std::string& path, const ResourceImageGroup& resourceImages, size_t blockSize,
                                  size_t maximumCachedBlocks, UInt32 openFlags, UInt32 baseOffset)
{
    ORVEL_DELETE(m_Reader, kMemFile);
    m_Reader = ORVEL_NEW(FileCacherRead, kMemFile)(path, blockSize, maximumCachedBlocks);
    m_ResourceImages = resourceImages;
    m_OpenFlags = openFlags;
    m_BaseOffset = baseOffset;
    return ParseHeaderAndMetadata();
}

bool SerializedFile::OpenFromMemory(UInt8** blocks, UInt64 totalSize, UInt32 baseOffset, UInt32 openFlags)
{
    m_MemoryBacked = true;
    m_BaseOffset = baseOffset;
    ORVEL_DELETE(m_Reader, kMemFile);
    m_Reader = ORVEL_NEW(MemoryCacherReadBlocks, kMemFile)(blocks, totalSize, kMemoryBlockSize);
    m_OpenFlags = openFlags;
    return ParseHeaderAndMetadata();
}

const char* SerializedFile::GetPathName() const { return m_Reader != nullptr ? m_Reader->GetSourceName() : ""; }

const ObjectEntry* SerializedFile::FindEntry(SInt32 localID) const
{
    auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), localID, EntryBefore);
    return found != m_Objects.end() && found->localID == localID ? &*found : nullptr;
}

void SerializedFile::ReadObject(SInt32 localID, SInt32 instanceID, ObjectCreationMode mode, bool persistent,
                                Object*& object)
{
    const ObjectEntry* entry = FindEntry(localID);
    if (entry == nullptr || entry->destroyed != 0)
        return;

    if (object == nullptr)
    {
        object = ProduceObject(localID, instanceID, mode);
        if (object == nullptr)
            return;
    }
    object->SetIsPersistent(persistent);

    // Bodies of big-endian files are not read: the transfers have no byte-swapping form. The object keeps its
    // defaults (this platform's own files are little-endian).
    if (m_BigEndian)
        return;

    UInt32 flags = m_OpenFlags | kReadWriteFromSerializedFile;
    if (mode == kCreateObjectFromNonMainThread)
        flags |= kReadOnLoadingThread;
    BinaryReadTransfer transfer(flags);
    CacheReader& cursor = transfer.GetCacheReader();
    const UInt64 start = static_cast<UInt64>(m_BaseOffset) + entry->byteStart;
    cursor.InitRead(*m_Reader, start, entry->byteSize);
    cursor.SetResourceImageGroup(m_ResourceImages);
    object->TransferRead(transfer);

    const UInt64 bytesRead = cursor.End() - start;
    if (bytesRead != entry->byteSize)
    {
        if (entry->classID == Object::kMonoBehaviourClassID)
            ErrorString(FormatSerializeMessage("A script behaviour has a different serialization layout when loading. "
                                               "(Read %d bytes but expected %d bytes)\nDid you #ifdef ORVEL_EDITOR a "
                                               "section of your serialized properties in any of your scripts?",
                                               static_cast<int>(bytesRead), static_cast<int>(entry->byteSize))
                            .c_str());
        else
            ErrorString(FormatSerializeMessage("Mismatched serialization in the builtin class '%s'. (Read %d bytes but "
                                               "expected %d bytes)",
                                               Object::ClassNameOfID(entry->classID), static_cast<int>(bytesRead),
                                               static_cast<int>(entry->byteSize))
                            .c_str());
    }

    if ((m_OpenFlags & kBuiltinResourceFile) != 0)
        object->SetHideFlags(0xF);
}

Object* SerializedFile::ProduceObject(SInt32 localID, SInt32 instanceID, ObjectCreationMode mode) const
{
    const ObjectEntry* entry = FindEntry(localID);
    if (entry == nullptr || entry->destroyed != 0)
        return nullptr;
    Object* object = Object::CreateObjectByClassID(entry->classID, instanceID, kMemBaseObject, mode);
    if (object == nullptr)
        ErrorString(FormatSerializeMessage("Could not produce class with ID %d", entry->classID).c_str());
    return object;
}

bool SerializedFile::IsAvailable(SInt32 localID) const
{
    const ObjectEntry* entry = FindEntry(localID);
    return entry != nullptr && entry->destroyed == 0;
}

SInt32 SerializedFile::GetClassIDOfObject(SInt32 localID) const
{
    const ObjectEntry* entry = FindEntry(localID);
    return entry != nullptr ? entry->classID : -1;
}

void SerializedFile::GetAllFileIDs(std::vector<SInt32>& localIDs) const
{
    localIDs.reserve(localIDs.size() + m_Objects.size());
    for (const ObjectEntry& entry : m_Objects)
    {
        if (entry.destroyed != 0)
            continue;
        // Abstract classes have a factory that produces nothing.
        const ClassRecord* record = Object::GetClassRecord(entry.classID);
        if (record != nullptr && record->factory != nullptr && !record->isAbstract)
            localIDs.push_back(entry.localID);
    }
}

SInt32 SerializedFile::GetHighestLocalID() const { return m_Objects.empty() ? 0 : m_Objects.back().localID; }

bool SerializedFile::MarkObjectDestroyed(SInt32 localID)
{
    m_HasDestroyedObjects = true;
    auto found = std::lower_bound(m_Objects.begin(), m_Objects.end(), localID, EntryBefore);
    if (found != m_Objects.end() && found->localID == localID)
    {
        found->destroyed = 1;
        return true;
    }
    m_Objects.insert(found, ObjectEntry{localID, 0, 0, 0, 0, 1});
    return false;
}

void SerializedFile::AddExternalReference(const ExternalReference& reference) { m_Externals.push_back(reference); }
