// A legacy clip's events reaching the scripts on the animated object: the argument chosen by the handler's
// parameter, every behaviour with the method called in order, a parameter it cannot fill reported, nothing
// on an inactive object, and the events crossed at a loop's end fired on both sides of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Managed/String.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scene/AddComponent.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationEvent.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"

namespace scripttest
{
// Notes each event handler's call and argument in ScriptCalls().
class LegacyEventScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(LegacyEventScript)
public:
    ORVEL_DECLARE_METHOD(Mark, void());
    ORVEL_DECLARE_METHOD(Stride, void(float));
    ORVEL_DECLARE_METHOD(Count, void(int32_t));
    ORVEL_DECLARE_METHOD(Say, void(System::String*));
    ORVEL_DECLARE_METHOD(Wide, void(double));
    ORVEL_DECLARE_METHOD(Halt, void());
    ORVEL_DECLARE_METHOD(Catch, void(OrvelEngine::AnimationEvent*));
};
ORVEL_DEFINE_CLASS(LegacyEventScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "LegacyEventScript") {}
void LegacyEventScript::Mark() { ScriptCalls().push_back("Mark"); }
void LegacyEventScript::Stride(float value) { ScriptCalls().push_back("Stride " + std::to_string(value)); }
void LegacyEventScript::Count(int32_t value) { ScriptCalls().push_back("Count " + std::to_string(value)); }
void LegacyEventScript::Say(System::String* text) { ScriptCalls().push_back("Say " + (text != nullptr ? text->ToUtf8() : "null")); }
void LegacyEventScript::Wide(double) { ScriptCalls().push_back("Wide"); }
// The last event handed to Catch, kept past its call.
managed::Ref<OrvelEngine::AnimationEvent>& CaughtEvent()
{
    static managed::Ref<OrvelEngine::AnimationEvent> event;
    return event;
}
void LegacyEventScript::Catch(OrvelEngine::AnimationEvent* event)
{
    CaughtEvent() = event;
    managed::Ref<OrvelEngine::AnimationState> state = event->get_animationState();
    ScriptCalls().push_back("Catch " + event->get_functionName()->ToUtf8() + " " + std::to_string(event->get_intParameter()) +
                            " from " + (state != nullptr ? state->get_name()->ToUtf8() : "null"));
}
void LegacyEventScript::Halt()
{
    ScriptCalls().push_back("Halt");
    ::Object* native = GetCachedPtrFromScriptingWrapper(reinterpret_cast<ScriptingObjectPtr>(this));
    static_cast<Orvel::Component*>(native)->GetGameObjectPtr()->QueryComponent<Animation>()->StopAll();
}

// A second handler of the same name, after the first.
class LegacyEventEcho : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(LegacyEventEcho)
public:
    ORVEL_DECLARE_METHOD(Mark, void());
    ORVEL_DECLARE_METHOD(Wide, void(float));
};
ORVEL_DEFINE_CLASS(LegacyEventEcho, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "LegacyEventEcho") {}
void LegacyEventEcho::Mark() { ScriptCalls().push_back("Echo Mark"); }
void LegacyEventEcho::Wide(float) { ScriptCalls().push_back("Echo Wide"); }
} // namespace scripttest

namespace
{
using scripttest::ScriptCalls;

class LegacyAnimationEvents : public scripttest::ScriptComponentTest
{
protected:
    void TearDown() override
    {
        ScriptComponentTest::TearDown();
        for (AnimationClip* clip : m_Clips)
            DeleteObjectImmediately(clip);
    }
    // A looping one-second clip with the events, on an object with both scripts; the state plays from time 0.
    AnimationState& Play(const std::string& events, bool active = true,
                         const std::string& keys = "key 0 0 0 0\nkey 1 1 0 0\n")
    {
        auto* clip = static_cast<AnimationClip*>(
            Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        m_Clips.push_back(clip);
        std::string error;
        EXPECT_TRUE(BuildAnimationClipFromText("name Beat\nwrap 2\nposition -\n" + keys + events, *clip,
                                               error))
            << error;
        clip->FinishLoad(0);
        Orvel::MonoBehaviour* first = AddScript(scripttest::LegacyEventScript::Class(), "Dancer", active);
        Orvel::GameObject& dancer = *first->GetGameObjectPtr();
        AddScriptTo(dancer, scripttest::LegacyEventEcho::Class());
        m_Animation = static_cast<Animation*>(Orvel::AddComponent(dancer, Animation::kClassID, nullptr, &error));
        EXPECT_NE(m_Animation, nullptr) << error;
        m_Animation->SetClips({PPtr<AnimationClip>(clip)});
        AnimationState& state = *m_Animation->GetStateAtIndex(0);
        m_Animation->Play(state, Animation::kStopSameLayer);
        m_Time = LegacyAnimationCurrentTime();
        ScriptCalls().clear();
        return state;
    }
    void Advance(double seconds)
    {
        m_Time += seconds;
        m_Animation->UpdateAnimation(m_Time);
    }
    AnimationClip& Clip() { return *m_Clips.back(); }

    std::vector<AnimationClip*> m_Clips;
    Animation* m_Animation = nullptr;
    double m_Time = 0.0;
};

TEST_F(LegacyAnimationEvents, AnEventAtZeroFiresOnTheFirstAdvanceAndEveryBehaviourWithTheMethodIsCalled)
{
    Play("event 0 Mark\n");
    Advance(0.1);
    EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"Mark", "Echo Mark"}));
    Advance(0.1);
    EXPECT_EQ(ScriptCalls().size(), 2u);
}

TEST_F(LegacyAnimationEvents, ALoopsEndFiresTheEventsOnBothSidesOfIt)
{
    AnimationState& state = Play("event 0 Count\nevent 1 Stride\n");
    Clip().GetEvents()[0].intParameter = 0;
    Clip().GetEvents()[1].floatParameter = 1.0f;
    Advance(0.5);
    ScriptCalls().clear();
    Advance(0.4);
    Advance(0.2);  // 0.9 -> 1.1
    EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"Stride 1.000000", "Count 0"}));
    EXPECT_NEAR(state.GetWrappedTime(), 0.1f, 1e-5f);
}

TEST_F(LegacyAnimationEvents, TheArgumentFollowsTheParameterAndAParameterItCannotFillIsReported)
{
    Play("event 0.2 Stride\nevent 0.3 Count\nevent 0.4 Say\nevent 0.5 Wide\n");
    AnimationClip::Events& events = Clip().GetEvents();
    events[0].floatParameter = 2.5f;
    events[1].intParameter = 7;
    events[2].data = "hello";
    Advance(0.6);
    EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"Stride 2.500000", "Count 7", "Say hello", "Echo Wide"}));
    EXPECT_EQ(log.Count("Failed to call AnimationEvent Wide of class LegacyEventScript.\nThe function must have either 0 "
                        "or 1 parameters and the parameter can only be: string, float, int, enum, Object and "
                        "AnimationEvent."),
              1u);
}

TEST_F(LegacyAnimationEvents, AnEngineFiredEventNamesItsStateAndIsOutOfScopeOnceTheCallReturns)
{
    AnimationState& state = Play("event 0.2 Catch\n");
    Clip().GetEvents()[0].intParameter = 4;
    Advance(0.3);
    EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"Catch Catch 4 from Beat"}));
    managed::Ref<OrvelEngine::AnimationEvent> kept = scripttest::CaughtEvent();
    scripttest::CaughtEvent() = nullptr;
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_Owned, 0);  // the clip's record is not the object's to free
    EXPECT_EQ(kept->m_Ptr, nullptr);
    EXPECT_EQ(bindingtest::RaisedText([&] { kept->get_intParameter(); }),
              "System.NullReferenceException: Animation Event is out of scope");
    kept->Finalize();
    EXPECT_EQ(Clip().GetEvents()[0].intParameter, 4);
    EXPECT_TRUE(state.IsEnabled());
}

TEST_F(LegacyAnimationEvents, AHandlerThatStopsTheStateEndsTheWalk)
{
    AnimationState& state = Play("event 0.2 Halt\nevent 0.3 Mark\n");
    Advance(0.5);
    EXPECT_EQ(ScriptCalls(), (std::vector<std::string>{"Halt"}));
    EXPECT_FALSE(state.IsEnabled());
}

// Steps of a frame each over a half-second loop: its mid event fires once a pass, also where the float step
// reaches the end exactly while the time in double falls a hair short of it.
TEST_F(LegacyAnimationEvents, AnEventMidLoopFiresOnceAPass)
{
    Play("event 0.25 Mark\n", true, "key 0 0 0 0\nkey 0.5 1 0 0\n");
    for (int frame = 0; frame < 100; ++frame)
        Advance(0.02);  // two seconds: four passes
    int marks = 0;
    for (const std::string& call : ScriptCalls())
        marks += call == "Mark" ? 1 : 0;
    EXPECT_EQ(marks, 4);
}

TEST_F(LegacyAnimationEvents, AnInactiveObjectHearsNothing)
{
    AnimationState& state = Play("event 0.1 Mark\n", false);
    state.SetEnabled(true);
    state.SetWeightImmediate(1.0f, false);
    Advance(0.5);
    EXPECT_TRUE(ScriptCalls().empty());
}
} // namespace
