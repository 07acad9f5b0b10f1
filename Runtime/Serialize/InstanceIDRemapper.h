#pragma once
// The two-way map between persistent instance IDs and their places in serialized files (global file index,
// local ID). IDs are positive, even and handed out in steps of 2. A reserved range lets the objects of one
// file take IDs by arithmetic (range start + 2 x local ID) without map entries.
#include <cstdint>
#include <unordered_map>

#include "Runtime/Memory/StlAllocator.h"

struct SerializedObjectLocation
{
    int32_t fileIndex;
    int32_t localID;
};

class InstanceIDRemapper
{
public:
    InstanceIDRemapper();

    // False (with file index -1) when the ID has no location.
    bool InstanceIDToLocation(int32_t instanceID, SerializedObjectLocation& location) const;
    // The ID of a location, allocating one when it is new; 0 for file index -1, or when the IDs run out.
    int32_t LocationToInstanceID(const SerializedObjectLocation& location);
    void RemoveInstanceID(int32_t instanceID);

    int32_t GetHighestInstanceID() const { return m_HighestInstanceID; }
    void SetHighestInstanceID(int32_t highest) { m_HighestInstanceID = highest; }

    // Reserves IDs for the local IDs 0 to largestLocalID of a file: range start = highest + 2, range end =
    // start + 2 x largest, and the highest becomes the end. False, changing nothing, when they do not fit.
    bool ReserveRange(int32_t fileIndex, int32_t largestLocalID);
    void ResetRange();
    bool IsRangeActive() const { return m_RangeFile != -1; }
    bool IsInRange(int32_t instanceID) const
    {
        return m_RangeFile != -1 && instanceID >= m_RangeStart && instanceID <= m_RangeEnd;
    }
    int32_t GetRangeStart() const { return m_RangeStart; }
    int32_t GetRangeEnd() const { return m_RangeEnd; }
    int32_t GetRangeFile() const { return m_RangeFile; }

    size_t GetMappedCount() const { return m_InstanceIDToLocation.size(); }

private:
    static uint64_t Key(const SerializedObjectLocation& location)
    {
        return (static_cast<uint64_t>(static_cast<uint32_t>(location.fileIndex)) << 32) |
               static_cast<uint32_t>(location.localID);
    }
    struct KeyHash
    {
        size_t operator()(uint64_t key) const
        {
            // 64-bit mix, so files sharing small local IDs do not collide.
            key ^= key >> 33;
            key *= 0xff51afd7ed558ccdull;
            key ^= key >> 33;
            return static_cast<size_t>(key);
        }
    };
    typedef std::unordered_map<uint64_t, int32_t, KeyHash, std::equal_to<uint64_t>,
                               StlAllocator<std::pair<const uint64_t, int32_t>, kMemSerialization>>
        LocationToIDMap;
    typedef std::unordered_map<int32_t, SerializedObjectLocation, std::hash<int32_t>, std::equal_to<int32_t>,
                               StlAllocator<std::pair<const int32_t, SerializedObjectLocation>, kMemSerialization>>
        IDToLocationMap;

    LocationToIDMap m_LocationToInstanceID;
    IDToLocationMap m_InstanceIDToLocation;
    int32_t m_HighestInstanceID;
    int32_t m_RangeStart;
    int32_t m_RangeEnd;
    int32_t m_RangeFile;
};
