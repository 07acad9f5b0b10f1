// An Animator applying root motion on a game object with a rigid body hands the motion to the body: a kinematic
// body takes it as its target (the Animator leaves the Transform alone, the step carries it there), a dynamic one
// as its velocity.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Tests/Runtime/Animation/TextControllerFixture.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"
#include "Tools/SerializedFileWriter/AvatarSource.h"

using namespace physicstest;
using namespace Orvel;

namespace
{
class AnimatedBody : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        std::string error;
        m_Figure = animtest::AvatarFromTextFile(std::string(ORVEL_SAMPLE_ANIMATION_DIR) + "/SampleFigure.avatar",
                                                m_Objects, error);
        ASSERT_NE(m_Figure, nullptr) << error;
        // The clip carries the figure forward one unit a second.
        m_Controller = animtest::ControllerOfClip(
            "name Stride\ntype 2\nrange 0 1\nloop 1\ndenserate 1\nconstant - RootT.y 1\n"
            "dense - MotionT.z\nsample 0 1\nconstant - MotionT.x 0\nconstant - MotionT.y 0\n",
            "name Striding\nclip 1\nlayer Base\nstate Stride 0 loop\n", m_Objects, error);
        ASSERT_NE(m_Controller, nullptr) << error;
    }
    void TearDown() override
    {
        PhysicsTest::TearDown();
        for (Object* object : m_Objects)
            DeleteObjectImmediately(object);
    }
    // A walker with a box and a rigid body, its Animator applying root motion.
    Animator& MakeWalker(const char* name, float x, bool kinematic, Rigidbody*& body)
    {
        GameObject* walker = NewObject(name, Vector3f(x, 0.0f, 0.0f));
        Add<BoxCollider>(*walker);
        body = Add<Rigidbody>(*walker);
        body->SetIsKinematic(kinematic);
        body->SetUseGravity(false);
        auto* animator = Add<Animator>(*walker);
        animator->SetApplyRootMotion(true);
        animator->SetAvatar(m_Figure);
        animator->SetRuntimeAnimatorController(m_Controller);
        animator->FinishLoad(0);
        return *animator;
    }

    Avatar* m_Figure = nullptr;
    AnimatorController* m_Controller = nullptr;
    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(AnimatedBody, RootMotionIsTheKinematicBodysTargetAndTheDynamicBodysVelocity)
{
    Rigidbody* kinematicBody = nullptr;
    Rigidbody* dynamicBody = nullptr;
    Animator& kinematic = MakeWalker("Kinematic Walker", 0.0f, true, kinematicBody);
    Animator& dynamic = MakeWalker("Dynamic Walker", 5.0f, false, dynamicBody);
    ASSERT_TRUE(kinematic.IsReady() && dynamic.IsReady());
    Animator* list[2] = {&kinematic, &dynamic};
    Animator::UpdateAvatars(list, 2, true, true, 0.0f, 0.0f);
    for (int frame = 0; frame < 5; ++frame)
    {
        FakeNow() += 0.1;
        time->Update();
        Animator::UpdateAvatars(list, 2, true, true, 0.1f, 0.0f);
    }

    Transform* kinematicTransform = kinematic.GetGameObjectPtr()->GetTransform();
    Transform* dynamicTransform = dynamic.GetGameObjectPtr()->GetTransform();
    EXPECT_NEAR(kinematicTransform->GetPosition().z, 0.0f, 1e-5f) << "the body took the motion, not the Animator";
    EXPECT_NEAR(dynamicTransform->GetPosition().z, 0.0f, 1e-5f) << "the body took the motion, not the Animator";
    EXPECT_NEAR(kinematicBody->GetPosition().z, 0.5f, 0.02f) << "five tenths of a second at one unit a second";
    ASSERT_GT(time->GetDeltaTime(), 0.0f);
    EXPECT_NEAR(dynamicBody->GetVelocity().z, 0.1f / time->GetDeltaTime(), 0.05f)
        << "the last frame's motion over the frame's time";
    Step(1);
    EXPECT_NEAR(kinematicTransform->GetPosition().z, 0.5f, 0.02f) << "the step carries the Transform to the target";
    EXPECT_GT(dynamicTransform->GetPosition().z, 0.0f) << "the step moves the dynamic body forward";
    EXPECT_NEAR(dynamicTransform->GetPosition().x, 5.0f, 1e-4f);
}
