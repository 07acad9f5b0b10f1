// Goals and the look-at that a script sets from OnAnimatorIK: the figure's left hand lands on its goal, its head
// turns its face (the head frame's -Y) to the look-at point, and everything is forgotten by the next frame. Set
// anywhere else, or with a goal that does not exist or a value that is not finite, nothing changes and the log
// says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/HumanDescription.h"
#include "Runtime/Animation/Torsade/VectorMath.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/Transform.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Animation/FigureTransforms.h"
#include "Tests/Runtime/Animation/TextControllerFixture.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace scripttest
{
// What the reach script does in OnAnimatorIK of layer 0, set by each test.
struct ReachOrders
{
    bool reach = false;
    OrvelEngine::Vector3 hand, look;
    int32_t goal = int32_t(OrvelEngine::AvatarIKGoal::LeftHand);
    float weight = 1.0f;
};
ReachOrders& Orders()
{
    static ReachOrders orders;
    return orders;
}

class AnimatorReachScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(AnimatorReachScript)
public:
    ORVEL_DECLARE_METHOD(OnAnimatorIK, void(int32_t));
};
ORVEL_DEFINE_CLASS(AnimatorReachScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "AnimatorReachScript")
{
}
void AnimatorReachScript::OnAnimatorIK(int32_t layer)
{
    using OrvelEngine::AvatarIKGoal;
    managed::Ref<OrvelEngine::Animator> animator = GetComponent<OrvelEngine::Animator>();
    if (layer != 0 || !Orders().reach || animator == nullptr)
        return;
    const AvatarIKGoal goal = AvatarIKGoal(Orders().goal);
    animator->SetIKPosition(goal, Orders().hand);
    animator->SetIKPositionWeight(goal, Orders().weight);
    animator->SetLookAtPosition(Orders().look);
    animator->SetLookAtWeight(Orders().weight, 0.0f, 1.0f, 0.0f, 0.0f);
}
} // namespace scripttest

namespace
{
using Orvel::Transform;
using Torsade::float4;

float4 At(const Transform& transform)
{
    const Vector3f p = transform.GetPosition();
    return float4(p.x, p.y, p.z, 0.0f);
}

class AnimatorIKGoals : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        scripttest::Orders() = scripttest::ReachOrders();
        std::string error;
        m_Figure = animtest::AvatarFromTextFile(std::string(ORVEL_SAMPLE_ANIMATION_DIR) + "/SampleFigure.avatar",
                                                m_Objects, error);
        ASSERT_NE(m_Figure, nullptr) << error;
        // Standing still, the arms out with the elbows a little bent (a straight limb has no plane to bend in);
        // one IK-pass layer.
        m_Controller = animtest::ControllerOfClip("name Stand\ntype 2\nrange 0 1\nloop 1\nconstant - RootT.y 1\n"
                                                  "constant - Left_Forearm_Stretch 0.3\n",
                                                  "name Standing\nclip 1\nlayer Base\nstate Stand 0 loop no-foot-ik\n",
                                                  m_Objects, error);
        ASSERT_NE(m_Controller, nullptr) << error;
        std::vector<std::string> paths;
        m_Bones = animtest::ByName(animtest::MakeFigure(*m_Figure, paths, "Reaching Figure"));
        ASSERT_TRUE(m_Bones.count("LeftHand") && m_Bones.count("Head"));
        Orvel::GameObject& figure = *m_Bones["Hips"]->GetParent()->GetGameObjectPtr();
        figure.GetTransform()->SetPosition(Vector3f(2.0f, 0.0f, 1.0f));
        m_Animator = static_cast<Animator*>(Orvel::AddComponent(figure, Animator::kClassID, nullptr, &error));
        ASSERT_NE(m_Animator, nullptr) << error;
        m_Animator->SetApplyRootMotion(false);
        m_Animator->SetAvatar(m_Figure);
        m_Animator->SetRuntimeAnimatorController(m_Controller);
        m_Animator->FinishLoad(0);
        AddScriptTo(figure, scripttest::AnimatorReachScript::Class());
        ASSERT_TRUE(m_Animator->IsReady() && m_Animator->IsHuman());
    }
    void TearDown() override
    {
        ScriptComponentTest::TearDown();
        for (Object* object : m_Objects)
            DeleteObjectImmediately(object);
    }
    void Frame()
    {
        Animator* list[1] = {m_Animator};
        Animator::UpdateAvatars(list, 1, true, true, 0.02f, 0.02f);
    }
    // Where the head's face points: the head frame's -Y.
    float4 Face()
    {
        const Torsade::Human& human = *m_Animator->GetAvatarConstant()->m_Human;
        const Quaternionf q = m_Bones["Head"]->GetRotation();
        const float4 frame = ApplyPostRotation(human, human.m_HumanBoneIndex[Torsade::kHead], float4(q.x, q.y, q.z, q.w));
        return Torsade::quatRotate(frame, float4(0.0f, -1.0f, 0.0f, 0.0f));
    }
    float AngleTo(const float4& direction, const float4& to)
    {
        return std::acos(std::clamp(Torsade::dot3(direction, to) / (Torsade::length3(direction) * Torsade::length3(to)),
                                    -1.0f, 1.0f));
    }

    Avatar* m_Figure = nullptr;
    AnimatorController* m_Controller = nullptr;
    Animator* m_Animator = nullptr;
    std::map<std::string, Transform*> m_Bones;
    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(AnimatorIKGoals, GoalsSetInOnAnimatorIKPutTheHandOnItAndTurnTheFaceThenLastOneFrame)
{
    Frame();
    const float4 restHand = At(*m_Bones["LeftHand"]);
    const float4 shoulder = At(*m_Bones["LeftUpperArm"]);
    const float4 restFace = Face();
    // Ahead of the shoulder and up, within the arm's reach; the look-at above and to the figure's right.
    const float4 goal = shoulder + float4(0.1f, 0.15f, 0.35f, 0.0f);
    const float4 look = At(*m_Bones["Head"]) + float4(0.5f, 0.4f, 1.0f, 0.0f);
    scripttest::Orders().reach = true;
    scripttest::Orders().hand = OrvelEngine::Vector3(goal.x, goal.y, goal.z);
    scripttest::Orders().look = OrvelEngine::Vector3(look.x, look.y, look.z);
    Frame();
    const float4 hand = At(*m_Bones["LeftHand"]);
    EXPECT_LT(Torsade::length3(hand - goal), 1e-3f) << "hand at " << hand.x << " " << hand.y << " " << hand.z;
    EXPECT_GT(Torsade::length3(restHand - goal), 0.2f) << "the goal is away from the resting hand";
    const float4 toLook = look - At(*m_Bones["Head"]);
    EXPECT_LT(AngleTo(Face(), toLook), 0.05f);
    EXPECT_GT(AngleTo(restFace, toLook), 0.4f) << "at rest the face does not point there";
    EXPECT_LT(AngleTo(restFace, float4(0.0f, 0.0f, 1.0f, 0.0f)), 0.05f) << "at rest the face looks ahead (+z)";

    // Weights do not outlive the frame they were set in.
    scripttest::Orders().reach = false;
    Frame();
    EXPECT_LT(Torsade::length3(At(*m_Bones["LeftHand"]) - restHand), 1e-4f);
    EXPECT_LT(AngleTo(Face(), restFace), 1e-3f);
}

TEST_F(AnimatorIKGoals, OutsideOnAnimatorIKOrWithBadValuesNothingIsTakenAndTheLogSaysWhy)
{
    Frame();
    const float4 restHand = At(*m_Bones["LeftHand"]);
    {
        LogCapture log;
        EXPECT_FALSE(m_Animator->SetIKGoalPosition(2, Vector3f(0.0f, 2.0f, 0.0f)));
        EXPECT_FALSE(m_Animator->SetIKGoalPositionWeight(2, 1.0f));
        EXPECT_FALSE(m_Animator->SetLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, 0.5f));
        Frame();
        EXPECT_TRUE(log.Contains("Animator.SetIKPosition: goals and the look-at are taken only in OnAnimatorIK"))
            << log.Text();
    }
    EXPECT_LT(Torsade::length3(At(*m_Bones["LeftHand"]) - restHand), 1e-4f);

    struct Case
    {
        int32_t goal;
        float x;
        const char* logged;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {4, 0.0f, "Animator.SetIKPosition: there is no IK goal 4"},
        {-1, 0.0f, "Animator.SetIKPosition: there is no IK goal -1"},
        {2, nan, "Animator.SetIKPosition: the value is not finite; it is ignored"},
        {2, std::numeric_limits<float>::infinity(), "Animator.SetIKPosition: the value is not finite; it is ignored"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.logged);
        LogCapture log;
        scripttest::Orders().reach = true;
        scripttest::Orders().goal = c.goal;
        scripttest::Orders().hand = OrvelEngine::Vector3(c.x, 2.0f, 0.0f);
        scripttest::Orders().look = OrvelEngine::Vector3(nan, 0.0f, 0.0f);
        scripttest::Orders().weight = 0.0f;
        Frame();
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        const float4 hand = At(*m_Bones["LeftHand"]);
        EXPECT_TRUE(std::isfinite(hand.x) && std::isfinite(hand.y) && std::isfinite(hand.z));
        EXPECT_LT(Torsade::length3(hand - restHand), 1e-4f) << "the left hand stays";
        EXPECT_TRUE(log.Contains("Animator.SetLookAtPosition: the value is not finite; it is ignored")) << log.Text();
    }
}
