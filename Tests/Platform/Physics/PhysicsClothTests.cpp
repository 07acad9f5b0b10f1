// Cloth in a scene: cooking and the cooked form, creation, stepping into the receive buffers, attachments,
// collisions with rigid bodies, sleep and the flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsCooking.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Tests/Platform/Physics/PhysicsByteStream.h"
#include "Tests/Platform/Physics/PhysicsLayerFixture.h"

namespace physicstest
{
namespace
{
// A flat n x n grid in the xz plane, side length size, centred on the origin.
struct Grid
{
    Grid(int n, float size)
    {
        for (int z = 0; z < n; z++)
            for (int x = 0; x < n; x++)
                points.insert(points.end(), {size * (float(x) / float(n - 1) - 0.5f), 0.0f,
                                             size * (float(z) / float(n - 1) - 0.5f)});
        for (int z = 0; z + 1 < n; z++)
            for (int x = 0; x + 1 < n; x++)
            {
                const uint16_t a = uint16_t(z * n + x), b = uint16_t(a + 1), c = uint16_t(a + n), d = uint16_t(c + 1);
                triangles.insert(triangles.end(), {a, c, b, b, c, d});
            }
    }
    physics::ClothMeshDesc Desc(uint32_t flags = physics::k16BitIndices) const
    {
        physics::ClothMeshDesc desc;
        desc.numVertices = uint32_t(points.size() / 3);
        desc.numTriangles = uint32_t(triangles.size() / 3);
        desc.points = points.data();
        desc.triangles = triangles.data();
        desc.flags = flags;
        return desc;
    }
    std::vector<float> points;
    std::vector<uint16_t> triangles;
};

class PhysicsClothTest : public PhysicsLayerTest
{
protected:
    void SetUp() override
    {
        PhysicsLayerTest::SetUp();
        physics::Cooking::InitCooking(&errors);
    }
    void TearDown() override
    {
        physics::Cooking::CloseCooking();
        PhysicsLayerTest::TearDown();
    }
    physics::ClothMesh* Cook(const Grid& grid, uint32_t flags = physics::k16BitIndices)
    {
        ByteStream stream;
        if (!physics::Cooking::CookClothMesh(grid.Desc(flags), stream))
            return nullptr;
        return sdk->createClothMesh(stream);
    }
    // A cloth of the grid at a height, writing into this fixture's buffers.
    physics::Cloth* Make(const Grid& grid, float height, uint32_t flags = physics::kClothGravity)
    {
        mesh = Cook(grid);
        physics::ClothDesc desc;
        desc.clothMesh = mesh;
        desc.globalPose = At(0.0f, height, 0.0f);
        desc.flags = flags;
        desc.thickness = 0.05f;
        desc.density = density;
        desc.solverIterations = 8;
        const uint32_t vertices = uint32_t(grid.points.size() / 3);
        positions.assign(vertices * 3, 0.0f);
        normals.assign(vertices * 3, 0.0f);
        indices.assign(grid.triangles.size(), 0);
        desc.meshData.positions = positions.data();
        desc.meshData.normals = normals.data();
        desc.meshData.maxVertices = vertices;
        desc.meshData.numVertices = &vertexCount;
        desc.meshData.indices = indices.data();
        desc.meshData.maxIndices = uint32_t(indices.size());
        desc.meshData.numIndices = &indexCount;
        return scene->createCloth(desc);
    }
    float Lowest() const
    {
        float lowest = 1e9f;
        for (size_t i = 1; i < positions.size(); i += 3)
            lowest = std::min(lowest, positions[i]);
        return lowest;
    }

    physics::ClothMesh* mesh = nullptr;
    std::vector<float> positions, normals;
    std::vector<uint16_t> indices;
    uint32_t vertexCount = 0, indexCount = 0;
    float density = 1.0f;
};
} // namespace

TEST_F(PhysicsClothTest, CookedClothMeshKeepsPointsTrianglesAndTearableFlag)
{
    const Grid grid(3, 1.0f);
    physics::ClothMesh* plain = Cook(grid);
    physics::ClothMesh* tearable = Cook(grid, uint32_t(physics::k16BitIndices) | physics::kClothMeshTearable);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(tearable, nullptr);
    EXPECT_EQ(plain->getNbVertices(), 9u);
    EXPECT_EQ(plain->getNbTriangles(), 8u);
    EXPECT_FALSE(plain->isTearable());
    EXPECT_TRUE(tearable->isTearable());
    EXPECT_EQ(0, memcmp(plain->getVertices(), grid.points.data(), grid.points.size() * 4));
    EXPECT_EQ(0, memcmp(plain->getTriangles(), grid.triangles.data(), grid.triangles.size() * 2));
    EXPECT_EQ(sdk->getNbClothMeshes(), 2);
    sdk->releaseClothMesh(*plain);
    EXPECT_EQ(sdk->getNbClothMeshes(), 1);
}

TEST_F(PhysicsClothTest, RefusedCookingAndBrokenStreamsMakeNoMesh)
{
    Grid grid(3, 1.0f);
    ByteStream out;
    physics::ClothMeshDesc noShortIndices = grid.Desc(0);
    EXPECT_FALSE(physics::Cooking::CookClothMesh(noShortIndices, out));
    grid.triangles[4] = 9; // beyond the points
    EXPECT_FALSE(physics::Cooking::CookClothMesh(grid.Desc(), out));
    EXPECT_TRUE(out.bytes.empty());
    EXPECT_EQ(errors.errors.size(), 2u);

    const Grid good(3, 1.0f);
    ByteStream cooked;
    ASSERT_TRUE(physics::Cooking::CookClothMesh(good.Desc(), cooked));
    struct Case
    {
        const char* what;
        size_t keep;       // bytes kept
        size_t at;         // byte to change (keep = all)
        uint8_t value;
    };
    const Case cases[] = {
        {"empty", 0, 0, 0},
        {"header only", 20, 0, 0},
        {"truncated triangles", cooked.bytes.size() - 2, 0, 0},
        {"another tag", cooked.bytes.size(), 0, 'X'},
        {"vertex count beyond the bytes", cooked.bytes.size(), 10, 0x7F},
        {"an index beyond the points", cooked.bytes.size(), cooked.bytes.size() - 2, 0x40},
    };
    for (const Case& c : cases)
    {
        ByteStream broken;
        broken.bytes.assign(cooked.bytes.begin(), cooked.bytes.begin() + long(c.keep));
        if (c.value != 0)
            broken.bytes[c.at] = c.value;
        errors.errors.clear();
        EXPECT_EQ(sdk->createClothMesh(broken), nullptr) << c.what;
        EXPECT_EQ(errors.errors.size(), 1u) << c.what;
    }
    EXPECT_EQ(sdk->getNbClothMeshes(), 0);
}

TEST_F(PhysicsClothTest, RefusedDescriptionsMakeNoCloth)
{
    const Grid grid(3, 1.0f);
    physics::ClothMesh* cooked = Cook(grid);
    ASSERT_NE(cooked, nullptr);
    struct Case
    {
        const char* what;
        void (*spoil)(physics::ClothDesc&);
    };
    const Case cases[] = {
        {"no mesh", [](physics::ClothDesc& d) { d.clothMesh = nullptr; }},
        {"zero density", [](physics::ClothDesc& d) { d.density = 0.0f; }},
        {"zero thickness", [](physics::ClothDesc& d) { d.thickness = 0.0f; }},
        {"zero stretching", [](physics::ClothDesc& d) { d.stretchingStiffness = 0.0f; }},
        {"tearable without a tear factor above 1",
         [](physics::ClothDesc& d) { d.flags |= physics::kClothTearable, d.tearFactor = 1.0f; }},
    };
    for (const Case& c : cases)
    {
        physics::ClothDesc desc;
        desc.clothMesh = cooked;
        c.spoil(desc);
        errors.errors.clear();
        EXPECT_EQ(scene->createCloth(desc), nullptr) << c.what;
        EXPECT_EQ(errors.errors.size(), 1u) << c.what;
    }
    EXPECT_EQ(scene->getNbCloths(), 0);
}

TEST_F(PhysicsClothTest, ClothPinnedAtTwoCornersSagsAndStaysOutOfABox)
{
    const Grid grid(10, 2.0f);
    // Two posts hold the corners of one edge; a box sits under the middle of the cloth.
    physics::Actor* left = Static(Box(0.1f, 0.1f, 0.1f), At(-1.0f, 2.0f, -1.0f));
    physics::Actor* right = Static(Box(0.1f, 0.1f, 0.1f), At(1.0f, 2.0f, -1.0f));
    Static(Box(0.3f, 0.3f, 0.3f), At(0.0f, 1.2f, -0.6f));
    physics::Cloth* cloth = Make(grid, 2.0f);
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(scene->getNbCloths(), 1);
    EXPECT_EQ(cloth->getNumberOfParticles(), 100u);
    EXPECT_EQ(vertexCount, 100u);
    EXPECT_EQ(indexCount, uint32_t(grid.triangles.size()));
    EXPECT_EQ(indices, grid.triangles);
    EXPECT_EQ(cloth->attachToShape(*left->getShapes()[0], 0), 1u);
    EXPECT_EQ(cloth->attachToShape(*right->getShapes()[0], 0), 1u);
    Run(3.0f);
    EXPECT_FLOAT_EQ(positions[1], 2.0f) << "a held corner stays on its post";
    EXPECT_FLOAT_EQ(positions[3 * 9 + 1], 2.0f);
    EXPECT_LT(Lowest(), 1.0f) << "the free part falls";
    for (size_t i = 0; i < positions.size(); i += 3)
    {
        const float x = positions[i], y = positions[i + 1], z = positions[i + 2];
        // Particles meet the box at its surface, give or take a step's travel.
        const bool inside = std::fabs(x) < 0.2f && std::fabs(y - 1.2f) < 0.2f && std::fabs(z + 0.6f) < 0.2f;
        EXPECT_FALSE(inside) << "particle " << i / 3 << " went into the box";
    }
    float normalLength = 0.0f;
    for (size_t i = 0; i < 3; i++)
        normalLength += normals[i] * normals[i];
    EXPECT_NEAR(normalLength, 1.0f, 1e-2f);
}
TEST_F(PhysicsClothTest, GravitySleepStaticAndAccelerationDecideWhetherAFreeClothMoves)
{
    struct Case
    {
        const char* what;
        uint32_t flags;
        bool sleep;
        physics::Vec3 acceleration;
        float expectedDrop; // after 1 s, roughly
    };
    const Case cases[] = {
        {"falls with gravity", physics::kClothGravity, false, {}, 4.9f},
        {"floats without it", 0, false, {}, 0.0f},
        {"rises with an upward acceleration and no gravity", 0, false, {0.0f, 2.0f, 0.0f}, -1.0f},
        {"stays while asleep", physics::kClothGravity, true, {}, 0.0f},
        {"stays while static", physics::kClothGravity | physics::kClothStatic, false, {}, 0.0f},
    };
    for (const Case& c : cases)
    {
        physics::Cloth* cloth = Make(Grid(4, 1.0f), 10.0f, c.flags);
        ASSERT_NE(cloth, nullptr) << c.what;
        cloth->setExternalAcceleration(c.acceleration);
        if (c.sleep)
            cloth->putToSleep();
        EXPECT_EQ(cloth->isSleeping(), c.sleep) << c.what;
        Run(1.0f);
        EXPECT_NEAR(10.0f - positions[1], c.expectedDrop, 0.3f) << c.what;
        if (c.sleep)
        {
            cloth->wakeUp(0.4f);
            Run(0.5f);
            EXPECT_LT(positions[1], 9.5f) << "woken, it falls";
        }
        scene->releaseCloth(*cloth);
        sdk->releaseClothMesh(*mesh);
    }
    EXPECT_EQ(scene->getNbCloths(), 0);
}

TEST_F(PhysicsClothTest, ClothFallsAsleepBelowItsSleepVelocity)
{
    physics::Cloth* cloth = Make(Grid(4, 1.0f), 1.0f, 0);
    ASSERT_NE(cloth, nullptr);
    EXPECT_FALSE(cloth->isSleeping()) << "a negative sleep velocity never sleeps";
    Run(1.0f);
    EXPECT_FALSE(cloth->isSleeping());
    scene->releaseCloth(*cloth);
    physics::ClothDesc desc;
    desc.clothMesh = mesh;
    desc.flags = 0;
    desc.sleepLinearVelocity = 0.01f;
    desc.wakeUpCounter = 0.2f;
    cloth = scene->createCloth(desc);
    ASSERT_NE(cloth, nullptr);
    Run(0.1f);
    EXPECT_FALSE(cloth->isSleeping()) << "the counter runs first";
    Run(0.2f);
    EXPECT_TRUE(cloth->isSleeping());
}

TEST_F(PhysicsClothTest, ClothWithCollisionDisabledFallsThroughABox)
{
    Static(Box(2.0f, 0.2f, 2.0f), At(0.0f, 0.0f, 0.0f));
    for (const bool disabled : {false, true})
    {
        physics::Cloth* cloth =
            Make(Grid(5, 1.0f), 1.0f, physics::kClothGravity | (disabled ? physics::kClothDisableCollision : 0u));
        ASSERT_NE(cloth, nullptr);
        Run(1.5f);
        if (disabled)
            EXPECT_LT(Lowest(), -1.0f);
        else
            EXPECT_GT(Lowest(), 0.1f);
        scene->releaseCloth(*cloth);
    }
}

// The distance cells a cloth's collisions cache are keyed by the collider shape's address: a released collider
// takes its cells along, or a later shape at the same address would collide through the old one's.
TEST_F(PhysicsClothTest, AReleasedColliderTakesTheClothsDistanceCellsOfItAlong)
{
    physics::Actor* box = Static(Box(2.0f, 0.2f, 2.0f), At(0.0f, 0.0f, 0.0f));
    physics::Cloth* cloth = Make(Grid(5, 1.0f), 0.5f);
    ASSERT_NE(cloth, nullptr);
    Run(1.0f);
    EXPECT_GT(scene->ClothDistanceCellCount(), 0) << "the cloth rests on the box";
    scene->releaseActor(*box);
    EXPECT_EQ(scene->ClothDistanceCellCount(), 0);
    Run(0.5f);
    EXPECT_LT(Lowest(), 0.0f) << "nothing holds the cloth up";
}

TEST_F(PhysicsClothTest, OneWayClothDoesNotCarryABody)
{
    const Grid grid(12, 2.0f);
    physics::Actor* left = Static(Box(0.1f, 1.0f, 1.2f), At(-1.0f, 1.0f, 0.0f));
    physics::Actor* right = Static(Box(0.1f, 1.0f, 1.2f), At(1.0f, 1.0f, 0.0f));
    physics::Cloth* cloth = Make(grid, 1.9f, physics::kClothGravity);
    ASSERT_NE(cloth, nullptr);
    cloth->attachToShape(*left->getShapes()[0], 0);
    cloth->attachToShape(*right->getShapes()[0], 0);
    physics::Actor* box = Dynamic(Box(0.15f, 0.15f, 0.15f), At(0.0f, 2.5f, 0.0f), 1.0f);
    Run(1.5f);
    EXPECT_LT(box->getGlobalPose().p.y, 0.0f) << "the cloth gives way to the body";
    EXPECT_GT(Lowest(), 1.0f) << "while itself staying up";
}

TEST_F(PhysicsClothTest, PressureInflatesAClosedCloth)
{
    // An octahedron: closed, so the pressure has a volume to push on.
    Grid shape(2, 1.0f);
    shape.points = {1, 0, 0, -1, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 1, 0, 0, -1};
    shape.triangles = {0, 2, 4, 2, 1, 4, 1, 3, 4, 3, 0, 4, 2, 0, 5, 1, 2, 5, 3, 1, 5, 0, 3, 5};
    float extent[2] = {0.0f, 0.0f};
    for (const bool pressed : {false, true})
    {
        physics::Cloth* cloth = nullptr;
        mesh = Cook(shape);
        ASSERT_NE(mesh, nullptr);
        physics::ClothDesc desc;
        desc.clothMesh = mesh;
        desc.flags = pressed ? physics::kClothPressure : 0u;
        desc.pressure = 200.0f;
        desc.stretchingStiffness = 0.1f;
        desc.solverIterations = 1;
        cloth = scene->createCloth(desc);
        ASSERT_NE(cloth, nullptr);
        std::vector<float> points(18, 0.0f);
        physics::ClothReceiveBuffers buffers;
        buffers.positions = points.data();
        buffers.maxVertices = 6;
        cloth->setReceiveBuffers(buffers);
        Run(0.5f);
        extent[pressed] = points[0] - points[3];
        scene->releaseCloth(*cloth);
    }
    EXPECT_NEAR(extent[0], 2.0f, 1e-3f) << "without pressure it keeps its size";
    EXPECT_GT(extent[1], 2.05f) << "pressure pushes it out";

    // A flat sheet encloses nothing: pressure on it leaves it sound instead of dividing by its zero volume.
    physics::Cloth* sheet = Make(Grid(4, 1.0f), 3.0f, physics::kClothGravity | physics::kClothPressure);
    ASSERT_NE(sheet, nullptr);
    Run(0.5f);
    for (float value : positions)
        ASSERT_TRUE(std::isfinite(value));
    EXPECT_LT(Lowest(), 3.0f) << "and it falls";
}

TEST_F(PhysicsClothTest, HammockHoldsABodyAndTwoWayAttachmentPullsOnABody)
{
    // A hammock between two posts with a 1 kg box dropped into it.
    const Grid grid(12, 2.0f);
    physics::Actor* left = Static(Box(0.1f, 1.0f, 1.2f), At(-1.0f, 1.0f, 0.0f));
    physics::Actor* right = Static(Box(0.1f, 1.0f, 1.2f), At(1.0f, 1.0f, 0.0f));
    physics::Cloth* cloth = Make(grid, 1.9f, physics::kClothGravity | physics::kClothCollisionTwoWay);
    ASSERT_NE(cloth, nullptr);
    cloth->setCollisionResponseCoefficient(0.5f);
    EXPECT_EQ(cloth->attachToShape(*left->getShapes()[0], 0), 12u);
    EXPECT_EQ(cloth->attachToShape(*right->getShapes()[0], 0), 12u);
    physics::Actor* box = Dynamic(Box(0.15f, 0.15f, 0.15f), At(0.0f, 2.5f, 0.0f), 1.0f);
    Run(3.0f);
    EXPECT_GT(box->getGlobalPose().p.y, 0.3f) << "held above the floor";
    EXPECT_LT(box->getGlobalPose().p.y, 2.0f) << "and has fallen onto the cloth";
    EXPECT_GT(Lowest(), 0.0f);

    // Releasing a post lets its side go; nothing keeps pointing at it.
    scene->releaseActor(*left);
    EXPECT_EQ(cloth->getNbAttachments(), 12u);
    Run(0.5f);

}

TEST_F(PhysicsClothTest, TwoWayAttachmentHangsABodyFromTheCloth)
{
    // One edge on a post, the other inside a dynamic bar: the bar swings down but the cloth holds it.
    const Grid grid(8, 1.0f);
    physics::Actor* post = Static(Box(0.1f, 0.1f, 0.6f), At(-0.5f, 3.0f, 0.0f));
    physics::Actor* bar = Dynamic(Box(0.1f, 0.1f, 0.6f), At(0.5f, 3.0f, 0.0f), 0.2f);
    physics::Cloth* cloth = Make(grid, 3.0f);
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(cloth->attachToShape(*post->getShapes()[0], 0), 8u);
    EXPECT_EQ(cloth->attachToShape(*bar->getShapes()[0], physics::kClothAttachmentTwoWay), 8u);
    Run(2.0f);
    const float y = bar->getGlobalPose().p.y;
    EXPECT_GT(y, 1.5f) << "held by the cloth";
    EXPECT_LT(y, 2.9f) << "and swung down";
    scene->releaseActor(*bar);
    EXPECT_EQ(cloth->getNbAttachments(), 8u);
    Run(0.1f);
}
TEST_F(PhysicsClothTest, StretchedTearableClothSplitsParticlesWhileItsBuffersHaveRoom)
{
    // A sheet held along one edge and pulled down hard tears; the new particles name their parents.
    for (const bool room : {true, false})
    {
        const Grid grid(6, 1.0f);
        errors.errors.clear();
        ByteStream stream;
        ASSERT_TRUE(physics::Cooking::CookClothMesh(grid.Desc(uint32_t(physics::k16BitIndices) | physics::kClothMeshTearable),
                                                    stream));
        mesh = sdk->createClothMesh(stream);
        ASSERT_NE(mesh, nullptr);
        const uint32_t vertices = 36, capacity = room ? 72 : 36;
        positions.assign(capacity * 3, 0.0f);
        indices.assign(grid.triangles.size(), 0);
        std::vector<uint16_t> parents(capacity, 0xFFFF);
        uint32_t parentCount = 0;
        physics::ClothDesc desc;
        desc.clothMesh = mesh;
        desc.globalPose = At(0.0f, 5.0f, 0.0f);
        desc.flags = physics::kClothTearable;
        desc.tearFactor = 1.2f;
        desc.meshData.positions = positions.data();
        desc.meshData.maxVertices = capacity;
        desc.meshData.numVertices = &vertexCount;
        desc.meshData.indices = indices.data();
        desc.meshData.maxIndices = uint32_t(indices.size());
        desc.meshData.numIndices = &indexCount;
        desc.meshData.parentIndices = parents.data();
        desc.meshData.maxParentIndices = capacity;
        desc.meshData.numParentIndices = &parentCount;
        physics::Cloth* cloth = scene->createCloth(desc);
        ASSERT_NE(cloth, nullptr);
        EXPECT_EQ(cloth->getFlags() & physics::kClothTearable, uint32_t(physics::kClothTearable));
        physics::Actor* holder = Static(Box(0.6f, 0.05f, 0.05f), At(0.0f, 5.0f, -0.5f));
        EXPECT_EQ(cloth->attachToShape(*holder->getShapes()[0], 0), 6u);
        cloth->setExternalAcceleration(physics::Vec3{0.0f, -400.0f, 300.0f});
        Run(1.0f);
        if (room)
        {
            EXPECT_GT(vertexCount, vertices) << "torn";
            EXPECT_LE(vertexCount, capacity);
            EXPECT_EQ(parentCount, vertexCount);
            for (uint32_t i = 0; i < vertexCount; i++)
                EXPECT_TRUE(i < vertices ? parents[i] == i : parents[i] < i) << "vertex " << i;
            for (uint16_t index : indices)
                EXPECT_LT(index, vertexCount);
            for (uint32_t i = 0; i < vertexCount; i++)
                EXPECT_GT(positions[3 * i + 1], -1000.0f) << "torn particles stay sound";
            EXPECT_TRUE(errors.errors.empty());
        }
        else
        {
            EXPECT_EQ(vertexCount, vertices);
            EXPECT_EQ(errors.errors, std::vector<std::string>{"Could not tear cloth; buffer full!"});
        }
        scene->releaseCloth(*cloth);
        scene->releaseActor(*holder);
        sdk->releaseClothMesh(*mesh);
    }
}

TEST_F(PhysicsClothTest, TearableAttachmentLetsGoWhenPulledPastItsTearFactor)
{
    for (const bool tearable : {false, true})
    {
        const Grid grid(5, 1.0f);
        physics::Actor* holder = Static(Box(0.6f, 0.05f, 0.05f), At(0.0f, 5.0f, -0.5f));
        physics::Cloth* cloth = Make(grid, 5.0f);
        ASSERT_NE(cloth, nullptr);
        cloth->setAttachmentTearFactor(1.02f);
        cloth->attachToShape(*holder->getShapes()[0], tearable ? physics::kClothAttachmentTearable : 0u);
        EXPECT_EQ(cloth->getNbAttachments(), 5u);
        cloth->setExternalAcceleration(physics::Vec3{0.0f, -300.0f, 0.0f});
        Run(1.0f);
        if (tearable)
        {
            EXPECT_EQ(cloth->getNbAttachments(), 0u);
            EXPECT_LT(positions[1], 4.0f) << "the cloth fell off";
            EXPECT_GT(positions[1], -1000.0f);
        }
        else
        {
            EXPECT_EQ(cloth->getNbAttachments(), 5u);
            EXPECT_FLOAT_EQ(positions[1], 5.0f);
        }
        scene->releaseCloth(*cloth);
        scene->releaseActor(*holder);
        sdk->releaseClothMesh(*mesh);
    }
}

TEST_F(PhysicsClothTest, ConstrainedParticlesStayInTheirSpheresAndOutOfTheirCollisionSpheres)
{
    struct Case
    {
        const char* what;
        physics::ClothConstrainCoefficients coefficients;
        bool normals;
        float lowest; // the lowest particle after 2 s, +-0.03
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"free within 0.3, no collision sphere", {0.3f, 0.0f, 0.0f, 0.0f}, true, 1.7f},
        {"a collision sphere whose top is 0.1 under the rest pose", {0.3f, 0.0f, 0.5f, 0.1f}, true, 1.9f},
        {"collision spheres need normals", {0.3f, 0.0f, 0.5f, 0.1f}, false, 1.7f},
        {"the bias moves the sphere down the normal", {0.3f, -0.2f, 0.0f, 0.0f}, true, 1.5f},
        {"zero distance pins", {0.0f, 0.0f, 0.5f, 0.0f}, true, 2.0f},
        {"a value not finite pins", {nan, 0.0f, 0.0f, 0.0f}, true, 2.0f},
    };
    const Grid grid(5, 1.0f);
    for (const Case& c : cases)
    {
        physics::Cloth* cloth = Make(grid, 2.0f, physics::kClothGravity | physics::kClothDisableCollision);
        ASSERT_NE(cloth, nullptr) << c.what;
        const uint32_t count = cloth->getNumberOfParticles();
        std::vector<physics::Vec3> rest(count), up(count, physics::Vec3{0.0f, 1.0f, 0.0f});
        for (uint32_t i = 0; i < count; i++)
            rest[i] = physics::Vec3{grid.points[3 * i], 2.0f, grid.points[3 * i + 2]};
        const std::vector<physics::ClothConstrainCoefficients> coefficients(count, c.coefficients);
        cloth->setConstrainPositions(rest.data(), sizeof(physics::Vec3));
        if (c.normals)
            cloth->setConstrainNormals(up.data(), sizeof(physics::Vec3));
        cloth->setConstrainCoefficients(coefficients.data(), sizeof(physics::ClothConstrainCoefficients));
        Run(2.0f);
        EXPECT_NEAR(Lowest(), c.lowest, 0.03f) << c.what;
        const physics::ClothConstrainCoefficients k = std::isfinite(c.coefficients.maxDistance)
                                                          ? c.coefficients
                                                          : physics::ClothConstrainCoefficients{0, 0, 0, 0};
        const float bias = c.normals ? k.maxDistanceBias : 0.0f;
        for (uint32_t i = 0; i < count; i++)
        {
            const float x = positions[3 * i] - rest[i].x, y = positions[3 * i + 1] - rest[i].y - bias,
                        z = positions[3 * i + 2] - rest[i].z;
            EXPECT_LE(std::sqrt(x * x + y * y + z * z), k.maxDistance + 1e-4f) << c.what << ", particle " << i;
            if (c.normals && k.collisionSphereRadius > 0.0f && k.maxDistance > 0.0f)
            {
                const float below = y + bias + k.collisionSphereRadius + k.collisionSphereDistance;
                EXPECT_GE(std::sqrt(x * x + below * below + z * z), k.collisionSphereRadius - 1e-4f)
                    << c.what << ", particle " << i;
            }
        }
        scene->releaseCloth(*cloth);
        sdk->releaseClothMesh(*mesh);
    }
    EXPECT_TRUE(errors.errors.empty());
}

TEST_F(PhysicsClothTest, SetPositionsTeleportsTheClothAtRest)
{
    const Grid grid(3, 1.0f);
    physics::Cloth* cloth = Make(grid, 2.0f, physics::kClothDisableCollision);
    ASSERT_NE(cloth, nullptr);
    std::vector<physics::Vec3> moved(cloth->getNumberOfParticles());
    for (uint32_t i = 0; i < moved.size(); i++)
        moved[i] = physics::Vec3{grid.points[3 * i] + 5.0f, 1.0f, grid.points[3 * i + 2]};
    cloth->setPositions(moved.data(), sizeof(physics::Vec3));
    EXPECT_FLOAT_EQ(positions[0], moved[0].x) << "the receive buffers show the new place at once";
    Run(0.5f);
    for (uint32_t i = 0; i < moved.size(); i++)
    {
        EXPECT_NEAR(positions[3 * i], moved[i].x, 1e-4f);
        EXPECT_NEAR(positions[3 * i + 1], 1.0f, 1e-4f) << "no gravity, no velocity left from before";
    }
}

} // namespace physicstest
