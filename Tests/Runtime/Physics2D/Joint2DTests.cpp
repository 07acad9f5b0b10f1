// The 2D joints on real Box2D: what each kind builds from its fields, the warnings and silent refusals, the
// reference angle kept across re-creations, the checks on stored values, round trips, and the joints doing
// their work under gravity.
#include <box2d/box2d.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/DistanceJoint2D.h"
#include "Runtime/Physics2D/HingeJoint2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Physics2D/SliderJoint2D.h"
#include "Runtime/Physics2D/SpringJoint2D.h"
#include "Runtime/Physics2D/WheelJoint2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestSupport.h"

using namespace physics2dtest;
using namespace Orvel;

namespace
{
constexpr float kRadians = 0.017453292f;

Quaternionf TurnedBy(float degrees)
{
    return Quaternionf(0.0f, 0.0f, std::sin(0.5f * degrees * kRadians), std::cos(0.5f * degrees * kRadians));
}
} // namespace

class Joint2DTest : public Physics2DTest
{
protected:
    GameObject* Body(const char* name, const Vector3f& position)
    {
        GameObject* object = NewObject(name, position);
        Add<Rigidbody2D>(*object);
        Add<BoxCollider2D>(*object)->SetSize(Vector2f(0.2f, 0.2f));
        return object;
    }

    // A joint added to a live body the way a script adds one: reset, attached, loaded with mode 4.
    template <class T>
    T* Joint(GameObject& object, Rigidbody2D* connected = nullptr)
    {
        T* joint = Add<T>(object);
        joint->SetConnectedBody(connected);
        joint->Refresh(false);
        return joint;
    }
};

TEST_F(Joint2DTest, AJointOntoItsOwnBodyOrWithoutABodyWarnsWithTheObjectsNameAndMakesNothing)
{
    GameObject* object = Body("Selfish", Vector3f(0.0f, 0.0f, 0.0f));
    HingeJoint2D* joint = Joint<HingeJoint2D>(*object, object->QueryComponent<Rigidbody2D>());
    EXPECT_EQ(joint->GetJoint(), nullptr);
    EXPECT_TRUE(Logged("Cannot create 2D joint on 'Selfish' as it connects to itself.\n"));
    messages.clear();
    GameObject* bare = NewObject("Bare");
    DistanceJoint2D* loose = Joint<DistanceJoint2D>(*bare);
    EXPECT_EQ(loose->GetJoint(), nullptr);
    EXPECT_TRUE(Logged("Cannot create 2D joint on 'Bare' as it connects to itself.\n"));
    EXPECT_EQ(GetPhysics2DWorld()->GetJointCount(), 0);
}

TEST_F(Joint2DTest, AWheelWithoutAConnectedBodyAndAnyJointOnAnInactiveBodyMakeNothingAndSayNothing)
{
    GameObject* object = Body("Car", Vector3f(0.0f, 0.0f, 0.0f));
    WheelJoint2D* wheel = Joint<WheelJoint2D>(*object);
    EXPECT_EQ(wheel->GetJoint(), nullptr);
    GameObject* other = Body("Parked", Vector3f(1.0f, 0.0f, 0.0f));
    other->SetActive(false);
    HingeJoint2D* hinge = Joint<HingeJoint2D>(*object, other->QueryComponent<Rigidbody2D>());
    EXPECT_EQ(hinge->GetJoint(), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Joint2DTest, ReversedHingeLimitsAreOrderedAndSliderAndWheelAxesFollowTheirAngles)
{
    GameObject* object = Body("Door", Vector3f(0.0f, 0.0f, 0.0f));
    GameObject* other = Body("Frame", Vector3f(1.0f, 0.0f, 0.0f));
    HingeJoint2D* hinge = Add<HingeJoint2D>(*object);
    hinge->SetUseLimits(true);
    hinge->SetLimits(JointAngleLimit2D{30.0f, -30.0f});
    hinge->Refresh(false);
    auto* revolute = static_cast<b2RevoluteJoint*>(hinge->GetJoint());
    ASSERT_NE(revolute, nullptr);
    EXPECT_TRUE(revolute->IsLimitEnabled());
    EXPECT_FLOAT_EQ(revolute->GetLowerLimit(), -30.0f * kRadians);
    EXPECT_FLOAT_EQ(revolute->GetUpperLimit(), 30.0f * kRadians);

    SliderJoint2D* slider = Add<SliderJoint2D>(*object);
    slider->SetAngle(90.0f);
    slider->Refresh(false);
    auto* prismatic = static_cast<b2PrismaticJoint*>(slider->GetJoint());
    ASSERT_NE(prismatic, nullptr);
    EXPECT_NEAR(prismatic->GetLocalAxisA().x, 0.0f, 1e-6f);
    EXPECT_NEAR(prismatic->GetLocalAxisA().y, 1.0f, 1e-6f);

    WheelJoint2D* wheel = Joint<WheelJoint2D>(*object, other->QueryComponent<Rigidbody2D>());
    auto* kit = static_cast<b2WheelJoint*>(wheel->GetJoint());
    ASSERT_NE(kit, nullptr);
    EXPECT_NEAR(kit->GetLocalAxisA().x, 0.0f, 1e-6f);
    EXPECT_NEAR(kit->GetLocalAxisA().y, 1.0f, 1e-6f);
    EXPECT_GT(kit->GetStiffness(), 0.0f); // 2 Hz
}

TEST_F(Joint2DTest, AnchorsScaleWithTheObjectsLossyScale)
{
    GameObject* object = Body("Scaled", Vector3f(0.0f, 0.0f, 0.0f));
    object->GetTransform()->SetLocalScale(Vector3f(2.0f, 3.0f, 1.0f));
    HingeJoint2D* hinge = Add<HingeJoint2D>(*object);
    hinge->SetAnchor(Vector2f(1.0f, 1.0f));
    hinge->Refresh(false);
    auto* revolute = static_cast<b2RevoluteJoint*>(hinge->GetJoint());
    ASSERT_NE(revolute, nullptr);
    EXPECT_FLOAT_EQ(revolute->GetLocalAnchorA().x, 2.0f);
    EXPECT_FLOAT_EQ(revolute->GetLocalAnchorA().y, 3.0f);
}

TEST_F(Joint2DTest, TheHingeKeepsItsFirstRelativeAngleAcrossDisableEnableAndMovesAndForgetsItOnDeactivation)
{
    GameObject* object = Body("Arm", Vector3f(0.0f, 0.0f, 0.0f));
    object->GetTransform()->SetRotation(TurnedBy(20.0f));
    HingeJoint2D* hinge = Joint<HingeJoint2D>(*object);
    auto reference = [&] { return static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetReferenceAngle(); };
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_NEAR(reference(), -20.0f * kRadians, 1e-5f);
    object->GetTransform()->SetRotation(TurnedBy(50.0f)); // the body's move refreshes the joint
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_NEAR(reference(), -20.0f * kRadians, 1e-5f);
    hinge->SetEnabled(false);
    EXPECT_EQ(hinge->GetJoint(), nullptr);
    hinge->SetEnabled(true);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_NEAR(reference(), -20.0f * kRadians, 1e-5f);

    // A deactivation of the body with mode 2 forgets the angle: the next joint starts from the pose now.
    object->QueryComponent<Rigidbody2D>()->Deactivate(2);
    EXPECT_EQ(hinge->GetJoint(), nullptr);
    EXPECT_FALSE(hinge->GetSavedReferenceAngle().valid);
    hinge->Refresh(false);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    EXPECT_NEAR(reference(), -50.0f * kRadians, 1e-4f);
}

TEST_F(Joint2DTest, TheConsistencyCheckClampsStoredValuesAndReplacesWhatIsNotFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    GameObject* object = NewObject("Stored");
    DistanceJoint2D* distance = Add<DistanceJoint2D>(*object);
    struct Case
    {
        float stored, expected;
    } cases[] = {{0.0f, 0.005f}, {2e6f, 1000000.0f}, {nan, 1.0f}, {inf, 1.0f}, {3.5f, 3.5f}};
    for (const Case& c : cases)
    {
        distance->SetDistance(c.stored);
        distance->CheckConsistency();
        EXPECT_FLOAT_EQ(distance->GetDistance(), c.expected) << c.stored;
    }
    distance->SetAnchor(Vector2f(nan, 1.0f));
    distance->CheckConsistency();
    EXPECT_EQ(distance->GetAnchor(), Vector2f(0.0f, 0.0f));
}

TEST_F(Joint2DTest, EveryJointKindRoundTripsByteEqual)
{
    GameObject* object = NewObject("Stored");
    GameObject* other = NewObject("Copy");
    ExpectWriteReadWriteEqual(*Add<SpringJoint2D>(*object), *Add<SpringJoint2D>(*other));
    ExpectWriteReadWriteEqual(*Add<DistanceJoint2D>(*object), *Add<DistanceJoint2D>(*other));
    ExpectWriteReadWriteEqual(*Add<HingeJoint2D>(*object), *Add<HingeJoint2D>(*other));
    ExpectWriteReadWriteEqual(*Add<SliderJoint2D>(*object), *Add<SliderJoint2D>(*other));
    ExpectWriteReadWriteEqual(*Add<WheelJoint2D>(*object), *Add<WheelJoint2D>(*other));
}

TEST_F(Joint2DTest, AHingeLimitedToThirtyDegreesStopsAtItsLimitUnderGravity)
{
    // A rod hung from its top end, raised 60° to the side: it falls back and stops 30° before hanging straight.
    const Vector3f pivot(0.0f, 5.0f, 0.0f);
    GameObject* rod = NewObject("Rod", pivot + Vector3f(std::sin(60.0f * kRadians), -std::cos(60.0f * kRadians), 0.0f));
    rod->GetTransform()->SetRotation(TurnedBy(60.0f));
    Add<Rigidbody2D>(*rod);
    Add<BoxCollider2D>(*rod)->SetSize(Vector2f(0.2f, 2.0f));
    HingeJoint2D* hinge = Add<HingeJoint2D>(*rod);
    hinge->SetAnchor(Vector2f(0.0f, 1.0f));
    hinge->SetConnectedAnchor(Vector2f(pivot.x, pivot.y));
    hinge->SetUseLimits(true);
    hinge->SetLimits(JointAngleLimit2D{-30.0f, 30.0f});
    hinge->Refresh(false);
    ASSERT_NE(hinge->GetJoint(), nullptr);
    Step(150);
    const float angle = static_cast<b2RevoluteJoint*>(hinge->GetJoint())->GetJointAngle() / kRadians;
    EXPECT_NEAR(angle, 30.0f, 1.0f);
}

TEST_F(Joint2DTest, ARopeBobNeverGoesFurtherThanItsLength)
{
    const Vector2f top(0.0f, 5.0f);
    GameObject* bob = NewObject("Bob", Vector3f(-1.5f, 4.0f, 0.0f));
    Add<Rigidbody2D>(*bob);
    Add<CircleCollider2D>(*bob)->SetRadius(0.3f);
    DistanceJoint2D* rope = Add<DistanceJoint2D>(*bob);
    rope->SetDistance(2.0f);
    rope->SetMaxDistanceOnly(true);
    rope->SetConnectedAnchor(top);
    rope->Refresh(false);
    ASSERT_NE(rope->GetJoint(), nullptr);
    float longest = 0.0f;
    for (int i = 0; i < 200; i++)
    {
        Step(1);
        const Vector3f at = bob->GetTransform()->GetPosition();
        longest = std::max(longest, std::hypot(at.x - top.x, at.y - top.y));
    }
    EXPECT_LE(longest, 2.0f + 0.01f);
    EXPECT_GT(longest, 1.9f); // it did go taut
}
