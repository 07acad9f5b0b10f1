// The carving clipper on small polygons: cuts, fans, merges and the vertex weld.
#include <gtest/gtest.h>

#include "Runtime/Navigation/TileMesh/CarveWorkMesh.h"

namespace
{
// A unit square at y 0 wound like the tiles' polygons, (0,0) (0,1) (1,1) (1,0) in x, z.
struct SquareFixture
{
    CarveWorkMesh mesh;
    SquareFixture()
    {
        EXPECT_TRUE(InitWorkMesh(mesh, 1.0f / 1024));
        const float corners[4][3] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
        for (const float* c : corners)
            AppendVertex(mesh, c);
        const uint16_t verts[4] = {0, 1, 2, 3};
        AddSourcePolygon(mesh, verts, 4, 7);
    }
};

// An axis-aligned box as a hull.
CarveHull BoxHull(float x0, float x1, float z0, float z1)
{
    CarveHull hull;
    const float planes[6][4] = {{-1, 0, 0, x0}, {1, 0, 0, -x1}, {0, -1, 0, -1}, {0, 1, 0, -1}, {0, 0, -1, z0}, {0, 0, 1, -z1}};
    for (const auto& plane : planes)
    {
        for (int k = 0; k < 4; ++k)
            hull.planes[hull.planeCount][k] = plane[k];
        ++hull.planeCount;
    }
    return hull;
}

std::vector<CarvePoint> Points(std::initializer_list<std::array<float, 2>> xz)
{
    std::vector<CarvePoint> points;
    for (const auto& p : xz)
        points.push_back({{p[0], 0, p[1]}});
    return points;
}
} // namespace

TEST(CarveClipper, WholePolygonsAreKeptRemovedOrReplacedByTheirOutside)
{
    struct Case
    {
        const char* name;
        float box[4];
        bool cut;
        int pieces;
        int carvedVerts; // vertex count of the first piece when carved, 0 when it stays the source polygon
    };
    const Case cases[] = {
        {"outside one plane", {2, 3, 0, 1}, false, 1, 0},
        {"inside the hull", {-1, 2, -1, 2}, true, 0, 0},
        // Touching only the corner (1, 1): the fan from it, without its two degenerate triangles, merges back.
        {"touching one vertex", {1, 2, 1, 2}, true, 1, 4},
    };
    for (const Case& c : cases)
    {
        SquareFixture f;
        const CarveHull hull = BoxHull(c.box[0], c.box[1], c.box[2], c.box[3]);
        EXPECT_EQ(CarveAllPolygons(f.mesh, &hull, 1), c.cut) << c.name;
        ASSERT_EQ(CarvePieceCount(f.mesh), c.pieces) << c.name;
        if (c.pieces == 0)
            continue;
        EXPECT_EQ(f.mesh.pieces[0].carved, c.carvedVerts ? 1 : 0) << c.name;
        EXPECT_EQ(f.mesh.sources[0], 7) << c.name;
        if (c.carvedVerts)
            EXPECT_EQ(f.mesh.pieces[0].vertCount, c.carvedVerts) << c.name;
    }
}

TEST(CarveClipper, ANotchLeavesConvexPiecesCoveringTheRestLinkedToEachOther)
{
    SquareFixture f;
    const CarveHull hull = BoxHull(0.25f, 0.75f, -1, 0.5f);
    ASSERT_TRUE(CarveAllPolygons(f.mesh, &hull, 1));
    ASSERT_GE(CarvePieceCount(f.mesh), 2);
    FinishWorkMesh(f.mesh);
    float area = 0;
    int links = 0;
    for (const CarvePoly& piece : f.mesh.pieces)
    {
        ASSERT_GE(piece.vertCount, 3);
        ASSERT_LE(piece.vertCount, 6);
        EXPECT_EQ(piece.carved, 1);
        for (int i = 0; i < piece.vertCount; ++i)
        {
            const CarvePoint& a = f.mesh.vertices[piece.verts[i]];
            const CarvePoint& b = f.mesh.vertices[piece.verts[(i + 1) % piece.vertCount]];
            area += a.v[2] * b.v[0] - a.v[0] * b.v[2];
            links += piece.neis[i] != 0;
            // Every piece lies outside the notch.
            const float mx = (a.v[0] + b.v[0]) / 2, mz = (a.v[2] + b.v[2]) / 2;
            EXPECT_FALSE(mx > 0.26f && mx < 0.74f && mz < 0.49f) << mx << ", " << mz;
        }
    }
    // The square less the notch: 1 - 0.5 x 0.5, wound the tiles' way; the pieces meet along shared edges.
    EXPECT_NEAR(area / 2, 0.75f, 1e-4f);
    EXPECT_GT(links, 0);
    EXPECT_EQ(links % 2, 0);
}

TEST(CarveClipper, MergesNeedEveryCornerAboveTheLimitAndAtMostSixVertices)
{
    std::vector<CarvePoint> merged;
    // Two halves of the unit square.
    EXPECT_TRUE(TryMergePieces(Points({{0, 0}, {0, 1}, {1, 1}}), Points({{1, 1}, {1, 0}, {0, 0}}), merged));
    EXPECT_EQ(merged.size(), 4u);
    // A corner of area 0.005 (nearly straight) keeps the two apart.
    EXPECT_FALSE(TryMergePieces(Points({{0, 0}, {0, 1}, {1, 1.005f}}), Points({{1, 1.005f}, {2, 1}, {0, 0}}), merged));
    // A pentagon and a quadrilateral sharing an edge would need seven vertices.
    const auto a = Points({{0, 0}, {0, 1}, {0.5f, 1.5f}, {1, 1.6f}, {1.5f, 1.5f}});
    const auto b = Points({{1.5f, 1.5f}, {2, 0.5f}, {1, -0.5f}, {0, 0}});
    EXPECT_FALSE(TryMergePieces(a, b, merged));
}

TEST(CarveClipper, NewPointsWeldIntoTheNewestVertexWhileTileVerticesStayApartUntilCompaction)
{
    CarveWorkMesh mesh;
    ASSERT_TRUE(InitWorkMesh(mesh, 0.01f));
    EXPECT_FLOAT_EQ(mesh.quantum, 0.01f);
    const float p[3] = {1, 0, 1}, q[3] = {1.001f, 0, 0.999f}, far[3] = {3, 0, 1};
    EXPECT_EQ(AppendVertex(mesh, p), 0);
    EXPECT_EQ(AppendVertex(mesh, q), 1); // the same grid point, no search
    EXPECT_EQ(FindOrAddVertex(mesh, q), 1);
    EXPECT_EQ(FindOrAddVertex(mesh, far), 2);
    const float other[3] = {0, 0, 0};
    AppendVertex(mesh, other);
    const uint16_t verts[3] = {1, 2, 3};
    AddSourcePolygon(mesh, verts, 3, 0);
    CompactVertices(mesh);
    EXPECT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.pieces[0].verts[0], 0);
    EXPECT_FLOAT_EQ(mesh.vertices[0].v[0], 1.0f);
    // Steps the grid cannot hold are refused.
    EXPECT_FALSE(InitWorkMesh(mesh, 2.0f));
    EXPECT_FALSE(InitWorkMesh(mesh, 0.0f));
}
