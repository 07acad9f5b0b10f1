#include "Tools/NavTileWriter/NavTileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <utility>

namespace
{
template <typename T>
void put(std::vector<uint8_t>& out, const T& value)
{
    const size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

template <typename T>
void patch(std::vector<uint8_t>& out, size_t at, const T& value)
{
    std::memcpy(out.data() + at, &value, sizeof(T));
}

int borderSideOf(const NavTileDescription& tile, const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    auto same = [](float u, float v) { return std::fabs(u - v) < 1e-4f; };
    if (same(a[0], tile.boundsMax[0]) && same(b[0], tile.boundsMax[0]))
        return 0;
    if (same(a[2], tile.boundsMax[1]) && same(b[2], tile.boundsMax[1]))
        return 2;
    if (same(a[0], tile.boundsMin[0]) && same(b[0], tile.boundsMin[0]))
        return 4;
    if (same(a[2], tile.boundsMin[1]) && same(b[2], tile.boundsMin[1]))
        return 6;
    return -1;
}

uint8_t offMeshSideOf(const NavTileDescription& tile, const std::array<float, 3>& b)
{
    int code = 0;
    code |= b[0] >= tile.boundsMax[0] ? 1 : 0;
    code |= b[2] >= tile.boundsMax[1] ? 2 : 0;
    code |= b[0] < tile.boundsMin[0] ? 4 : 0;
    code |= b[2] < tile.boundsMin[1] ? 8 : 0;
    static const std::pair<int, uint8_t> kSides[] = {{1, 0}, {3, 1}, {2, 2}, {6, 3}, {4, 4}, {12, 5}, {8, 6}, {9, 7}};
    for (auto [c, s] : kSides)
        if (c == code)
            return s;
    return 0xFF;
}

struct BVItem
{
    uint16_t bmin[3];
    uint16_t bmax[3];
    int index;
};

void buildBV(std::vector<BVItem>& items, int begin, int end, std::vector<BVItem>& nodes)
{
    const int at = int(nodes.size());
    nodes.push_back({});
    BVItem& first = nodes[at];
    first.bmin[0] = first.bmin[1] = first.bmin[2] = 0xFFFF;
    first.bmax[0] = first.bmax[1] = first.bmax[2] = 0;
    for (int i = begin; i < end; ++i)
        for (int a = 0; a < 3; ++a)
        {
            nodes[at].bmin[a] = std::min(nodes[at].bmin[a], items[i].bmin[a]);
            nodes[at].bmax[a] = std::max(nodes[at].bmax[a], items[i].bmax[a]);
        }
    if (end - begin == 1)
    {
        nodes[at].index = items[begin].index;
        return;
    }
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (nodes[at].bmax[a] - nodes[at].bmin[a] > nodes[at].bmax[axis] - nodes[at].bmin[axis])
            axis = a;
    std::sort(items.begin() + begin, items.begin() + end,
              [axis](const BVItem& l, const BVItem& r) { return l.bmin[axis] < r.bmin[axis]; });
    const int mid = begin + (end - begin) / 2;
    buildBV(items, begin, mid, nodes);
    buildBV(items, mid, end, nodes);
    nodes[at].index = -(int(nodes.size()) - at);
}
} // namespace

NavTilePolygon addNavRectangle(NavTileDescription& tile, float x0, float z0, float x1, float z1, float y)
{
    NavTilePolygon poly;
    const float corners[4][2] = {{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}};
    for (auto& c : corners)
    {
        poly.verts.push_back(int(tile.vertices.size()));
        tile.vertices.push_back({c[0], y, c[1]});
    }
    return poly;
}

NavTileDescription navSquareGridTile(int squares, float side, float x0, float z0)
{
    NavTileDescription tile;
    tile.boundsMin[0] = x0;
    tile.boundsMin[1] = z0;
    tile.boundsMax[0] = x0 + float(squares) * side;
    tile.boundsMax[1] = z0 + float(squares) * side;
    const int row = squares + 1;
    for (int j = 0; j <= squares; ++j)
        for (int i = 0; i <= squares; ++i)
            tile.vertices.push_back({x0 + float(i) * side, 0, z0 + float(j) * side});
    for (int j = 0; j < squares; ++j)
        for (int i = 0; i < squares; ++i)
        {
            NavTilePolygon poly;
            poly.verts = {j * row + i, (j + 1) * row + i, (j + 1) * row + i + 1, j * row + i + 1};
            tile.polygons.push_back(poly);
        }
    return tile;
}

std::vector<uint8_t> writeNavTile(const NavTileDescription& tile)
{
    const int ground = int(tile.polygons.size());
    const int offCount = int(tile.offMesh.size());
    std::vector<std::array<float, 3>> verts = tile.vertices;
    for (const NavTileOffMesh& c : tile.offMesh)
    {
        verts.push_back(c.a);
        verts.push_back(c.b);
    }
    float ymin = 0, ymax = 0;
    for (size_t i = 0; i < verts.size(); ++i)
    {
        ymin = i ? std::min(ymin, verts[i][1]) : verts[i][1];
        ymax = i ? std::max(ymax, verts[i][1]) : verts[i][1];
    }
    const float bmin[3] = {tile.boundsMin[0], ymin, tile.boundsMin[1]};
    const float bmax[3] = {tile.boundsMax[0], ymax, tile.boundsMax[1]};
    const float quant = 1.0f / 0.05f;

    // Neighbour codes: an edge shared (reversed) with another polygon, else the tile border it lies on.
    std::map<std::pair<int, int>, int> edgeOwner;
    for (int p = 0; p < ground; ++p)
    {
        const auto& v = tile.polygons[p].verts;
        for (size_t j = 0; j < v.size(); ++j)
            edgeOwner[{v[j], v[(j + 1) % v.size()]}] = p;
    }

    std::vector<uint8_t> detailRanges, detailVerts, detailTris;
    int detailVertCount = 0, detailTriCount = 0;
    std::vector<uint8_t> polys;
    int linkCount = tile.extraLinks;
    for (int p = 0; p < ground + offCount; ++p)
    {
        uint32_t firstLink = 0xFFFFFFFFu;
        uint16_t pv[6] = {}, neis[6] = {};
        uint8_t vertCount, areaAndType;
        uint32_t flags;
        if (p < ground)
        {
            const NavTilePolygon& poly = tile.polygons[p];
            vertCount = uint8_t(poly.verts.size());
            for (size_t j = 0; j < poly.verts.size() && j < 6; ++j)
            {
                const int a = poly.verts[j], b = poly.verts[(j + 1) % poly.verts.size()];
                pv[j] = uint16_t(a);
                auto it = edgeOwner.find({b, a});
                if (it != edgeOwner.end())
                    neis[j] = uint16_t(it->second + 1);
                else if (int side = borderSideOf(tile, verts[a], verts[b]); side >= 0)
                    neis[j] = uint16_t(0x8000 | side);
            }
            linkCount += int(poly.verts.size()) * 4;
            areaAndType = uint8_t(poly.area & 0x3F);
            flags = 1u << (poly.area & 31);
            // Detail: the polygon's fan, or its height-mesh triangles as detail vertices.
            const uint32_t vertBase = uint32_t(detailVertCount), triBase = uint32_t(detailTriCount);
            uint16_t dv = 0, dt = 0;
            if (tile.heightMesh && !poly.heightTriangles.empty())
            {
                for (const auto& tri : poly.heightTriangles)
                {
                    for (int k = 0; k < 3; ++k)
                    {
                        put(detailVerts, tri[k * 3]);
                        put(detailVerts, tri[k * 3 + 1]);
                        put(detailVerts, tri[k * 3 + 2]);
                    }
                    const uint16_t base = uint16_t(vertCount + dv);
                    put(detailTris, base);
                    put(detailTris, uint16_t(base + 1));
                    put(detailTris, uint16_t(base + 2));
                    put(detailTris, uint16_t(0));
                    dv += 3;
                    ++dt;
                }
            }
            else
            {
                for (int i = 0; i + 2 < vertCount; ++i)
                {
                    put(detailTris, uint16_t(0));
                    put(detailTris, uint16_t(i + 1));
                    put(detailTris, uint16_t(i + 2));
                    put(detailTris, uint16_t(0));
                    ++dt;
                }
            }
            put(detailRanges, vertBase);
            put(detailRanges, triBase);
            put(detailRanges, dv);
            put(detailRanges, dt);
            detailVertCount += dv;
            detailTriCount += dt;
        }
        else
        {
            const NavTileOffMesh& c = tile.offMesh[p - ground];
            vertCount = 2;
            pv[0] = uint16_t(tile.vertices.size() + size_t(p - ground) * 2);
            pv[1] = uint16_t(pv[0] + 1);
            areaAndType = uint8_t((c.area & 0x3F) | (1 << 6));
            flags = 1u << (c.area & 31);
            linkCount += 4;
        }
        put(polys, firstLink);
        for (uint16_t v : pv)
            put(polys, v);
        for (uint16_t n : neis)
            put(polys, n);
        put(polys, flags);
        put(polys, vertCount);
        put(polys, areaAndType);
        put(polys, uint16_t(0));
    }
    if (!tile.detail)
    {
        detailRanges.clear();
        detailVerts.clear();
        detailTris.clear();
        detailVertCount = detailTriCount = 0;
    }

    std::vector<BVItem> nodes;
    if (tile.bvTree && ground > 0)
    {
        std::vector<BVItem> items;
        for (int p = 0; p < ground; ++p)
        {
            BVItem item{};
            float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
            for (int v : tile.polygons[p].verts)
                for (int a = 0; a < 3; ++a)
                {
                    lo[a] = std::min(lo[a], verts[v][a]);
                    hi[a] = std::max(hi[a], verts[v][a]);
                }
            for (int a = 0; a < 3; ++a)
            {
                item.bmin[a] = uint16_t(std::clamp((lo[a] - bmin[a]) * quant, 0.0f, 65535.0f));
                item.bmax[a] = uint16_t(std::clamp((hi[a] - bmin[a]) * quant, 0.0f, 65535.0f));
            }
            item.index = p;
            items.push_back(item);
        }
        buildBV(items, 0, int(items.size()), nodes);
    }

    std::vector<uint8_t> out;
    put(out, uint32_t(0x444E4156u));
    put(out, int32_t(13));
    put(out, int32_t(tile.x));
    put(out, int32_t(tile.y));
    put(out, int32_t(tile.layer));
    put(out, uint32_t(0));
    put(out, int32_t(ground + offCount));
    put(out, int32_t(verts.size()));
    put(out, int32_t(linkCount));
    put(out, int32_t(detailRanges.size() / 12));
    put(out, int32_t(detailVertCount));
    put(out, int32_t(detailTriCount));
    put(out, int32_t(nodes.size()));
    put(out, int32_t(offCount));
    put(out, int32_t(ground));
    put(out, uint32_t(tile.heightMesh ? 1 : 0));
    put(out, tile.walkableHeight);
    put(out, tile.walkableRadius);
    put(out, tile.walkableClimb);
    for (float v : bmin)
        put(out, v);
    for (float v : bmax)
        put(out, v);
    put(out, quant);
    for (const auto& v : verts)
        for (float c : v)
            put(out, c);
    const size_t polysAt = out.size();
    out.insert(out.end(), polys.begin(), polys.end());
    out.resize(out.size() + size_t(linkCount) * 12, 0);
    const size_t detailAt = out.size();
    out.insert(out.end(), detailRanges.begin(), detailRanges.end());
    out.insert(out.end(), detailVerts.begin(), detailVerts.end());
    const size_t detailTrisAt = out.size();
    out.insert(out.end(), detailTris.begin(), detailTris.end());
    const size_t bvAt = out.size();
    for (const BVItem& n : nodes)
    {
        for (uint16_t v : n.bmin)
            put(out, v);
        for (uint16_t v : n.bmax)
            put(out, v);
        put(out, int32_t(n.index));
    }
    const size_t offMeshAt = out.size();
    for (int i = 0; i < offCount; ++i)
    {
        const NavTileOffMesh& c = tile.offMesh[i];
        for (float v : c.a)
            put(out, v);
        for (float v : c.b)
            put(out, v);
        put(out, c.radius);
        put(out, c.costOverride);
        put(out, uint16_t(ground + i));
        put(out, uint8_t(c.bothWays ? 1 : 0));
        put(out, offMeshSideOf(tile, c.b));
        put(out, c.userId);
    }

    switch (tile.corruption)
    {
    case NavTileCorruption::None: break;
    case NavTileCorruption::WrongMagic: patch(out, 0, uint32_t(0x444E4157u)); break;
    case NavTileCorruption::WrongVersion: patch(out, 4, int32_t(12)); break;
    case NavTileCorruption::SectionPastEnd: patch(out, 28, int32_t(verts.size() + 1000)); break;
    case NavTileCorruption::PolygonVertexCount: patch(out, polysAt + 32, uint8_t(7)); break;
    case NavTileCorruption::VertexIndex: patch(out, polysAt + 4, uint16_t(verts.size())); break;
    case NavTileCorruption::NeighbourCode: patch(out, polysAt + 16, uint16_t(ground + offCount + 1)); break;
    case NavTileCorruption::BorderSide: patch(out, polysAt + 16, uint16_t(0x8001)); break;
    case NavTileCorruption::DetailRange: patch(out, detailAt + 10, uint16_t(detailTriCount + 1)); break;
    case NavTileCorruption::DetailIndex: patch(out, detailTrisAt, uint16_t(60000)); break;
    case NavTileCorruption::BVLeaf:
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].index >= 0)
            {
                patch(out, bvAt + i * 16 + 12, int32_t(ground + offCount));
                break;
            }
        break;
    case NavTileCorruption::BVEscape: patch(out, bvAt + 12, int32_t(-int32_t(nodes.size()) - 1)); break;
    case NavTileCorruption::OffMeshBase: patch(out, 56, int32_t(ground + 1)); break;
    case NavTileCorruption::AreaAbove31: patch(out, polysAt + 33, uint8_t(32)); break;
    }
    (void)offMeshAt;
    return out;
}

std::vector<uint8_t> writeNavTileSet(const NavTileSetParams& params, const std::vector<NavTileSetEntry>& entries)
{
    std::vector<uint8_t> out;
    put(out, uint32_t(0x4D534554u));
    put(out, int32_t(1));
    put(out, int32_t(entries.size()));
    for (float v : params.origin)
        put(out, v);
    put(out, params.tileWidth);
    put(out, params.tileHeight);
    put(out, params.maxTiles);
    put(out, params.maxPolys);
    for (const NavTileSetEntry& e : entries)
    {
        put(out, e.ref);
        put(out, int32_t(e.data.size()));
        out.insert(out.end(), e.data.begin(), e.data.end());
    }
    return out;
}

std::vector<uint8_t> writeNavTileSet(const NavTileSetParams& params, const std::vector<NavTileDescription>& tiles)
{
    int tileBits = 1;
    while ((1 << tileBits) < params.maxTiles)
        ++tileBits;
    int polyBits = 0;
    while ((1 << polyBits) < params.maxPolys)
        ++polyBits;
    std::vector<NavTileSetEntry> entries;
    for (size_t i = 0; i < tiles.size(); ++i)
        entries.push_back({(1u << (tileBits + polyBits)) | (uint32_t(i) << polyBits), writeNavTile(tiles[i])});
    return writeNavTileSet(params, entries);
}
