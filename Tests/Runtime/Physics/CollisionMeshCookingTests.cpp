// Collision meshes from engine meshes: the memory stream's growth and bounds, extraction and welding, cooking
// with transforms, and kit meshes through the module's slots, cooked on another thread as loading does.
#include <cstring>
#include <thread>
#include <vector>

#include "Platform/Physics/PhysicsCooking.h"
#include "Platform/Physics/PhysicsMeshes.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Runtime/Geometry/TriangleStrips.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

using namespace physicstest;

namespace
{
class CookingTest : public PhysicsTest
{
protected:
    void TearDown() override
    {
        for (Mesh* mesh : meshes)
            DeleteObjectImmediately(mesh);
        PhysicsTest::TearDown();
    }

    Mesh& NewMesh(const std::vector<Vector3f>& vertices)
    {
        Mesh* mesh = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
        meshes.push_back(mesh);
        return *mesh;
    }

    // A unit cube of 24 vertices, four per face with the face's normal and its own uvs; 8 positions.
    Mesh& NewCube()
    {
        std::vector<Vector3f> vertices, normals;
        std::vector<Vector2f> uvs;
        std::vector<uint32_t> indices;
        for (int axis = 0; axis < 3; axis++)
            for (float sign : {-1.0f, 1.0f})
            {
                const uint32_t first = uint32_t(vertices.size());
                for (int corner = 0; corner < 4; corner++)
                {
                    float p[3];
                    p[axis] = 0.5f * sign;
                    p[(axis + 1) % 3] = (corner & 1) ? 0.5f : -0.5f;
                    p[(axis + 2) % 3] = (corner & 2) ? 0.5f : -0.5f;
                    vertices.emplace_back(p[0], p[1], p[2]);
                    float n[3] = {0, 0, 0};
                    n[axis] = sign;
                    normals.emplace_back(n[0], n[1], n[2]);
                    uvs.emplace_back(float(corner & 1), float(corner >> 1));
                }
                for (uint32_t i : {0u, 1u, 3u, 0u, 3u, 2u})
                    indices.push_back(first + i);
            }
        Mesh& mesh = NewMesh(vertices);
        mesh.SetNormals(normals.data(), 24);
        mesh.SetUV(0, uvs.data(), 24);
        mesh.SetTriangles(indices.data(), uint32_t(indices.size()), 0);
        return mesh;
    }

    Mesh& NewTriangle()
    {
        Mesh& mesh = NewMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)});
        const uint32_t triangle[] = {0, 1, 2};
        mesh.SetTriangles(triangle, 3, 0);
        return mesh;
    }

    IPhysics& Module()
    {
        if (GetIPhysics() == nullptr)
            CreatePhysicsModuleObjects();
        return *GetIPhysics();
    }

    std::vector<Mesh*> meshes;
};

struct Cooked
{
    uint32_t tag = 0, version = 0, vertices = 0, triangles = 0;
    std::vector<float> points;
    std::vector<uint16_t> indices;
};

Cooked Parse(const MemoryStream& stream)
{
    Cooked cooked;
    stream.SetReadPosition(0);
    cooked.tag = stream.readDword();
    cooked.version = stream.readDword();
    cooked.vertices = stream.readDword();
    cooked.triangles = stream.readDword();
    cooked.points.resize(size_t(cooked.vertices) * 3);
    cooked.indices.resize(size_t(cooked.triangles) * 3);
    stream.readBuffer(cooked.points.data(), cooked.vertices * 12);
    stream.readBuffer(cooked.indices.data(), cooked.triangles * 6);
    stream.SetReadPosition(0);
    return cooked;
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}
} // namespace

TEST(MemoryStreamTest, GrowsByAPageOrTwiceTheStoreAndReadsOnlyWhatWasWritten)
{
    struct Case
    {
        uint32_t bytes, capacity;
    } cases[] = {{5000, 10000}, {10, 4096}, {4096, 4096}, {4097, 8194}};
    for (const Case& c : cases)
    {
        MemoryStream stream(0);
        std::vector<uint8_t> data(c.bytes, 7);
        stream.storeBuffer(data.data(), c.bytes);
        EXPECT_EQ(stream.GetCapacity(), c.capacity) << c.bytes;
        EXPECT_EQ(stream.GetLength(), c.bytes);
    }
    MemoryStream stream(0);
    stream.storeDword(0x11223344u).storeWord(0x5566).storeByte(0x77).storeFloat(1.5f).storeDouble(2.25);
    EXPECT_EQ(stream.readDword(), 0x11223344u);
    EXPECT_EQ(stream.readWord(), 0x5566);
    EXPECT_EQ(stream.readByte(), 0x77);
    EXPECT_FLOAT_EQ(stream.readFloat(), 1.5f);
    EXPECT_DOUBLE_EQ(stream.readDouble(), 2.25);
    // The capacity beyond the written bytes is never read.
    EXPECT_EQ(stream.readDword(), 0u);
    uint8_t untouched[4] = {9, 9, 9, 9};
    stream.readBuffer(untouched, 4);
    EXPECT_EQ(untouched[0], 9);
    EXPECT_EQ(stream.bytesLeft(), 0u);
}

TEST_F(PhysicsTest, AMemoryStreamRefusesAStorePastFourGibibytesInsteadOfWrapping)
{
    MemoryStream stream(0);
    const uint8_t some[16] = {};
    stream.storeBuffer(some, 16);
    stream.storeBuffer(some, 0xFFFFFFF8u); // the source is never read: the store is refused first
    EXPECT_EQ(stream.GetLength(), 16u);
    EXPECT_TRUE(Logged("A memory stream cannot grow beyond 4 GiB"));
}

TEST_F(CookingTest, ExtractionWeldsPositionsAcrossNormalsAndUVsAndKeepsFirstAppearanceOrder)
{
    Mesh& cube = NewCube();
    CollisionTempVector<Vector3f> positions;
    CollisionTempVector<uint16_t> indices, remap;
    ASSERT_TRUE(ExtractCollisionData(cube, positions, indices, remap));
    EXPECT_EQ(positions.size(), 8u);
    EXPECT_EQ(indices.size(), 36u);
    ASSERT_EQ(remap.size(), 24u);
    EXPECT_EQ(remap[0], 0);
    for (uint32_t v = 0; v < 24; v++)
    {
        const Vector3f& p = positions[remap[v]];
        Vector3f original[24];
        cube.GetVertices(original);
        EXPECT_TRUE(p.x == original[v].x && p.y == original[v].y && p.z == original[v].z) << v;
    }
}

TEST_F(CookingTest, StripSubmeshTrianglesFollowTheTriangleSubmesh)
{
    Mesh& mesh = NewMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(1, 1, 0),
                          Vector3f(0, 2, 0), Vector3f(1, 2, 0)});
    mesh.SetSubMeshCount(2);
    const uint32_t triangle[] = {0, 1, 2};
    const uint32_t strip[] = {2, 3, 4, 5};
    ASSERT_TRUE(mesh.SetTriangles(triangle, 3, 0));
    ASSERT_TRUE(mesh.SetTriangles(strip, 4, 1, kTopologyTriangleStrip));
    CollisionTempVector<Vector3f> positions;
    CollisionTempVector<uint16_t> indices, remap;
    ASSERT_TRUE(ExtractCollisionData(mesh, positions, indices, remap));
    std::vector<uint32_t> expected = {0, 1, 2};
    const uint16_t strip16[] = {2, 3, 4, 5};
    AppendStripAsTriangles(strip16, 4, expected);
    ASSERT_EQ(indices.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(indices[i], expected[i]) << i;
}

TEST_F(CookingTest, LineSubmeshesUnreadableMeshesAndStrayIndicesFailWithTheirMessages)
{
    Mesh& lines = NewMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)});
    const uint32_t line[] = {0, 1, 1, 2};
    ASSERT_TRUE(lines.SetTriangles(line, 4, 0, kTopologyLines));
    EXPECT_EQ(CreateKitMeshFromMesh(lines, false, Identity(), 0), nullptr);
    EXPECT_TRUE(Logged("Failed to extract collision data: non-triangle mesh."));

    Mesh& unreadable = NewMesh({});
    unreadable.FormatVertices(3, 1u << kShaderChannelNormal); // vertices without positions
    MemoryStream stream(0);
    EXPECT_FALSE(CookMesh(unreadable, true, Identity(), 0, stream));
    EXPECT_TRUE(Logged("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible"));
    EXPECT_EQ(stream.GetLength(), 0u);

    // Loaded data whose triangles name a vertex the mesh does not have: refused whole, nothing cut.
    Mesh& cut = NewTriangle();
    cut.FormatVertices(2, cut.GetAvailableChannels());
    EXPECT_FALSE(CookMesh(cut, false, Identity(), 0, stream));
    EXPECT_TRUE(Logged("Failed to extract collision data: an index lies beyond the vertices."));

    messages.clear();
    Mesh& empty = NewMesh({});
    EXPECT_FALSE(CookMesh(empty, false, Identity(), 0, stream));
    EXPECT_TRUE(messages.empty()); // no vertices: silently nothing
}

TEST_F(CookingTest, ASingleTriangleCooksAsTwoIdenticalTriangles)
{
    MemoryStream stream(0);
    ASSERT_TRUE(CookMesh(NewTriangle(), false, Identity(), 0, stream));
    const Cooked cooked = Parse(stream);
    EXPECT_EQ(cooked.tag, uint32_t(physics::kCookedTriangleTag));
    EXPECT_EQ(cooked.version, 1u);
    ASSERT_EQ(cooked.triangles, 2u);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(cooked.indices[size_t(i)], cooked.indices[size_t(i + 3)]);
}

TEST_F(CookingTest, OddNegativeScaleFlipsTriangleMeshesAndConvexMeshesIgnoreIt)
{
    Mesh& triangle = NewTriangle();
    Matrix4x4f mirror;
    mirror.SetScale(Vector3f(-2.0f, 1.0f, 1.0f));
    MemoryStream plain(0), flipped(0);
    ASSERT_TRUE(CookMesh(triangle, false, mirror, 1, plain));
    ASSERT_TRUE(CookMesh(triangle, false, mirror, 1 | 4, flipped));
    const Cooked a = Parse(plain), b = Parse(flipped);
    EXPECT_FLOAT_EQ(a.points[3], -2.0f); // the matrix applies with any non-zero kind
    EXPECT_EQ(a.indices[1], b.indices[2]);
    EXPECT_EQ(a.indices[2], b.indices[1]);

    Mesh& cube = NewCube();
    MemoryStream convexPlain(0), convexFlipped(0);
    ASSERT_TRUE(CookMesh(cube, true, mirror, 1, convexPlain));
    ASSERT_TRUE(CookMesh(cube, true, mirror, 1 | 4, convexFlipped));
    ASSERT_EQ(convexPlain.GetLength(), convexFlipped.GetLength());
    EXPECT_EQ(memcmp(convexPlain.GetData(), convexFlipped.GetData(), convexPlain.GetLength()), 0);
}

// The loading thread cooks into streams while the main thread cooks too; the main-thread step then makes the
// kit meshes through the module, with the welded counts and the source's bounds.
TEST_F(CookingTest, MeshesCookedOnTheLoadingThreadBecomeKitMeshesThroughTheModule)
{
    Mesh& cube = NewCube();
    IPhysics& module = Module();
    MemoryStream* triangles = nullptr;
    MemoryStream* convex = nullptr;
    std::thread loading([&] {
        triangles = module.CookMeshToNewStream(cube, false);
        convex = module.CookMeshToNewStream(cube, true);
    });
    void* mainThreadMesh = module.CreateKitMeshFromMesh(cube, false, Identity(), 0);
    loading.join();
    ASSERT_NE(mainThreadMesh, nullptr);
    ASSERT_TRUE(triangles != nullptr && convex != nullptr);

    auto* triangleMesh = static_cast<physics::TriangleMesh*>(module.CreateKitMeshFromStream(false, *triangles));
    auto* convexMesh = static_cast<physics::ConvexMesh*>(module.CreateKitMeshFromStream(true, *convex));
    module.DeleteMemoryStream(triangles);
    module.DeleteMemoryStream(convex);
    module.DeleteMemoryStream(nullptr);
    ASSERT_NE(triangleMesh, nullptr);
    ASSERT_NE(convexMesh, nullptr);
    EXPECT_EQ(triangleMesh->getNbVertices(), 8u);
    EXPECT_EQ(triangleMesh->getNbTriangles(), 12u);
    EXPECT_FLOAT_EQ(triangleMesh->getMin().x, -0.5f);
    EXPECT_FLOAT_EQ(triangleMesh->getMax().z, 0.5f);
    EXPECT_EQ(convexMesh->getNbVertices(), 8u); // the hull of the cube's points
    EXPECT_FLOAT_EQ(convexMesh->getMax().y, 0.5f);
    const int32_t before = GetPhysicsSDK()->getNbTriangleMeshes();
    module.ReleaseKitTriangleMesh(triangleMesh);
    module.ReleaseKitTriangleMesh(mainThreadMesh);
    module.ReleaseKitConvexMesh(convexMesh);
    EXPECT_EQ(GetPhysicsSDK()->getNbTriangleMeshes(), before - 2);
}

TEST_F(CookingTest, ShortOrForeignStreamsMakeNoKitMesh)
{
    MemoryStream empty(0);
    EXPECT_EQ(CreateKitMeshFromStream(false, empty), nullptr);
    MemoryStream cooked(0);
    ASSERT_TRUE(CookMesh(NewCube(), false, Identity(), 0, cooked));
    EXPECT_EQ(CreateKitMeshFromStream(true, cooked), nullptr); // a triangle stream is no convex one
    MemoryStream shortened(0);
    shortened.storeBuffer(cooked.GetData(), cooked.GetLength() - 1);
    EXPECT_EQ(CreateKitMeshFromStream(false, shortened), nullptr);
    MemoryStream failed(0);
    Mesh& lines = NewMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0)});
    const uint32_t line[] = {0, 1};
    lines.SetTriangles(line, 2, 0, kTopologyLines);
    MemoryStream* stream = CookMeshToStream(lines, false);
    EXPECT_EQ(stream->GetLength(), 0u); // a failed cook gives an empty stream
    EXPECT_EQ(CreateKitMeshFromStream(false, *stream), nullptr);
    ORVEL_DELETE(stream, kMemPhysics);
}
