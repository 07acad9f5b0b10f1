#pragma once
// The records of a navigation tile as they lie in its data block (little-endian, version 13), and the
// run-time records built around them. Sizes are part of the format.
#include <cstdint>

typedef uint32_t dtPolygonRef;

constexpr uint32_t kNavTileMagic = 0x444E4156u;    // 'DNAV'
constexpr int32_t kNavTileVersion = 13;
constexpr uint32_t kNavTileSetMagic = 0x4D534554u; // 'MSET'
constexpr int32_t kNavTileSetVersion = 1;
constexpr int kNavMaxPolyVerts = 6;
// Tile sides a tile set may give (world units): a millimetre up to a million kilometres.
constexpr float kNavMinTileSize = 1e-3f;
constexpr float kNavMaxTileSize = 1e9f;
constexpr uint32_t kNavNullLink = 0xFFFFFFFFu;
constexpr uint16_t kNavBorderEdge = 0x8000;
constexpr uint32_t kNavHeightMeshFlag = 1;
constexpr int kNavTileFreeData = 1;
constexpr uint8_t kNavOffMeshBothWays = 1;
constexpr uint8_t kNavInternalSide = 0xFF;
constexpr uint8_t kNavOffMeshLandingEdge = 0xFF;

enum dtPolyType : uint8_t
{
    kNavPolyGround = 0,
    kNavPolyOffMesh = 1,
};

struct dtMeshHeader
{
    uint32_t magic;
    int32_t version;
    int32_t x;
    int32_t y;
    int32_t layer;
    uint32_t userId;
    int32_t polyCount;
    int32_t vertCount;
    int32_t maxLinkCount;
    int32_t detailMeshCount;
    int32_t detailVertCount;
    int32_t detailTriCount;
    int32_t bvNodeCount;
    int32_t offMeshConCount;
    int32_t offMeshBase;
    uint32_t flags;
    float walkableHeight;
    float walkableRadius;
    float walkableClimb;
    float bmin[3];
    float bmax[3];
    float bvQuantFactor;
};
static_assert(sizeof(dtMeshHeader) == 104);

struct dtPoly
{
    uint32_t firstLink;
    uint16_t verts[kNavMaxPolyVerts];
    uint16_t neis[kNavMaxPolyVerts];
    uint32_t flags;
    uint8_t vertCount;
    uint8_t areaAndType;
    uint8_t padding[2];

    uint8_t area() const { return areaAndType & 0x3F; }
    uint8_t type() const { return areaAndType >> 6; }
};
static_assert(sizeof(dtPoly) == 36);

struct dtLink
{
    dtPolygonRef ref;
    uint32_t next;
    uint8_t edge;
    uint8_t side;
    uint8_t bmin;
    uint8_t bmax;
};
static_assert(sizeof(dtLink) == 12);

struct dtPolyDetail
{
    uint32_t vertBase;
    uint32_t triBase;
    uint16_t vertCount;
    uint16_t triCount;
};
static_assert(sizeof(dtPolyDetail) == 12);

struct dtDetailTri
{
    uint16_t v[3];
    uint16_t edgeFlags;
};
static_assert(sizeof(dtDetailTri) == 8);

struct dtBVNode
{
    uint16_t bmin[3];
    uint16_t bmax[3];
    int32_t i;
};
static_assert(sizeof(dtBVNode) == 16);

struct dtOffMeshConnection
{
    float pos[6];
    float rad;
    float costOverride;
    uint16_t poly;
    uint8_t flags;
    uint8_t side;
    uint32_t userId;
};
static_assert(sizeof(dtOffMeshConnection) == 40);

struct dtMeshParams
{
    float orig[3];
    float tileWidth;
    float tileHeight;
    int32_t maxTiles;
    int32_t maxPolys;
};
static_assert(sizeof(dtMeshParams) == 28);

struct dtMeshTile
{
    uint32_t salt;
    uint32_t linksFreeList;
    dtMeshHeader* header;
    dtPoly* polys;
    float* verts;
    dtLink* links;
    dtPolyDetail* detailMeshes;
    float* detailVerts;
    dtDetailTri* detailTris;
    dtBVNode* bvTree;
    dtOffMeshConnection* offMeshCons;
    unsigned char* data;
    int32_t dataSize;
    int32_t flags;
    dtMeshTile* next;
};

// A connection added at run time between two points of the mesh; it has no polygon of its own.
struct dtDynamicLink
{
    float pointA[3];
    float pointB[3];
    float radius;
    float costOverride;
    uint8_t flags;
    uint8_t side;
    uint8_t padding[2];
    uint32_t userId;
    int32_t firstLink;
    float meshA[3];
    float meshB[3];
    uint32_t layerFlags;
    uint8_t area;
    uint8_t padding2[3];
    int32_t next;
};
static_assert(sizeof(dtDynamicLink) == 80);

// Per slot: the dynamic links started in the slot's tile and the links polygons hold toward dynamic links.
struct dtTileLinkStore
{
    int32_t polyCount;
    int32_t* firstLink;
    int32_t linkFreeHead;
    int32_t linkCapacity;
    dtLink* links;
    int32_t dynamicFreeHead;
    int32_t dynamicCapacity;
    dtDynamicLink* dynamicLinks;
    int32_t inUseHead;
};

// Receives the polygons a box search finds, at most 32 per call, all of one tile.
class dtQueryCallback
{
public:
    virtual ~dtQueryCallback() = default;
    virtual void process(const dtMeshTile* tile, const dtPolygonRef* refs, const dtPoly* const* polys, int count) = 0;
};
