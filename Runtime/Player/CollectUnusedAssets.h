#pragma once
// The collection of unused assets: a mark-and-sweep pass over every registered object that destroys
// what nothing in the running game can reach any more, then lets the persistent manager close the
// serialized files that are no longer needed. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Objects/OpenHashMap.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/RemapTransfer.h"

class Object;

void CollectUnusedAssets(bool includeScripting);

// One collector lives for one collection.
class GenericSlowGarbageCollector : public GenerateIDFunctor
{
public:
    enum : uint32_t
    {
        kClassIDMask = 0xFFFu,
        kMarkedFlag = 1u << 29,
        kPersistentFlag = 1u << 30,
        // Above this largest positive ID among the unmarked entries, lookups go through the hash map.
        kLargestDirectIndexID = 63999,
    };

    typedef std::vector<int32_t, StlAllocator<int32_t, kMemGarbageCollector>> IDList;

    struct Entry
    {
        Object* object;
        uint32_t flags;
        int32_t ClassID() const { return static_cast<int32_t>(flags & kClassIDMask); }
        bool IsMarked() const { return (flags & kMarkedFlag) != 0; }
    };

    explicit GenericSlowGarbageCollector(bool includeScripting);
    ~GenericSlowGarbageCollector() override;
    GenericSlowGarbageCollector(const GenericSlowGarbageCollector&) = delete;
    GenericSlowGarbageCollector& operator=(const GenericSlowGarbageCollector&) = delete;

    // One entry per registered object, in the order of the instance-ID map.
    void CollectLiveObjects();
    // Removes scene game objects and transforms from the entries and marks the roots.
    void MarkRoots();
    // The ID-to-entry lookup for the unmarked entries: a flat index for small positive IDs, else the map.
    void CreateObjectMapping();
    // Marks the managers of the global manager table, the script-held objects and everything reachable.
    void MarkObjects();
    // The instance IDs of the unmarked entries, in entry order, and those of the script behaviours among them.
    void ListUnmarked(IDList& ids, IDList& behaviourIDs) const;

    void MarkInstanceID(int32_t instanceID);
    void MarkObject(Object* object);
    // The remap transfer's functor: marks the reference and keeps it unchanged.
    SInt32 GenerateInstanceID(SInt32 instanceID, UInt32 metaFlags) override;
    void MarkDependencies(size_t entryIndex);

    const std::vector<Entry, StlAllocator<Entry, kMemGarbageCollector>>& GetEntries() const { return m_Entries; }
    bool UsesDirectIndex() const { return m_UseDirectIndex; }

    static bool IsLeafClass(int32_t classID);

private:
    void MarkEntry(int32_t entryIndex);
    int32_t FindEntry(int32_t instanceID) const;
    static void MarkLiveScriptObjects(void* userData, const int32_t* instanceIDs, size_t count);

    std::vector<Entry, StlAllocator<Entry, kMemGarbageCollector>> m_Entries;
    OpenHashMap<int32_t, int32_t> m_InstanceIDToEntry;
    IDList m_DirectIndex;
    IDList m_MarkStack;
    bool m_UseDirectIndex;
    bool m_IncludeScripting;
    void* m_ScriptScan;
    RemapTransfer m_Remap;
};
