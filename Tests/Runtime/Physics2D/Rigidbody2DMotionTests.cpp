// A 2D body moved by its Transform and by animator root motion: a child body under a falling parent keeps its
// own pose, a turn alone keeps the body where it is, an interpolation write is not a move, and root motion
// places a kinematic body and turns a dynamic one for one step.
#include <box2d/box2d.h>

#include <cmath>

#include "Runtime/Animation/AnimatorMoveData.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Tests/Runtime/Physics2D/Physics2DTestSupport.h"

using namespace physics2dtest;
using namespace Orvel;

namespace
{
Quaternionf TurnAboutZ(float radians) { return AxisAngleToQuaternion(Vector3f(0.0f, 0.0f, 1.0f), radians); }

TEST_F(Physics2DTest, AChildBodyUnderAFallingParentIsNotDraggedByTheParentsWriteBack)
{
    GameObject* parent = NewObject("Parent", Vector3f(0.0f, 5.0f, 0.0f));
    GameObject* child = NewObject("Child", Vector3f(2.0f, 6.0f, 0.0f), parent->GetTransform());
    Rigidbody2D* parentBody = Add<Rigidbody2D>(*parent);
    Rigidbody2D* childBody = Add<Rigidbody2D>(*child);
    childBody->SetGravityScale(0.0f);
    Step(5);
    EXPECT_LT(parentBody->GetBody()->GetPosition().y, 5.0f - 0.01f);
    // Weightless and awake, the child stays where it was while its parent falls.
    EXPECT_FLOAT_EQ(childBody->GetBody()->GetPosition().y, 6.0f);
    EXPECT_NEAR(child->GetTransform()->GetPosition().y, 6.0f, 1e-5f);
}

TEST_F(Physics2DTest, ATurnAloneKeepsTheBodysPositionAndAnInterpolationWriteIsNotAMove)
{
    GameObject* object = NewObject("Body", Vector3f(0.0f, 0.0f, 0.0f));
    Rigidbody2D* body = Add<Rigidbody2D>(*object);
    body->SetGravityScale(0.0f);
    body->GetBody()->SetTransform(b2Vec2(3.0f, 1.0f), 0.0f);
    object->GetTransform()->SetRotation(TurnAboutZ(0.5f));
    EXPECT_FLOAT_EQ(body->GetBody()->GetPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(body->GetBody()->GetPosition().y, 1.0f);
    EXPECT_NEAR(body->GetBody()->GetAngle(), 0.5f, 1e-5f);

    body->SetInterpolate(1);
    struct Case
    {
        float offset;
        bool moves;
    };
    for (const Case& c : {Case{0.00005f, false}, Case{0.001f, true}})
    {
        SCOPED_TRACE(c.offset);
        Physics2DPoseRecord& pose = body->GetPoseRecord();
        body->GetBody()->SetTransform(b2Vec2(3.0f, 1.0f), 0.5f);
        object->GetTransform()->SetPosition(Vector3f(3.0f, 1.0f, 0.0f));
        pose.previousPoseValid = true;
        object->GetTransform()->SetPosition(Vector3f(3.0f + c.offset, 1.0f, 0.0f));
        EXPECT_EQ(body->GetBody()->GetPosition().x == 3.0f, !c.moves);
        EXPECT_EQ(pose.previousPoseValid, !c.moves);
    }
}

TEST_F(Physics2DTest, RootMotionPlacesAKinematicBodyAndTurnsADynamicOneForOneStep)
{
    GameObject* kinematic = NewObject("Kinematic", Vector3f(1.0f, 2.0f, 0.0f));
    Rigidbody2D* placed = Add<Rigidbody2D>(*kinematic);
    placed->SetIsKinematic(true);
    AnimatorMoveData move;
    move.deltaPosition = Vector3f(0.5f, -0.25f, 0.0f);
    move.targetRotation = TurnAboutZ(1.0f);
    placed->ApplyRootMotion(move);
    EXPECT_EQ(move.hasBeenHandled, 1);
    EXPECT_FLOAT_EQ(placed->GetBody()->GetPosition().x, 1.5f);
    EXPECT_FLOAT_EQ(placed->GetBody()->GetPosition().y, 1.75f);
    EXPECT_NEAR(placed->GetBody()->GetAngle(), 1.0f, 1e-5f);
    // A record already used is left alone.
    placed->ApplyRootMotion(move);
    EXPECT_FLOAT_EQ(placed->GetBody()->GetPosition().x, 1.5f);

    GameObject* dynamic = NewObject("Dynamic");
    Rigidbody2D* turned = Add<Rigidbody2D>(*dynamic);
    Add<BoxCollider2D>(*dynamic);
    turned->SetGravityScale(0.0f);
    turned->GetBody()->SetAngularVelocity(0.25f);
    AnimatorMoveData turn;
    turn.targetRotation = TurnAboutZ(0.4f);
    turn.gravityWeight = 1.0f;
    turned->ApplyRootMotion(turn);
    const float step = time->GetFixedDeltaTime();
    ASSERT_GT(step, 0.0f);
    EXPECT_NEAR(turned->GetBody()->GetAngularVelocity(), 0.4f / step, 1e-3f);
    EXPECT_EQ(turned->GetBody()->GetAngularDamping(), 0.0f);
    Step(1);
    // One step reaches the angle; the write-back gives the body back its own spin and damping.
    EXPECT_NEAR(turned->GetBody()->GetAngle(), 0.4f, 1e-4f);
    EXPECT_NEAR(turned->GetBody()->GetAngularVelocity(), 0.25f, 1e-6f);
    EXPECT_NEAR(turned->GetBody()->GetAngularDamping(), 0.05f, 1e-6f);
}
} // namespace
