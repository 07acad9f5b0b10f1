// The tween trigger (directions, hover and press variants, the count behind onFinished, deactivation after a
// play, rewinding) and the interaction sounds' filtering of repeated and touch notifications.
#include <gtest/gtest.h>

#include <memory>

#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"
#include "Toolkits/UI/PexaGameVolume.h"
#include "Toolkits/UI/PexaSoundTrigger.h"
#include "Toolkits/UI/PexaTweenMotion.h"
#include "Toolkits/UI/PexaTweenTrigger.h"
#include "Toolkits/UI/UICamera.h"

namespace pexatriggertest
{
// Counts the trigger's end notifications.
class FinishCounter : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(FinishCounter)
public:
    ORVEL_DECLARE_FIELD(count, int32_t);
    void Ctor() {}
    ORVEL_DECLARE_METHOD(Finished, void());
};
ORVEL_DEFINE_CLASS(FinishCounter, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "TriggerFinishCounter") {}

void FinishCounter::Finished()
{
    ++count;
}

int g_VolumeReads = 0;
float g_Volume = 0.5f;
float CountingVolume(bool)
{
    ++g_VolumeReads;
    return g_Volume;
}
} // namespace pexatriggertest

namespace pexatriggercases
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using Trigger = PexaTweenTrigger::Trigger;

class PexaTriggerTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        screen = std::make_unique<pexatest::PexaScreenScope>(640, 960);
        UICamera::pointer = nullptr;
        UICamera::inputKind = UICamera::InputKind::Touch;
        pexatriggertest::g_VolumeReads = 0;
        PexaGameVolume::reader = PexaGameVolume::Reader::Create<&pexatriggertest::CountingVolume>();
    }
    void TearDown() override
    {
        PexaGameVolume::reader = nullptr;
        UICamera::inputKind = UICamera::InputKind::Mouse;
        scripttest::ScriptComponentTest::TearDown();
        screen.reset();
    }
    std::unique_ptr<pexatest::PexaScreenScope> screen;

    // A button with a trigger of that kind and a 0.1 s move tween of the group on the same object.
    static Ref<PexaTweenTrigger> Button(Trigger kind, Ref<PexaTweenPosition>* tween, int32_t group = 0)
    {
        Ref<GameObject> go = managed::New<GameObject>(System::String::New("Button"));
        Ref<PexaTweenPosition> move = Tween(go.Get(), group);
        if (tween != nullptr)
            *tween = move;
        Ref<PexaTweenTrigger> trigger = go->AddComponent<PexaTweenTrigger>();
        trigger->trigger = kind;
        return trigger;
    }
    static Ref<PexaTweenPosition> Tween(GameObject* go, int32_t group)
    {
        Ref<PexaTweenPosition> move = go->AddComponent<PexaTweenPosition>();
        move->to = Vector3(100.0f, 0.0f, 0.0f);
        move->duration = 0.1f;
        move->groupId = group;
        move->set_enabled(false);
        return move;
    }
    void RunUntilStill(PexaTweenBase* tween)
    {
        for (int i = 0; i < 50 && tween->get_enabled(); ++i)
            RunFrame(0.02);
    }
};

TEST_F(PexaTriggerTest, DirectionsFollowTheTriggerKindAndStartDirection)
{
    Ref<PexaTweenPosition> tween;
    Ref<PexaTweenTrigger> reversed = Button(Trigger::Click, &tween);
    reversed->startDirection = PlayDirection::Reverse;
    reversed->OnClick();
    EXPECT_TRUE(tween->get_enabled());
    EXPECT_EQ(tween->get_PlayDirection(), -1) << "a reverse start plays a click backward";

    Ref<PexaTweenPosition> inTween;
    Ref<PexaTweenTrigger> hoverIn = Button(Trigger::HoverIn, &inTween);
    hoverIn->OnHover(false);
    EXPECT_FALSE(inTween->get_enabled()) << "leaving a HoverIn trigger does nothing";
    Ref<PexaTweenPosition> hoverTween;
    Ref<PexaTweenTrigger> hover = Button(Trigger::Hover, &hoverTween);
    hover->OnHover(false);
    EXPECT_TRUE(hoverTween->get_enabled());
    EXPECT_EQ(hoverTween->get_PlayDirection(), -1) << "leaving a Hover trigger plays in reverse";

    Ref<PexaTweenPosition> pressTween;
    Ref<PexaTweenTrigger> press = Button(Trigger::Press, &pressTween);
    press->OnPress(true);
    EXPECT_EQ(pressTween->get_PlayDirection(), 1);
    EXPECT_TRUE(press->activated);
    press->OnDragOut();
    EXPECT_EQ(pressTween->get_PlayDirection(), -1) << "dragging out of a press plays it back";
    EXPECT_FALSE(press->activated);

    // Toggle sends a tween the other way from where it stands.
    Ref<PexaTweenPosition> toggleTween;
    Ref<PexaTweenTrigger> toggle = Button(Trigger::Click, &toggleTween);
    toggle->startDirection = PlayDirection::Toggle;
    toggle->OnClick();
    EXPECT_EQ(toggleTween->get_PlayDirection(), 1);
    RunUntilStill(toggleTween.Get());
    toggle->OnClick();
    EXPECT_EQ(toggleTween->get_PlayDirection(), -1);
}

TEST_F(PexaTriggerTest, FinishedRunsOncePerPlayAndDeactivatesOnlyAfterTheChosenDirection)
{
    Ref<PexaTweenPosition> first;
    Ref<PexaTweenTrigger> trigger = Button(Trigger::Click, &first);
    Ref<GameObject> go = trigger->get_gameObject();
    Ref<PexaTweenPosition> second = Tween(go.Get(), 0);
    second->duration = 0.2f;
    Ref<PexaTweenPosition> otherGroup = Tween(go.Get(), 1);
    Ref<pexatriggertest::FinishCounter> counter = go->AddComponent<pexatriggertest::FinishCounter>();
    EventDelegate::Add(trigger->onFinished.Get(),
                       EventDelegate::Callback::Create<&pexatriggertest::FinishCounter::Finished>(counter.Get()).Borrow());
    trigger->finishAction = FinishAction::DeactivateAfterReverse;
    RunFrame(0.02);

    trigger->Play(true);
    EXPECT_EQ(trigger->activeTweenCount, 2) << "the other group's tween is not counted";
    EXPECT_FALSE(otherGroup->get_enabled());
    RunUntilStill(second.Get());
    RunFrame(0.02);
    EXPECT_EQ(counter->count, 1);
    EXPECT_TRUE(go->get_activeSelf()) << "a forward end leaves a deactivate-after-reverse target active";

    trigger->Play(false);
    RunUntilStill(second.Get());
    EXPECT_EQ(counter->count, 2);
    RunFrame(0.02);
    EXPECT_FALSE(go->get_activeSelf());
}

TEST_F(PexaTriggerTest, RewindIfInactiveRewindsOnlyStoppedTweens)
{
    Ref<PexaTweenPosition> running;
    Ref<PexaTweenTrigger> trigger = Button(Trigger::Click, &running);
    Ref<GameObject> go = trigger->get_gameObject();
    Ref<PexaTweenPosition> stopped = Tween(go.Get(), 0);
    trigger->rewindIfInactive = true;
    running->set_Progress(0.5f);
    running->set_enabled(true);
    stopped->set_Progress(0.5f);
    stopped->set_enabled(false);
    trigger->Play(true);
    EXPECT_GT(running->get_Progress(), 0.45f) << "a running tween goes on from where it is";
    EXPECT_LT(stopped->get_Progress(), 0.45f) << "a stopped tween starts again from its beginning";
}

TEST_F(PexaTriggerTest, SoundsPlayOncePerHoverInAndOnlyForControllerSelections)
{
    Ref<GameObject> go = managed::New<GameObject>(System::String::New("Sounding"));
    Ref<PexaSoundTrigger> over = go->AddComponent<PexaSoundTrigger>();
    over->trigger = PexaSoundTrigger::Trigger::PointerOver;
    over->OnHover(true);
    over->OnHover(true);
    EXPECT_EQ(pexatriggertest::g_VolumeReads, 1) << "two hover-ins in a row play once";
    EXPECT_EQ(over->volume, 0.5f) << "the game's volume replaces the stored one";
    over->OnHover(false);
    over->OnSelect(true);
    EXPECT_EQ(pexatriggertest::g_VolumeReads, 1) << "a touch selection is silent";
    UICamera::inputKind = UICamera::InputKind::Controller;
    over->OnSelect(true);
    EXPECT_EQ(pexatriggertest::g_VolumeReads, 2) << "a controller selection sounds like a hover";

    Ref<PexaSoundTrigger> click = go->AddComponent<PexaSoundTrigger>();
    click->OnClick();
    click->OnPress(true);
    EXPECT_EQ(pexatriggertest::g_VolumeReads, 3);
    click->set_enabled(false);
    click->OnClick();
    EXPECT_EQ(pexatriggertest::g_VolumeReads, 3);
}

TEST_F(PexaTriggerTest, APressSoundPlaysOncePerPressAndNothingWithoutTheGamesVolume)
{
    Ref<GameObject> go = managed::New<GameObject>(System::String::New("Pressing"));
    Ref<PexaSoundTrigger> press = go->AddComponent<PexaSoundTrigger>();
    press->trigger = PexaSoundTrigger::Trigger::Pressed;
    // The event camera repeats the press notification while the finger stays down: one sound per press.
    press->OnPress(true);
    press->OnPress(true);
    EXPECT_EQ(pexatriggertest::g_VolumeReads, 1);
    press->OnPress(false);
    press->OnPress(true);
    EXPECT_EQ(pexatriggertest::g_VolumeReads, 2);

    // No game fills the volume slot: silence, whatever the stored volume says, and no fault.
    PexaGameVolume::reader = nullptr;
    press->volume = 1.0f;
    press->OnPress(false);
    press->OnPress(true);
    EXPECT_EQ(press->volume, 0.0f);
    EXPECT_EQ(pexatriggertest::g_VolumeReads, 2);
}
} // namespace pexatriggercases
