#include "Tools/NavTileWriter/NavSampleFloor.h"

namespace
{
int vertex(NavTileDescription& tile, float x, float y, float z)
{
    tile.vertices.push_back({x, y, z});
    return int(tile.vertices.size()) - 1;
}

NavTilePolygon polygonOf(std::initializer_list<int> verts)
{
    NavTilePolygon poly;
    poly.verts = verts;
    return poly;
}

NavTileDescription cellTile(int x, int y)
{
    NavTileDescription tile;
    tile.x = x;
    tile.y = y;
    tile.boundsMin[0] = float(x) * 12;
    tile.boundsMin[1] = float(y) * 6;
    tile.boundsMax[0] = float(x + 1) * 12;
    tile.boundsMax[1] = float(y + 1) * 6;
    return tile;
}

// A rectangle [x0, x1] x [z0, z1] with a rectangular hole, as four trapezoids from the outer corners to the hole's
// corners (no two edges of a polygon on one line, so rays leave through the edge they cross).
void ringAround(NavTileDescription& tile, float x0, float z0, float x1, float z1, const float* hmin, const float* hmax)
{
    const int a = vertex(tile, x0, 0, z0), b = vertex(tile, x0, 0, z1);
    const int c = vertex(tile, x1, 0, z1), d = vertex(tile, x1, 0, z0);
    const int e = vertex(tile, hmin[0], 0, hmin[1]), f = vertex(tile, hmin[0], 0, hmax[1]);
    const int g = vertex(tile, hmax[0], 0, hmax[1]), h = vertex(tile, hmax[0], 0, hmin[1]);
    tile.polygons.push_back(polygonOf({a, b, f, e})); // west of the hole
    tile.polygons.push_back(polygonOf({b, c, g, f})); // north
    tile.polygons.push_back(polygonOf({c, d, h, g})); // east
    tile.polygons.push_back(polygonOf({d, a, e, h})); // south
}
} // namespace

NavTileSetParams navSampleFloorParams()
{
    NavTileSetParams params;
    params.tileWidth = 12;
    params.tileHeight = 6;
    params.maxTiles = 4;
    params.maxPolys = 64;
    return params;
}

std::vector<NavTileDescription> navSampleFloorTiles()
{
    std::vector<NavTileDescription> tiles;
    NavTileDescription southWest = cellTile(0, 0);
    ringAround(southWest, 0, 0, 12, 6, NavSampleFloor::kHoleMin, NavSampleFloor::kHoleMax);
    tiles.push_back(southWest);

    NavTileDescription southEast = cellTile(1, 0);
    southEast.polygons.push_back(addNavRectangle(southEast, 12, 0, 24, 6));
    tiles.push_back(southEast);

    // The ground round the ledge and a rectangle east of it, so that the south-west tile's north edge meets them in
    // two portals; the ledge's top is an island.
    NavTileDescription northWest = cellTile(0, 1);
    ringAround(northWest, 0, 6, 5, 12, NavSampleFloor::kLedgeMin, NavSampleFloor::kLedgeMax);
    // The ring's east corners (its third and fourth vertices) are the rectangle's west ones, so the two link.
    const int ringNorthEast = int(northWest.vertices.size()) - 6, ringSouthEast = ringNorthEast + 1;
    northWest.polygons.push_back(
        polygonOf({ringSouthEast, ringNorthEast, vertex(northWest, 12, 0, 12), vertex(northWest, 12, 0, 6)}));
    northWest.polygons.push_back(addNavRectangle(northWest, NavSampleFloor::kLedgeMin[0], NavSampleFloor::kLedgeMin[1],
                                                 NavSampleFloor::kLedgeMax[0], NavSampleFloor::kLedgeMax[1],
                                                 NavSampleFloor::kLedgeHeight));
    northWest.heightMesh = true;
    tiles.push_back(northWest);

    NavTileDescription northEast = cellTile(1, 1);
    ringAround(northEast, 12, 6, 24, 12, NavSampleFloor::kPlatformMin, NavSampleFloor::kPlatformMax);
    NavTilePolygon platform = addNavRectangle(northEast, 18, 8, 22, 11, NavSampleFloor::kPlatformHeight);
    northEast.polygons.push_back(platform);
    northEast.heightMesh = true;
    NavTileOffMesh ramp;
    ramp.a = {17.2f, 0, 9.5f};
    ramp.b = {18.8f, NavSampleFloor::kPlatformHeight, 9.5f};
    ramp.radius = 0.5f;
    ramp.bothWays = true;
    northEast.offMesh.push_back(ramp);
    tiles.push_back(northEast);
    return tiles;
}

std::vector<uint8_t> navSampleFloorTileSet()
{
    return writeNavTileSet(navSampleFloorParams(), navSampleFloorTiles());
}
