// Script-side sprites and sprite renderers over their native bodies: a sprite's rectangles, border and scale,
// the texture rectangle a tightly packed sprite refuses, the sliced-drawing helpers with and without a texture,
// and a renderer whose sprite is set once per change, kept by id when destroyed and tinted only by storing.
#include "Platform/Managed/InternalCalls.h"
#include "Runtime/Meshes/SpriteRenderer.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Runtime/Sprites/Sprite.h"
#include "Runtime/Textures/Texture2D.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/Sprites/DataUtility.h"
#include "ScriptAPI/Texture2D.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;
using bindingtest::RaisedText;
using Script::Sprites::DataUtility;

class SpriteBindingTest : public scripttest::ScriptComponentTest
{
protected:
    void TearDown() override
    {
        for (int32_t id : m_Sprites)
            if (Object* sprite = Object::FindLoadedObject(id))
                DeleteObjectImmediately(sprite);
        ScriptComponentTest::TearDown();
    }
    // A native sprite showing rect of the texture (none when null), with its texture rectangle and border.
    Sprite* NewSprite(Script::Texture2D* texture, const Rectf& rect, const Rectf& textureRect, const Vector4f& border)
    {
        Sprite* sprite =
            static_cast<Sprite*>(Object::CreateObjectByClassID(Sprite::kClassID, 0, kMemTexture, kCreateObjectDefault));
        sprite->SetRect(rect);
        sprite->SetBorder(border);
        sprite->SetPixelsToUnits(32.0f);
        SpriteRenderData& data = sprite->GetRenderData();
        data.texture = ScriptingObjectToNative<Texture2D>(reinterpret_cast<ScriptingObjectPtr>(texture));
        data.textureRect = textureRect;
        data.settingsRaw = kSpritePackedBit | kSpritePackedRectangleBit;
        m_Sprites.push_back(sprite->GetInstanceID());
        return sprite;
    }
    template <class T>
    static Ref<T> Wrap(Object* native)
    {
        return Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(native)));
    }
    static void ExpectVector(const Script::Vector4& v, float x, float y, float z, float w)
    {
        EXPECT_FLOAT_EQ(v.x, x);
        EXPECT_FLOAT_EQ(v.y, y);
        EXPECT_FLOAT_EQ(v.z, z);
        EXPECT_FLOAT_EQ(v.w, w);
    }
    std::vector<int32_t> m_Sprites;
};

TEST_F(SpriteBindingTest, ASpritesRectanglesBorderAndScale)
{
    Ref<Script::Texture2D> texture = managed::New<Script::Texture2D>(128, 128);
    // Trimmed: the 64 x 32 texture rectangle starts 3 and 2 pixels into a 70 x 40 sprite rectangle.
    Sprite* native = NewSprite(texture.Get(), Rectf(10, 20, 70, 40), Rectf(0, 0, 64, 32), Vector4f(2, 3, 4, 5));
    native->GetRenderData().textureRectOffset = Vector2f(3, 2);
    Ref<Script::Sprite> sprite = Wrap<Script::Sprite>(native);

    const Script::Rect rect = sprite->get_rect();
    EXPECT_EQ(rect.x, 10.0f);
    EXPECT_EQ(rect.y, 20.0f);
    EXPECT_EQ(rect.width, 70.0f);
    EXPECT_EQ(rect.height, 40.0f);
    EXPECT_EQ(sprite->get_pixelsPerUnit(), 32.0f);
    ExpectVector(sprite->get_border(), 2, 3, 4, 5);
    EXPECT_EQ(sprite->get_textureRect().width, 64.0f);
    EXPECT_EQ(sprite->get_texture()->GetInstanceID(), texture->GetInstanceID());

    const Script::Vector2 minSize = DataUtility::GetMinSize(sprite.Get());
    EXPECT_EQ(minSize.x, 6.0f);
    EXPECT_EQ(minSize.y, 8.0f);
    ExpectVector(DataUtility::GetOuterUV(sprite.Get()), 0, 0, 0.5f, 0.25f);
    // The border less the trimmed margin on each side: (2 - 3, 3 - 2, 4 - 3, 5 - 6) pixels.
    ExpectVector(DataUtility::GetInnerUV(sprite.Get()), -1.0f / 128, 1.0f / 128, 63.0f / 128, 33.0f / 128);
    ExpectVector(DataUtility::GetPadding(sprite.Get()), 3, 2, 3, 6);

    // Tightly packed: no texture rectangle, and the output is not written.
    native->GetRenderData().settingsRaw = kSpritePackedBit;
    Script::Rect untouched(7, 7, 7, 7);
    auto textureRect = reinterpret_cast<void (*)(Script::Sprite*, Script::Rect*)>(const_cast<void*>(
        managed::ResolveInternalCall("OrvelEngine.Sprite::INTERNAL_get_textureRect(OrvelEngine.Rect&)")));
    ASSERT_NE(textureRect, nullptr);
    EXPECT_EQ(RaisedText([&] { textureRect(sprite.Get(), &untouched); }),
              "OrvelEngine.OrvelException: Sprite is not rectangle-packed. TextureRect is invalid.");
    EXPECT_EQ(untouched.x, 7.0f);
    EXPECT_EQ(untouched.width, 7.0f);
    EXPECT_EQ(RaisedText([&] { sprite->get_textureRect(); }),
              "OrvelEngine.OrvelException: Sprite is not rectangle-packed. TextureRect is invalid.");
}

TEST_F(SpriteBindingTest, WithoutATextureBothUVsAreTheWholeSquareAndNullRaises)
{
    Ref<Script::Sprite> sprite = Wrap<Script::Sprite>(NewSprite(nullptr, Rectf(0, 0, 8, 8), Rectf(0, 0, 8, 8), Vector4f()));
    ExpectVector(DataUtility::GetOuterUV(sprite.Get()), 0, 0, 1, 1);
    ExpectVector(DataUtility::GetInnerUV(sprite.Get()), 0, 0, 1, 1);
    EXPECT_EQ(sprite->get_texture(), nullptr);
    const char* const kNull = "System.NullReferenceException: ";
    EXPECT_EQ(RaisedText([] { DataUtility::GetOuterUV(nullptr); }), kNull);
    EXPECT_EQ(RaisedText([] { DataUtility::GetInnerUV(nullptr); }), kNull);
    EXPECT_EQ(RaisedText([] { DataUtility::GetPadding(nullptr); }), kNull);
    EXPECT_EQ(RaisedText([] { DataUtility::GetMinSize(nullptr); }), kNull);
    Script::Object::DestroyImmediate(sprite.Get());
    EXPECT_EQ(RaisedText([&] { sprite->get_rect(); }), kNull);
    EXPECT_EQ(RaisedText([&] { DataUtility::GetOuterUV(sprite.Get()); }), kNull);
}

TEST_F(SpriteBindingTest, ARendererTakesASpriteOncePerChangeAndOnlyStoresItsTint)
{
    const char* const components[] = {"Transform", "SpriteRenderer", nullptr};
    Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents("Picture", components);
    ::SpriteRenderer* native = gameObject->QueryComponent<::SpriteRenderer>();
    Ref<Script::SpriteRenderer> renderer = Wrap<Script::SpriteRenderer>(native);
    Ref<Script::Texture2D> texture = managed::New<Script::Texture2D>(16, 16);
    Ref<Script::Sprite> sprite =
        Wrap<Script::Sprite>(NewSprite(texture.Get(), Rectf(0, 0, 16, 16), Rectf(0, 0, 16, 16), Vector4f()));
    EXPECT_EQ(renderer->get_sprite(), nullptr);

    renderer->set_sprite(sprite.Get());
    EXPECT_EQ(renderer->get_sprite()->GetInstanceID(), sprite->GetInstanceID());
    ASSERT_FALSE(native->GetPropertyBlock().IsEmpty()) << "the sprite's texture reaches the renderer";
    // The same sprite again rebuilds nothing: the block cleared by hand stays clear.
    native->GetPropertyBlock().Clear();
    renderer->set_sprite(sprite.Get());
    EXPECT_TRUE(native->GetPropertyBlock().IsEmpty());

    // The tint is stored and nothing else: the property block and the sprite stay as they are.
    renderer->set_color(Script::Color(0.5f, 0.25f, 1.0f, 0.75f));
    EXPECT_EQ(native->GetColor().g, 0.25f);
    EXPECT_EQ(native->GetColor().a, 0.75f);
    EXPECT_TRUE(native->GetPropertyBlock().IsEmpty());

    // A destroyed sprite is kept by its id and resolves to nothing.
    Ref<Script::Sprite> doomed =
        Wrap<Script::Sprite>(NewSprite(texture.Get(), Rectf(0, 0, 4, 4), Rectf(0, 0, 4, 4), Vector4f()));
    const int32_t doomedID = doomed->GetInstanceID();
    Script::Object::DestroyImmediate(doomed.Get());
    renderer->set_sprite(doomed.Get());
    EXPECT_EQ(native->GetSprite(), doomedID);
    EXPECT_EQ(renderer->get_sprite(), nullptr);
    EXPECT_EQ(native->ResolveSprite(), nullptr);
    renderer->set_sprite(nullptr);
    EXPECT_EQ(native->GetSprite(), 0);

    EXPECT_EQ(RaisedText([&] { renderer->set_sprite(sprite.Get()); }), "(nothing raised)");
    Script::Object::DestroyImmediate(renderer.Get());
    EXPECT_EQ(RaisedText([&] { renderer->set_color(Script::Color(1, 1, 1, 1)); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedText([&] { renderer->get_sprite(); }), "System.NullReferenceException: ");
}
} // namespace
