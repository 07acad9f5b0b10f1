#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "Platform/Physics/PhysicsHeightField.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Tests/Platform/Physics/PhysicsLayerFixture.h"

using namespace physicstest;
using physics::Vec3;

namespace
{
constexpr uint32_t kRows = 33, kColumns = 25;
constexpr float kRowScale = 2.0f, kColumnScale = 3.0f, kHeightScale = 600.0f / 32766.0f;

int16_t SampleHeight(uint32_t row, uint32_t column)
{
    // Hills and a ridge, so both triangles of a cell lean differently.
    return int16_t(8000.0 + 6000.0 * std::sin(row * 0.4) * std::cos(column * 0.3) +
                   150.0 * ((row * 7 + column * 13) % 11));
}

class HeightFieldShapeTest : public PhysicsLayerTest
{
protected:
    physics::HeightField* MakeField(uint32_t material, int16_t (*height)(uint32_t, uint32_t) = &SampleHeight)
    {
        std::vector<uint32_t> samples(kRows * kColumns);
        for (uint32_t r = 0; r < kRows; ++r)
            for (uint32_t c = 0; c < kColumns; ++c)
                samples[r * kColumns + c] = uint16_t(height(r, c)) | (material << 16) | (1u << 23) | (material << 24);
        physics::HeightFieldDesc desc;
        desc.nbRows = kRows;
        desc.nbColumns = kColumns;
        desc.samples = samples.data();
        return sdk->createHeightField(desc);
    }
    physics::ShapeDesc FieldShape(physics::HeightField* field, uint16_t highBits)
    {
        physics::ShapeDesc shape;
        shape.type = physics::kHeightFieldShape;
        shape.heightField = field;
        shape.heightScale = kHeightScale;
        shape.rowScale = kRowScale;
        shape.columnScale = kColumnScale;
        shape.holeMaterial = 1;
        shape.materialIndexHighBits = highBits;
        return shape;
    }
    // The height the terrain itself interpolates: cells split from (ix, iz) to (ix + 1, iz + 1).
    static float ExpectedHeight(float x, float z)
    {
        const float fx = x / kRowScale, fz = z / kColumnScale;
        const int ix = std::min(int(fx), int(kRows) - 2), iz = std::min(int(fz), int(kColumns) - 2);
        const float dx = fx - float(ix), dz = fz - float(iz);
        auto h = [](int r, int c) { return float(SampleHeight(uint32_t(r), uint32_t(c))) * kHeightScale; };
        const float h0 = h(ix, iz);
        if (dx > dz)
            return h0 + dx * (h(ix + 1, iz) - h0) + dz * (h(ix + 1, iz + 1) - h(ix + 1, iz));
        return h0 + dz * (h(ix, iz + 1) - h0) + dx * (h(ix + 1, iz + 1) - h(ix, iz + 1));
    }
};
} // namespace

TEST_F(HeightFieldShapeTest, RaysDownHitTheSplitCellsWithTheCellsMaterialAndNoHoles)
{
    // Samples carrying material 1 (the hole material) with high bits 1: material 129, and still solid ground.
    physics::HeightField* field = MakeField(1);
    ASSERT_NE(field, nullptr);
    const Vec3 origin{10.0f, 5.0f, -7.0f};
    physics::Actor* actor = Static(FieldShape(field, 1), At(origin.x, origin.y, origin.z));
    ASSERT_NE(actor, nullptr);
    std::mt19937 random(166);
    std::uniform_real_distribution<float> along(0.0f, 1.0f);
    for (int i = 0; i < 1000; ++i)
    {
        const float x = along(random) * (kRows - 1) * kRowScale, z = along(random) * (kColumns - 1) * kColumnScale;
        physics::RaycastHit hit;
        ASSERT_NE(scene->raycastClosestShape(Vec3{origin.x + x, 1000.0f, origin.z + z}, Vec3{0, -1, 0}, ~0u, hit, 2000.0f),
                  nullptr)
            << x << ", " << z;
        EXPECT_NEAR(hit.worldImpact.y, origin.y + ExpectedHeight(x, z), 1e-4f * 600.0f) << x << ", " << z;
        EXPECT_EQ(hit.materialIndex, 129);
        EXPECT_GT(hit.worldNormal.y, 0.0f);
    }
    physics::RaycastHit hit;
    // Outside the field's rectangle (the cells start at the origin, not around it) nothing is hit.
    EXPECT_EQ(scene->raycastClosestShape(Vec3{origin.x - 0.5f, 1000.0f, origin.z + 1.0f}, Vec3{0, -1, 0}, ~0u, hit,
                                         2000.0f),
              nullptr);
    EXPECT_EQ(scene->raycastClosestShape(Vec3{origin.x + 1.0f, 1000.0f, origin.z + (kColumns - 1) * kColumnScale + 0.5f},
                                         Vec3{0, -1, 0}, ~0u, hit, 2000.0f),
              nullptr);
    Vec3 min, max;
    actor->getShapes()[0]->getWorldBounds(min, max);
    EXPECT_FLOAT_EQ(min.x, origin.x);
    EXPECT_FLOAT_EQ(max.z, origin.z + (kColumns - 1) * kColumnScale);
}

TEST_F(HeightFieldShapeTest, SideRaysMeetTheFirstSlopeOnTheirWay)
{
    physics::HeightField* field = MakeField(5);
    Static(FieldShape(field, 0), At(0.0f, 0.0f, 0.0f));
    const float z = 10.3f;
    const float y = ExpectedHeight(20.0f, z) - 0.01f;
    // Along -x from a point above the ground: the hit is where the surface first rises to the ray.
    float start = (kRows - 1) * kRowScale;
    while (ExpectedHeight(start, z) > y - 1.0f)
        start -= 0.5f;
    float expected = start;
    while (expected > 0.0f && ExpectedHeight(expected, z) < y)
        expected -= 0.001f;
    physics::RaycastHit hit;
    ASSERT_NE(scene->raycastClosestShape(Vec3{start, y, z}, Vec3{-1, 0, 0}, ~0u, hit, 500.0f), nullptr);
    EXPECT_NEAR(hit.worldImpact.x, expected, 0.01f);
    EXPECT_NEAR(hit.distance, start - expected, 0.01f);
    EXPECT_EQ(hit.materialIndex, 5);
    // Above every sample: a miss.
    EXPECT_EQ(scene->raycastClosestShape(Vec3{-5.0f, 700.0f, z}, Vec3{1, 0, 0}, ~0u, hit, 500.0f), nullptr);
}

TEST_F(HeightFieldShapeTest, ABoxFallsOntoTheFieldAndRestsThere)
{
    // Level ground (the default material has no friction to hold a box on a slope).
    physics::HeightField* field = MakeField(0, [](uint32_t, uint32_t) { return int16_t(8000); });
    Static(FieldShape(field, 0), At(-30.0f, -100.0f, -30.0f));
    const float x = 3.0f, z = 4.0f;
    physics::Actor* box = Dynamic(Box(0.5f, 0.5f, 0.5f), At(x, 50.0f, z));
    Run(6.0f);
    const float ground = -100.0f + 8000.0f * kHeightScale;
    EXPECT_NEAR(box->getGlobalPose().p.y, ground + 0.5f, 0.05f);
    // Frictionless, the landing may push it aside a little, never off or through.
    EXPECT_NEAR(box->getGlobalPose().p.x, x, 0.5f);
}

TEST_F(HeightFieldShapeTest, ContactsWithTheFieldTakeItsMaterial)
{
    // A slope of about 20 degrees along x and a box both of one material: slick (friction 0) the box slides down,
    // rough (0.9, above tan 20 degrees) it stays. Without the materials both would slide on Bullet's own 0.25.
    physics::MaterialDesc slick, rough;
    rough.dynamicFriction = rough.staticFriction = 0.9f;
    const uint16_t materials[2] = {scene->createMaterial(slick)->getMaterialIndex(),
                                   scene->createMaterial(rough)->getMaterialIndex()};
    physics::HeightField* field = MakeField(0, [](uint32_t row, uint32_t) { return int16_t(8000 + 40 * row); });
    const float x = 3.0f, z = 4.0f, ground = -100.0f + (8000.0f + 40.0f * (x + 30.0f) / kRowScale) * kHeightScale;
    const physics::Quat tilt = AxisAngle(0.0f, 0.0f, 1.0f, std::atan(40.0f * kHeightScale / kRowScale));
    for (int roughness = 0; roughness < 2; roughness++)
    {
        physics::ShapeDesc fieldShape = FieldShape(field, 0);
        fieldShape.materialIndex = materials[roughness];
        physics::Actor* terrain = Static(fieldShape, At(-30.0f, -100.0f, -30.0f));
        physics::ShapeDesc boxShape = Box(0.5f, 0.5f, 0.5f);
        boxShape.materialIndex = materials[roughness];
        physics::Actor* box = Dynamic(boxShape, At(x, ground + 0.56f, z, tilt));
        Run(0.3f); // landed
        const float start = box->getGlobalPose().p.x;
        Run(1.0f);
        const float moved = std::fabs(box->getGlobalPose().p.x - start);
        if (roughness == 1)
            EXPECT_LT(moved, 0.05f) << "the field's friction holds it";
        else
            EXPECT_GT(moved, 0.5f) << "a slick field lets it slide";
        scene->releaseActor(*box);
        scene->releaseActor(*terrain);
    }
}

TEST_F(HeightFieldShapeTest, FieldsAreRefusedOnBodiesAndWithBadScales)
{
    physics::HeightField* field = MakeField(0);
    EXPECT_EQ(Dynamic(Box(0.5f, 0.5f, 0.5f), At(0, 0, 0))->createShape(FieldShape(field, 0)), nullptr);
    physics::ShapeDesc bad = FieldShape(field, 0);
    bad.rowScale = 0.0f;
    EXPECT_FALSE(bad.IsValid());
    bad = FieldShape(field, 0);
    bad.heightScale = NAN;
    EXPECT_FALSE(bad.IsValid());
    bad.heightField = nullptr;
    EXPECT_FALSE(bad.IsValid());
}
