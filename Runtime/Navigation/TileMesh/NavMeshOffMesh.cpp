// Off-mesh connections at run time: the per-slot store of dynamic links, and the operations on baked and dynamic
// connections that paths, agents and link components use.
#include <cmath>
#include <cstring>

#include "Runtime/Navigation/TileMesh/NavAlloc.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"

namespace
{
constexpr int kOffMeshFirstPool = 4;

// Free records are marked in a padding byte so that stale references to them are refused.
inline bool offMeshInUse(const dtDynamicLink& record) { return record.padding[0] != 0; }

void offMeshChainLinks(dtTileLinkStore& store, int from)
{
    for (int i = from; i < store.linkCapacity; ++i)
        store.links[i].next = i + 1 < store.linkCapacity ? uint32_t(i + 1) : kNavNullLink;
    store.linkFreeHead = from < store.linkCapacity ? from : -1;
}

void offMeshChainRecords(dtTileLinkStore& store, int from)
{
    for (int i = from; i < store.dynamicCapacity; ++i)
    {
        store.dynamicLinks[i].next = i + 1 < store.dynamicCapacity ? i + 1 : -1;
        store.dynamicLinks[i].padding[0] = 0;
    }
    store.dynamicFreeHead = from < store.dynamicCapacity ? from : -1;
}

void offMeshResetStore(dtTileLinkStore& store)
{
    offMeshChainLinks(store, 0);
    offMeshChainRecords(store, 0);
    store.inUseHead = -1;
    for (int i = 0; i < store.polyCount; ++i)
        store.firstLink[i] = -1;
}

void offMeshReleaseLink(dtTileLinkStore& store, int32_t index)
{
    store.links[index].next = uint32_t(store.linkFreeHead);
    store.linkFreeHead = index;
}

// Unlinks from a polygon's list every link whose target is ref.
void offMeshDropTargets(dtTileLinkStore& store, int32_t polyIndex, dtPolygonRef ref)
{
    if (polyIndex < 0 || polyIndex >= store.polyCount)
        return;
    int32_t prev = -1;
    int32_t j = store.firstLink[polyIndex];
    while (j != -1)
    {
        const int32_t next = int32_t(store.links[j].next);
        if (store.links[j].ref == ref)
        {
            (prev == -1 ? store.firstLink[polyIndex] : reinterpret_cast<int32_t&>(store.links[prev].next)) = next;
            offMeshReleaseLink(store, j);
        }
        else
            prev = j;
        j = next;
    }
}
} // namespace

void dtNavMesh::prepareLinkStore(int slot, int polyCount)
{
    dtTileLinkStore& store = m_linkStores[slot];
    dtFree(store.firstLink);
    store.firstLink = nullptr;
    store.polyCount = 0;
    if (polyCount > 0)
    {
        store.firstLink = static_cast<int32_t*>(dtAlloc(sizeof(int32_t) * size_t(polyCount)));
        // Without its first-link array the slot simply takes no dynamic links.
        store.polyCount = store.firstLink ? polyCount : 0;
    }
    offMeshResetStore(store);
}

void dtNavMesh::emptyLinkStore(int slot)
{
    dtTileLinkStore& store = m_linkStores[slot];
    dtFree(store.firstLink);
    store.firstLink = nullptr;
    store.polyCount = 0;
    store.inUseHead = -1;
}

void dtNavMesh::dropDynamicLinksOnSide(int slot, int side)
{
    dtTileLinkStore& store = m_linkStores[slot];
    for (int p = 0; p < store.polyCount; ++p)
    {
        int32_t prev = -1;
        int32_t j = store.firstLink[p];
        while (j != -1)
        {
            const int32_t next = int32_t(store.links[j].next);
            if (store.links[j].side == side)
            {
                (prev == -1 ? store.firstLink[p] : reinterpret_cast<int32_t&>(store.links[prev].next)) = next;
                offMeshReleaseLink(store, j);
            }
            else
                prev = j;
            j = next;
        }
    }
}

bool dtNavMesh::growStoreLinks(dtTileLinkStore& store)
{
    const int64_t capacity = store.linkCapacity ? int64_t(store.linkCapacity) * 2 : kOffMeshFirstPool;
    if (capacity > 0x7FFFFFFF)
        return false;
    void* grown = dtRealloc(store.links, sizeof(dtLink) * size_t(capacity));
    if (!grown)
        return false;
    const int old = store.linkCapacity;
    store.links = static_cast<dtLink*>(grown);
    store.linkCapacity = int(capacity);
    offMeshChainLinks(store, old);
    return true;
}

int32_t dtNavMesh::takeStoreLink(dtTileLinkStore& store)
{
    if (store.linkFreeHead == -1 && !growStoreLinks(store))
        return -1;
    const int32_t index = store.linkFreeHead;
    store.linkFreeHead = int32_t(store.links[index].next);
    return index;
}

int32_t dtNavMesh::takeDynamicRecord(dtTileLinkStore& store)
{
    if (store.dynamicFreeHead == -1)
    {
        const int64_t capacity = store.dynamicCapacity ? int64_t(store.dynamicCapacity) * 2 : kOffMeshFirstPool;
        if (capacity > 0x7FFFFFFF)
            return -1;
        void* grown = dtRealloc(store.dynamicLinks, sizeof(dtDynamicLink) * size_t(capacity));
        if (!grown)
            return -1;
        const int old = store.dynamicCapacity;
        store.dynamicLinks = static_cast<dtDynamicLink*>(grown);
        store.dynamicCapacity = int(capacity);
        offMeshChainRecords(store, old);
    }
    const int32_t index = store.dynamicFreeHead;
    store.dynamicFreeHead = store.dynamicLinks[index].next;
    return index;
}

void dtNavMesh::pushStoreLink(int slot, int32_t polyIndex, dtPolygonRef target, uint8_t edge, uint8_t side)
{
    dtTileLinkStore& store = m_linkStores[slot];
    const int32_t index = takeStoreLink(store);
    if (index == -1)
        return;
    dtLink& link = store.links[index];
    link.ref = target;
    link.edge = edge;
    link.side = side;
    link.bmin = 0;
    link.bmax = 0;
    link.next = uint32_t(store.firstLink[polyIndex]);
    store.firstLink[polyIndex] = index;
}

dtDynamicLink* dtNavMesh::dynamicRecordOf(dtPolygonRef ref, int* slotOut, int* indexOut) const
{
    const dtMeshTile* tile = tileFromRef(ref);
    if (!tile || !tile->header)
        return nullptr;
    const int slot = slotIndexOf(tile);
    dtTileLinkStore& store = m_linkStores[slot];
    const int64_t index = int64_t(polyIndexOfRef(ref)) - tile->header->polyCount;
    if (index < 0 || index >= store.dynamicCapacity || !offMeshInUse(store.dynamicLinks[index]))
        return nullptr;
    if (slotOut)
        *slotOut = slot;
    if (indexOut)
        *indexOut = int(index);
    return &store.dynamicLinks[index];
}

dtPolygonRef dtNavMesh::addDynamicOffMeshLink(const float* a, const float* b, uint32_t userId, bool bothWays,
                                             uint8_t area)
{
    if (m_tileCount == 0)
        return 0;
    int tx, ty;
    tileCellOf(a, tx, ty);
    const dtMeshTile* start = findTileAt(tx, ty, 0);
    if (!start)
        return 0;
    const dtMeshHeader* h = start->header;
    int code = 0;
    code |= b[0] >= h->bmax[0] ? 1 : 0;
    code |= b[2] >= h->bmax[2] ? 2 : 0;
    code |= b[0] < h->bmin[0] ? 4 : 0;
    code |= b[2] < h->bmin[2] ? 8 : 0;
    int side;
    switch (code)
    {
    case 1: side = 0; break;
    case 3: side = 1; break;
    case 2: side = 2; break;
    case 6: side = 3; break;
    case 4: side = 4; break;
    case 12: side = 5; break;
    case 8: side = 6; break;
    case 9: side = 7; break;
    default: side = kNavInternalSide; break;
    }
    const dtMeshTile* endTile = start;
    if (side != kNavInternalSide)
    {
        const dtMeshTile* near[32];
        const int count = findNeighbourTilesAt(h->x, h->y, side, near, 32);
        endTile = nullptr;
        for (int i = 0; i < count && !endTile; ++i)
            if (near[i]->header->layer == 0)
                endTile = near[i];
        if (!endTile)
            return 0;
    }
    const float radius = h->walkableRadius, climb = h->walkableClimb;
    const float ext[3] = {radius, climb, radius};
    float onA[3] = {}, onB[3] = {};
    const dtPolygonRef polyA = findNearestPolyInTile(start, a, ext, onA);
    const dtPolygonRef polyB = findNearestPolyInTile(endTile, b, ext, onB);
    if (!polyA || !polyB)
        return 0;
    if (navDist2DSqr(a, onA) > radius * radius || std::fabs(a[1] - onA[1]) > climb ||
        navDist2DSqr(b, onB) > radius * radius || std::fabs(b[1] - onB[1]) > climb)
        return 0;

    const int startSlot = slotIndexOf(start);
    const int endSlot = slotIndexOf(endTile);
    dtTileLinkStore& store = m_linkStores[startSlot];
    const int64_t limit = (int64_t(1) << m_polyBits) - h->polyCount;
    if (store.dynamicFreeHead == -1 && int64_t(store.dynamicCapacity) >= limit)
        return 0;
    if (store.polyCount == 0 || m_linkStores[endSlot].polyCount == 0)
        return 0;
    // Four links are needed: make sure both pools can give them before anything changes.
    while (store.linkFreeHead == -1 || (store.links[store.linkFreeHead].next == kNavNullLink) ||
           store.links[store.links[store.linkFreeHead].next].next == kNavNullLink)
        if (!growStoreLinks(store))
            return 0;
    if (bothWays && m_linkStores[endSlot].linkFreeHead == -1 && !growStoreLinks(m_linkStores[endSlot]))
        return 0;
    const int32_t index = takeDynamicRecord(store);
    if (index == -1 || index >= limit)
    {
        if (index != -1)
        {
            store.dynamicLinks[index].next = store.dynamicFreeHead;
            store.dynamicFreeHead = index;
        }
        return 0;
    }
    dtDynamicLink& record = store.dynamicLinks[index];
    navCopy(record.pointA, a);
    navCopy(record.pointB, b);
    record.radius = radius;
    record.costOverride = -1;
    record.flags = bothWays ? kNavOffMeshBothWays : 0;
    record.side = uint8_t(side);
    record.padding[0] = 1;
    record.userId = userId;
    record.firstLink = -1;
    navCopy(record.meshA, onA);
    navCopy(record.meshB, onB);
    record.layerFlags = 1u << (area & 31);
    record.area = area;
    record.next = store.inUseHead;
    store.inUseHead = index;

    const uint8_t ends[2] = {0, 1};
    const dtPolygonRef targets[2] = {polyA, polyB};
    for (int e = 0; e < 2; ++e)
    {
        const int32_t li = takeStoreLink(store);
        dtLink& link = store.links[li];
        link.ref = targets[e];
        link.edge = ends[e];
        link.side = kNavInternalSide;
        link.bmin = link.bmax = 0;
        link.next = uint32_t(record.firstLink);
        record.firstLink = li;
    }
    const dtPolygonRef ref = tileBaseRef(start) | dtPolygonRef(h->polyCount + index);
    pushStoreLink(startSlot, int32_t(polyIndexOfRef(polyA)), ref, 0, kNavInternalSide);
    if (bothWays)
    {
        // A back link inside the start tile is internal: no neighbour's removal may drop it.
        const uint8_t backSide = side == kNavInternalSide ? uint8_t(kNavInternalSide) : uint8_t((side + 4) & 7);
        pushStoreLink(endSlot, int32_t(polyIndexOfRef(polyB)), ref, 1, backSide);
    }
    bumpLinkVersion();
    return ref;
}

const void* dtNavMesh::removeDynamicOffMeshLink(dtPolygonRef ref)
{
    int slot, index;
    dtDynamicLink* record = dynamicRecordOf(ref, &slot, &index);
    if (!record)
        return nullptr;
    dtTileLinkStore& store = m_linkStores[slot];
    int32_t j = record->firstLink;
    while (j != -1)
    {
        const dtLink& link = store.links[j];
        const int32_t next = int32_t(link.next);
        const uint32_t targetSlot = slotOfRef(link.ref);
        if (targetSlot < uint32_t(m_slotCount))
            offMeshDropTargets(m_linkStores[targetSlot], int32_t(polyIndexOfRef(link.ref)), ref);
        offMeshReleaseLink(store, j);
        j = next;
    }
    record->firstLink = -1;
    int32_t prev = -1;
    for (int32_t it = store.inUseHead; it != -1; prev = it, it = store.dynamicLinks[it].next)
    {
        if (it == index)
        {
            (prev == -1 ? store.inUseHead : store.dynamicLinks[prev].next) = record->next;
            break;
        }
    }
    record->padding[0] = 0;
    record->next = store.dynamicFreeHead;
    store.dynamicFreeHead = index;
    bumpLinkVersion();
    return record;
}

void dtNavMesh::clearDynamicOffMeshLinks()
{
    for (int i = 0; i < m_slotCount; ++i)
        offMeshResetStore(m_linkStores[i]);
}

const dtDynamicLink* dtNavMesh::dynamicLinkOf(dtPolygonRef ref) const
{
    return dynamicRecordOf(ref, nullptr, nullptr);
}

dtStatusCode dtNavMesh::offMeshEndPoints(dtPolygonRef prevRef, dtPolygonRef offMeshRef, float* start,
                                         float* end) const
{
    int slot;
    if (const dtDynamicLink* record = dynamicRecordOf(offMeshRef, &slot, nullptr))
    {
        const dtTileLinkStore& store = m_linkStores[slot];
        for (int32_t j = record->firstLink; j != -1; j = int32_t(store.links[j].next))
        {
            if (store.links[j].ref != prevRef)
                continue;
            const bool fromA = store.links[j].edge == 0;
            navCopy(start, fromA ? record->meshA : record->meshB);
            navCopy(end, fromA ? record->meshB : record->meshA);
            return kNavSuccess;
        }
        return kNavFailure;
    }
    const dtMeshTile* tile;
    const dtPoly* poly;
    if (dtStatusFailed(resolvePolyRef(offMeshRef, &tile, &poly)) || poly->type() != kNavPolyOffMesh)
        return kNavFailure;
    uint32_t found = kNavNullLink;
    for (uint32_t j = poly->firstLink; j != kNavNullLink; j = tile->links[j].next)
        if (tile->links[j].edge == 0)
        {
            found = j;
            break;
        }
    const float* v0 = &tile->verts[poly->verts[0] * 3];
    const float* v1 = &tile->verts[poly->verts[1] * 3];
    const bool forward = found == kNavNullLink || tile->links[found].ref == prevRef;
    navCopy(start, forward ? v0 : v1);
    navCopy(end, forward ? v1 : v0);
    return kNavSuccess;
}

dtStatusCode dtNavMesh::offMeshRecordOf(dtPolygonRef ref, const dtOffMeshConnection** record,
                                        const dtPoly** polyOut) const
{
    const dtMeshTile* tile;
    const dtPoly* poly;
    if (dtStatusFailed(resolvePolyRef(ref, &tile, &poly)) || poly->type() == kNavPolyGround)
        return kNavFailure;
    const int64_t index = int64_t(polyIndexOfRef(ref)) - tile->header->offMeshBase;
    if (index < 0 || index >= tile->header->offMeshConCount)
        return kNavFailure;
    if (record)
        *record = &tile->offMeshCons[index];
    if (polyOut)
        *polyOut = poly;
    return kNavSuccess;
}

int dtNavMesh::offMeshIndexOf(dtPolygonRef ref) const
{
    const dtMeshTile* tile;
    const dtPoly* poly;
    if (dtStatusFailed(offMeshRecordOf(ref, nullptr, nullptr)))
        return -1;
    resolvePolyRefFast(ref, &tile, &poly);
    return int(polyIndexOfRef(ref)) - tile->header->offMeshBase;
}

dtPolygonRef dtNavMesh::offMeshPolyRef(int slot, int index) const
{
    if (slot < 0 || slot >= m_slotCount || !m_tiles[slot].header)
        return 0;
    return encodeRef(m_tiles[slot].salt, uint32_t(slot), uint32_t(index + m_tiles[slot].header->offMeshBase));
}

dtStatusCode dtNavMesh::setOffMeshUserId(dtPolygonRef ref, uint32_t userId)
{
    const dtOffMeshConnection* record;
    if (dtStatusFailed(offMeshRecordOf(ref, &record, nullptr)))
        return kNavFailure;
    const_cast<dtOffMeshConnection*>(record)->userId = userId;
    return kNavSuccess;
}

dtStatusCode dtNavMesh::getOffMeshUserId(dtPolygonRef ref, uint32_t* userId) const
{
    if (const dtDynamicLink* link = dynamicLinkOf(ref))
    {
        *userId = link->userId;
        return kNavSuccess;
    }
    const dtOffMeshConnection* record;
    if (dtStatusFailed(offMeshRecordOf(ref, &record, nullptr)))
        return kNavFailure;
    *userId = record->userId;
    return kNavSuccess;
}

dtStatusCode dtNavMesh::setOffMeshActive(dtPolygonRef ref, bool active)
{
    const dtPoly* poly;
    if (dtStatusFailed(offMeshRecordOf(ref, nullptr, &poly)))
        return kNavFailure;
    const_cast<dtPoly*>(poly)->flags = active ? 1u << (poly->area() & 31) : 0;
    bumpLinkVersion();
    return kNavSuccess;
}

dtStatusCode dtNavMesh::setOffMeshCostOverride(dtPolygonRef ref, float cost)
{
    const float stored = cost >= 0 ? cost : -1.0f;
    if (dtDynamicLink* link = dynamicRecordOf(ref, nullptr, nullptr))
        link->costOverride = stored;
    else
    {
        const dtOffMeshConnection* record;
        if (dtStatusFailed(offMeshRecordOf(ref, &record, nullptr)))
            return kNavFailure;
        const_cast<dtOffMeshConnection*>(record)->costOverride = stored;
    }
    bumpLinkVersion();
    return kNavSuccess;
}

bool dtNavMesh::isLinkedToDynamicLink(dtPolygonRef polyRef, dtPolygonRef linkRef) const
{
    if (!dynamicLinkOf(linkRef) || dynamicLinkOf(polyRef))
        return true;
    const dtMeshTile* tile = tileFromRef(polyRef);
    if (!tile)
        return false;
    const dtTileLinkStore& store = m_linkStores[slotIndexOf(tile)];
    const int32_t p = int32_t(polyIndexOfRef(polyRef));
    if (p >= store.polyCount)
        return false;
    for (int32_t j = store.firstLink[p]; j != -1; j = int32_t(store.links[j].next))
        if (store.links[j].ref == linkRef)
            return true;
    return false;
}

const dtLink* dtNavMesh::firstDynamicLink(const dtMeshTile* tile, dtPolygonRef ref) const
{
    if (!tile || !tile->header)
        return nullptr;
    const dtTileLinkStore& store = m_linkStores[slotIndexOf(tile)];
    const int64_t index = polyIndexOfRef(ref);
    int32_t first;
    if (index < store.polyCount)
        first = store.firstLink[index];
    else
    {
        const int64_t record = index - tile->header->polyCount;
        if (record < 0 || record >= store.dynamicCapacity || !offMeshInUse(store.dynamicLinks[record]))
            return nullptr;
        first = store.dynamicLinks[record].firstLink;
    }
    return first == -1 ? nullptr : &store.links[first];
}

const dtLink* dtNavMesh::nextDynamicLink(const dtMeshTile* tile, const dtLink* link) const
{
    if (!tile || !link || link->next == kNavNullLink)
        return nullptr;
    return &m_linkStores[slotIndexOf(tile)].links[link->next];
}
