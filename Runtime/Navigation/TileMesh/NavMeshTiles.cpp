// Tile slots, the lookup hash, adding and removing tiles, tile sets and polygon references.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Runtime/Navigation/TileMesh/NavAlloc.h"
#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"

namespace
{
int tilesNextPow2(int64_t v)
{
    int64_t p = 1;
    while (p < v)
        p <<= 1;
    return int(p);
}

int tilesLog2(int64_t v)
{
    int bits = 0;
    while ((int64_t(1) << bits) < v)
        ++bits;
    return bits;
}

uint32_t tilesHash(int x, int y, int mask)
{
    return (uint32_t(x) * 0x8DA6B343u + uint32_t(y) * 0xD8163841u) & uint32_t(mask);
}

template <typename T>
T* tilesSection(unsigned char*& at, int count)
{
    T* section = reinterpret_cast<T*>(at);
    at += int64_t(count) * int64_t(sizeof(T));
    return section;
}

uint32_t tilesReadU32(const unsigned char* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
// The set's magic, version and tile count.
dtStatusCode tilesReadSetHead(const unsigned char* bytes, int64_t size, int32_t& tileCount)
{
    if (!bytes || size < 40 || tilesReadU32(bytes) != kNavTileSetMagic)
        return kNavFailure | kNavWrongMagic;
    int32_t version;
    std::memcpy(&version, bytes + 4, 4);
    std::memcpy(&tileCount, bytes + 8, 4);
    if (version != kNavTileSetVersion)
        return kNavFailure | kNavWrongVersion;
    return kNavSuccess;
}
// The tile cell beside (x, y) on a border side (0..7); false when it leaves the range of tile
// coordinates (a stored tile at the edge of that range has no neighbour there).
bool NavTilesNeighbourCell(int x, int y, int side, int& nx, int& ny)
{
    static const int kSideDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int kSideDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    const int64_t wx = int64_t(x) + kSideDx[side & 7], wy = int64_t(y) + kSideDy[side & 7];
    if (wx < INT32_MIN || wx > INT32_MAX || wy < INT32_MIN || wy > INT32_MAX)
        return false;
    nx = int(wx);
    ny = int(wy);
    return true;
}
} // namespace

bool navTileSizeIsSound(const dtMeshParams& params)
{
    for (const float v : params.orig)
        if (!std::isfinite(v))
            return false;
    // A tile far smaller than any walkable cell only turns a query box into millions of empty cells.
    const auto sound = [](float size) { return std::isfinite(size) && size >= kNavMinTileSize && size <= kNavMaxTileSize; };
    return sound(params.tileWidth) && sound(params.tileHeight);
}

dtNavMesh* createNavMesh()
{
    void* block = dtAlloc(sizeof(dtNavMesh));
    if (!block)
        return nullptr;
    std::memset(block, 0, sizeof(dtNavMesh));
    dtNavMesh* mesh = static_cast<dtNavMesh*>(block);
    mesh->m_linkVersion = 1;
    mesh->m_tileMinX = 0x7FFFFFFF;
    mesh->m_tileMinY = 0x7FFFFFFF;
    mesh->m_tileMaxX = int(0x80000000u);
    mesh->m_tileMaxY = int(0x80000000u);
    return mesh;
}

void destroyNavMesh(dtNavMesh* mesh)
{
    if (!mesh)
        return;
    for (int i = 0; i < mesh->m_slotCount; ++i)
    {
        if (mesh->m_linkStores)
        {
            dtTileLinkStore& store = mesh->m_linkStores[i];
            dtFree(store.firstLink);
            dtFree(store.links);
            dtFree(store.dynamicLinks);
        }
        if (mesh->m_tiles && (mesh->m_tiles[i].flags & kNavTileFreeData))
            dtFree(mesh->m_tiles[i].data);
    }
    dtFree(mesh->m_linkStores);
    dtFree(mesh->m_lookup);
    dtFree(mesh->m_tiles);
    dtFree(mesh);
}

dtStatusCode dtNavMesh::setupTileSlots(const dtMeshParams& params, int slotCount)
{
    if (m_tiles || slotCount <= 0 || !navTileSizeIsSound(params))
        return kNavFailure | kNavInvalidParam;
    const int tileBits = params.maxTiles > 1 ? tilesLog2(params.maxTiles) : 1;
    const int polyBits = params.maxPolys > 1 ? tilesLog2(params.maxPolys) : 0;
    const int saltBits = 32 - tileBits - polyBits > 31 ? 31 : 32 - tileBits - polyBits;
    // More slots than the slot bits can name would give references that alias each other.
    if (saltBits < 10 || int64_t(slotCount) > (int64_t(1) << tileBits))
        return kNavFailure | kNavInvalidParam;
    navCopy(m_orig, params.orig);
    m_tileWidth = params.tileWidth;
    m_tileHeight = params.tileHeight;
    m_lookupSize = slotCount / 4 > 0 ? tilesNextPow2(slotCount / 4) : 1;
    m_lookupMask = m_lookupSize - 1;
    m_linkStores = static_cast<dtTileLinkStore*>(dtAlloc(sizeof(dtTileLinkStore) * size_t(slotCount)));
    m_tiles = static_cast<dtMeshTile*>(dtAlloc(sizeof(dtMeshTile) * size_t(slotCount)));
    m_lookup = static_cast<dtMeshTile**>(dtAlloc(sizeof(dtMeshTile*) * size_t(m_lookupSize)));
    if (!m_linkStores || !m_tiles || !m_lookup)
    {
        dtFree(m_linkStores);
        dtFree(m_tiles);
        dtFree(m_lookup);
        m_linkStores = nullptr;
        m_tiles = nullptr;
        m_lookup = nullptr;
        return kNavFailure | kNavOutOfMemory;
    }
    m_slotCount = slotCount;
    std::memset(m_tiles, 0, sizeof(dtMeshTile) * size_t(slotCount));
    std::memset(m_lookup, 0, sizeof(dtMeshTile*) * size_t(m_lookupSize));
    m_nextFree = nullptr;
    for (int i = slotCount - 1; i >= 0; --i)
    {
        dtTileLinkStore& store = m_linkStores[i];
        std::memset(&store, 0, sizeof(store));
        store.linkFreeHead = -1;
        store.dynamicFreeHead = -1;
        store.inUseHead = -1;
        m_tiles[i].salt = 1;
        m_tiles[i].next = m_nextFree;
        m_nextFree = &m_tiles[i];
    }
    m_tileBits = tileBits;
    m_polyBits = polyBits;
    m_saltBits = saltBits;
    return kNavSuccess;
}

dtStatusCode dtNavMesh::loadTileSet(const unsigned char* bytes, int64_t size)
{
    int32_t tileCount = 0;
    if (const dtStatusCode head = tilesReadSetHead(bytes, size, tileCount); dtStatusFailed(head))
        return head;
    if (tileCount == 0)
    {
        m_tileCount = 0;
        return kNavSuccess;
    }
    // Every entry takes at least its 8-byte head: a count the bytes cannot hold is refused before slots exist.
    if (tileCount < 0 || int64_t(tileCount) * 8 > size - 40)
        return kNavFailure | kNavInvalidParam;
    dtMeshParams params;
    std::memcpy(&params, bytes + 12, sizeof(params));
    const dtStatusCode setup = setupTileSlots(params, tileCount);
    if (dtStatusFailed(setup))
        return setup;
    int64_t at = 40;
    for (int i = 0; i < tileCount; ++i)
    {
        if (at + 8 > size)
            return kNavFailure | kNavInvalidParam;
        const uint32_t ref = tilesReadU32(bytes + at);
        int32_t dataSize;
        std::memcpy(&dataSize, bytes + at + 4, 4);
        at += 8;
        if (dataSize < 0 || int64_t(dataSize) > size - at)
            return kNavFailure | kNavInvalidParam;
        if (ref != 0 && dataSize != 0)
        {
            unsigned char* copy = static_cast<unsigned char*>(dtAlloc(size_t(dataSize)));
            if (!copy)
                return kNavFailure | kNavOutOfMemory;
            std::memcpy(copy, bytes + at, size_t(dataSize));
            const dtStatusCode added = AddNavMeshTile(copy, dataSize, kNavTileFreeData, ref, nullptr);
            if (dtStatusFailed(added))
            {
                dtFree(copy);
                return added;
            }
        }
        at += dataSize;
    }
    return kNavSuccess;
}

bool navTileSetSizeIsDegenerate(const unsigned char* bytes, int64_t size)
{
    int32_t tileCount = 0;
    if (dtStatusFailed(tilesReadSetHead(bytes, size, tileCount)))
        return false;
    dtMeshParams params;
    std::memcpy(&params, bytes + 12, sizeof(params));
    return !navTileSizeIsSound(params);
}

int navTileSetTileCount(const unsigned char* bytes, int64_t size)
{
    int32_t tileCount = 0;
    return dtStatusFailed(tilesReadSetHead(bytes, size, tileCount)) || tileCount < 0 ? 0 : tileCount;
}

dtStatusCode dtNavMesh::reloadTileFromSet(const unsigned char* bytes, int64_t size, int slot)
{
    int32_t tileCount = 0;
    if (const dtStatusCode head = tilesReadSetHead(bytes, size, tileCount); dtStatusFailed(head))
        return head;
    if (slot < 0 || slot >= tileCount || slot >= m_slotCount)
        return kNavFailure;
    // Find the baked entry first so that nothing is removed for an entry that is not there.
    int64_t at = 40;
    uint32_t ref = 0;
    int32_t dataSize = 0;
    for (int i = 0; i <= slot; ++i)
    {
        if (at + 8 > size)
            return kNavFailure;
        ref = tilesReadU32(bytes + at);
        std::memcpy(&dataSize, bytes + at + 4, 4);
        at += 8;
        if (dataSize < 0 || int64_t(dataSize) > size - at)
            return kNavFailure;
        if (i < slot)
            at += dataSize;
    }
    dtMeshTile& tile = m_tiles[slot];
    if (tile.header)
        RemoveNavMeshTile(encodeRef(tile.salt, uint32_t(slot), 0), nullptr, nullptr);
    if (ref == 0 || dataSize == 0)
        return kNavFailure;
    unsigned char* copy = static_cast<unsigned char*>(dtAlloc(size_t(dataSize)));
    if (!copy)
        return kNavFailure | kNavOutOfMemory;
    std::memcpy(copy, bytes + at, size_t(dataSize));
    // A free slot (removed, never restored) is taken by name rather than from the list head.
    const dtPolygonRef reuse = encodeRef(tile.salt, uint32_t(slot), 0);
    const dtStatusCode added = AddNavMeshTile(copy, dataSize, kNavTileFreeData, reuse, nullptr);
    if (dtStatusFailed(added))
        dtFree(copy);
    return added;
}

dtStatusCode dtNavMesh::AddNavMeshTile(unsigned char* data, int dataSize, int flags, dtPolygonRef reuseRef,
                                       dtPolygonRef* outRef)
{
    if (!data || dataSize < int(sizeof(dtMeshHeader)) || !m_tiles)
        return kNavFailure | kNavInvalidParam;
    dtMeshHeader* header = reinterpret_cast<dtMeshHeader*>(data);
    if (header->magic != kNavTileMagic)
        return kNavFailure | kNavWrongMagic;
    if (header->version != int32_t(kNavTileVersion))
        return kNavFailure | kNavWrongVersion;
    if (!navTileDataIsSound(data, dataSize))
        return kNavFailure | kNavInvalidParam;
    if (findTileAt(header->x, header->y, header->layer))
        return kNavFailure;
    if (int64_t(header->polyCount) > (int64_t(1) << m_polyBits))
        return kNavFailure;

    dtMeshTile* tile = nullptr;
    if (reuseRef)
    {
        const uint32_t slot = slotOfRef(reuseRef);
        if (slot >= uint32_t(m_slotCount))
            return kNavFailure | kNavOutOfMemory;
        dtMeshTile* target = &m_tiles[slot];
        dtMeshTile* prev = nullptr;
        dtMeshTile* it = m_nextFree;
        while (it && it != target)
        {
            prev = it;
            it = it->next;
        }
        if (it != target)
            return kNavFailure | kNavOutOfMemory;
        (prev ? prev->next : m_nextFree) = target->next;
        target->next = nullptr;
        target->salt = saltOfRef(reuseRef);
        tile = target;
    }
    else
    {
        if (!m_nextFree)
            return kNavFailure | kNavOutOfMemory;
        tile = m_nextFree;
        m_nextFree = tile->next;
        tile->next = nullptr;
    }

    const uint32_t bucket = tilesHash(header->x, header->y, m_lookupMask);
    tile->next = m_lookup[bucket];
    m_lookup[bucket] = tile;

    unsigned char* at = data + sizeof(dtMeshHeader);
    tile->verts = tilesSection<float>(at, header->vertCount * 3);
    tile->polys = tilesSection<dtPoly>(at, header->polyCount);
    tile->links = tilesSection<dtLink>(at, header->maxLinkCount);
    tile->detailMeshes = tilesSection<dtPolyDetail>(at, header->detailMeshCount);
    tile->detailVerts = tilesSection<float>(at, header->detailVertCount * 3);
    tile->detailTris = tilesSection<dtDetailTri>(at, header->detailTriCount);
    tile->bvTree = tilesSection<dtBVNode>(at, header->bvNodeCount);
    tile->offMeshCons = tilesSection<dtOffMeshConnection>(at, header->offMeshConCount);
    if (header->bvNodeCount == 0)
        tile->bvTree = nullptr;
    tile->linksFreeList = header->maxLinkCount > 0 ? 0 : kNavNullLink;
    for (int i = 0; i < header->maxLinkCount; ++i)
        tile->links[i].next = i + 1 < header->maxLinkCount ? uint32_t(i + 1) : kNavNullLink;
    tile->header = header;
    tile->data = data;
    tile->dataSize = dataSize;
    tile->flags = flags;

    linkInteriorEdges(tile);
    linkOwnOffMeshConnections(tile);

    dtMeshTile* near[32];
    int count = findTilesAtMutable(header->x, header->y, near, 32);
    for (int i = 0; i < count; ++i)
    {
        if (near[i] == tile)
            continue;
        linkBorderEdges(tile, near[i], -1);
        linkBorderEdges(near[i], tile, -1);
        linkOffMeshEnds(tile, near[i], -1);
        linkOffMeshEnds(near[i], tile, -1);
    }
    for (int side = 0; side < 8; ++side)
    {
        int nx = 0, ny = 0;
        if (!NavTilesNeighbourCell(header->x, header->y, side, nx, ny))
            continue;
        count = findTilesAtMutable(nx, ny, near, 32);
        const int opposite = (side + 4) & 7;
        for (int i = 0; i < count; ++i)
        {
            linkBorderEdges(tile, near[i], side);
            linkBorderEdges(near[i], tile, opposite);
            linkOffMeshEnds(tile, near[i], side);
            linkOffMeshEnds(near[i], tile, opposite);
        }
    }
    if (outRef)
        *outRef = tileBaseRef(tile);
    prepareLinkStore(slotIndexOf(tile), header->polyCount);
    ++m_tileCount;
    m_tileMinX = header->x < m_tileMinX ? header->x : m_tileMinX;
    m_tileMinY = header->y < m_tileMinY ? header->y : m_tileMinY;
    m_tileMaxX = header->x > m_tileMaxX ? header->x : m_tileMaxX;
    m_tileMaxY = header->y > m_tileMaxY ? header->y : m_tileMaxY;
    return kNavSuccess;
}

dtStatusCode dtNavMesh::RemoveNavMeshTile(dtPolygonRef ref, unsigned char** outData, int* outSize)
{
    if (!ref || !m_tiles)
        return kNavFailure | kNavInvalidParam;
    const uint32_t slot = slotOfRef(ref);
    if (slot >= uint32_t(m_slotCount))
        return kNavFailure | kNavInvalidParam;
    dtMeshTile* tile = &m_tiles[slot];
    if (tile->salt != saltOfRef(ref) || !tile->header)
        return kNavFailure | kNavInvalidParam;
    const dtMeshHeader* header = tile->header;
    dtMeshTile* near[32];
    for (int side = 0; side < 8; ++side)
    {
        int nx = 0, ny = 0;
        if (!NavTilesNeighbourCell(header->x, header->y, side, nx, ny))
            continue;
        const int count = findTilesAtMutable(nx, ny, near, 32);
        for (int i = 0; i < count; ++i)
            dropDynamicLinksOnSide(slotIndexOf(near[i]), (side + 4) & 7);
    }
    emptyLinkStore(int(slot));

    const uint32_t bucket = tilesHash(header->x, header->y, m_lookupMask);
    dtMeshTile* prev = nullptr;
    for (dtMeshTile* it = m_lookup[bucket]; it; prev = it, it = it->next)
    {
        if (it == tile)
        {
            (prev ? prev->next : m_lookup[bucket]) = tile->next;
            break;
        }
    }
    int count = findTilesAtMutable(header->x, header->y, near, 32);
    for (int i = 0; i < count; ++i)
        if (near[i] != tile)
            unlinkTile(near[i], tile);
    for (int side = 0; side < 8; ++side)
    {
        int nx = 0, ny = 0;
        if (!NavTilesNeighbourCell(header->x, header->y, side, nx, ny))
            continue;
        count = findTilesAtMutable(nx, ny, near, 32);
        for (int i = 0; i < count; ++i)
            unlinkTile(near[i], tile);
    }
    if (tile->flags & kNavTileFreeData)
    {
        dtFree(tile->data);
        if (outData)
            *outData = nullptr;
        if (outSize)
            *outSize = 0;
    }
    else
    {
        if (outData)
            *outData = tile->data;
        if (outSize)
            *outSize = tile->dataSize;
    }
    const uint32_t salt = tile->salt;
    std::memset(tile, 0, sizeof(*tile));
    tile->salt = (salt + 1) & ((1u << m_saltBits) - 1);
    if (tile->salt == 0)
        tile->salt = 1;
    tile->next = m_nextFree;
    m_nextFree = tile;
    --m_tileCount;
    return kNavSuccess;
}

int dtNavMesh::findTilesAtMutable(int x, int y, dtMeshTile** tiles, int capacity) const
{
    int n = 0;
    if (!m_lookup)
        return 0;
    for (dtMeshTile* it = m_lookup[tilesHash(x, y, m_lookupMask)]; it && n < capacity; it = it->next)
        if (it->header && it->header->x == x && it->header->y == y)
            tiles[n++] = it;
    return n;
}

const dtMeshTile* dtNavMesh::findTileAt(int x, int y, int layer) const
{
    if (!m_lookup)
        return nullptr;
    for (dtMeshTile* it = m_lookup[tilesHash(x, y, m_lookupMask)]; it; it = it->next)
        if (it->header && it->header->x == x && it->header->y == y && it->header->layer == layer)
            return it;
    return nullptr;
}

int dtNavMesh::findTilesAt(int x, int y, const dtMeshTile** tiles, int capacity) const
{
    return findTilesAtMutable(x, y, const_cast<dtMeshTile**>(tiles), capacity);
}

int dtNavMesh::findNeighbourTilesAt(int x, int y, int side, const dtMeshTile** tiles, int capacity) const
{
    int nx = 0, ny = 0;
    return NavTilesNeighbourCell(x, y, side, nx, ny) ? findTilesAt(nx, ny, tiles, capacity) : 0;
}

void dtNavMesh::tileCellOf(const float* pos, int& tx, int& ty) const
{
    auto cell = [](float q) {
        // Far positions (and NaN) must not overflow the integer conversion.
        if (!(q > -16777216.0f))
            q = -16777216.0f;
        else if (q > 16777216.0f)
            q = 16777216.0f;
        return int(std::floor(q));
    };
    tx = cell((pos[0] - m_orig[0]) / m_tileWidth);
    ty = cell((pos[2] - m_orig[2]) / m_tileHeight);
}

dtPolygonRef dtNavMesh::tileBaseRef(const dtMeshTile* tile) const
{
    if (!tile)
        return 0;
    return encodeRef(tile->salt, uint32_t(slotIndexOf(tile)), 0);
}

const dtMeshTile* dtNavMesh::tileFromRef(dtPolygonRef ref) const
{
    if (!ref || !m_tiles)
        return nullptr;
    const uint32_t slot = slotOfRef(ref);
    if (slot >= uint32_t(m_slotCount) || m_tiles[slot].salt != saltOfRef(ref))
        return nullptr;
    return &m_tiles[slot];
}

dtStatusCode dtNavMesh::resolvePolyRef(dtPolygonRef ref, const dtMeshTile** tile, const dtPoly** poly) const
{
    if (!ref)
        return kNavFailure;
    if (!m_tiles)
        return kNavFailure | kNavInvalidParam;
    const uint32_t slot = slotOfRef(ref);
    const uint32_t index = polyIndexOfRef(ref);
    if (slot >= uint32_t(m_slotCount))
        return kNavFailure | kNavInvalidParam;
    const dtMeshTile* t = &m_tiles[slot];
    if (t->salt != saltOfRef(ref) || !t->header || index >= uint32_t(t->header->polyCount))
        return kNavFailure | kNavInvalidParam;
    *tile = t;
    *poly = &t->polys[index];
    return kNavSuccess;
}

void dtNavMesh::resolvePolyRefFast(dtPolygonRef ref, const dtMeshTile** tile, const dtPoly** poly) const
{
    const dtMeshTile* t = &m_tiles[slotOfRef(ref)];
    *tile = t;
    *poly = &t->polys[polyIndexOfRef(ref)];
}

bool dtNavMesh::polyRefIsValid(dtPolygonRef ref) const
{
    const dtMeshTile* tile;
    const dtPoly* poly;
    return !dtStatusFailed(resolvePolyRef(ref, &tile, &poly));
}

void dtNavMesh::bumpLinkVersion()
{
    ++m_linkVersion;
    if (m_linkVersion == 0)
        m_linkVersion = 1;
}
