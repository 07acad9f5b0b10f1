// The sliced path search over a 64 x 64-tile mesh against a plain A* over the same polygon graph, costs and
// heuristic (the floor); and the box search through the BV tree against a linear scan of the same polygons.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Navigation/TileMesh/NavAlloc.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Navigation/TileMesh/NavMeshQuery.h"
#include "Tools/NavTileWriter/NavTileWriter.h"

namespace
{
constexpr int kTilesPerSide = 64;
constexpr float kTileSize = 4;

// Tile (x, y) holds 2 x 2 square polygons of side 2.
NavTileDescription GridTile(int x, int y)
{
    NavTileDescription tile = navSquareGridTile(2, kTileSize / 2, float(x) * kTileSize, float(y) * kTileSize);
    tile.x = x;
    tile.y = y;
    return tile;
}

struct GridMesh
{
    GridMesh()
    {
        std::vector<NavTileDescription> tiles;
        for (int y = 0; y < kTilesPerSide; ++y)
            for (int x = 0; x < kTilesPerSide; ++x)
                tiles.push_back(GridTile(x, y));
        NavTileSetParams params;
        params.tileWidth = params.tileHeight = kTileSize;
        params.maxTiles = kTilesPerSide * kTilesPerSide;
        params.maxPolys = 4;
        const std::vector<uint8_t> set = writeNavTileSet(params, tiles);
        mesh = createNavMesh();
        mesh->loadTileSet(set.data(), int64_t(set.size()));
        query = createNavMeshQuery(mesh, 2048);
        for (float& c : filter.areaCosts)
            c = 1;
        filter.includeMask = ~0u;
        // The floor's graph: every polygon with its centre and its linked neighbours.
        for (int s = 0; s < mesh->slotCount(); ++s)
        {
            const dtMeshTile* tile = mesh->tileAtSlot(s);
            for (int p = 0; p < tile->header->polyCount; ++p)
            {
                const dtPoly& poly = tile->polys[p];
                float c[3] = {0, 0, 0};
                for (int v = 0; v < poly.vertCount; ++v)
                    for (int a = 0; a < 3; ++a)
                        c[a] += tile->verts[poly.verts[v] * 3 + a] / float(poly.vertCount);
                centres.push_back({c[0], c[1], c[2]});
                refs.push_back(mesh->tileBaseRef(tile) | dtPolygonRef(p));
            }
        }
        for (size_t i = 0; i < refs.size(); ++i)
        {
            const dtMeshTile* tile;
            const dtPoly* poly;
            mesh->resolvePolyRef(refs[i], &tile, &poly);
            std::vector<int> list;
            for (uint32_t j = poly->firstLink; j != kNavNullLink; j = tile->links[j].next)
                list.push_back(indexOf(tile->links[j].ref));
            neighbours.push_back(list);
        }
    }
    ~GridMesh()
    {
        destroyNavMeshQuery(query);
        destroyNavMesh(mesh);
    }
    int indexOf(dtPolygonRef ref) const { return int(mesh->slotOfRef(ref)) * 4 + int(mesh->polyIndexOfRef(ref)); }

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter{};
    std::vector<std::array<float, 3>> centres;
    std::vector<dtPolygonRef> refs;
    std::vector<std::vector<int>> neighbours;
};

GridMesh& Grid()
{
    static GridMesh grid;
    return grid;
}

float CentreDistance(const std::array<float, 3>& a, const std::array<float, 3>& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Polygons (first, last) for a path of `length` polygons along the bottom row.
std::pair<int, int> RowEnds(int length) { return {0, length - 1}; }

dtPolygonRef RowRef(int i)
{
    // Along x: tile i / 2, its bottom-row polygon i % 2.
    GridMesh& g = Grid();
    return g.mesh->tileBaseRef(g.mesh->findTileAt(i / 2, 0, 0)) | dtPolygonRef(i % 2);
}

void SlicedSearch(benchmark::State& state)
{
    GridMesh& g = Grid();
    const int length = int(state.range(0));
    const dtPolygonRef start = RowRef(RowEnds(length).first), end = RowRef(RowEnds(length).second);
    const float s[3] = {1, 0, 1}, e[3] = {float(length) * 2 - 1, 0, 1};
    dtPolygonRef path[256];
    int count = 0;
    for (auto _ : state)
    {
        g.query->beginPathSearch(start, end, s, e, &g.filter);
        g.query->continuePathSearch(100000, nullptr);
        g.query->endPathSearch(path, &count, 256);
        benchmark::DoNotOptimize(count);
    }
    state.counters["polygons"] = count;
}

// The floor: a plain A* over the same polygon graph with the same costs (distances between points on the portals,
// placed as the runtime places them) and heuristic (distance to the polygon's closest point to the goal, x 0.999),
// its arrays prepared outside the timing.
void PlainAStar(benchmark::State& state)
{
    GridMesh& g = Grid();
    const int length = int(state.range(0));
    const int start = g.indexOf(RowRef(RowEnds(length).first)), end = g.indexOf(RowRef(RowEnds(length).second));
    const float s[3] = {1, 0, 1}, e[3] = {float(length) * 2 - 1, 0, 1};
    const size_t n = g.centres.size();
    std::vector<float> cost(n);
    std::vector<std::array<float, 3>> position(n);
    std::vector<int> parent(n), stamp(n, -1), closed(n, -1);
    int round = 0;
    int count = 0;
    using Entry = std::pair<float, int>;
    std::vector<Entry> open;
    open.reserve(4096);
    const auto push = [&](Entry entry) {
        open.push_back(entry);
        std::push_heap(open.begin(), open.end(), std::greater<Entry>());
    };
    const auto heuristic = [&](int node) {
        float closest[3];
        g.query->closestPointOnPolyWithHeight(g.refs[size_t(node)], e, closest);
        return std::sqrt((closest[0] - e[0]) * (closest[0] - e[0]) + (closest[1] - e[1]) * (closest[1] - e[1]) +
                         (closest[2] - e[2]) * (closest[2] - e[2])) *
               0.999f;
    };
    for (auto _ : state)
    {
        ++round;
        open.clear();
        cost[size_t(start)] = 0;
        parent[size_t(start)] = -1;
        stamp[size_t(start)] = round;
        position[size_t(start)] = {s[0], s[1], s[2]};
        push({heuristic(start), start});
        while (!open.empty())
        {
            std::pop_heap(open.begin(), open.end(), std::greater<Entry>());
            const int node = open.back().second;
            open.pop_back();
            if (closed[size_t(node)] == round)
                continue;
            closed[size_t(node)] = round;
            if (node == end)
                break;
            for (int next : g.neighbours[size_t(node)])
            {
                std::array<float, 3> at = position[size_t(next)];
                if (stamp[size_t(next)] != round)
                {
                    float left[3], right[3];
                    g.query->portalPointsOf(g.refs[size_t(node)], g.refs[size_t(next)], left, right, nullptr, nullptr);
                    const float d[3] = {right[0] - left[0], right[1] - left[1], right[2] - left[2]};
                    const float len2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
                    const auto& from = position[size_t(node)];
                    float t = len2 > 0.0001f ? ((from[0] - left[0]) * d[0] + (from[1] - left[1]) * d[1] +
                                                (from[2] - left[2]) * d[2]) / len2
                                             : 0.0f;
                    t = len2 > 0.0001f ? std::clamp(t, 0.05f, 0.95f) : 0.0f;
                    at = {left[0] + d[0] * t, left[1] + d[1] * t, left[2] + d[2] * t};
                }
                float c = cost[size_t(node)] + CentreDistance(position[size_t(node)], at);
                const float h = next == end ? 0.0f : heuristic(next);
                if (next == end)
                    c += CentreDistance(at, {e[0], e[1], e[2]});
                if (stamp[size_t(next)] == round && c >= cost[size_t(next)])
                    continue;
                stamp[size_t(next)] = round;
                position[size_t(next)] = at;
                cost[size_t(next)] = c;
                parent[size_t(next)] = node;
                push({c + h, next});
            }
        }
        count = 0;
        for (int at = end; at != -1; at = parent[size_t(at)])
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.counters["polygons"] = count;
}

// A tile of 16 x 16 unit squares with its BV tree, and the same tile without one.
struct BoxTile
{
    explicit BoxTile(bool bv)
    {
        NavTileDescription tile;
        tile.boundsMax[0] = tile.boundsMax[1] = 16;
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i)
                tile.polygons.push_back(addNavRectangle(tile, float(i), float(j), float(i + 1), float(j + 1)));
        tile.bvTree = bv;
        NavTileSetParams params;
        params.tileWidth = params.tileHeight = 16;
        params.maxPolys = 256;
        const std::vector<uint8_t> set = writeNavTileSet(params, std::vector<NavTileDescription>{tile});
        mesh = createNavMesh();
        mesh->loadTileSet(set.data(), int64_t(set.size()));
    }
    ~BoxTile() { destroyNavMesh(mesh); }
    dtNavMesh* mesh;
};

struct CountPolys : dtQueryCallback
{
    int found = 0;
    void process(const dtMeshTile*, const dtPolygonRef*, const dtPoly* const*, int count) override { found += count; }
};

void BoxSearch(benchmark::State& state)
{
    BoxTile tile(state.range(0) != 0);
    const float center[3] = {7.5f, 0, 9.5f}, ext[3] = {1, 1, 1};
    for (auto _ : state)
    {
        CountPolys counter;
        tile.mesh->collectPolys(center, ext, counter);
        benchmark::DoNotOptimize(counter.found);
    }
}
} // namespace

BENCHMARK(SlicedSearch)->Arg(6)->Arg(128);
BENCHMARK(PlainAStar)->Arg(6)->Arg(128);
BENCHMARK(BoxSearch)->ArgName("bvTree")->Arg(1)->Arg(0);

ORVEL_BENCHMARK_MAIN();
