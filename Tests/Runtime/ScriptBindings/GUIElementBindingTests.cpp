// The script-side screen GUI elements over their bodies: a picture's tint, texture and inset, a text's text and
// the material it draws with (the built-in "Font.mat" among the fallbacks), and a GUI layer's hit test.
#include <string>

#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/GUIElements.h"
#include "Runtime/Textures/Texture2D.h"
#include "ScriptAPI/GUILayer.h"
#include "ScriptAPI/GUIText.h"
#include "ScriptAPI/GUITexture.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"
#include "Tests/Runtime/ScriptBindings/TextBindingTestSupport.h"

namespace
{
using managed::Ref;
using bindingtest::RaisedText;
namespace Script = OrvelEngine;

class GUIElementBindingTest : public texttest::TextBindingTest
{
protected:
    template <class Native>
    Native* NewComponent(Orvel::GameObject& owner)
    {
        auto* component =
            static_cast<Native*>(Object::CreateObjectByClassID(Native::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        component->Reset();
        owner.AttachComponent(*component);
        return component;
    }
    template <class ScriptClass>
    static Ref<ScriptClass> Wrapper(Object* native)
    {
        return Ref<ScriptClass>(reinterpret_cast<ScriptClass*>(ScriptingWrapperFor(native)));
    }
    static Texture2D* NewTexture()
    {
        auto* texture = static_cast<Texture2D*>(
            Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        texture->Reset();
        return texture;
    }
};

TEST_F(GUIElementBindingTest, APictureKeepsItsTintAndInsetAndADestroyedTextureClearsItsOwn)
{
    GUITexture* picture = NewComponent<GUITexture>(*NewGameObject("Picture", true));
    Ref<Script::GUITexture> script = Wrapper<Script::GUITexture>(picture);
    const Script::Color tint(0.25f, 0.5f, 0.75f, 1.0f);
    script->set_color(tint);
    const Script::Color read = script->get_color();
    EXPECT_EQ(read.r, tint.r);
    EXPECT_EQ(read.b, tint.b);

    // The inset is stored as it is: the element's drawing sheet is left alone.
    const Vitrail::PropertySheet* sheet = picture->GetPropertySheet();
    script->set_pixelInset(Script::Rect(-10.0f, -5.0f, 20.0f, 10.0f));
    EXPECT_EQ(picture->GetPixelInset(), Rectf(-10.0f, -5.0f, 20.0f, 10.0f));
    EXPECT_EQ(picture->GetPropertySheet(), sheet);
    EXPECT_EQ(script->get_pixelInset().width, 20.0f);

    Texture2D* texture = NewTexture();
    Ref<Script::Texture> scriptTexture = Wrapper<Script::Texture>(texture);
    script->set_texture(scriptTexture.Get());
    EXPECT_EQ(picture->GetTexture(), texture);
    DeleteObjectImmediately(texture);
    script->set_texture(scriptTexture.Get());
    EXPECT_EQ(picture->GetTexture(), nullptr);
    EXPECT_EQ(script->get_texture(), nullptr);
}

TEST_F(GUIElementBindingTest, ATextTakesNullAsEmptyAndItsMaterialBecomesItsOwnCopy)
{
    GUIText* text = NewComponent<GUIText>(*NewGameObject("Label", true));
    Ref<Script::GUIText> script = Wrapper<Script::GUIText>(text);
    Ref<System::String> taps = System::String::New("Taps: 1");
    script->set_text(taps.Get());
    EXPECT_EQ(text->GetText(), "Taps: 1");
    script->set_text(nullptr);
    EXPECT_EQ(text->GetText(), "");

    // Without a material of its own the text draws with the default font's; asking for it makes the text's
    // private copy, which it keeps from then on.
    Orvel::Material* shared = text->GetMaterial();
    ASSERT_NE(shared, nullptr);
    Ref<Script::Material> first = script->get_material();
    ASSERT_NE(first, nullptr);
    Orvel::Material* copy = ScriptingObjectToNative<Orvel::Material>(reinterpret_cast<ScriptingObjectPtr>(first.Get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, shared);
    EXPECT_EQ(text->GetMaterial(), copy);
    EXPECT_EQ(script->get_material(), first);
}

TEST_F(GUIElementBindingTest, TheBuiltinFontMaterialIsAMaterialOnTheFontShader)
{
    Object* found = GetBuiltinResources().GetResource(Orvel::Material::kClassID, "Font.mat");
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(found->IsDerivedFromClassID(Orvel::Material::kClassID));
    Shader* shader = static_cast<Orvel::Material*>(found)->GetShader();
    ASSERT_NE(shader, nullptr);
    Object* fontShader = GetBuiltinResources().GetResource(Shader::kClassID, "Font.shader");
    EXPECT_EQ(shader, fontShader);
}

TEST_F(GUIElementBindingTest, AGUILayerAnswersNothingOutsideItsViewAndADestroyedOneRaises)
{
    GetRenderManager().SetWindowRect(Rectf(0.0f, 0.0f, 128.0f, 64.0f));
    Orvel::GameObject* eye = NewGameObject("Eye", true);
    NewComponent<Camera>(*eye);
    GUILayer* layer = NewComponent<GUILayer>(*eye);
    Ref<Script::GUILayer> script = Wrapper<Script::GUILayer>(layer);
    EXPECT_EQ(script->HitTest(Script::Vector3(-5.0f, 10.0f, 0.0f)), nullptr);
    EXPECT_EQ(script->HitTest(Script::Vector3(64.0f, 32.0f, 0.0f)), nullptr);  // no elements
    DeleteObjectImmediately(layer);
    EXPECT_EQ(RaisedText([&] { script->HitTest(Script::Vector3(64.0f, 32.0f, 0.0f)); }).rfind("System.NullReferenceException", 0),
              0u);
}
} // namespace
