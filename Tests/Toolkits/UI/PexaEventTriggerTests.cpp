// The event trigger's lists: one per notification and direction, run even while disabled, in the order the
// pointer's notifications come, with the running trigger named while a list runs and cleared after one raises;
// and forwarding: each chosen notification sent on with its own argument, nothing without a target or a flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Managed/Exception.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaEventTrigger.h"
#include "Toolkits/UI/PexaForwardEvents.h"

namespace pexaeventtriggertest
{
// Records "TAG current=NAME" for each list entry it serves; one method raises.
class TriggerListener : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(TriggerListener)
public:
    void Ctor() {}
    ORVEL_DECLARE_FIELD(tag, managed::Ref<System::String>);
    ORVEL_DECLARE_METHOD(Heard, void());
    ORVEL_DECLARE_METHOD(Raise, void());
};
ORVEL_DEFINE_CLASS(TriggerListener, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "TriggerListener") {}

void TriggerListener::Heard()
{
    managed::Ref<PexaEventTrigger> running = PexaEventTrigger::current;
    scripttest::ScriptCalls().push_back(tag->ToUtf8() + " current=" + (running != nullptr ? running->get_name()->ToUtf8() : "none"));
}
void TriggerListener::Raise()
{
    managed::RaiseInvalidOperation("trigger handler failed");
}

// Records the notifications a forwarder passes on, with their arguments.
class ForwardRecorder : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ForwardRecorder)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnHover, void(bool isOver));
    ORVEL_DECLARE_METHOD(OnClick, void());
    ORVEL_DECLARE_METHOD(OnDrag, void(OrvelEngine::Vector2 delta));
    ORVEL_DECLARE_METHOD(OnDrop, void(OrvelEngine::GameObject* dropped));
    ORVEL_DECLARE_METHOD(OnScroll, void(float delta));
};
ORVEL_DEFINE_CLASS(ForwardRecorder, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "ForwardRecorder") {}

void ForwardRecorder::OnHover(bool isOver)
{
    scripttest::ScriptCalls().push_back(std::string("hover ") + (isOver ? "in" : "out"));
}
void ForwardRecorder::OnClick()
{
    scripttest::ScriptCalls().push_back("click");
}
void ForwardRecorder::OnDrag(OrvelEngine::Vector2 delta)
{
    scripttest::ScriptCalls().push_back("drag " + std::to_string(static_cast<int>(delta.x)) + "," +
                                        std::to_string(static_cast<int>(delta.y)));
}
void ForwardRecorder::OnDrop(OrvelEngine::GameObject* dropped)
{
    scripttest::ScriptCalls().push_back("drop " + dropped->get_name()->ToUtf8());
}
void ForwardRecorder::OnScroll(float delta)
{
    scripttest::ScriptCalls().push_back("scroll " + std::to_string(static_cast<int>(delta)));
}
} // namespace pexaeventtriggertest

namespace pexaeventtriggercases
{
using managed::Ref;
using pexaeventtriggertest::ForwardRecorder;
using pexaeventtriggertest::TriggerListener;
using System::String;
using Calls = std::vector<std::string>;

class PexaEventTriggerTest : public scripttest::ScriptComponentTest
{
public:
    void TearDown() override
    {
        PexaEventTrigger::current = nullptr;
        scripttest::ScriptComponentTest::TearDown();
    }
    Ref<PexaEventTrigger> Trigger()
    {
        Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(String::New("Go"));
        return go->AddComponent<PexaEventTrigger>();
    }
    static void Listen(PexaEventTrigger* trigger, EventDelegate::List* list, const char* tag, const char* method = "Heard")
    {
        Ref<TriggerListener> listener = trigger->get_gameObject()->AddComponent<TriggerListener>();
        listener->tag = String::New(tag);
        EventDelegate::Add(list, managed::New<EventDelegate>(listener.Get(), String::New(method)).Get());
    }
    static Calls Drain()
    {
        Calls c = scripttest::ScriptCalls();
        scripttest::ScriptCalls().clear();
        return c;
    }
};

TEST_F(PexaEventTriggerTest, EachNotificationRunsItsOwnListEvenWhileDisabled)
{
    Ref<PexaEventTrigger> trigger = Trigger();
    Listen(trigger.Get(), trigger->onHoverIn.Get(), "over");
    Listen(trigger.Get(), trigger->onHoverOut.Get(), "out");
    Listen(trigger.Get(), trigger->onPressDown.Get(), "down");
    Listen(trigger.Get(), trigger->onPressUp.Get(), "up");
    Listen(trigger.Get(), trigger->onSelected.Get(), "selected");
    Listen(trigger.Get(), trigger->onDeselected.Get(), "deselected");
    Listen(trigger.Get(), trigger->onClicked.Get(), "clicked");
    Listen(trigger.Get(), trigger->onDoubleClicked.Get(), "double");
    trigger->set_enabled(false);
    Drain();
    // A tap as the event camera delivers it: hover, press, release, then the click.
    trigger->OnHover(true);
    trigger->OnPress(true);
    trigger->OnPress(false);
    trigger->OnClick();
    trigger->OnDoubleClick();
    trigger->OnSelect(true);
    trigger->OnSelect(false);
    trigger->OnHover(false);
    EXPECT_EQ(Drain(), (Calls{"over current=Go", "down current=Go", "up current=Go", "clicked current=Go", "double current=Go",
                              "selected current=Go", "deselected current=Go", "out current=Go"}));
    EXPECT_EQ(PexaEventTrigger::current, nullptr);
}

TEST_F(PexaEventTriggerTest, ARaisingHandlerLeavesNoTriggerRunning)
{
    Ref<PexaEventTrigger> trigger = Trigger();
    Listen(trigger.Get(), trigger->onClicked.Get(), "boom", "Raise");
    EXPECT_THROW(trigger->OnClick(), managed::ManagedException);
    EXPECT_EQ(PexaEventTrigger::current, nullptr);
}

TEST_F(PexaEventTriggerTest, ForwardingSendsEachChosenNotificationWithItsArgument)
{
    Ref<OrvelEngine::GameObject> source = managed::New<OrvelEngine::GameObject>(String::New("Source"));
    Ref<PexaForwardEvents> forward = source->AddComponent<PexaForwardEvents>();
    Ref<OrvelEngine::GameObject> dropped = managed::New<OrvelEngine::GameObject>(String::New("Coin"));
    // Without a target nothing is sent, whatever the flags.
    forward->forwardClick = true;
    forward->OnClick();
    EXPECT_TRUE(Drain().empty());

    Ref<OrvelEngine::GameObject> target = managed::New<OrvelEngine::GameObject>(String::New("Target"));
    target->AddComponent<ForwardRecorder>();
    forward->forwardTarget = target;
    forward->OnHover(true);  // its flag is clear
    EXPECT_TRUE(Drain().empty());
    forward->forwardHover = forward->forwardDrag = forward->forwardDrop = forward->forwardScroll = true;
    forward->forwardSubmit = true;
    forward->OnHover(false);
    forward->OnClick();
    forward->OnDrag(OrvelEngine::Vector2(3.0f, -4.0f));
    forward->OnDrop(dropped.Get());
    forward->OnScroll(2.0f);
    forward->OnSubmit();  // the target has no handler: not an error
    EXPECT_EQ(Drain(), (Calls{"hover out", "click", "drag 3,-4", "drop Coin", "scroll 2"}));
}
} // namespace pexaeventtriggercases
