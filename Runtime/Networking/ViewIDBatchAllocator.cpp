#include "Runtime/Networking/ViewIDBatchAllocator.h"

#include <algorithm>

ViewIDBatchAllocator::ViewIDBatchAllocator(uint32_t batchSize, uint32_t minimumAvailable)
    : m_BatchSize(batchSize), m_MinimumAvailable(minimumAvailable)
{
}

void ViewIDBatchAllocator::Clear(uint32_t batchSize, uint32_t minimumAvailable, int32_t serverPlayerID, int32_t ownPlayerID)
{
    m_BatchSize = batchSize;
    m_MinimumAvailable = minimumAvailable;
    m_ServerPlayerID = serverPlayerID;
    m_OwnPlayerID = ownPlayerID;
    m_BatchOwners.clear();
    m_ReceivedBatches.clear();
    m_AvailableRanges.clear();
    m_OutstandingRequests = 0;
}

int32_t ViewIDBatchAllocator::AllocateBatch(int32_t playerID)
{
    m_BatchOwners.push_back(playerID);
    return static_cast<int32_t>(m_BatchOwners.size() - 1);
}

void ViewIDBatchAllocator::FeedBatch(int32_t batchIndex)
{
    m_ReceivedBatches.push_back(batchIndex);
    AddAvailableBatch(batchIndex);
}

void ViewIDBatchAllocator::AddAvailableBatch(int32_t batchIndex)
{
    // Batch indices arrive from the network: a range that would not fit an int32 ID number is not kept.
    const int64_t first = static_cast<int64_t>(batchIndex) * m_BatchSize;
    if (batchIndex >= 0 && first + m_BatchSize <= INT32_MAX)
        m_AvailableRanges.emplace_back(static_cast<int32_t>(first), static_cast<int32_t>(m_BatchSize));
}

int32_t ViewIDBatchAllocator::FindOwner(uint32_t number, uint32_t type) const
{
    if (type == 1)
        return m_ServerPlayerID;
    const int64_t batch = m_BatchSize == 0 ? 0 : static_cast<int64_t>(number / m_BatchSize);
    if (m_ReceivedBatches.empty())
        return batch < static_cast<int64_t>(m_BatchOwners.size()) ? m_BatchOwners[static_cast<size_t>(batch)] : -1;
    const bool mine = std::find(m_ReceivedBatches.begin(), m_ReceivedBatches.end(), batch) != m_ReceivedBatches.end();
    return mine ? m_OwnPlayerID : m_ServerPlayerID;
}

NetworkViewID ViewIDBatchAllocator::AllocateViewID()
{
    while (!m_AvailableRanges.empty())
    {
        std::pair<int32_t, int32_t>& range = m_AvailableRanges.front();
        if (range.second <= 0)
        {
            m_AvailableRanges.erase(m_AvailableRanges.begin());
            continue;
        }
        const NetworkViewID id = NetworkViewID::Allocated(static_cast<uint32_t>(range.first));
        ++range.first;
        if (--range.second == 0)
            m_AvailableRanges.erase(m_AvailableRanges.begin());
        // Number 0 of batch 0 would be the all-zero "no ID yet" value.
        if (!id.IsZero())
            return id;
    }
    return NetworkViewID();
}

uint32_t ViewIDBatchAllocator::AvailableCount() const
{
    uint64_t count = 0;
    for (const auto& range : m_AvailableRanges)
        count += static_cast<uint64_t>(std::max(range.second, 0));
    return count > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(count);
}
