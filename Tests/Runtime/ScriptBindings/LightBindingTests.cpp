// Script-side lights and text meshes over their native bodies: a light's colour as given, cookies cleared by
// null and left alone when the same texture comes again, and a text mesh's text (null as none, the same
// text without a rebuild).
#include "Runtime/Rendering/Light.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Textures/Texture2D.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/TextMesh.h"
#include "ScriptAPI/Texture2D.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;
using bindingtest::RaisedText;

using LightBindingTest = scripttest::ScriptComponentTest;

template <class T>
Ref<T> LightTestWrapper(Object* object)
{
    return Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(object)));
}

TEST_F(LightBindingTest, ColourAndCookie)
{
    const char* const components[] = {"Transform", "Light", nullptr};
    Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents("Lamp", components);
    Light* native = gameObject->QueryComponent<Light>();
    ASSERT_NE(native, nullptr);
    Ref<Script::Light> light = LightTestWrapper<Script::Light>(native);

    // Stored as given: no colour-space conversion, alpha kept.
    light->set_color(Script::Color(0.5f, 0.25f, 2.0f, 0.75f));
    EXPECT_EQ(native->GetColor().b, 2.0f);
    const Script::Color back = light->get_color();
    EXPECT_EQ(back.r, 0.5f);
    EXPECT_EQ(back.g, 0.25f);
    EXPECT_EQ(back.b, 2.0f);
    EXPECT_EQ(back.a, 0.75f);

    native->SetType(kLightSpot);
    Ref<Script::Texture2D> cookie = managed::New<Script::Texture2D>(64, 64);
    light->set_cookie(cookie);
    ASSERT_EQ(native->GetCookie(), ScriptingObjectToNative<Texture2D>(reinterpret_cast<ScriptingObjectPtr>(cookie.Get())));
    // A flat cookie does not suit a point light; setting the same texture again must not recompute (which
    // would drop it), so it stays.
    native->SetType(kLightPoint);
    light->set_cookie(cookie);
    EXPECT_NE(native->GetCookie(), nullptr);
    light->set_cookie(nullptr);
    EXPECT_EQ(native->GetCookie(), nullptr);

    // A destroyed texture removes the cookie too.
    native->SetType(kLightSpot);
    light->set_cookie(cookie);
    Script::Object::DestroyImmediate(cookie);
    light->set_cookie(cookie);
    EXPECT_EQ(native->GetCookie(), nullptr);

    Ref<Script::Object> lamp = LightTestWrapper<Script::Object>(gameObject);
    Script::Object::DestroyImmediate(lamp);
    EXPECT_EQ(RaisedText([&] { light->get_color(); }), "System.NullReferenceException: ");
}

TEST_F(LightBindingTest, TextMeshTextIsRebuiltOnlyWhenItDiffers)
{
    const char* const components[] = {"Transform", "MeshRenderer", "TextMesh", nullptr};
    Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents("Sign", components);
    TextMesh* native = gameObject->QueryComponent<TextMesh>();
    ASSERT_NE(native, nullptr);
    Ref<Script::TextMesh> text = LightTestWrapper<Script::TextMesh>(native);

    const auto hello = System::String::New("Hello \xC3\xA9");
    text->set_text(hello);
    EXPECT_EQ(native->GetText(), "Hello \xC3\xA9");
    // Without a font each rebuild logs its error: the same text again logs nothing more.
    const size_t logged = log.messages.size();
    text->set_text(hello);
    EXPECT_EQ(log.messages.size(), logged);
    text->set_text(nullptr);
    EXPECT_EQ(native->GetText(), "");

    ClearCachedTextGenerators();  // the cache's entries would outlive the test
    Ref<Script::Object> sign = LightTestWrapper<Script::Object>(gameObject);
    Script::Object::DestroyImmediate(sign);
    EXPECT_EQ(RaisedText([&] { text->set_text(hello); }), "System.NullReferenceException: ");
}
} // namespace
