// The joint components: the layer descriptions they fill (limits, frames, anchors, swapped bodies), the bodies
// they hold, the defaults they give scene data the layer could not take, and their stored form.
#include <cfloat>
#include <cmath>
#include <vector>

#include "Platform/Physics/PhysicsJoint.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterJoint.h"
#include "Runtime/Physics/ConfigurableJoint.h"
#include "Runtime/Physics/ConstantForce.h"
#include "Runtime/Physics/FixedJoint.h"
#include "Runtime/Physics/HingeJoint.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SpringJoint.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Platform/Physics/PhysicsActor.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

using namespace Orvel;

namespace physicstest
{
namespace
{
class JointTest : public PhysicsTest
{
protected:
    // A unit box on a body at the position.
    GameObject* BodyAt(const char* name, const Vector3f& position, float mass = 1.0f)
    {
        GameObject* gameObject = NewObject(name, position);
        Rigidbody* body = Add<Rigidbody>(*gameObject);
        body->SetMass(mass);
        Add<BoxCollider>(*gameObject);
        return gameObject;
    }
    template <class T>
    T* Joined(GameObject& gameObject, Rigidbody* connected = nullptr)
    {
        T* joint = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        joint->Reset();
        joint->SetConnectedBody(connected);
        gameObject.AttachComponent(*joint);
        joint->FinishLoad(0);
        return joint;
    }
    static Vector3f PositionOf(GameObject& gameObject) { return gameObject.GetTransform()->GetPosition(); }
    template <class D>
    static D DescOf(Joint& joint)
    {
        D desc;
        EXPECT_NE(joint.GetKitJoint(), nullptr);
        if (joint.GetKitJoint() != nullptr)
            joint.GetKitJoint()->saveToDesc(desc);
        return desc;
    }
};

TEST_F(JointTest, HingeLimitsAreOrderedWithTheirBouncinessAndOutOfRangeValuesAreClampedOnce)
{
    struct Case
    {
        float min, max;
        float low, high;        // degrees the description holds
        float lowBounce, highBounce;
        size_t errors;
    } cases[] = {{30, -30, -30, 30, 0.2f, 0.1f, 0}, {-20, 400, -20, 360, 0.1f, 0.2f, 1}, {-500, 10, -360, 10, 0.1f, 0.2f, 1}};
    for (const Case& c : cases)
    {
        messages.clear();
        GameObject* bob = BodyAt("Bob", Vector3f(0, 5, 0));
        HingeJoint* hinge = Joined<HingeJoint>(*bob);
        JointLimits limits;
        limits.min = c.min;
        limits.max = c.max;
        limits.minBounce = 0.1f;
        limits.maxBounce = 0.2f;
        hinge->SetLimits(limits);
        hinge->SetUseLimits(true);
        hinge->Create();
        const physics::RevoluteJointDesc desc = DescOf<physics::RevoluteJointDesc>(*hinge);
        const float toDegrees = 180.0f / 3.14159265f;
        EXPECT_NEAR(desc.limit.low.value * toDegrees, c.low, 1e-3f);
        EXPECT_NEAR(desc.limit.high.value * toDegrees, c.high, 1e-3f);
        EXPECT_FLOAT_EQ(desc.limit.low.restitution, c.lowBounce);
        EXPECT_FLOAT_EQ(desc.limit.high.restitution, c.highBounce);
        EXPECT_TRUE(desc.flags & physics::kRevoluteLimitEnabled);
        size_t errors = 0;
        for (const std::string& message : messages)
            errors += message.find("Joint limits for hinge joint out of bounds. Limits need to be between -360 and "
                                   "360 degrees.") != std::string::npos;
        EXPECT_EQ(errors, c.errors) << c.min << " " << c.max;
        DestroyObjectFully(bob, false);
    }
}

TEST_F(JointTest, AutoConfigurationRewritesTheConnectedAnchorAndWithoutABodyTheAnchorIsAWorldPoint)
{
    GameObject* top = BodyAt("Top", Vector3f(2, 6, 0));
    GameObject* bottom = BodyAt("Bottom", Vector3f(2, 4, 0));
    HingeJoint* linked = Joined<HingeJoint>(*bottom, top->QueryComponent<Rigidbody>());
    linked->SetAnchor(Vector3f(0, 1, 0));
    linked->SetAutoConfigureConnectedAnchor(true);
    // The anchor (2, 5, 0) in the top body's space.
    EXPECT_NEAR(linked->GetConnectedAnchor().y, -1.0f, 1e-4f);
    const physics::RevoluteJointDesc desc = DescOf<physics::RevoluteJointDesc>(*linked);
    EXPECT_NE(desc.actors[1], nullptr);
    EXPECT_NEAR(desc.localAnchor[1].y, -1.0f, 1e-4f);

    GameObject* lone = BodyAt("Lone", Vector3f(-3, 4, 1));
    HingeJoint* world = Joined<HingeJoint>(*lone);
    world->SetAnchor(Vector3f(0, 1, 0));
    EXPECT_NEAR(world->GetConnectedAnchor().x, -3.0f, 1e-4f);
    EXPECT_NEAR(world->GetConnectedAnchor().y, 5.0f, 1e-4f);
    const physics::RevoluteJointDesc worldDesc = DescOf<physics::RevoluteJointDesc>(*world);
    EXPECT_EQ(worldDesc.actors[1], nullptr);
    EXPECT_NEAR(worldDesc.localAnchor[1].y, 5.0f, 1e-4f);
}

TEST_F(JointTest, AConnectedBodyOnAnInactiveObjectOrTheOwnBodyConnectsToTheWorld)
{
    GameObject* own = BodyAt("Own", Vector3f(0, 5, 0));
    GameObject* parked = BodyAt("Parked", Vector3f(0, 8, 0));
    parked->SetActive(false);
    FixedJoint* joint = Joined<FixedJoint>(*own, parked->QueryComponent<Rigidbody>());
    EXPECT_EQ(DescOf<physics::D6JointDesc>(*joint).actors[1], nullptr);
    joint->SetConnectedBody(own->QueryComponent<Rigidbody>());
    joint->CheckConsistency();
    EXPECT_EQ(static_cast<Rigidbody*>(joint->GetConnectedBody()), nullptr);
}

TEST_F(JointTest, AConfigurableJointWithEveryMotionLockedHoldsLikeAFixedJointWithEitherBodyOrder)
{
    for (bool swap : {false, true})
    {
        GameObject* held = BodyAt("Held", Vector3f(swap ? 5.0f : 0.0f, 5, 0));
        GameObject* fixedHeld = BodyAt("FixedHeld", Vector3f(swap ? 5.0f : 0.0f, 5, 4));
        auto* configurable = static_cast<ConfigurableJoint*>(
            Object::CreateObjectByClassID(ConfigurableJoint::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        configurable->Reset();
        configurable->SetMotions(0, 0, 0, 0, 0, 0);
        configurable->SetSwapBodies(swap);
        held->AttachComponent(*configurable);
        configurable->FinishLoad(0);
        const physics::D6JointDesc desc = DescOf<physics::D6JointDesc>(*configurable);
        EXPECT_EQ(desc.actors[swap ? 1 : 0], held->QueryComponent<Rigidbody>()->GetActor());
        EXPECT_EQ(desc.actors[swap ? 0 : 1], nullptr);
        Joined<FixedJoint>(*fixedHeld);
        Step(50);
        EXPECT_NEAR(PositionOf(*held).y, 5.0f, 0.01f) << swap;
        EXPECT_NEAR(PositionOf(*fixedHeld).y, 5.0f, 0.01f);
        DestroyObjectFully(held, false);
        DestroyObjectFully(fixedHeld, false);
    }
}

TEST_F(JointTest, SceneValuesTheLayerCannotTakeBecomeDefaults)
{
    GameObject* bob = BodyAt("Bob", Vector3f(0, 5, 0));
    HingeJoint* hinge = Joined<HingeJoint>(*bob);
    for (const Vector3f& axis : {Vector3f(0, 0, 0), Vector3f(NAN, 0, 0), Vector3f(INFINITY, 1, 0)})
    {
        hinge->SetAxis(axis);
        hinge->FinishLoad(0);
        ASSERT_NE(hinge->GetKitJoint(), nullptr);
        const physics::RevoluteJointDesc desc = DescOf<physics::RevoluteJointDesc>(*hinge);
        // The layer's frame turns about its own axis: the joint's (1, 0, 0) in the body.
        EXPECT_NEAR(desc.localAxis[0].x, 1.0f, 1e-5f);
    }
    hinge->SetBreakForce(NAN);
    JointSpring spring;
    spring.spring = INFINITY;
    hinge->SetSpring(spring);
    hinge->FinishLoad(0);
    EXPECT_TRUE(std::isinf(hinge->GetBreakForce()));
    const physics::RevoluteJointDesc desc = DescOf<physics::RevoluteJointDesc>(*hinge);
    EXPECT_EQ(desc.maxForce, FLT_MAX);
    EXPECT_EQ(desc.spring.spring, 0.0f);
}

TEST_F(JointTest, AJointWithoutABodyMakesNoLayerJointAndSaysWhichObjectAtEachCreation)
{
    GameObject* bare = NewObject("Bare Hinge", Vector3f(0, 5, 0));
    HingeJoint* hinge = Joined<HingeJoint>(*bare);
    auto count = [&]() {
        size_t errors = 0;
        for (const std::string& message : messages)
            errors += message.find("The joint on \"Bare Hinge\" needs a Rigidbody") != std::string::npos;
        return errors;
    };
    const size_t before = count();
    EXPECT_GE(before, 1u);
    hinge->Create();
    EXPECT_EQ(hinge->GetKitJoint(), nullptr);
    EXPECT_EQ(count(), before + 1) << "one more creation, one more error";
}

TEST_F(JointTest, AHingeMotorSpinsItsBodyAndAHingeSpringTurnsItToTheTargetAngle)
{
    // A box hinged at its centre to the world about x: gravity gives no torque, so only the drive turns it.
    struct Case
    {
        bool motor;
        float targetVelocity, targetAngle; // degrees per second, degrees
    } cases[] = {{true, 90.0f, 0.0f}, {true, -45.0f, 0.0f}, {false, 0.0f, 40.0f}, {false, 0.0f, -25.0f}};
    for (const Case& c : cases)
    {
        GameObject* wheel = BodyAt("Wheel", Vector3f(0, 5, 0));
        HingeJoint* hinge = Joined<HingeJoint>(*wheel);
        if (c.motor)
        {
            JointMotor motor;
            motor.targetVelocity = c.targetVelocity;
            motor.force = 1000.0f;
            hinge->SetMotor(motor);
            hinge->SetUseMotor(true);
        }
        else
        {
            JointSpring spring;
            spring.spring = 40.0f;
            spring.damper = 8.0f;
            spring.targetPosition = c.targetAngle;
            hinge->SetSpring(spring);
            hinge->SetUseSpring(true);
        }
        hinge->Create();
        Step(c.motor ? 50 : 300);
        Rigidbody* body = wheel->QueryComponent<Rigidbody>();
        const Vector3f spin = body->GetAngularVelocity();
        EXPECT_NEAR(spin.y, 0.0f, 1e-3f);
        EXPECT_NEAR(spin.z, 0.0f, 1e-3f);
        EXPECT_NEAR(PositionOf(*wheel).y, 5.0f, 0.01f) << "the hinge holds its anchor";
        if (c.motor)
            EXPECT_NEAR(std::fabs(spin.x), std::fabs(c.targetVelocity) * kJointDegreesToRadians, 0.02f);
        else
        {
            const Quaternionf turn = wheel->GetTransform()->GetRotation();
            const float degrees = 2.0f * std::atan2(turn.x, turn.w) / kJointDegreesToRadians;
            EXPECT_NEAR(std::fabs(degrees), std::fabs(c.targetAngle), 2.0f);
            EXPECT_NEAR(spin.x, 0.0f, 0.05f) << "the damper has settled it";
        }
        DestroyObjectFully(wheel, false);
    }
}

TEST_F(JointTest, ACharacterJointDrivesTowardsTheRotationItWasCreatedIn)
{
    GameObject* limb = BodyAt("Limb", Vector3f(0, 5, 0));
    limb->GetTransform()->SetRotation(Quaternionf(0.0f, 0.38268343f, 0.0f, 0.92387953f));
    CharacterJoint* joint = Joined<CharacterJoint>(*limb);
    const Quaternionf target = joint->GetTargetRotation();
    EXPECT_NEAR(target.y, 0.38268343f, 1e-4f);
    EXPECT_NEAR(target.w, 0.92387953f, 1e-4f);
    const physics::D6JointDesc desc = DescOf<physics::D6JointDesc>(*joint);
    EXPECT_NEAR(desc.driveOrientation.w, 1.0f, 1e-4f) << "the pose at creation is the drive's target";
    EXPECT_EQ(desc.twistMotion, physics::kMotionLimited);
    EXPECT_EQ(desc.xMotion, physics::kMotionLocked);
    EXPECT_TRUE(desc.flags & physics::kD6SlerpDrive);
}

TEST_F(JointTest, TheJointClassesAndTheConstantForceRoundTripByteForByte)
{
    for (int32_t classID : {HingeJoint::kClassID, FixedJoint::kClassID, CharacterJoint::kClassID,
                            ConfigurableJoint::kClassID, ConstantForce::kClassID, SpringJoint::kClassID})
    {
        Object* object = Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
        object->Reset();
        std::vector<UInt8> bytes, again;
        WriteObjectToMemory(*object, bytes, 0);
        Object* copy = Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
        ReadObjectFromMemory(*copy, bytes, 0);
        WriteObjectToMemory(*copy, again, 0);
        EXPECT_EQ(bytes, again) << Object::ClassNameOfID(classID);
        EXPECT_GT(bytes.size(), 12u);
        DeleteObjectImmediately(object);
        DeleteObjectImmediately(copy);
    }
}

class ConstantForceTest : public JointTest
{
protected:
    ConstantForce* PushOn(GameObject& gameObject, const Vector3f& force)
    {
        ConstantForce* push = Add<ConstantForce>(gameObject);
        push->SetForce(force);
        return push;
    }
    // A fixed step the way the player loop runs it: behaviours first, then the simulation.
    void PlayerStep()
    {
        GetFixedBehaviourManager().Update();
        manager->FixedUpdate();
    }
};

TEST_F(ConstantForceTest, ItActsInTheSameStepBeforeTheScriptsAndLeavesKinematicBodiesAlone)
{
    GameObject* balloon = BodyAt("Balloon", Vector3f(0, 5, 0), 2.0f);
    PushOn(*balloon, Vector3f(0, 2.0f * 9.81f + 4.0f, 0));
    GameObject* post = BodyAt("Post", Vector3f(5, 5, 0));
    post->QueryComponent<Rigidbody>()->SetIsKinematic(true);
    PushOn(*post, Vector3f(0, 100, 0));
    PlayerStep();
    // 4 N up on 2 kg over one 0.02 s step.
    EXPECT_NEAR(balloon->QueryComponent<Rigidbody>()->GetVelocity().y, 2.0f * 0.02f, 1e-3f);
    EXPECT_EQ(ConstantForce::kExecutionOrder, -1);
    for (int i = 0; i < 20; i++)
        PlayerStep();
    EXPECT_FLOAT_EQ(PositionOf(*post).y, 5.0f);
    EXPECT_GT(PositionOf(*balloon).y, 5.0f);
}

TEST_F(ConstantForceTest, ZeroForcesStillWakeTheBody)
{
    GameObject* resting = BodyAt("Resting", Vector3f(0, 5, 0));
    PushOn(*resting, Vector3f(0, 0, 0));
    Rigidbody* body = resting->QueryComponent<Rigidbody>();
    body->GetActor()->putToSleep();
    ASSERT_TRUE(body->IsSleeping());
    GetFixedBehaviourManager().Update();
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(ConstantForceTest, WithoutABodyItSaysSoEveryStepUntilOneIsAdded)
{
    GameObject* bare = NewObject("Bare", Vector3f(0, 5, 0));
    PushOn(*bare, Vector3f(0, 1, 0));
    auto count = [&]() {
        size_t n = 0;
        for (const std::string& message : messages)
            n += message.find("ConstantForce requires a Rigidbody component, but non is present.") != std::string::npos;
        return n;
    };
    PlayerStep();
    PlayerStep();
    EXPECT_EQ(count(), 2u);
    Add<Rigidbody>(*bare);
    PlayerStep();
    EXPECT_EQ(count(), 2u);
}
} // namespace

// Spring joints: the band's limits in order, the world as the other side, a body held just past the far limit,
// the collision flag changed on a live joint, and a connected body that is not active.
TEST_F(JointTest, ASpringJointHoldsItsBodyInItsBandAndOrdersItsLimits)
{
    GameObject* hanging = BodyAt("Hanging", Vector3f(0.0f, 5.0f, 0.0f));
    SpringJoint* joint = static_cast<SpringJoint*>(
        Object::CreateObjectByClassID(SpringJoint::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    joint->Reset();
    EXPECT_EQ(joint->GetMaxDistance(), 0.5f);
    EXPECT_EQ(joint->GetSpring(), 2.0f);
    joint->SetMinDistance(2.0f);
    joint->SetMaxDistance(1.0f);
    joint->SetSpring(100.0f);
    joint->SetDamper(10.0f);
    hanging->AttachComponent(*joint);
    joint->FinishLoad(0);
    const physics::DistanceJointDesc desc = DescOf<physics::DistanceJointDesc>(*joint);
    EXPECT_EQ(desc.minDistance, 1.0f);
    EXPECT_EQ(desc.maxDistance, 2.0f);
    EXPECT_EQ(desc.actors[1], nullptr) << "the world";
    EXPECT_EQ(desc.flags, 7u);
    EXPECT_EQ(desc.spring.spring, 100.0f);
    // The anchor starts where it is (distance 0, below the band): the spring pushes the body out to 1 and gravity
    // takes it on to the far limit, where the spring carries its weight.
    const Vector3f hook = PositionOf(*hanging) + Vector3f(0.0f, 0.5f, 0.0f);
    Step(200);
    const float distance = Magnitude(PositionOf(*hanging) + Vector3f(0.0f, 0.5f, 0.0f) - hook);
    EXPECT_NEAR(distance, 2.0f + 9.81f / 100.0f, 0.03f);

    // The collision flag on a live joint keeps its anchors and spring.
    joint->SetEnableCollision(true);
    const physics::DistanceJointDesc changed = DescOf<physics::DistanceJointDesc>(*joint);
    EXPECT_TRUE(changed.jointFlags & physics::kJointCollisionEnabled);
    EXPECT_EQ(changed.localAnchor[1].y, desc.localAnchor[1].y);
    EXPECT_EQ(changed.spring.damper, 10.0f);

    // A connected body on an inactive game object counts as none.
    GameObject* parked = BodyAt("Parked", Vector3f(3.0f, 5.0f, 0.0f));
    parked->SetActive(false);
    GameObject* other = BodyAt("Other", Vector3f(-3.0f, 5.0f, 0.0f));
    SpringJoint* second = Joined<SpringJoint>(*other, parked->QueryComponent<Rigidbody>());
    EXPECT_EQ(DescOf<physics::DistanceJointDesc>(*second).actors[1], nullptr);
}
} // namespace physicstest
