// The legacy animation's script classes over their bodies: an event record a script makes (its defaults, its one
// text field under two names, object parameters by instance ID, released records out of scope), curves made from
// keys (sorted, every key kept, evaluated as the native curve), tracked references compared by address, and the
// Animation component's states by index with their wrappers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/String.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/AnimationEventDelivery.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/AnimationEvent.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"
#include "Tools/SerializedFileWriter/AnimationClipSource.h"

namespace legacyanimationbindingtest
{
using bindingtest::RaisedText;
using managed::Ref;
using System::String;
namespace Script = OrvelEngine;

template <typename F>
F Body(const char* request)
{
    const void* function = managed::ResolveInternalCall(request);
    EXPECT_NE(function, nullptr) << request;
    return reinterpret_cast<F>(const_cast<void*>(function));
}

using LegacyAnimationBindings = scripttest::ScriptComponentTest;

TEST_F(LegacyAnimationBindings, AFreshEventReadsItsDefaultsAndKeepsOneTextUnderTwoNames)
{
    Ref<Script::AnimationEvent> event = managed::New<Script::AnimationEvent>();
    EXPECT_EQ(event->get_time(), 0.0f);
    EXPECT_EQ(event->get_functionName()->ToUtf8(), "");
    EXPECT_EQ(event->get_stringParameter()->ToUtf8(), "");
    EXPECT_EQ(event->get_data()->ToUtf8(), "");
    EXPECT_EQ(event->get_intParameter(), 0);
    EXPECT_EQ(event->get_floatParameter(), 0.0f);
    EXPECT_EQ(event->get_messageOptions(), Script::SendMessageOptions(0));
    EXPECT_EQ(event->get_objectReferenceParameter(), nullptr);
    EXPECT_EQ(event->get_animationState(), nullptr);
    EXPECT_EQ(event->m_Owned, 1);

    event->set_stringParameter(String::New("left").Borrow());
    EXPECT_EQ(event->get_data()->ToUtf8(), "left");
    event->set_data(String::New("right").Borrow());
    EXPECT_EQ(event->get_stringParameter()->ToUtf8(), "right");
    event->set_functionName(nullptr);  // null is the empty text
    EXPECT_EQ(event->get_functionName()->ToUtf8(), "");
    event->set_functionName(String::New("OnStep").Borrow());
    event->set_time(0.25f);
    event->set_intParameter(-3);
    event->set_floatParameter(1.5f);
    event->set_messageOptions(Script::SendMessageOptions(1));
    const AnimationEvent& record = static_cast<ScriptAnimationEventRecord*>(event->m_Ptr)->event;
    EXPECT_EQ(record.functionName, "OnStep");
    EXPECT_EQ(record.time, 0.25f);
    EXPECT_EQ(record.intParameter, -3);
    EXPECT_EQ(record.floatParameter, 1.5f);
    EXPECT_EQ(record.messageOptions, 1);
}

TEST_F(LegacyAnimationBindings, AnEventKeepsItsObjectByInstanceIDAndADestroyedOneReadsNull)
{
    Ref<Script::AnimationEvent> event = managed::New<Script::AnimationEvent>();
    Ref<Script::GameObject> live = managed::New<Script::GameObject>(String::New("Live"));
    event->set_objectReferenceParameter(live.Get());
    EXPECT_EQ(event->get_objectReferenceParameter().Get(), live.Get());
    const AnimationEvent& record = static_cast<ScriptAnimationEventRecord*>(event->m_Ptr)->event;
    EXPECT_EQ(record.objectReferenceParameter.GetInstanceID(), live->GetInstanceID());

    Ref<Script::GameObject> gone = managed::New<Script::GameObject>(String::New("Gone"));
    Script::Object::DestroyImmediate(gone.Get());
    event->set_objectReferenceParameter(gone.Get());
    EXPECT_EQ(record.objectReferenceParameter.GetInstanceID(), 0);
    EXPECT_EQ(event->get_objectReferenceParameter(), nullptr);
    event->set_objectReferenceParameter(nullptr);
    EXPECT_EQ(record.objectReferenceParameter.GetInstanceID(), 0);
}

TEST_F(LegacyAnimationBindings, AReleasedEventIsOutOfScopeAndIsFreedOnce)
{
    Ref<Script::AnimationEvent> event = managed::New<Script::AnimationEvent>();
    event->Finalize();
    EXPECT_EQ(event->m_Ptr, nullptr);
    EXPECT_EQ(RaisedText([&] { event->get_time(); }), "System.NullReferenceException: Animation Event is out of scope");
    EXPECT_EQ(RaisedText([&] { event->set_data(String::New("x").Borrow()); }),
              "System.NullReferenceException: Animation Event is out of scope");
    event->Finalize();  // a second release frees nothing
    EXPECT_EQ(RaisedText([&] { event->get_animationState(); }),
              "System.NullReferenceException: Animation Event is out of scope");
}

std::vector<float> KeyTimes(Script::AnimationCurve& curve)
{
    std::vector<float> times;
    Ref<Script::AnimationCurve::Keys> keys = curve.GetKeys();
    for (int32_t i = 0; i < keys->get_Length(); ++i)
        times.push_back((*keys)[i].get_time());
    return times;
}

Ref<Script::AnimationCurve> CurveOf(std::initializer_list<Script::Keyframe> keys)
{
    Ref<Script::AnimationCurve::Keys> array = Script::AnimationCurve::Keys::New(static_cast<int32_t>(keys.size()));
    int32_t i = 0;
    for (const Script::Keyframe& key : keys)
        (*array)[i++] = key;
    return managed::New<Script::AnimationCurve>(array.Get());
}

TEST_F(LegacyAnimationBindings, CurveKeysComeBackSortedAndEveryKeyIsKept)
{
    Ref<Script::AnimationCurve> shuffled = CurveOf({{2, 20}, {0, 0}, {1, 10}});
    EXPECT_EQ(shuffled->get_length(), 3);
    EXPECT_EQ(KeyTimes(*shuffled), (std::vector<float>{0, 1, 2}));

    // Two keys at one time are both kept, in the order given.
    Ref<Script::AnimationCurve> step = CurveOf({{1, 5}, {0, 0}, {1, 7}});
    Ref<Script::AnimationCurve::Keys> keys = step->GetKeys();
    ASSERT_EQ(keys->get_Length(), 3);
    EXPECT_EQ((*keys)[1].value, 5.0f);
    EXPECT_EQ((*keys)[2].value, 7.0f);

    Ref<Script::AnimationCurve> empty = managed::New<Script::AnimationCurve>();
    EXPECT_EQ(empty->get_length(), 0);
    EXPECT_EQ(empty->GetKeys()->get_Length(), 0);
    Ref<Script::AnimationCurve> fromNull = managed::New<Script::AnimationCurve>(static_cast<Script::AnimationCurve::Keys*>(nullptr));
    EXPECT_EQ(fromNull->get_length(), 0);
}

TEST_F(LegacyAnimationBindings, ACurveEvaluatesAsTheNativeCurveAndAReleasedOneRaises)
{
    Ref<Script::AnimationCurve> curve = CurveOf({{0, 0, 0, 2}, {0.5f, 1, 0, 0}, {2, -1, -1, 0}});
    AnimationCurve native;
    const AnimationCurve::Keyframe keys[] = {{0, 0, 0, 2}, {0.5f, 1, 0, 0}, {2, -1, -1, 0}};
    native.Assign(keys, keys + 3);
    for (float time : {-1.0f, 0.0f, 0.2f, 0.5f, 1.3f, 2.0f, 3.0f})
        EXPECT_EQ(curve->Evaluate(time), native.Evaluate(time)) << time;

    curve->Finalize();
    EXPECT_EQ(curve->m_Ptr, nullptr);
    EXPECT_EQ(RaisedText([&] { curve->Evaluate(0.0f); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(RaisedText([&] { curve->GetKeys(); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(RaisedText([&] { curve->get_length(); }), "System.NullReferenceException: GetRef");
    curve->Finalize();  // freed once
}

TEST_F(LegacyAnimationBindings, TrackedReferencesCompareByAddress)
{
    int item = 0;
    Ref<Script::TrackedReference> a = managed::New<Script::TrackedReference>();
    Ref<Script::TrackedReference> b = managed::New<Script::TrackedReference>();
    EXPECT_TRUE(Script::TrackedReference::op_Equality(a.Get(), nullptr));  // address 0 equals null
    EXPECT_TRUE(Script::TrackedReference::op_Equality(nullptr, a.Get()));
    EXPECT_TRUE(Script::TrackedReference::op_Equality(nullptr, nullptr));
    a->m_Ptr = &item;
    EXPECT_FALSE(Script::TrackedReference::op_Equality(a.Get(), nullptr));
    EXPECT_TRUE(Script::TrackedReference::op_Inequality(a.Get(), b.Get()));
    b->m_Ptr = &item;
    EXPECT_TRUE(Script::TrackedReference::op_Equality(a.Get(), b.Get()));
    EXPECT_TRUE(a->Equals_Impl(b.Get()));
    EXPECT_FALSE(a->Equals_Impl(String::New("x").Borrow()));  // another type is taken as null
    EXPECT_EQ(a->GetHashCode_Impl(), static_cast<int32_t>(reinterpret_cast<uintptr_t>(&item)));
}

// An Animation with the clips "walk" (keys 0.5 to 2), "run" and "rest", on a game object of its own.
class LegacyAnimationStates : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        std::string error;
        Orvel::GameObject* walker = NewGameObject("Walker", true);
        m_Animation = static_cast<Animation*>(Orvel::AddComponent(*walker, Animation::kClassID, nullptr, &error));
        ASSERT_NE(m_Animation, nullptr) << error;
        std::vector<PPtr<AnimationClip>> clips;
        for (const char* name : {"walk", "run", "rest"})
        {
            auto* clip = static_cast<AnimationClip*>(
                Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
            ASSERT_TRUE(BuildAnimationClipFromText(std::string("name ") + name + "\nwrap 2\nposition -\nkey 0.5 0 0 0\nkey 2 1 0 0\n",
                                                   *clip, error))
                << error;
            clip->FinishLoad(0);
            m_Clips.push_back(clip);
            clips.push_back(PPtr<AnimationClip>(clip));
        }
        m_Animation->SetClips(clips);
        m_Self = ScriptingWrapperFor(m_Animation);
    }
    void TearDown() override
    {
        ScriptComponentTest::TearDown();
        for (AnimationClip* clip : m_Clips)
            DeleteObjectImmediately(clip);
    }
    int32_t Count() { return Body<int32_t (*)(ScriptingObjectPtr)>("OrvelEngine.Animation::GetStateCount()")(m_Self); }
    Ref<Script::AnimationState> At(int32_t index)
    {
        return Ref<Script::AnimationState>(reinterpret_cast<Script::AnimationState*>(
            Body<ScriptingObjectPtr (*)(ScriptingObjectPtr, int32_t)>("OrvelEngine.Animation::GetStateAtIndex(System.Int32)")(
                m_Self, index)));
    }
    bool IsPlaying() { return Body<bool (*)(ScriptingObjectPtr)>("OrvelEngine.Animation::get_isPlaying()")(m_Self); }

    Animation* m_Animation = nullptr;
    ScriptingObjectPtr m_Self = nullptr;
    std::vector<AnimationClip*> m_Clips;
};

TEST_F(LegacyAnimationStates, StatesAreWrappedOnceByIndexAndAnIndexOutOfRangeRaises)
{
    EXPECT_FALSE(IsPlaying());  // before the states are built
    ASSERT_EQ(Count(), 3);
    Ref<Script::AnimationState> walk = At(0);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(At(0).Get(), walk.Get());  // one state, one wrapper
    EXPECT_EQ(walk->m_Ptr, m_Animation->GetStateAtIndex(0));
    EXPECT_EQ(walk->get_name()->ToUtf8(), "walk");
    EXPECT_EQ(At(2)->get_name()->ToUtf8(), "rest");
    EXPECT_EQ(walk->get_length(), 2.0f);  // the range's stop
    EXPECT_EQ(walk->get_clip().Get(), reinterpret_cast<Script::AnimationClip*>(ScriptingWrapperFor(m_Clips[0])));
    EXPECT_EQ(RaisedText([&] { At(-1); }), "OrvelEngine.OrvelException: Animation State out of bounds!");
    EXPECT_EQ(RaisedText([&] { At(3); }), "OrvelEngine.OrvelException: Animation State out of bounds!");
}

TEST_F(LegacyAnimationStates, AStatesTimeSpeedAndLayerReachTheNativeState)
{
    Ref<Script::AnimationState> walk = At(0);
    AnimationState& native = *m_Animation->GetStateAtIndex(0);
    native.SetTime(0.1f);
    EXPECT_EQ(walk->get_time(), static_cast<float>(native.GetTime()));
    walk->set_time(1.25f);
    EXPECT_EQ(native.GetTime(), 1.25);
    EXPECT_FLOAT_EQ(native.GetWrappedTime(), 1.25f);
    walk->set_speed(-2.0f);
    EXPECT_EQ(native.GetSpeed(), -2.0f);
    EXPECT_EQ(walk->get_speed(), -2.0f);
    native.TakeDirtyMask();
    walk->set_layer(3);
    EXPECT_EQ(native.GetLayer(), 3);
    EXPECT_NE(native.TakeDirtyMask() & AnimationState::kDirtyResort, 0u);
    // Non-finite values are refused by the state.
    walk->set_time(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(native.GetTime(), 1.25);
}

TEST_F(LegacyAnimationStates, AGoneStateRaisesGetRefAndPlaysReportTheirResult)
{
    Ref<Script::AnimationState> walk = At(0);
    EXPECT_TRUE(Body<bool (*)(ScriptingObjectPtr, ScriptingStringPtr, int32_t)>(
        "OrvelEngine.Animation::Play(System.String,OrvelEngine.PlayMode)")(m_Self, String::New("run").Borrow(), 0));
    EXPECT_TRUE(IsPlaying());
    EXPECT_FALSE(Body<bool (*)(ScriptingObjectPtr, ScriptingStringPtr, int32_t)>(
        "OrvelEngine.Animation::Play(System.String,OrvelEngine.PlayMode)")(m_Self, String::New("fly").Borrow(), 0));
    EXPECT_EQ(log.Count("The animation state fly could not be played because it couldn't be found!\nPlease attach an "
                        "animation clip with the name 'fly' or call this function only for existing animations."),
              1u);
    // The default clip plays when it is in the list; one that is not is reported.
    auto playDefault = Body<bool (*)(ScriptingObjectPtr, int32_t)>("OrvelEngine.Animation::PlayDefaultAnimation(OrvelEngine.PlayMode)");
    m_Animation->SetClip(PPtr<AnimationClip>(m_Clips[2]));
    EXPECT_TRUE(playDefault(m_Self, 0));
    EXPECT_TRUE(m_Animation->GetState("rest")->IsEnabled());
    auto* unlisted = static_cast<AnimationClip*>(
        Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    m_Clips.push_back(unlisted);
    m_Animation->SetClip(PPtr<AnimationClip>(unlisted));
    EXPECT_FALSE(playDefault(m_Self, 0));
    EXPECT_EQ(log.Count("Default clip could not be found in attached animations list."), 1u);

    m_Animation->SetClips({PPtr<AnimationClip>(m_Clips[1])});  // the old states go
    EXPECT_EQ(walk->m_Ptr, nullptr);
    EXPECT_EQ(RaisedText([&] { walk->get_time(); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(RaisedText([&] { walk->set_layer(1); }), "System.NullReferenceException: GetRef");
    EXPECT_EQ(Count(), 1);
}
} // namespace legacyanimationbindingtest
