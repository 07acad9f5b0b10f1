#pragma once
// One open, read-only serialized file: the cache reader over its bytes, the object table and the external
// references parsed from its metadata. Reads one object's body into an engine object. Every call comes with
// the persistent manager's main lock held.
#include <deque>
#include <string>
#include <vector>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

class CacheReaderBase;

class SerializedFile
{
public:
    enum
    {
        kFileBlockSize = 7168,      // blocks of files on disk
        kMemoryBlockSize = 102400,  // blocks of downloaded data
    };

    SerializedFile();
    ~SerializedFile();
    SerializedFile(const SerializedFile&) = delete;
    SerializedFile& operator=(const SerializedFile&) = delete;

    // Opens a file on disk and parses its header and metadata. The file takes the resource images: they live
    // as long as it does.
    bool OpenFromPath(const std::string& path, const ResourceImageGroup& resourceImages, size_t blockSize,
                      size_t maximumCachedBlocks, UInt32 openFlags, UInt32 baseOffset);
    // Opens a file held in downloaded data: totalSize bytes in equal blocks of kMemoryBlockSize; the file
    // starts at baseOffset. The blocks are borrowed and must stay alive while the file is open.
    bool OpenFromMemory(UInt8** blocks, UInt64 totalSize, UInt32 baseOffset, UInt32 openFlags);

    // Reads the object of a local ID. With no object given one is created (create mode 0 registers it,
    // 1 leaves it unregistered for the loading thread). A missing or destroyed row leaves object as it was.
    void ReadObject(SInt32 localID, SInt32 instanceID, ObjectCreationMode mode, bool persistent, Object*& object);
    // Creates the object of a local ID without reading its body (the first step of ReadObject with no object
    // given); null for a missing or destroyed row, and, logged, for a class that cannot be produced.
    Object* ProduceObject(SInt32 localID, SInt32 instanceID, ObjectCreationMode mode) const;

    bool IsAvailable(SInt32 localID) const;
    // The class ID of the row of a local ID; -1 when the table has no such row.
    SInt32 GetClassIDOfObject(SInt32 localID) const;
    // Appends, in table order, the local IDs of rows that are not destroyed and whose class can be produced.
    void GetAllFileIDs(std::vector<SInt32>& localIDs) const;
    SInt32 GetHighestLocalID() const;
    // True when the row existed; otherwise a destroyed placeholder row is inserted at its sorted place.
    bool MarkObjectDestroyed(SInt32 localID);

    void AddExternalReference(const ExternalReference& reference);
    size_t GetExternalReferenceCount() const { return m_Externals.size(); }
    const ExternalReference& GetExternalReference(size_t index) const { return m_Externals[index]; }

    SInt32 GetBuildTarget() const { return m_BuildTarget; }
    bool IsMemoryBacked() const { return m_MemoryBacked; }
    bool IsBigEndian() const { return m_BigEndian; }
    bool HasDestroyedObjects() const { return m_HasDestroyedObjects; }
    UInt32 GetOpenFlags() const { return m_OpenFlags; }
    UInt32 GetBaseOffset() const { return m_BaseOffset; }
    const std::vector<ObjectEntry>& GetObjectTable() const { return m_Objects; }
    CacheReaderBase* GetCacheReader() const { return m_Reader; }
    const ResourceImageGroup& GetResourceImages() const { return m_ResourceImages; }
    const char* GetPathName() const;

private:
    friend class SerializedFileParser;

    bool ParseHeaderAndMetadata();
    const ObjectEntry* FindEntry(SInt32 localID) const;

    UInt32 m_BaseOffset;
    std::vector<ObjectEntry> m_Objects;
    bool m_BigEndian;
    bool m_HasDestroyedObjects;
    bool m_MemoryBacked;
    UInt32 m_OpenFlags;
    SInt32 m_BuildTarget;
    // A deque never moves its rows when more are added.
    std::deque<ExternalReference> m_Externals;
    CacheReaderBase* m_Reader;
    ResourceImageGroup m_ResourceImages;
};
