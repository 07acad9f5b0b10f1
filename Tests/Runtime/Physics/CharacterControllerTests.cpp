// The character controller component over the real kit: moves written back to the Transform, root motion with
// gravity, teleports, sizes, bounds, trigger refusal, refused descriptions and its serialized form.
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/Physics/CharacterControllerKit.h"
#include "Platform/Physics/PhysicsActor.h"
#include "Runtime/Animation/AnimatorMoveData.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

using Orvel::GameObject;
using physicstest::PhysicsTest;

namespace
{
class CharacterControllerTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        GameObject* floor = NewObject("Floor", Vector3f(0.0f, -0.5f, 0.0f));
        Add<BoxCollider>(*floor)->SetSize(Vector3f(40.0f, 1.0f, 40.0f));
        // A positive frame time for velocities and gravity.
        for (int i = 0; i < 5 && time->GetDeltaTime() <= 0.0f; i++)
        {
            physicstest::FakeNow() += 0.02;
            time->Update();
        }
    }
    // A controller of height 2 and radius 0.3 whose foot stands on the floor.
    CharacterController* NewWalker(const Vector3f& at = Vector3f(0.0f, 1.08f, 0.0f))
    {
        walker = NewObject("Walker", at);
        return Add<CharacterController>(*walker);
    }
    static void SendRootMotion(CharacterController& controller, AnimatorMoveData& record)
    {
        MessageData data;
        data.data.pointer = &record;
        controller.GetGameObjectPtr()->SendMessage(kOnAnimatorMoveBuiltin, data);
    }
    GameObject* walker = nullptr;
};

TEST_F(CharacterControllerTest, MovesClimbTheStepAndTheTransformAndVelocityFollow)
{
    GameObject* step = NewObject("Step", Vector3f(3.0f, 0.125f, 0.0f));
    Add<BoxCollider>(*step)->SetSize(Vector3f(2.0f, 0.25f, 2.0f));
    CharacterController* controller = NewWalker();
    ASSERT_NE(controller->GetKitController(), nullptr);
    EXPECT_EQ(controller->GetShapeIfExists(), controller->GetKitController()->getActor()->getShapes()[0]);
    EXPECT_EQ(controller->GetShapeIfExists()->userData, controller);
    EXPECT_EQ(controller->GetRigidbody(), nullptr);
    uint32_t flags = 0;
    for (int i = 0; i < 80; i++)
        flags = controller->Move(Vector3f(0.05f, -0.04f, 0.0f));
    EXPECT_EQ(flags & physics::kCollisionDown, physics::kCollisionDown);
    const Vector3f at = walker->GetTransform()->GetPosition();
    EXPECT_GT(at.x, 2.5f);
    EXPECT_NEAR(at.y - 1.0f, 0.25f, 0.1f);
    EXPECT_EQ(controller->GetCollisionFlags(), flags);
    // On level ground, the velocity is the move over the frame time.
    controller->Move(Vector3f(0.05f, 0.0f, 0.0f));
    EXPECT_NEAR(controller->GetVelocity().x, 0.05f * time->GetInvDeltaTime(), 1e-2f);
}

TEST_F(CharacterControllerTest, TheSlopeLimitReachesTheKitAsACosineAndOverARightAngleAsZero)
{
    CharacterController* controller = NewWalker();
    EXPECT_NEAR(controller->GetKitController()->getSlopeLimit(), std::cos(45.0f / 180.0f * 3.1415927f), 1e-5f);
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*controller, bytes, 0);
    // The slope limit is the third float after the component part.
    std::vector<UInt8> steeper = bytes;
    const float limit = 100.0f;
    std::memcpy(steeper.data() + steeper.size() - 9 * 4 + 2 * 4, &limit, 4);
    ReadObjectFromMemory(*controller, steeper, 0);
    controller->FinishLoad(0);
    EXPECT_EQ(controller->GetSlopeLimit(), 100.0f);
    ASSERT_NE(controller->GetKitController(), nullptr);
    EXPECT_EQ(controller->GetKitController()->getSlopeLimit(), 0.0f);
}

TEST_F(CharacterControllerTest, RootMotionAddsWeightedGravityAndTeleportsResetTheFall)
{
    CharacterController* controller = NewWalker(Vector3f(0.0f, 10.0f, 0.0f));
    const float dt = time->GetDeltaTime();
    struct Case
    {
        float weight;
        float effective;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{1.0f, 1.0f}, Case{1.5f, 1.0f}, Case{-1.0f, 0.0f}})
    {
        SCOPED_TRACE(c.weight);
        walker->GetTransform()->SetPosition(Vector3f(0.0f, 10.0f, 0.0f));
        EXPECT_EQ(controller->GetFallSpeed(), 0.0f);
        AnimatorMoveData record;
        record.deltaPosition = Vector3f(0.0f, 0.1f, 0.0f);
        record.gravityWeight = c.weight;
        SendRootMotion(*controller, record);
        EXPECT_EQ(record.hasBeenHandled, 1);
        const float fall = dt * manager->GetGravity().y;
        const float expected = dt * fall * c.effective + 0.1f * (1.0f - c.effective);
        EXPECT_NEAR(walker->GetTransform()->GetPosition().y, 10.0f + expected, 1e-4f);
        EXPECT_NEAR(controller->GetFallSpeed(), fall, 1e-5f);
    }
    // A turn leaves the fall speed alone; a teleport resets it.
    walker->GetTransform()->SetRotation(Quaternionf(0.0f, 0.70710677f, 0.0f, 0.70710677f));
    EXPECT_NE(controller->GetFallSpeed(), 0.0f);
    walker->GetTransform()->SetPosition(Vector3f(1.0f, 10.0f, 0.0f));
    EXPECT_EQ(controller->GetFallSpeed(), 0.0f);
    EXPECT_NEAR(controller->GetKitController()->getPosition().x, 1.0, 1e-6);

    // Disabled, the record stays for the animator.
    controller->SetEnabled(false);
    AnimatorMoveData record;
    record.gravityWeight = 1.0f;
    SendRootMotion(*controller, record);
    EXPECT_EQ(record.hasBeenHandled, 0);
    EXPECT_EQ(controller->Move(Vector3f(1.0f, 0.0f, 0.0f)), 0u);
}

TEST_F(CharacterControllerTest, ACharacterControllerIsNeverATrigger)
{
    CharacterController* controller = NewWalker();
    controller->SetIsTrigger(true);
    EXPECT_FALSE(controller->GetIsTrigger());
    EXPECT_TRUE(Logged("A Character Controller cannot be a trigger."));
    messages.clear();
    controller->SetIsTrigger(false);
    EXPECT_TRUE(messages.empty());
}

TEST_F(CharacterControllerTest, BoundsEncloseTheCapsuleAndWithoutAControllerComeFromTheBase)
{
    CharacterController* controller = NewWalker(Vector3f(1.0f, 2.0f, 3.0f));
    AABB bounds = controller->GetBounds();
    EXPECT_NEAR(bounds.GetCenter().y, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.GetExtent().y, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.GetExtent().x, 0.3f, 1e-5f);
    controller->SetEnabled(false);
    bounds = controller->GetBounds();
    EXPECT_EQ(bounds.GetCenter(), controller->Collider::GetBounds().GetCenter());
}

TEST_F(CharacterControllerTest, SmartResetWithoutBoundsTakesHalfAUnitAndTwo)
{
    CharacterController* controller = NewWalker();
    controller->SmartReset();
    EXPECT_EQ(controller->GetRadius(), 0.5f);
    EXPECT_EQ(controller->GetHeight(), 2.0f);
    EXPECT_NEAR(controller->GetKitController()->getRadius(), 0.5f, 1e-6f);
    EXPECT_NEAR(controller->GetKitController()->getHeight(), 1.0f, 1e-6f);
}

TEST_F(CharacterControllerTest, SizesTakeTheScaleAndANaNSizeTheMinimum)
{
    CharacterController* controller = NewWalker();
    walker->GetTransform()->SetLocalScale(Vector3f(2.0f, 3.0f, 1.0f));
    EXPECT_NEAR(controller->GetKitController()->getRadius(), 0.6f, 1e-5f);
    EXPECT_NEAR(controller->GetKitController()->getHeight(), 6.0f - 1.2f, 1e-5f);
    float radius = 0.0f, height = 0.0f;
    controller->SetRadius(std::nanf(""));
    controller->GetScaledRadiusAndHeight(radius, height);
    EXPECT_EQ(radius, 1e-5f);
}

TEST_F(CharacterControllerTest, ADescriptionTheKitRefusesLeavesNoControllerAndMovesNothing)
{
    CharacterController* controller = NewWalker();
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*controller, bytes, 0);
    std::vector<UInt8> refused = bytes;
    const float negative = -0.5f;
    // The skin width is the fifth float after the component part.
    std::memcpy(refused.data() + refused.size() - 9 * 4 + 4 * 4, &negative, 4);
    ReadObjectFromMemory(*controller, refused, 0);
    controller->FinishLoad(0);
    EXPECT_EQ(controller->GetKitController(), nullptr);
    EXPECT_EQ(controller->GetShapeIfExists(), nullptr);
    EXPECT_EQ(controller->Move(Vector3f(1.0f, 0.0f, 0.0f)), 0u);
    EXPECT_EQ(walker->GetTransform()->GetPosition().x, 0.0f);
}

TEST_F(CharacterControllerTest, TheSerializedFormRoundTripsWithoutTriggerOrEnabledFlags)
{
    Object* object = Object::CreateObjectByClassID(CharacterController::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    object->Reset();
    std::vector<UInt8> bytes, again;
    WriteObjectToMemory(*object, bytes, 0);
    Object* copy = Object::CreateObjectByClassID(CharacterController::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ReadObjectFromMemory(*copy, bytes, 0);
    WriteObjectToMemory(*copy, again, 0);
    EXPECT_EQ(bytes, again);
    // After the game object reference, nine floats: height, radius, slope limit, step, skin, minimum and centre.
    float expected[9] = {2.0f, 0.3f, 45.0f, 0.3f, 0.08f, 0.0f, 0.0f, 0.0f, 0.0f};
    ASSERT_GE(bytes.size(), sizeof expected);
    EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - sizeof expected, expected, sizeof expected), 0);
    EXPECT_FALSE(static_cast<CharacterController*>(copy)->GetIsTrigger());
    DeleteObjectImmediately(object);
    DeleteObjectImmediately(copy);
}
} // namespace
