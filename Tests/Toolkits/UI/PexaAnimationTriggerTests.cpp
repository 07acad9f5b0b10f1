// The animation trigger: dual-state hover plays forward then backward and never twice the same way, a hover-out
// trigger playing backward, toggled clicks, the selection dropped, a rewind before the play, the finish callbacks
// once per play before the older receiver message, and a trigger with nothing to play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptAPI/Animation.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Toolkits/UI/LegacyClipSupport.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaAnimationPlayer.h"
#include "Toolkits/UI/PexaAnimationTrigger.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/UICamera.h"

namespace pexaanimationtriggertest
{
// Counts the trigger's finish callbacks and the older receiver message, in the order they come.
class FinishLog : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(FinishLog)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(Finished, void());
    ORVEL_DECLARE_METHOD(OldFinished, void());
};
ORVEL_DEFINE_CLASS(FinishLog, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "AnimationTriggerFinishLog") {}

void FinishLog::Finished()
{
    scripttest::ScriptCalls().push_back("finished");
}
void FinishLog::OldFinished()
{
    scripttest::ScriptCalls().push_back("message");
}
} // namespace pexaanimationtriggertest

namespace pexaanimationtriggercases
{
using managed::Ref;
using OrvelEngine::Animation;
using OrvelEngine::GameObject;
using pexaanimationtriggertest::FinishLog;
using System::String;
using Trigger = PexaAnimationTrigger::Trigger;
using Calls = std::vector<std::string>;

class PexaAnimationTriggerTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        scripttest::ScriptComponentTest::SetUp();
        PexaClock::get_time();
        RunFrame();
    }
    void TearDown() override
    {
        UICamera::set_selection(nullptr);
        PexaAnimationPlayer::current = nullptr;
        scripttest::ScriptComponentTest::TearDown();
    }
    // A button whose own legacy animation holds a 0.3 s clip "Wobble", played by a trigger.
    Ref<PexaAnimationTrigger> Button(Trigger trigger, PlayDirection direction = PlayDirection::Forward)
    {
        Ref<GameObject> go = managed::New<GameObject>(String::New("Button"));
        Ref<Animation> animation = go->AddComponent<Animation>();
        legacycliptest::AddTestClip(animation.Get(), "Wobble", 0.3f);
        Ref<PexaAnimationTrigger> t = go->AddComponent<PexaAnimationTrigger>();
        t->clipName = String::New("Wobble");
        t->trigger = trigger;
        t->playDirection = direction;
        RunFrame();
        return t;
    }
    static Ref<PexaAnimationPlayer> Player(PexaAnimationTrigger* t) { return t->GetComponent<PexaAnimationPlayer>(); }
    // The direction of the last play, or 99 without one.
    static int Last(PexaAnimationTrigger* t)
    {
        Ref<PexaAnimationPlayer> player = Player(t);
        return player == nullptr ? 99 : static_cast<int>(player->lastDirection);
    }
    float ClipTime(PexaAnimationTrigger* t)
    {
        return t->targetAnimation->get_Item(String::New("Wobble").Borrow())->get_time();
    }
    void RunOut()
    {
        for (int i = 0; i < 20; ++i)
            RunFrame(0.05);
    }
    static Calls Drain()
    {
        Calls c = scripttest::ScriptCalls();
        scripttest::ScriptCalls().clear();
        return c;
    }
};

TEST_F(PexaAnimationTriggerTest, HoverPlaysForwardThenBackwardAndNeverTwiceTheSameWay)
{
    Ref<PexaAnimationTrigger> hover = Button(Trigger::Hover);
    EXPECT_FALSE(hover->targetAnimation->get_enabled()) << "the player drives the animation itself";
    hover->OnHover(true);
    EXPECT_EQ(Last(hover.Get()), 1);
    Player(hover.Get())->lastDirection = PlayDirection::Toggle;  // marks whether another play comes
    hover->OnHover(true);
    EXPECT_EQ(Last(hover.Get()), 0) << "a second hover without leaving plays nothing";
    hover->OnHover(false);
    EXPECT_EQ(Last(hover.Get()), -1);

    Ref<PexaAnimationTrigger> leaving = Button(Trigger::HoverOut);
    leaving->OnHover(true);
    EXPECT_EQ(Last(leaving.Get()), 99);
    leaving->OnHover(false);
    EXPECT_EQ(Last(leaving.Get()), -1) << "a hover-out play is made backward";
}

TEST_F(PexaAnimationTriggerTest, ToggledClicksAlternateAndASelectedButtonLosesTheSelection)
{
    Ref<PexaAnimationTrigger> toggled = Button(Trigger::Click, PlayDirection::Toggle);
    toggled->dropSelection = true;
    UICamera::set_selection(toggled->get_gameObject().Get());
    toggled->OnClick();
    EXPECT_EQ(Last(toggled.Get()), 1);
    EXPECT_EQ(UICamera::get_selection(), nullptr);
    RunOut();
    toggled->OnClick();
    EXPECT_EQ(Last(toggled.Get()), -1);
    RunOut();
    toggled->OnClick();
    EXPECT_EQ(Last(toggled.Get()), 1);
}

TEST_F(PexaAnimationTriggerTest, RestartOnPlayRewindsAPlayInFlight)
{
    Ref<PexaAnimationTrigger> t = Button(Trigger::Click);
    t->OnClick();
    RunFrame(0.1);
    RunFrame(0.1);
    EXPECT_GT(ClipTime(t.Get()), 0.0f);
    t->restartOnPlay = true;
    t->OnClick();
    EXPECT_FLOAT_EQ(ClipTime(t.Get()), 0.0f);
}

TEST_F(PexaAnimationTriggerTest, EachPlayEndsWithItsCallbacksOnceThenTheOlderMessage)
{
    Ref<PexaAnimationTrigger> t = Button(Trigger::Click);
    Ref<GameObject> listener = managed::New<GameObject>(String::New("Listener"));
    Ref<FinishLog> log = listener->AddComponent<FinishLog>();
    EventDelegate::Add(t->onFinished.Get(), managed::New<EventDelegate>(log.Get(), String::New("Finished")).Get());
    Drain();
    t->OnClick();
    RunOut();
    EXPECT_EQ(Drain(), (Calls{"finished"}));
    t->OnClick();
    RunOut();
    EXPECT_EQ(Drain(), (Calls{"finished"})) << "once per play, not once per play so far";

    t->legacyReceiver = listener;
    t->legacyMessage = String::New("OldFinished");
    t->OnClick();
    RunOut();
    EXPECT_EQ(Drain(), (Calls{"finished", "message"}));
    EXPECT_EQ(t->legacyReceiver, nullptr) << "the older message goes once";
}

TEST_F(PexaAnimationTriggerTest, WithNothingToPlayATriggerDoesNothing)
{
    Ref<GameObject> go = managed::New<GameObject>(String::New("Bare"));
    Ref<PexaAnimationTrigger> t = go->AddComponent<PexaAnimationTrigger>();
    RunFrame();
    t->OnClick();
    t->Play(true, false);
    EXPECT_EQ(go->GetComponent<PexaAnimationPlayer>(), nullptr);
}
} // namespace pexaanimationtriggercases
