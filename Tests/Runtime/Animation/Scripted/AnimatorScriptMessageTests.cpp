// The Animator's messages to the scripts on its game object: OnAnimatorMove takes the root motion over from
// the Animator (the Transform stays where the script leaves it), and OnAnimatorIK comes once per IK-pass
// layer, in layer order, after the move. An Animator without such scripts moves by its root motion itself. The
// events of the clips it plays reach the scripts' methods of the same name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/Transform.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Animation/TextControllerFixture.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tools/SerializedFileWriter/AvatarSource.h"

namespace scripttest
{
// Notes the Animator's messages in ScriptCalls().
class AnimatorMessageScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(AnimatorMessageScript)
public:
    ORVEL_DECLARE_METHOD(OnAnimatorMove, void());
    ORVEL_DECLARE_METHOD(OnAnimatorIK, void(int32_t));
    ORVEL_DECLARE_METHOD(Footfall, void(int32_t));
};
ORVEL_DEFINE_CLASS(AnimatorMessageScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "AnimatorMessageScript")
{
}
void AnimatorMessageScript::OnAnimatorMove() { ScriptCalls().push_back("OnAnimatorMove"); }
void AnimatorMessageScript::OnAnimatorIK(int32_t layer)
{
    ScriptCalls().push_back("OnAnimatorIK " + std::to_string(layer));
}
void AnimatorMessageScript::Footfall(int32_t foot) { ScriptCalls().push_back("Footfall " + std::to_string(foot)); }
} // namespace scripttest

namespace
{
using scripttest::ScriptCalls;

class AnimatorScriptMessages : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        std::string error;
        m_Figure = animtest::AvatarFromTextFile(std::string(ORVEL_SAMPLE_ANIMATION_DIR) + "/SampleFigure.avatar",
                                                m_Objects, error);
        ASSERT_NE(m_Figure, nullptr) << error;
        // Two layers, both in the IK pass; the clip carries the figure forward one unit a second.
        m_Controller = animtest::ControllerOfClip(
            "name Stride\ntype 2\nrange 0 1\nloop 1\ndenserate 1\nconstant - RootT.y 1\n"
            "dense - MotionT.z\nsample 0 1\nconstant - MotionT.x 0\nconstant - MotionT.y 0\n",
            "name Striding\nclip 1\nlayer Base\nstate Stride 0 loop\nlayer Upper\nbody 44 52\nstate Stride 0 loop\n",
            m_Objects, error);
        ASSERT_NE(m_Controller, nullptr) << error;
    }
    void TearDown() override
    {
        ScriptComponentTest::TearDown();
        for (Object* object : m_Objects)
            DeleteObjectImmediately(object);
    }
    // A figure's game object with an Animator applying root motion, and the message script when asked.
    Animator& MakeFigure(const char* name, bool script)
    {
        Orvel::GameObject* figure = NewGameObject(name, true);
        std::string error;
        auto* animator = static_cast<Animator*>(Orvel::AddComponent(*figure, Animator::kClassID, nullptr, &error));
        EXPECT_NE(animator, nullptr) << error;
        animator->SetApplyRootMotion(true);
        animator->SetAvatar(m_Figure);
        animator->SetRuntimeAnimatorController(m_Controller);
        animator->FinishLoad(0);
        if (script)
            AddScriptTo(*figure, scripttest::AnimatorMessageScript::Class());
        return *animator;
    }

    Avatar* m_Figure = nullptr;
    AnimatorController* m_Controller = nullptr;
    std::vector<Object*> m_Objects;
};
} // namespace

TEST_F(AnimatorScriptMessages, AMoveScriptTakesTheRootMotionOverAndEachIKPassLayerCallsItsScripts)
{
    Animator& scripted = MakeFigure("Scripted Figure", true);
    Animator& plain = MakeFigure("Plain Figure", false);
    ASSERT_TRUE(scripted.IsReady() && scripted.IsHuman());
    Animator* list[2] = {&scripted, &plain};
    Animator::UpdateAvatars(list, 2, true, true, 0.0f, 0.0f);
    ScriptCalls().clear();
    for (int frame = 0; frame < 5; ++frame)
        Animator::UpdateAvatars(list, 2, true, true, 0.1f, 0.0f);
    std::vector<std::string> expected;
    for (int frame = 0; frame < 5; ++frame)
        expected.insert(expected.end(), {"OnAnimatorMove", "OnAnimatorIK 0", "OnAnimatorIK 1"});
    EXPECT_EQ(ScriptCalls(), expected);
    EXPECT_NEAR(scripted.GetGameObjectPtr()->GetTransform()->GetPosition().z, 0.0f, 1e-5f)
        << "the script's OnAnimatorMove did not move it";
    EXPECT_NEAR(plain.GetGameObjectPtr()->GetTransform()->GetPosition().z, 0.5f, 0.02f)
        << "without a script the root motion moves it";
}

TEST_F(AnimatorScriptMessages, TheEventsOfTheClipsItPlaysReachTheScriptsMethodsInTimeOrder)
{
    std::string error;
    // Footfalls at a quarter and three quarters of a one-second stride, left (1) then right (2).
    AnimatorController* stepping = animtest::ControllerOfClip(
        "name Steps\ntype 2\nrange 0 1\nloop 1\nconstant - RootT.y 1\nevent 0.25 Footfall 0 1\n"
        "event 0.75 Footfall 0 2\n",
        "name Stepping\nclip 1\nlayer Base\nstate Steps 0 loop\n", m_Objects, error);
    ASSERT_NE(stepping, nullptr) << error;
    Animator& figure = MakeFigure("Stepping Figure", true);
    figure.SetRuntimeAnimatorController(stepping);
    ASSERT_TRUE(figure.IsReady());
    Animator* list[1] = {&figure};
    Animator::UpdateAvatars(list, 1, true, true, 0.0f, 0.0f);
    ScriptCalls().clear();
    for (int frame = 0; frame < 6; ++frame)
        Animator::UpdateAvatars(list, 1, true, true, 0.2f, 0.0f);
    std::vector<std::string> events;
    for (const std::string& call : ScriptCalls())
        if (call.rfind("Footfall", 0) == 0)
            events.push_back(call);
    // 1.2 s of evaluation: the footfalls at 0.25 and 0.75; the next, at 1.25, is still ahead.
    EXPECT_EQ(events, (std::vector<std::string>{"Footfall 1", "Footfall 2"}));
}
