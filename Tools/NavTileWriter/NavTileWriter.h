#pragma once
// Test equipment: writes navigation tiles ('DNAV') and tile sets ('MSET') from listed polygons. Neighbour codes
// and border sides come from shared edges and the tile's bounds; switches corrupt single counts, indices and codes.
#include <array>
#include <cstdint>
#include <vector>

struct NavTilePolygon
{
    std::vector<int> verts; // indices into the tile's vertices, clockwise seen from above
    uint8_t area = 0;
    // Height-mesh triangles of this polygon (three points each), used when the tile has the height-mesh flag;
    // empty gives the polygon's own fan.
    std::vector<std::array<float, 9>> heightTriangles;
};

struct NavTileOffMesh
{
    std::array<float, 3> a{};
    std::array<float, 3> b{};
    float radius = 0.5f;
    bool bothWays = true;
    uint8_t area = 0;
    uint32_t userId = 0;
    float costOverride = -1.0f;
};

enum class NavTileCorruption
{
    None,
    WrongMagic,
    WrongVersion,
    SectionPastEnd,
    PolygonVertexCount,
    VertexIndex,
    NeighbourCode,
    BorderSide,
    DetailRange,
    DetailIndex,
    BVLeaf,
    BVEscape,
    OffMeshBase,
    AreaAbove31,
};

struct NavTileDescription
{
    int x = 0;
    int y = 0;
    int layer = 0;
    float boundsMin[2] = {0, 0}; // x, z of the tile's cell
    float boundsMax[2] = {1, 1};
    std::vector<std::array<float, 3>> vertices;
    std::vector<NavTilePolygon> polygons;
    std::vector<NavTileOffMesh> offMesh;
    float walkableHeight = 2.0f;
    float walkableRadius = 0.5f;
    float walkableClimb = 0.5f;
    bool heightMesh = false;
    bool bvTree = true;
    bool detail = true;
    int extraLinks = 0;
    NavTileCorruption corruption = NavTileCorruption::None;
};

struct NavTileSetEntry
{
    uint32_t ref;
    std::vector<uint8_t> data;
};

struct NavTileSetParams
{
    float origin[3] = {0, 0, 0};
    float tileWidth = 1;
    float tileHeight = 1;
    int32_t maxTiles = 1;
    int32_t maxPolys = 64;
};

std::vector<uint8_t> writeNavTile(const NavTileDescription& tile);
std::vector<uint8_t> writeNavTileSet(const NavTileSetParams& params, const std::vector<NavTileSetEntry>& entries);
// A set whose entries get the references of slots 0, 1, ... with salt 1, as a baker hands them out.
std::vector<uint8_t> writeNavTileSet(const NavTileSetParams& params, const std::vector<NavTileDescription>& tiles);
// An axis-aligned rectangle polygon's vertices in the winding the runtime expects, appended to the tile.
NavTilePolygon addNavRectangle(NavTileDescription& tile, float x0, float z0, float x1, float z1, float y = 0);
// A tile of squares x squares square polygons of the side on shared vertices (rows along x, from z0 up), its bounds
// from (x0, z0).
NavTileDescription navSquareGridTile(int squares, float side, float x0 = 0, float z0 = 0);
