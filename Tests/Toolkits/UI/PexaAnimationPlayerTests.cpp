// The animation player on the toolkit's clock: toggled directions, a reverse play from the end, the pause of a
// zero delta, deactivation after a reverse end only, an Animator state flipped in flight, and the static Play
// emptying onFinished.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/Animation/TextControllerFixture.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/LegacyClipSupport.h"
#include "Toolkits/UI/PexaAnimationPlayer.h"
#include "Toolkits/UI/PexaClock.h"

namespace pexaanimationplayertest
{
class EndCounter : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(EndCounter)
public:
    ORVEL_DECLARE_FIELD(ends, int32_t);
    ORVEL_DECLARE_FIELD(lastDirection, int32_t);
    void Ctor() {}
    ORVEL_DECLARE_METHOD(Ended, void());
};
ORVEL_DEFINE_CLASS(EndCounter, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "AnimationEndCounter") {}

void EndCounter::Ended()
{
    ++ends;
    managed::Ref<PexaAnimationPlayer> player = PexaAnimationPlayer::current;
    lastDirection = static_cast<int32_t>(player->lastDirection);
}
} // namespace pexaanimationplayertest

namespace pexaanimationplayercases
{
using managed::Ref;
using OrvelEngine::Animation;
using OrvelEngine::AnimationState;
using OrvelEngine::GameObject;
using pexaanimationplayertest::EndCounter;
using System::String;

class PexaAnimationPlayerTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        go = managed::New<GameObject>(String::New("Badge"));
        animation = go->AddComponent<Animation>();
        legacycliptest::AddTestClip(animation.Get(), "Wobble", 0.3f);
        counter = go->AddComponent<EndCounter>();
        // The toolkit's clock is running before any play starts.
        PexaClock::get_time();
        RunFrame();
        RunFrame();
    }
    void TearDown() override
    {
        PexaAnimationPlayer::current = nullptr;
        go = nullptr;
        animation = nullptr;
        counter = nullptr;
        scripttest::ScriptComponentTest::TearDown();
    }
    Ref<PexaAnimationPlayer> Play(PlayDirection direction, FinishAction finish = FinishAction::KeepActive)
    {
        Ref<PexaAnimationPlayer> player =
            PexaAnimationPlayer::Play(animation.Get(), String::New("Wobble").Borrow(), direction, DisabledTargetAction::Ignore, finish);
        if (player != nullptr)
            EventDelegate::Add(player->onFinished.Get(), EventDelegate::Callback::Create<&EndCounter::Ended>(counter.Get()).Borrow());
        return player;
    }
    float Time() { return animation->get_Item(String::New("Wobble").Borrow())->get_time(); }
    void RunUntilEnd(PexaAnimationPlayer* player)
    {
        for (int i = 0; i < 60 && player->get_enabled(); ++i)
            RunFrame(0.05);
    }

    Ref<GameObject> go;
    Ref<Animation> animation;
    Ref<EndCounter> counter;
};

TEST_F(PexaAnimationPlayerTest, ToggleAlternatesAndAReversePlayStartsFromTheEnd)
{
    Ref<PexaAnimationPlayer> player = Play(PlayDirection::Toggle);
    EXPECT_EQ(player->lastDirection, PlayDirection::Forward);
    EXPECT_FALSE(animation->get_enabled()) << "the player advances the clip itself";
    RunUntilEnd(player.Get());
    EXPECT_FLOAT_EQ(Time(), 0.3f);
    EXPECT_EQ(counter->ends, 1);
    EXPECT_EQ(counter->lastDirection, 1);

    Play(PlayDirection::Toggle);
    EXPECT_EQ(player->lastDirection, PlayDirection::Reverse);
    RunUntilEnd(player.Get());
    EXPECT_FLOAT_EQ(Time(), 0.0f);
    EXPECT_EQ(counter->ends, 2);
    EXPECT_EQ(counter->lastDirection, -1);

    // Reverse from time 0 jumps to the end first; a zero step of the clock changes nothing.
    Play(PlayDirection::Reverse);
    EXPECT_FLOAT_EQ(Time(), 0.3f);
    RunFrame(0.0);
    EXPECT_FLOAT_EQ(Time(), 0.3f);
    EXPECT_TRUE(player->get_enabled());

    // Each static Play starts with an empty onFinished list.
    PexaAnimationPlayer::Play(animation.Get(), String::New("Wobble").Borrow(), PlayDirection::Forward);
    EXPECT_EQ(player->onFinished->get_Count(), 0);
}

TEST_F(PexaAnimationPlayerTest, DeactivatesOnlyAfterAReverseEnd)
{
    Ref<PexaAnimationPlayer> player = Play(PlayDirection::Forward, FinishAction::DeactivateAfterReverse);
    RunUntilEnd(player.Get());
    EXPECT_TRUE(go->get_activeSelf());
    Play(PlayDirection::Reverse, FinishAction::DeactivateAfterReverse);
    RunUntilEnd(player.Get());
    EXPECT_FALSE(go->get_activeSelf());
    EXPECT_EQ(Play(PlayDirection::Forward), nullptr) << "an inactive object plays only with ActivateAndPlay";
    Ref<PexaAnimationPlayer> again = PexaAnimationPlayer::Play(animation.Get(), nullptr, PlayDirection::Forward,
                                                               DisabledTargetAction::ActivateAndPlay, FinishAction::KeepActive);
    EXPECT_EQ(again, player);
    EXPECT_TRUE(go->get_activeSelf());
}

TEST_F(PexaAnimationPlayerTest, AnAnimatorStateAskedAgainInFlightOnlyTurns)
{
    Ref<GameObject> holder = managed::New<GameObject>(String::New("Animated"));
    Ref<OrvelEngine::Animator> animator = holder->AddComponent<OrvelEngine::Animator>();
    // Its controller opens in half a second.
    std::vector<::Object*> objects;
    std::string error;
    AnimatorController* controller = animtest::ControllerOfClip(
        "name Open\ntype 2\nrange 0 0.5\nconstant - m_LocalScale.z 1\n",
        "name Opener\nclip 1\nlayer Base\nstate Closed -\nstate Open 0\n", objects, error);
    ASSERT_NE(controller, nullptr) << error;
    ScriptingObjectToNative<::Animator>(reinterpret_cast<ScriptingObjectPtr>(animator.Get()))->SetRuntimeAnimatorController(controller);
    Ref<EndCounter> ends = holder->AddComponent<EndCounter>();
    Ref<PexaAnimationPlayer> player = PexaAnimationPlayer::Play(animator.Get(), String::New("Open").Borrow(), PlayDirection::Forward,
                                                                DisabledTargetAction::Ignore, FinishAction::KeepActive);
    EventDelegate::Add(player->onFinished.Get(), EventDelegate::Callback::Create<&EndCounter::Ended>(ends.Get()).Borrow());
    RunFrame(0.1);
    const float halfway = player->get_playbackTime();
    EXPECT_GT(halfway, 0.0f);
    PexaAnimationPlayer::Play(animator.Get(), String::New("Open").Borrow(), PlayDirection::Reverse, DisabledTargetAction::Ignore,
                              FinishAction::KeepActive);
    EXPECT_EQ(player->lastDirection, PlayDirection::Reverse);
    EXPECT_NEAR(player->get_playbackTime(), halfway, 1e-5f) << "not restarted from the end";
    EventDelegate::Add(player->onFinished.Get(), EventDelegate::Callback::Create<&EndCounter::Ended>(ends.Get()).Borrow());
    for (int i = 0; i < 60 && player->get_enabled(); ++i)
        RunFrame(0.05);
    EXPECT_EQ(player->get_playbackTime(), 0.0f);
    EXPECT_EQ(ends->ends, 1);
    EXPECT_FALSE(animator->get_enabled());
    OrvelEngine::Object::DestroyImmediate(holder.Get());
    for (::Object* object : objects)
        DeleteObjectImmediately(object);
}
} // namespace pexaanimationplayercases
