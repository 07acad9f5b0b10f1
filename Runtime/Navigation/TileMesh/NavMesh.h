#pragma once
// The tiled navigation mesh: tile slots found by grid position, polygon references, the links inside tiles,
// across borders and along off-mesh connections, and the dynamic off-mesh links added at run time.
#include "Runtime/Navigation/TileMesh/NavMeshTypes.h"
#include "Runtime/Navigation/TileMesh/NavStatus.h"

class dtNavMesh
{
public:
    // Tiles and slots.
    dtStatusCode setupTileSlots(const dtMeshParams& params, int slotCount);
    dtStatusCode loadTileSet(const unsigned char* bytes, int64_t size);
    dtStatusCode reloadTileFromSet(const unsigned char* bytes, int64_t size, int slot);
    dtStatusCode AddNavMeshTile(unsigned char* data, int dataSize, int flags, dtPolygonRef reuseRef,
                                dtPolygonRef* outRef);
    dtStatusCode RemoveNavMeshTile(dtPolygonRef ref, unsigned char** outData, int* outSize);

    const dtMeshTile* findTileAt(int x, int y, int layer) const;
    int findTilesAt(int x, int y, const dtMeshTile** tiles, int capacity) const;
    int findNeighbourTilesAt(int x, int y, int side, const dtMeshTile** tiles, int capacity) const;
    void tileCellOf(const float* pos, int& tx, int& ty) const;

    // References.
    dtPolygonRef tileBaseRef(const dtMeshTile* tile) const;
    const dtMeshTile* tileAtSlot(int slot) const { return &m_tiles[slot]; }
    const dtMeshTile* tileFromRef(dtPolygonRef ref) const;
    dtStatusCode resolvePolyRef(dtPolygonRef ref, const dtMeshTile** tile, const dtPoly** poly) const;
    void resolvePolyRefFast(dtPolygonRef ref, const dtMeshTile** tile, const dtPoly** poly) const;
    bool polyRefIsValid(dtPolygonRef ref) const;
    uint32_t slotOfRef(dtPolygonRef ref) const { return (ref >> m_polyBits) & ((1u << m_tileBits) - 1); }
    uint32_t polyIndexOfRef(dtPolygonRef ref) const { return ref & ((1u << m_polyBits) - 1); }
    uint32_t saltOfRef(dtPolygonRef ref) const { return (ref >> (m_polyBits + m_tileBits)) & ((1u << m_saltBits) - 1); }
    dtPolygonRef encodeRef(uint32_t salt, uint32_t slot, uint32_t poly) const
    {
        return (salt << (m_polyBits + m_tileBits)) | (slot << m_polyBits) | poly;
    }

    // Geometry without search state.
    dtStatusCode collectPolys(const float* center, const float* halfExtents, dtQueryCallback& callback) const;
    void collectPolysInTile(const dtMeshTile* tile, const float* center, const float* halfExtents,
                            dtQueryCallback& callback) const;
    dtPolygonRef findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* halfExtents,
                                       float* nearest) const;
    void closestPointInPoly(const dtMeshTile* tile, const dtPoly* poly, const float* pos, float* closest) const;

    // Off-mesh connections at run time.
    dtPolygonRef addDynamicOffMeshLink(const float* a, const float* b, uint32_t userId, bool bothWays, uint8_t area);
    const void* removeDynamicOffMeshLink(dtPolygonRef ref);
    void clearDynamicOffMeshLinks();
    const dtDynamicLink* dynamicLinkOf(dtPolygonRef ref) const;
    dtStatusCode offMeshEndPoints(dtPolygonRef prevRef, dtPolygonRef offMeshRef, float* start, float* end) const;
    dtStatusCode offMeshRecordOf(dtPolygonRef ref, const dtOffMeshConnection** record, const dtPoly** poly) const;
    int offMeshIndexOf(dtPolygonRef ref) const;
    dtPolygonRef offMeshPolyRef(int slot, int index) const;
    dtStatusCode setOffMeshUserId(dtPolygonRef ref, uint32_t userId);
    dtStatusCode getOffMeshUserId(dtPolygonRef ref, uint32_t* userId) const;
    dtStatusCode setOffMeshActive(dtPolygonRef ref, bool active);
    dtStatusCode setOffMeshCostOverride(dtPolygonRef ref, float cost);
    bool isLinkedToDynamicLink(dtPolygonRef polyRef, dtPolygonRef linkRef) const;
    const dtLink* firstDynamicLink(const dtMeshTile* tile, dtPolygonRef ref) const;
    const dtLink* nextDynamicLink(const dtMeshTile* tile, const dtLink* link) const;

    int tileCount() const { return m_tileCount; }
    int slotCount() const { return m_slotCount; }
    int polyBits() const { return m_polyBits; }
    int tileBits() const { return m_tileBits; }
    int saltBits() const { return m_saltBits; }
    uint32_t linkVersion() const { return m_linkVersion; }
    const dtTileLinkStore& linkStoreAt(int slot) const { return m_linkStores[slot]; }
    const float* origin() const { return m_orig; }
    float tileWidth() const { return m_tileWidth; }
    float tileHeight() const { return m_tileHeight; }

private:
    friend dtNavMesh* createNavMesh();
    friend void destroyNavMesh(dtNavMesh* mesh);
    // Tests set the link version near its wrap.
    friend struct dtNavMeshTestAccess;

    int slotIndexOf(const dtMeshTile* tile) const { return static_cast<int>(tile - m_tiles); }
    void bumpLinkVersion();
    uint32_t takeLink(dtMeshTile* tile);
    void linkInteriorEdges(dtMeshTile* tile);
    void linkBorderEdges(dtMeshTile* tile, dtMeshTile* target, int side);
    void linkOwnOffMeshConnections(dtMeshTile* tile);
    void linkOffMeshEnds(dtMeshTile* tile, dtMeshTile* target, int side);
    void unlinkTile(dtMeshTile* tile, dtMeshTile* target);
    int findPortalPolys(const dtMeshTile* tile, const float* va, const float* vb, const dtMeshTile* target, int side,
                        dtPolygonRef* refs, float* ranges, int capacity) const;
    int findTilesAtMutable(int x, int y, dtMeshTile** tiles, int capacity) const;
    // Polygons in the box, returning the tile lookups made: at most one per cell of the box or per tile present.
    int64_t collectPolysCounted(const float* center, const float* halfExtents, dtQueryCallback& callback) const;
    int64_t collectPolysInPresentTiles(int minx, int miny, int maxx, int maxy, const float* center,
                                       const float* halfExtents, dtQueryCallback& callback) const;
    void prepareLinkStore(int slot, int polyCount);
    void emptyLinkStore(int slot);
    void dropDynamicLinksOnSide(int slot, int side);
    int32_t takeStoreLink(dtTileLinkStore& store);
    bool growStoreLinks(dtTileLinkStore& store);
    int32_t takeDynamicRecord(dtTileLinkStore& store);
    void pushStoreLink(int slot, int32_t polyIndex, dtPolygonRef target, uint8_t edge, uint8_t side);
    dtDynamicLink* dynamicRecordOf(dtPolygonRef ref, int* slot, int* index) const;

    dtTileLinkStore* m_linkStores;
    float m_orig[3];
    float m_tileWidth;
    float m_tileHeight;
    int m_slotCount;
    int m_lookupSize;
    int m_lookupMask;
    int m_tileCount;
    dtMeshTile** m_lookup;
    dtMeshTile* m_nextFree;
    dtMeshTile* m_tiles;
    int m_saltBits;
    int m_tileBits;
    int m_polyBits;
    uint32_t m_linkVersion;
    int m_tileMinX;
    int m_tileMinY;
    int m_tileMaxX;
    int m_tileMaxY;
};

dtNavMesh* createNavMesh();
void destroyNavMesh(dtNavMesh* mesh);

// The three corners of detail triangle j of a polygon: its own vertices below its vertex count, else detail vertices.
inline void detailTriangleOf(const dtMeshTile* tile, const dtPoly* poly, const dtPolyDetail& detail, int j,
                             const float* corners[3])
{
    const dtDetailTri& tri = tile->detailTris[detail.triBase + uint32_t(j)];
    for (int k = 0; k < 3; ++k)
        corners[k] = tri.v[k] < poly->vertCount
                         ? &tile->verts[poly->verts[tri.v[k]] * 3]
                         : &tile->detailVerts[(detail.vertBase + uint32_t(tri.v[k] - poly->vertCount)) * 3];
}

// Height of triangle (a, b, c) under pos in the x, z plane; false when pos lies outside it.
bool heightInTriangle(const float* pos, const float* a, const float* b, const float* c, float& height);
// The tile checks every tile passes before it is added: false for data whose counts, indices or codes would
// reach outside the block or name what is not there.
bool navTileDataIsSound(const unsigned char* data, int64_t size);
// False for an origin that is not finite or a tile side outside kNavMinTileSize..kNavMaxTileSize.
bool navTileSizeIsSound(const dtMeshParams& params);
// True for a tile set whose head gives an origin or tile sides navTileSizeIsSound refuses.
bool navTileSetSizeIsDegenerate(const unsigned char* bytes, int64_t size);
// The number of tiles a tile set holds (0 for bytes that are not one).
int navTileSetTileCount(const unsigned char* bytes, int64_t size);
