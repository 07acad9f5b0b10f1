// The animation events of the clips an Animator plays: fired in the prepare pass, in clip order, across the
// loop's wrap, with the Animator as their target; a clip without events fires nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Scene/AddComponent.h"
#include "Tests/Runtime/Animation/AnimatorSceneFixture.h"
#include "Tests/Runtime/Animation/TextControllerFixture.h"
#include "Tests/Runtime/Animation/WrittenBundleTest.h"

namespace
{
struct FiredEvent
{
    std::string function;
    float time;
    Orvel::Component* target;
};
std::vector<FiredEvent>* s_AnimatorFired = nullptr;

class AnimatorEvents : public animtest::WrittenBundleTest<animtest::kBootBundle>
{
protected:
    void SetUp() override
    {
        WrittenBundleTest::SetUp();
        m_Saved = GetAnimationEventSlots();
        s_AnimatorFired = &m_Fired;
        GetAnimationEventSlots().fire = [](const AnimationEvent& event, AnimationState*, Orvel::Component* target) {
            s_AnimatorFired->push_back({event.functionName, event.time, target});
        };
    }
    void TearDown() override
    {
        m_Scene.reset();
        GetAnimationEventSlots() = m_Saved;
        s_AnimatorFired = nullptr;
        WrittenBundleTest::TearDown();
    }
    // The fish's rig playing one looping one-second clip of the body's position with these event lines.
    Animator* MakeFish(const std::string& events)
    {
        std::string error;
        AnimatorController* controller =
            animtest::ControllerOfClip("name Beat\ntype 2\nrange 0 1\nloop 1\n"
                                       "constant Body m_LocalPosition.x 0.5\n"
                                       "constant Body m_LocalPosition.y 0\n"
                                       "constant Body m_LocalPosition.z 0\n" +
                                           events,
                                       "name Beating\nclip 1\nstate Beat 0 loop\n", m_Objects, error);
        EXPECT_NE(controller, nullptr) << error;
        if (m_Rig == nullptr)
            m_Rig = Load<Avatar>(1810);
        Avatar* rig = m_Rig;
        EXPECT_NE(rig, nullptr);
        m_Scene = std::make_unique<animtest::SceneFixture>();
        Orvel::Transform& fish = m_Scene->Add("Fish");
        m_Scene->Add("Body", &fish);
        auto* animator =
            static_cast<Animator*>(Orvel::AddComponent(*fish.GetGameObjectPtr(), Animator::kClassID, nullptr, &error));
        EXPECT_NE(animator, nullptr) << error;
        if (animator == nullptr || rig == nullptr || controller == nullptr)
            return nullptr;
        animator->SetAvatar(rig);
        animator->SetRuntimeAnimatorController(controller);
        animator->FinishLoad(0);
        return animator;
    }

    Avatar* m_Rig = nullptr;
    AnimationEventSlots m_Saved;
    std::vector<FiredEvent> m_Fired;
    std::unique_ptr<animtest::SceneFixture> m_Scene;
};
} // namespace

TEST_F(AnimatorEvents, ThePreparePassFiresTheEventsPassedInClipOrderAcrossTheLoop)
{
    Animator* animator = MakeFish("event 0.05 Start\nevent 0.25 Step\nevent 0.75 Turn\n");
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->IsReady());
    Animator* list = animator;
    std::vector<std::pair<int, std::string>> seen;
    for (int frame = 0; frame < 12; ++frame)
    {
        const size_t before = m_Fired.size();
        Animator::UpdateAvatars(&list, 1, true, false, 0.1f, 0.0f);
        const size_t prepared = m_Fired.size();
        Animator::UpdateAvatars(&list, 1, false, true, 0.1f, 0.0f);
        EXPECT_EQ(m_Fired.size(), prepared) << "the finish pass fires nothing";
        for (size_t i = before; i < prepared; ++i)
        {
            seen.push_back({frame, m_Fired[i].function});
            EXPECT_EQ(m_Fired[i].target, animator);
        }
    }
    // 0.1 s a frame: the first frame plays 0 to 0.1, the tenth 0.9 to 1.0 and the eleventh wraps to 0.1.
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "Start"}, {2, "Step"}, {7, "Turn"}, {10, "Start"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(AnimatorEvents, AClipWithoutEventsFiresNothingAndAStillAnimatorNeither)
{
    Animator* quiet = MakeFish("");
    ASSERT_NE(quiet, nullptr);
    Animator* list = quiet;
    for (int frame = 0; frame < 12; ++frame)
        Animator::UpdateAvatars(&list, 1, true, true, 0.1f, 0.0f);
    EXPECT_TRUE(m_Fired.empty());
    Animator* still = MakeFish("event 0.05 Start\n");
    ASSERT_NE(still, nullptr);
    list = still;
    for (int frame = 0; frame < 3; ++frame)
        Animator::UpdateAvatars(&list, 1, true, true, 0.0f, 0.0f);
    EXPECT_TRUE(m_Fired.empty()) << "no time passed";
}
