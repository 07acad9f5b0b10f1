// Script-side textures over their native bodies: the size limit and the refused creation that leaves no
// object, pixels written by block and level, the readable rule, image bytes decoded (or not) and render
// texture sizes through both classes.
#include <string>
#include <vector>

#include "Runtime/Image/ColorRGBAf.h"
#include "Runtime/Objects/ObjectDefines.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "ScriptAPI/RenderTexture.h"
#include "ScriptAPI/Texture2D.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;
using bindingtest::RaisedText;

using TextureBindingTest = scripttest::ScriptComponentTest;

Texture2D* TextureTestNative(const Ref<Script::Texture2D>& texture)
{
    return ScriptingObjectToNative<Texture2D>(reinterpret_cast<ScriptingObjectPtr>(texture.Get()));
}

Ref<managed::Array<Script::Color>> TextureTestColors(int32_t count, Script::Color colour)
{
    Ref<managed::Array<Script::Color>> colors = managed::Array<Script::Color>::New(count);
    for (int32_t i = 0; i < count; ++i)
        (*colors)[i] = colour;
    return colors;
}

TEST_F(TextureBindingTest, SizeLimitAndRefusedCreation)
{
    Ref<Script::Texture2D> refused;
    EXPECT_EQ(RaisedText([&] { refused = managed::New<Script::Texture2D>(10001, 1); }),
              "OrvelEngine.OrvelException: Failed to create texture because of invalid parameters.");
    EXPECT_EQ(log.Count("Texture has out of range width / height"), 1u);

    Ref<Script::Texture2D> widest = managed::New<Script::Texture2D>(10000, 1, Script::TextureFormat::Alpha8, false);
    EXPECT_EQ(widest->get_width(), 10000);
    Script::Object::DestroyImmediate(widest);

    // Defaults: ARGB32 with mip levels.
    Ref<Script::Texture2D> plain = managed::New<Script::Texture2D>(4, 4);
    EXPECT_EQ(TextureTestNative(plain)->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_NE(TextureTestNative(plain)->GetInitOptions() & Texture2D::kMipMapOption, 0u);
}

TEST_F(TextureBindingTest, PixelsByLevelAndTheReadableRule)
{
    Ref<Script::Texture2D> texture = managed::New<Script::Texture2D>(16, 4);
    Texture2D* native = TextureTestNative(texture);
    {
        const auto black = TextureTestColors(64, Script::Color(0, 0, 0, 1));
        texture->SetPixels(black);
    }
    // Level 3 of 16 x 4 is 2 x 1.
    {
        const auto red = TextureTestColors(2, Script::Color(1, 0, 0, 1));
        texture->SetPixels(red, 3);
    }
    EXPECT_EQ(log.messages.size(), 0u) << (log.messages.empty() ? "" : log.messages[0]);
    texture->SetPixel(1, 1, Script::Color(0, 1, 0, 1));
    texture->Apply(false, true);
    EXPECT_FALSE(native->IsReadable());
    const std::string unreadable = "OrvelEngine.OrvelException: Texture '' is not readable, the texture memory can "
                                   "not be accessed from scripts. You can make the texture readable in the Texture "
                                   "Import Settings.";
    EXPECT_EQ(RaisedText([&] { texture->SetPixel(0, 0, Script::Color(1, 1, 1, 1)); }), unreadable);
    EXPECT_EQ(RaisedText([&] { texture->GetPixelBilinear(0.5f, 0.5f); }), unreadable);
}

TEST_F(TextureBindingTest, ImageBytesDecodeOrLeaveThePlaceholder)
{
    // A 1 x 1 PNG, one opaque red pixel.
    const std::vector<uint8_t> png = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53, 0xDE, 0x00,
        0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x08, 0xD7, 0x63, 0xF8, 0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01,
        0x01, 0x00, 0x18, 0xDD, 0x8D, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60,
        0x82};
    Ref<managed::Array<uint8_t>> pngBytes = managed::Array<uint8_t>::New(static_cast<int32_t>(png.size()));
    for (size_t i = 0; i < png.size(); ++i)
        (*pngBytes)[static_cast<int32_t>(i)] = png[i];
    Ref<Script::Texture2D> texture = managed::New<Script::Texture2D>(2, 2);
    EXPECT_TRUE(texture->LoadImage(pngBytes));
    EXPECT_EQ(texture->get_width(), 1);

    Ref<managed::Array<uint8_t>> garbage = managed::Array<uint8_t>::New(40);
    for (int32_t i = 0; i < 40; ++i)
        (*garbage)[i] = static_cast<uint8_t>(i * 7);
    EXPECT_FALSE(texture->LoadImage(garbage));
    EXPECT_EQ(texture->get_width(), 8);  // the placeholder picture
}

TEST_F(TextureBindingTest, RenderTextureSizeThroughEitherClass)
{
    auto* native = static_cast<RenderTexture*>(
        Object::CreateObjectByClassID(RenderTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    native->Reset();
    native->SetWidth(96);
    native->SetHeight(48);
    Ref<Script::Texture> asTexture(reinterpret_cast<Script::Texture*>(ScriptingWrapperFor(native)));
    ASSERT_NE(managed::Cast<Script::RenderTexture>(asTexture), nullptr);
    EXPECT_EQ(asTexture->get_width(), 96);
    EXPECT_EQ(Script::RenderTexture::Internal_GetHeight(managed::Cast<Script::RenderTexture>(asTexture)), 48);
    DeleteObjectImmediately(native);
}
} // namespace
