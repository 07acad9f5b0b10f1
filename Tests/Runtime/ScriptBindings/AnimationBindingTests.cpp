// The script-side Animation over its least native component: plays and cross-fades by clip name are recorded
// with their mode and fade length (the shorter forms giving mode 0 and 0.3 s), and a destroyed component raises.
#include <iterator>
#include <string>

#include "Runtime/Animation/Animation.h"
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

TEST_F(AnimationBindingTest, PlaysAndCrossFadesAreRecordedByClipName)
{
    const char* const components[] = {"Transform", "Animation", nullptr};
    Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents("Diver", components);
    Animation* native = gameObject->QueryComponent<Animation>();
    ASSERT_NE(native, nullptr);
    Ref<Script::Animation> animation(reinterpret_cast<Script::Animation*>(ScriptingWrapperFor(native)));
    EXPECT_EQ(native->GetPlayingClipName(), "");

    EXPECT_TRUE(animation->Play(System::String::New("dive").Borrow(), Script::PlayMode::StopAll));
    EXPECT_TRUE(animation->Play(System::String::New("swim").Borrow()));
    animation->CrossFade(System::String::New("rest").Borrow());
    animation->CrossFade(System::String::New("turn").Borrow(), 1.0f);
    animation->CrossFade(nullptr, 0.5f, Script::PlayMode::StopAll);  // null names no clip: ""
    struct Expected
    {
        const char* name;
        int32_t mode;
        float fade;
        bool crossFade;
    };
    const Expected expected[] = {
        {"dive", 4, 0.0f, false}, {"swim", 0, 0.0f, false}, {"rest", 0, 0.3f, true}, {"turn", 0, 1.0f, true}, {"", 4, 0.5f, true},
    };
    ASSERT_EQ(native->GetRequests().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const Animation::PlayRequest& request = native->GetRequests()[i];
        EXPECT_EQ(request.clipName, expected[i].name) << i;
        EXPECT_EQ(request.mode, expected[i].mode) << i;
        EXPECT_FLOAT_EQ(request.fadeLength, expected[i].fade) << i;
        EXPECT_EQ(request.crossFade, expected[i].crossFade) << i;
    }

    // A long-running caller keeps a bounded record, the newest last.
    for (int i = 0; i < 100; ++i)
        animation->Play(System::String::New("loop" + std::to_string(i)).Borrow());
    EXPECT_EQ(native->GetRequests().size(), Animation::kKeptRequests);
    EXPECT_EQ(native->GetRequests().back().clipName, "loop99");
    EXPECT_EQ(native->GetPlayingClipName(), "loop99");

    Ref<Script::Object> diver(reinterpret_cast<Script::Object*>(ScriptingWrapperFor(gameObject)));
    Script::Object::DestroyImmediate(diver);
    EXPECT_EQ(RaisedText([&] { animation->Play(System::String::New("dive").Borrow()); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedText([&] { animation->CrossFade(System::String::New("dive").Borrow()); }),
              "System.NullReferenceException: ");
}
} // namespace
