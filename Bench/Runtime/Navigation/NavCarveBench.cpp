// Carving: a 1,024-polygon tile cut by 10 box obstacles against a bare loop clipping the same polygons by the same
// hull planes (each polygon split plane by plane into the parts outside the hull, no welding, merging or tile
// write: the floor of any carve); and the clipper's vertex weld against a std::unordered_map keyed by the same
// snapped grid triple.
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/Navigation/TileMesh/CarveTile.h"
#include "Runtime/Navigation/TileMesh/CarveWorkMesh.h"
#include "Runtime/Navigation/TileMesh/NavAlloc.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Tools/NavTileWriter/NavTileWriter.h"

namespace
{
constexpr int kSquaresPerSide = 32; // 1,024 square polygons of side 1
constexpr float kTileSize = kSquaresPerSide;
constexpr int kObstacles = 10;

struct CarveScene
{
    CarveScene()
    {
        NavTileDescription tile = navSquareGridTile(kSquaresPerSide, 1);
        tile.bvTree = false;
        NavTileSetParams params;
        params.tileWidth = params.tileHeight = kTileSize;
        params.maxTiles = 1;
        params.maxPolys = 8192;
        set = writeNavTileSet(params, std::vector<NavTileDescription>{tile});
        std::mt19937 random(11);
        std::uniform_real_distribution<float> at(2, kTileSize - 2), half(0.3f, 1.2f);
        for (int i = 0; i < kObstacles; ++i)
        {
            CarveObstacleShape shape = {};
            shape.matrix[0] = shape.matrix[5] = shape.matrix[10] = shape.matrix[15] = 1;
            const float c[3] = {at(random), 0.5f, at(random)}, e[3] = {half(random), 0.5f, half(random)};
            for (int k = 0; k < 3; ++k)
            {
                shape.matrix[12 + k] = c[k];
                shape.halfExtents[k] = e[k];
                shape.bmin[k] = c[k] - e[k];
                shape.bmax[k] = c[k] + e[k];
            }
            obstacles.push_back(shape);
            // The hull the carve builds for an axis-aligned box: grown sideways by the agent radius (0.5) and
            // downward by its height (2).
            const float lo[3] = {shape.bmin[0] - 0.5f, shape.bmin[1] - 2.0f, shape.bmin[2] - 0.5f};
            const float hi[3] = {shape.bmax[0] + 0.5f, shape.bmax[1], shape.bmax[2] + 0.5f};
            CarveHull hull;
            for (int k = 0; k < 3; ++k)
            {
                float* low = hull.planes[hull.planeCount++];
                float* high = hull.planes[hull.planeCount++];
                low[0] = low[1] = low[2] = high[0] = high[1] = high[2] = 0;
                low[k] = -1;
                low[3] = lo[k];
                high[k] = 1;
                high[3] = -hi[k];
            }
            hulls.push_back(hull);
        }
        for (int z = 0; z < kSquaresPerSide; ++z)
            for (int x = 0; x < kSquaresPerSide; ++x)
                squares.push_back({{{float(x), 0, float(z)},
                                    {float(x), 0, float(z + 1)},
                                    {float(x + 1), 0, float(z + 1)},
                                    {float(x + 1), 0, float(z)}}});
    }
    std::vector<uint8_t> set;
    std::vector<CarveObstacleShape> obstacles;
    std::vector<CarveHull> hulls;
    std::vector<std::array<std::array<float, 3>, 4>> squares;
};

const CarveScene& Scene()
{
    static const CarveScene scene;
    return scene;
}

void CarveThousandPolygonTile(benchmark::State& state)
{
    const CarveScene& scene = Scene();
    int pieces = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        dtNavMesh* mesh = createNavMesh();
        mesh->loadTileSet(scene.set.data(), int64_t(scene.set.size()));
        state.ResumeTiming();
        const CarveTileOutcome outcome = CarveTile(*mesh, 0, scene.obstacles.data(), kObstacles);
        pieces = outcome.pieceCount;
        state.PauseTiming();
        if (outcome.result != CarveTileResult::Carved)
            state.SkipWithError("the tile was not carved");
        destroyNavMesh(mesh);
        state.ResumeTiming();
    }
    state.counters["pieces"] = pieces;
}
BENCHMARK(CarveThousandPolygonTile);

// A polygon of the floor loop in fixed storage: a square cut by up to twelve planes gains at most one corner a plane.
struct Polygon
{
    std::array<float, 3> points[4 + kCarveMaxHullPlanes];
    int count = 0;
};

float Distance(const float* plane, const std::array<float, 3>& p)
{
    return plane[0] * p[0] + plane[1] * p[1] + plane[2] * p[2] + plane[3];
}

// Splits `rest` by the plane: the part outside goes to `outside`, the part inside stays in `rest`.
void Split(Polygon& rest, const float* plane, Polygon& outside)
{
    Polygon inside;
    outside.count = 0;
    for (int i = 0; i < rest.count; ++i)
    {
        const std::array<float, 3>& a = rest.points[i];
        const std::array<float, 3>& b = rest.points[(i + 1) % rest.count];
        const float da = Distance(plane, a), db = Distance(plane, b);
        if (da > 0)
            outside.points[outside.count++] = a;
        else
            inside.points[inside.count++] = a;
        if ((da > 0) != (db > 0))
        {
            const float t = da / (da - db);
            const std::array<float, 3> cut = {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t,
                                              a[2] + (b[2] - a[2]) * t};
            outside.points[outside.count++] = cut;
            inside.points[inside.count++] = cut;
        }
    }
    rest = inside;
}

// The floor: every polygon against every hull; the pieces outside each hull go on to the next one, what is inside
// every plane of a hull is dropped. Storage is reserved once, outside the timing.
void BareHullClipLoop_Floor(benchmark::State& state)
{
    const CarveScene& scene = Scene();
    std::vector<Polygon> current, next;
    current.reserve(8192);
    next.reserve(8192);
    size_t pieces = 0;
    for (auto _ : state)
    {
        current.clear();
        for (const auto& square : scene.squares)
        {
            Polygon& polygon = current.emplace_back();
            for (const auto& corner : square)
                polygon.points[polygon.count++] = corner;
        }
        for (const CarveHull& hull : scene.hulls)
        {
            next.clear();
            for (const Polygon& polygon : current)
            {
                // Wholly outside one plane: untouched by this hull.
                bool apart = false;
                for (int p = 0; p < hull.planeCount && !apart; ++p)
                {
                    apart = true;
                    for (int i = 0; i < polygon.count && apart; ++i)
                        apart = Distance(hull.planes[p], polygon.points[i]) >= 0;
                }
                if (apart)
                {
                    next.push_back(polygon);
                    continue;
                }
                Polygon rest = polygon, outside;
                for (int p = 0; p < hull.planeCount && rest.count >= 3; ++p)
                {
                    Split(rest, hull.planes[p], outside);
                    if (outside.count >= 3)
                        next.push_back(outside);
                }
            }
            current.swap(next);
        }
        pieces = current.size();
        benchmark::DoNotOptimize(current.data());
    }
    state.counters["pieces"] = double(pieces);
}
BENCHMARK(BareHullClipLoop_Floor);

// Points on a 1/512 grid over a tile, each met four times on average, as the cut pieces' corners are.
const std::vector<std::array<float, 3>>& WeldPoints()
{
    static const std::vector<std::array<float, 3>> points = [] {
        std::mt19937 random(5);
        std::uniform_int_distribution<int> cell(0, 99);
        std::vector<std::array<float, 3>> made;
        for (int i = 0; i < 40000; ++i)
            made.push_back({float(cell(random)) * 0.3f + 0.0007f, 0.0f, float(cell(random)) * 0.3f - 0.0004f});
        return made;
    }();
    return points;
}

void WorkMeshFindOrAddVertex(benchmark::State& state)
{
    CarveWorkMesh mesh;
    int last = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        InitWorkMesh(mesh, kTileSize / 16384.0f);
        ReserveWorkMesh(mesh, 10000, 0);
        state.ResumeTiming();
        for (const auto& p : WeldPoints())
            last = FindOrAddVertex(mesh, p.data());
        benchmark::DoNotOptimize(last);
    }
    state.counters["vertices"] = double(mesh.vertices.size());
}
BENCHMARK(WorkMeshFindOrAddVertex);

struct GridKey
{
    int32_t x, y, z;
    bool operator==(const GridKey& o) const { return x == o.x && y == o.y && z == o.z; }
};
struct GridKeyHash
{
    size_t operator()(const GridKey& k) const
    {
        return size_t(uint32_t(k.x) * 0x8DA6B343u ^ uint32_t(k.y) * 0xD8163841u ^ uint32_t(k.z) * 0xCB1AB31Fu);
    }
};

void UnorderedMapBySnappedGrid_Floor(benchmark::State& state)
{
    const float quantum = 1.0f / 512.0f;
    std::unordered_map<GridKey, int, GridKeyHash> map;
    std::vector<std::array<float, 3>> vertices;
    int last = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        map.clear();
        map.reserve(10000);
        vertices.clear();
        vertices.reserve(10000);
        state.ResumeTiming();
        for (const auto& p : WeldPoints())
        {
            const GridKey key{int32_t(std::floor(p[0] / quantum + 0.5f)), int32_t(std::floor(p[1] / quantum + 0.5f)),
                              int32_t(std::floor(p[2] / quantum + 0.5f))};
            const auto [it, added] = map.try_emplace(key, int(vertices.size()));
            if (added)
                vertices.push_back({float(key.x) * quantum, float(key.y) * quantum, float(key.z) * quantum});
            last = it->second;
        }
        benchmark::DoNotOptimize(last);
    }
    state.counters["vertices"] = double(vertices.size());
}
BENCHMARK(UnorderedMapBySnappedGrid_Floor);
} // namespace

ORVEL_BENCHMARK_MAIN();
