#include "Runtime/Serialize/InstanceIDRemapper.h"

#include <climits>

#include "Runtime/Utilities/Log.h"

InstanceIDRemapper::InstanceIDRemapper() : m_HighestInstanceID(0), m_RangeStart(0), m_RangeEnd(0), m_RangeFile(-1) {}

bool InstanceIDRemapper::InstanceIDToLocation(int32_t instanceID, SerializedObjectLocation& location) const
{
    if (IsInRange(instanceID))
    {
        location.fileIndex = m_RangeFile;
        location.localID = (instanceID - m_RangeStart) / 2;
        return true;
    }
    auto found = m_InstanceIDToLocation.find(instanceID);
    if (found == m_InstanceIDToLocation.end())
    {
        location.fileIndex = -1;
        location.localID = 0;
        return false;
    }
    location = found->second;
    return true;
}

int32_t InstanceIDRemapper::LocationToInstanceID(const SerializedObjectLocation& location)
{
    if (location.fileIndex == -1)
        return 0;
    if (m_RangeFile != -1 && location.fileIndex == m_RangeFile)
    {
        // Local IDs of the range were checked when it was reserved; any other answers no object.
        const int64_t id = static_cast<int64_t>(m_RangeStart) + 2 * static_cast<int64_t>(location.localID);
        return id >= m_RangeStart && id <= m_RangeEnd ? static_cast<int32_t>(id) : 0;
    }
    auto found = m_LocationToInstanceID.find(Key(location));
    if (found != m_LocationToInstanceID.end())
        return found->second;
    if (m_HighestInstanceID > INT_MAX - 2)
    {
        ErrorString("No persistent instance IDs are left; the object cannot be referenced");
        return 0;
    }
    m_HighestInstanceID += 2;
    m_LocationToInstanceID.emplace(Key(location), m_HighestInstanceID);
    m_InstanceIDToLocation.emplace(m_HighestInstanceID, location);
    return m_HighestInstanceID;
}

void InstanceIDRemapper::RemoveInstanceID(int32_t instanceID)
{
    auto found = m_InstanceIDToLocation.find(instanceID);
    if (found == m_InstanceIDToLocation.end())
        return;
    m_LocationToInstanceID.erase(Key(found->second));
    m_InstanceIDToLocation.erase(found);
}

bool InstanceIDRemapper::ReserveRange(int32_t fileIndex, int32_t largestLocalID)
{
    const int64_t start = static_cast<int64_t>(m_HighestInstanceID) + 2;
    const int64_t end = start + 2 * static_cast<int64_t>(largestLocalID);
    if (largestLocalID < 0 || end > INT_MAX)
        return false;
    m_RangeStart = static_cast<int32_t>(start);
    m_RangeEnd = static_cast<int32_t>(end);
    m_RangeFile = fileIndex;
    m_HighestInstanceID = m_RangeEnd;
    return true;
}

void InstanceIDRemapper::ResetRange()
{
    m_RangeStart = 0;
    m_RangeEnd = 0;
    m_RangeFile = -1;
}
