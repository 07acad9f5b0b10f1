// The script-side Animation over its native component: plays and cross-fades by clip name reach its states
// (the shorter forms giving mode 0 and 0.3 s), and a destroyed component raises.
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Animation.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;
using bindingtest::RaisedText;

using AnimationBindingTest = scripttest::ScriptComponentTest;

// The state played last, with the fade speed that brings it in (0 for a play).
struct Played
{
    std::string name;
    float fadeSpeed = 0.0f;
};

Played PlayedState(const Animation& animation)
{
    for (const AnimationState* state : animation.GetStates())
        if (state->IsEnabled() && (state->IsFading() ? state->GetTargetWeight() == 1.0f : state->GetWeight() == 1.0f))
            return {state->GetName(), state->IsFading() ? state->GetFadeSpeed() : 0.0f};
    return {};
}

TEST_F(AnimationBindingTest, PlaysAndCrossFadesReachTheStatesByClipName)
{
    const char* const components[] = {"Transform", "Animation", nullptr};
    Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents("Diver", components);
    Animation* native = gameObject->QueryComponent<Animation>();
    ASSERT_NE(native, nullptr);
    std::vector<PPtr<AnimationClip>> clips;
    for (const char* name : {"dive", "swim", "rest", "turn"})
    {
        auto* clip = static_cast<AnimationClip*>(
            Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        clip->SetName(name);
        clips.push_back(PPtr<AnimationClip>(clip));
    }
    native->SetWrapMode(AnimationState::kWrapLoop);
    native->SetClips(clips);
    Ref<Script::Animation> animation(reinterpret_cast<Script::Animation*>(ScriptingWrapperFor(native)));
    EXPECT_EQ(PlayedState(*native).name, "");

    // The shorter forms give mode 0 and a fade of 0.3 s; a cross-fade from weight 0 over f s gains 1 / f a second.
    EXPECT_TRUE(animation->Play(System::String::New("dive").Borrow(), Script::PlayMode::StopAll));
    EXPECT_EQ(PlayedState(*native).name, "dive");
    EXPECT_TRUE(animation->Play(System::String::New("swim").Borrow()));
    EXPECT_EQ(PlayedState(*native).name, "swim");
    EXPECT_FALSE(native->GetState("dive")->IsEnabled());
    animation->CrossFade(System::String::New("rest").Borrow());
    EXPECT_EQ(PlayedState(*native).name, "rest");
    EXPECT_NEAR(PlayedState(*native).fadeSpeed, 1.0f / 0.3f, 1e-3f);
    EXPECT_TRUE(native->GetState("swim")->IsFading());  // fading out, stopped when it ends
    animation->CrossFade(System::String::New("turn").Borrow(), 1.0f);
    EXPECT_EQ(PlayedState(*native).name, "turn");
    EXPECT_NEAR(PlayedState(*native).fadeSpeed, 1.0f, 1e-3f);
    // No state of that name (null names none): nothing changes and the play reports it.
    animation->CrossFade(nullptr, 0.5f, Script::PlayMode::StopAll);
    EXPECT_FALSE(animation->Play(System::String::New("absent").Borrow()));
    EXPECT_EQ(PlayedState(*native).name, "turn");

    Ref<Script::Object> diver(reinterpret_cast<Script::Object*>(ScriptingWrapperFor(gameObject)));
    Script::Object::DestroyImmediate(diver);
    EXPECT_EQ(RaisedText([&] { animation->Play(System::String::New("dive").Borrow()); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedText([&] { animation->CrossFade(System::String::New("dive").Borrow()); }),
              "System.NullReferenceException: ");
}
} // namespace
