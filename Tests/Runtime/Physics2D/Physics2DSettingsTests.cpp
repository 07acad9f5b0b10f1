// The 2D settings and materials: consistency clamps, the layer query's bounds, gravity waking sleepers and
// byte-equal round trips.
#include <box2d/box2d.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Physics2D/Physics2DTestSupport.h"

using namespace physics2dtest;
using namespace Orvel;

TEST_F(Physics2DTest, MaterialClampsFrictionAndBouncinessAndNonFiniteValuesTakeTheDefaults)
{
    struct Case
    {
        float friction, bounciness, wantFriction, wantBounciness;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {{-1.0f, 200000.0f, 0.0f, 100000.0f}, {0.7f, 0.5f, 0.7f, 0.5f}, {nan, nan, 0.4f, 0.0f}};
    for (const Case& c : cases)
    {
        PhysicsMaterial2D* material = NewAsset<PhysicsMaterial2D>();
        material->friction = c.friction;
        material->bounciness = c.bounciness;
        material->CheckConsistency();
        EXPECT_FLOAT_EQ(material->friction, c.wantFriction);
        EXPECT_FLOAT_EQ(material->bounciness, c.wantBounciness);
    }
}

TEST_F(Physics2DTest, LayerQueryOutsideTheThirtyTwoLayersLogsAndAnswersFalse)
{
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(3, 32));
    EXPECT_TRUE(Logged("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31"));
    EXPECT_FALSE(settings->GetIgnoreLayerCollision(5, 7));
    settings->SetLayerCollisionRow(5, ~(1u << 7));
    EXPECT_TRUE(settings->GetIgnoreLayerCollision(5, 7));
}

TEST_F(Physics2DTest, SettingsRoundTripByteEqualAndAShortStoredMatrixIsPaddedToThirtyTwoRows)
{
    settings->SetGravity(Vector2f(1.0f, -3.0f));
    Physics2DSettings* copy = NewAsset<Physics2DSettings>();
    ExpectWriteReadWriteEqual(*settings, *copy);
    EXPECT_FLOAT_EQ(copy->GetGravity().x, 1.0f);

    // The matrix is the last field: cut the stream to a count of 2 followed by two rows.
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*settings, bytes, 0);
    const size_t matrixAt = bytes.size() - 4 - 32 * 4;
    bytes.resize(matrixAt + 4 + 2 * 4);
    const uint32_t two = 2;
    std::memcpy(&bytes[matrixAt], &two, 4);
    std::memset(&bytes[matrixAt + 4], 0, 8);
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_EQ(copy->GetLayerCollisionRow(0), 0u);
    EXPECT_EQ(copy->GetLayerCollisionRow(31), 0xFFFFFFFFu);
}

TEST_F(Physics2DTest, StoredIterationsBelowTwoRunOneAndAStoredSkinRadiusOfFiveBecomesOne)
{
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*settings, bytes, 0);
    // The two iteration counts (8, 3) are adjacent; the skin radius is the seventh float after them.
    const int32_t defaults[2] = {8, 3};
    size_t at = 0;
    while (at + 8 <= bytes.size() && std::memcmp(&bytes[at], defaults, 8) != 0)
        at++;
    ASSERT_LE(at + 8, bytes.size());
    const int32_t stored[2] = {0, 1};
    std::memcpy(&bytes[at], stored, 8);
    const float radius = 5.0f;
    std::memcpy(&bytes[at + 8 + 5 * 4], &radius, 4);
    Physics2DSettings* copy = NewAsset<Physics2DSettings>();
    ReadObjectFromMemory(*copy, bytes, 0);
    copy->CheckConsistency();
    EXPECT_EQ(copy->GetVelocityIterations(), 1);
    EXPECT_EQ(copy->GetPositionIterations(), 1);
    EXPECT_FLOAT_EQ(copy->GetPolygonRadius(), 1.0f);
}

TEST_F(Physics2DTest, GravityWakesOnlySleepingDynamicBodiesWithAGravityScaleAndZeroGravityWakesNone)
{
    GameObject* falling = NewObject("Sleeper");
    Rigidbody2D* scaled = Add<Rigidbody2D>(*falling);
    GameObject* floating = NewObject("Floater", Vector3f(5.0f, 0.0f, 0.0f));
    Rigidbody2D* unscaled = Add<Rigidbody2D>(*floating);
    unscaled->SetGravityScale(0.0f);
    scaled->GetBody()->SetAwake(false);
    unscaled->GetBody()->SetAwake(false);

    settings->SetGravity(Vector2f(0.0f, 0.0f));
    settings->ApplyGravity();
    EXPECT_FALSE(scaled->GetBody()->IsAwake());

    settings->SetGravity(Vector2f(0.0f, -5.0f));
    settings->ApplyGravity();
    EXPECT_TRUE(scaled->GetBody()->IsAwake());
    EXPECT_FALSE(unscaled->GetBody()->IsAwake());
    EXPECT_FLOAT_EQ(GetPhysics2DWorld()->GetGravity().y, -5.0f);
}

TEST_F(Physics2DTest, BodiesAndCollidersRoundTripByteEqual)
{
    GameObject* object = NewObject("Box");
    Rigidbody2D* body = Add<Rigidbody2D>(*object);
    body->SetMass(3.0f);
    BoxCollider2D* box = Add<BoxCollider2D>(*object);
    box->SetSize(Vector2f(2.0f, 0.5f));
    CircleCollider2D* circle = Add<CircleCollider2D>(*object);
    circle->SetRadius(0.25f);
    GameObject* other = NewObject("Other");
    ExpectWriteReadWriteEqual(*body, *Add<Rigidbody2D>(*other));
    ExpectWriteReadWriteEqual(*box, *Add<BoxCollider2D>(*other));
    ExpectWriteReadWriteEqual(*circle, *Add<CircleCollider2D>(*other));
    PhysicsMaterial2D* material = NewAsset<PhysicsMaterial2D>();
    ExpectWriteReadWriteEqual(*material, *NewAsset<PhysicsMaterial2D>());
}
