#pragma once
// Buckets agents and crowd obstacles by the cells their swept boxes cover, so that each agent looks only at the
// items near the area it may cross in the next two seconds. Rebuilt on the main thread once a frame.
#include <cstdint>

class NeighbourGrid
{
public:
    static constexpr uint16_t kEnd = 0xFFFF;
    // Widths below this (items of radius 0 at rest) would divide by zero.
    static constexpr float kMinCellWidth = 0.0001f;

    NeighbourGrid();
    ~NeighbourGrid();
    NeighbourGrid(const NeighbourGrid&) = delete;
    NeighbourGrid& operator=(const NeighbourGrid&) = delete;

    bool Init(int maxItems);
    void Clear(float cellWidthX, float cellWidthZ);
    // box = (min x, min z, max x, max z); a box that is not finite is not inserted.
    void AddItem(uint16_t id, const float* box);
    // Bit 0 scans columns from the high end, bit 1 rows from the high end.
    int QueryItems(const float* box, uint16_t* ids, int maximum, int directionBits) const;

    int ItemCount() const { return m_ItemCount; }
    int ItemCapacity() const { return m_ItemCapacity; }

private:
    struct Item
    {
        uint16_t id;
        uint16_t next;
        int16_t x;
        int16_t z;
    };
    int HashOf(int x, int z) const;

    float m_InvCellX;
    float m_InvCellZ;
    Item* m_Items;
    int32_t m_ItemCount;
    int32_t m_ItemCapacity;
    uint16_t* m_Buckets;
    int32_t m_BucketCount;
    int32_t m_Bounds[4];
};
