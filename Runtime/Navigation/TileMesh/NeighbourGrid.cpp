#include "Runtime/Navigation/TileMesh/NeighbourGrid.h"

#include <cmath>

#include "Runtime/Navigation/TileMesh/NavAlloc.h"

namespace
{
constexpr int32_t kGridEmptyLow = 0xFFFF;
constexpr int32_t kGridEmptyHigh = -0xFFFF;

// floor(value) as a cell index, saturated to the range the 16-bit cell fields hold: scripts can move agents
// anywhere, and a float outside int's range converts to nothing defined.
int GridCellOf(float value)
{
    const float cell = std::floor(value);
    if (cell <= -32768.0f)
        return -32768;
    if (cell >= 32767.0f)
        return 32767;
    return int(cell);
}
} // namespace

NeighbourGrid::NeighbourGrid()
    : m_InvCellX(1), m_InvCellZ(1), m_Items(nullptr), m_ItemCount(0), m_ItemCapacity(0), m_Buckets(nullptr),
      m_BucketCount(0), m_Bounds{kGridEmptyLow, kGridEmptyLow, kGridEmptyHigh, kGridEmptyHigh}
{
}

NeighbourGrid::~NeighbourGrid()
{
    dtFree(m_Items);
    dtFree(m_Buckets);
}

bool NeighbourGrid::Init(int maxItems)
{
    const int capacity = maxItems < 0xFFFF ? (maxItems > 0 ? maxItems : 1) : 0xFFFF;
    int buckets = 1;
    while (buckets < capacity)
        buckets <<= 1;
    Item* items = static_cast<Item*>(dtAlloc(sizeof(Item) * size_t(capacity)));
    uint16_t* heads = static_cast<uint16_t*>(dtAlloc(sizeof(uint16_t) * size_t(buckets)));
    if (!items || !heads)
    {
        dtFree(items);
        dtFree(heads);
        return false;
    }
    dtFree(m_Items);
    dtFree(m_Buckets);
    m_Items = items;
    m_Buckets = heads;
    m_ItemCapacity = capacity;
    m_BucketCount = buckets;
    Clear(1, 1);
    return true;
}

void NeighbourGrid::Clear(float cellWidthX, float cellWidthZ)
{
    for (int i = 0; i < m_BucketCount; ++i)
        m_Buckets[i] = kEnd;
    m_ItemCount = 0;
    m_Bounds[0] = m_Bounds[1] = kGridEmptyLow;
    m_Bounds[2] = m_Bounds[3] = kGridEmptyHigh;
    if (!(cellWidthX >= kMinCellWidth))
        cellWidthX = kMinCellWidth;
    if (!(cellWidthZ >= kMinCellWidth))
        cellWidthZ = kMinCellWidth;
    m_InvCellX = 1.0f / cellWidthX;
    m_InvCellZ = 1.0f / cellWidthZ;
}

int NeighbourGrid::HashOf(int x, int z) const
{
    const uint32_t h = (uint32_t(int16_t(x)) * 73856093u) ^ (uint32_t(int16_t(z)) * 19349663u);
    return int(h & uint32_t(m_BucketCount - 1));
}

void NeighbourGrid::AddItem(uint16_t id, const float* box)
{
    if (!m_Buckets || !std::isfinite(box[0]) || !std::isfinite(box[1]) || !std::isfinite(box[2]) ||
        !std::isfinite(box[3]))
        return;
    const int x0 = GridCellOf(box[0] * m_InvCellX), z0 = GridCellOf(box[1] * m_InvCellZ);
    const int x1 = GridCellOf(box[2] * m_InvCellX), z1 = GridCellOf(box[3] * m_InvCellZ);
    if (x0 < m_Bounds[0]) m_Bounds[0] = x0;
    if (z0 < m_Bounds[1]) m_Bounds[1] = z0;
    if (x1 > m_Bounds[2]) m_Bounds[2] = x1;
    if (z1 > m_Bounds[3]) m_Bounds[3] = z1;
    for (int z = z0; z <= z1; ++z)
    {
        for (int x = x0; x <= x1; ++x)
        {
            if (m_ItemCount >= m_ItemCapacity)
                return;
            const int bucket = HashOf(x, z);
            Item& item = m_Items[m_ItemCount];
            item.id = id;
            item.next = m_Buckets[bucket];
            item.x = int16_t(x);
            item.z = int16_t(z);
            m_Buckets[bucket] = uint16_t(m_ItemCount);
            ++m_ItemCount;
        }
    }
}

int NeighbourGrid::QueryItems(const float* box, uint16_t* ids, int maximum, int directionBits) const
{
    if (!m_Buckets || maximum <= 0 || !std::isfinite(box[0]) || !std::isfinite(box[1]) || !std::isfinite(box[2]) ||
        !std::isfinite(box[3]))
        return 0;
    int x0 = GridCellOf(box[0] * m_InvCellX), z0 = GridCellOf(box[1] * m_InvCellZ);
    int x1 = GridCellOf(box[2] * m_InvCellX), z1 = GridCellOf(box[3] * m_InvCellZ);
    if (x0 < m_Bounds[0]) x0 = m_Bounds[0];
    if (z0 < m_Bounds[1]) z0 = m_Bounds[1];
    if (x1 > m_Bounds[2]) x1 = m_Bounds[2];
    if (z1 > m_Bounds[3]) z1 = m_Bounds[3];
    int count = 0;
    if (x0 == x1 && z0 == z1)
    {
        for (uint16_t at = m_Buckets[HashOf(x0, z0)]; at != kEnd && count < maximum; at = m_Items[at].next)
            if (m_Items[at].x == int16_t(x0) && m_Items[at].z == int16_t(z0))
                ids[count++] = m_Items[at].id;
        return count;
    }
    if (x0 > x1 || z0 > z1)
        return 0;
    const int zStep = (directionBits & 2) ? -1 : 1, xStep = (directionBits & 1) ? -1 : 1;
    for (int z = zStep > 0 ? z0 : z1; z >= z0 && z <= z1; z += zStep)
    {
        for (int x = xStep > 0 ? x0 : x1; x >= x0 && x <= x1; x += xStep)
        {
            for (uint16_t at = m_Buckets[HashOf(x, z)]; at != kEnd; at = m_Items[at].next)
            {
                const Item& item = m_Items[at];
                if (item.x != int16_t(x) || item.z != int16_t(z))
                    continue;
                bool seen = false;
                for (int i = 0; i < count && !seen; ++i)
                    seen = ids[i] == item.id;
                if (seen)
                    continue;
                ids[count++] = item.id;
                if (count >= maximum)
                    return count;
            }
        }
    }
    return count;
}
