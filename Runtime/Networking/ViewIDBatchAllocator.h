#pragma once
// Who owns which allocated view IDs: the server hands batches of IDs to players, each peer keeps
// the batches it received and hands IDs out of them.
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Networking/NetworkViewID.h"

class ViewIDBatchAllocator
{
public:
    ViewIDBatchAllocator(uint32_t batchSize = 50, uint32_t minimumAvailable = 100);

    void Clear(uint32_t batchSize, uint32_t minimumAvailable, int32_t serverPlayerID, int32_t ownPlayerID);
    // Server: gives the next batch to the player; answers its index.
    int32_t AllocateBatch(int32_t playerID);
    // Client: the server gave this peer the batch.
    void FeedBatch(int32_t batchIndex);
    // Makes the batch's IDs available without recording it as received (the server's own batches).
    void AddAvailableBatch(int32_t batchIndex);
    // The player owning an ID: the server for scene IDs; -1 on the server for a batch never handed out.
    int32_t FindOwner(uint32_t number, uint32_t type) const;

    // Hands out the first free allocated ID of the received ranges; the all-zero ID when none is left.
    NetworkViewID AllocateViewID();
    // Free allocated IDs at hand.
    uint32_t AvailableCount() const;
    // Whether another batch should be asked for: fewer than the minimum at hand and none asked for.
    bool ShouldRequestBatch() const { return AvailableCount() < m_MinimumAvailable && m_OutstandingRequests == 0; }

    uint32_t GetBatchSize() const { return m_BatchSize; }
    uint32_t GetMinimumAvailable() const { return m_MinimumAvailable; }
    int32_t GetOwnPlayerID() const { return m_OwnPlayerID; }
    int32_t GetServerPlayerID() const { return m_ServerPlayerID; }
    int32_t GetOutstandingRequests() const { return m_OutstandingRequests; }
    void AddOutstandingRequest() { ++m_OutstandingRequests; }
    void AnswerOutstandingRequest() { m_OutstandingRequests = m_OutstandingRequests > 0 ? m_OutstandingRequests - 1 : 0; }
    const std::vector<int32_t>& GetBatchOwners() const { return m_BatchOwners; }
    const std::vector<int32_t>& GetReceivedBatches() const { return m_ReceivedBatches; }

private:
    std::vector<int32_t> m_BatchOwners;
    std::vector<int32_t> m_ReceivedBatches;
    std::vector<std::pair<int32_t, int32_t>> m_AvailableRanges; // first ID number, count
    uint32_t m_BatchSize;
    uint32_t m_MinimumAvailable;
    int32_t m_OutstandingRequests = 0;
    int32_t m_OwnPlayerID = -1;
    int32_t m_ServerPlayerID = 0;
};
