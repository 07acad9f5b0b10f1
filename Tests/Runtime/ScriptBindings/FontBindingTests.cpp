// The script-side Font over its native bodies: character tests of dynamic and bitmap fonts, characters
// requested into the built-in font's texture and read back, its names, size and material, the texture-rebuilt
// notification, and destroyed fonts.
#include <string>
#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptAPI/Text/Font.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"
#include "Tests/Runtime/ScriptBindings/TextBindingTestSupport.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;
using bindingtest::RaisedText;
using FontBindingTest = texttest::TextBindingTest;

std::vector<std::string>& FontTestHeard()
{
    static std::vector<std::string> heard;
    return heard;
}

void FontTestListener(Script::Font* font)
{
    FontTestHeard().push_back(font != nullptr ? "listener " + font->get_name()->ToUtf8() : "listener null");
}

TEST_F(FontBindingTest, CharacterTestsOfDynamicAndBitmapFonts)
{
    Ref<Script::Font> builtin = ScriptFont(BuiltinFont());
    Font* bitmapNative = MakeBitmapFont();
    Ref<Script::Font> bitmap = ScriptFont(bitmapNative);
    // A dynamic font answers from the code alone, cached or not.
    EXPECT_FALSE(builtin->HasCharacter(u'\t'));
    EXPECT_TRUE(builtin->HasCharacter(u' '));
    EXPECT_TRUE(builtin->HasCharacter(u'\u4e2d'));
    EXPECT_FALSE(bitmap->HasCharacter(u'a'));
    EXPECT_TRUE(builtin->get_dynamic());
    EXPECT_FALSE(bitmap->get_dynamic());
    EXPECT_EQ(builtin->get_fontSize(), BuiltinFont()->GetFontSize());

    Ref<managed::Array<System::String>> names = builtin->get_fontNames();
    const std::vector<std::string>& nativeNames = BuiltinFont()->GetFontNames();
    ASSERT_EQ(names->get_Length(), int32_t(nativeNames.size()));
    for (int32_t i = 0; i < names->get_Length(); ++i)
        EXPECT_EQ((*names)[i]->ToUtf8(), nativeNames[size_t(i)]);

    Ref<Script::Material> material = builtin->get_material();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetInstanceID(), BuiltinFont()->GetMaterial().GetInstanceID());
    EXPECT_EQ(bitmap->get_material(), nullptr);

    DeleteObjectImmediately(bitmapNative);
    EXPECT_EQ(RaisedText([&] { bitmap->HasCharacter(u'a'); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedText([&] { bitmap->RequestCharactersInTexture(System::String::New("a").Borrow()); }),
              "System.NullReferenceException: ");
}

TEST_F(FontBindingTest, RequestedCharactersAreReadBackAtTheirSizeAndStyle)
{
    Font* native = BuiltinFont();
    Ref<Script::Font> font = ScriptFont(native);
    Script::CharacterInfo info{};
    info.index = -7;
    // Not rendered at 40 yet: false, the record untouched.
    EXPECT_FALSE(font->GetCharacterInfo(u'q', info, 40, Script::FontStyle::Bold));
    EXPECT_EQ(info.index, -7);

    font->RequestCharactersInTexture(System::String::New("quiz").Borrow(), 40, Script::FontStyle::Bold);
    ASSERT_TRUE(font->GetCharacterInfo(u'q', info, 40, Script::FontStyle::Bold));
    EXPECT_EQ(info.index, int32_t(u'q'));
    EXPECT_EQ(info.size, 40);
    EXPECT_EQ(info.style, Script::FontStyle::Bold);
    EXPECT_GT(info.width, 10.0f);
    EXPECT_EQ(info.width, native->GetCharacterWidth(u'q', 40, kFontStyleBold));
    Rectf vert, uv;
    bool flipped = true;
    native->GetCharacterRenderInfo(u'q', 40, kFontStyleBold, vert, uv, flipped);
    EXPECT_EQ(std::vector<float>({info.uv.x, info.uv.y, info.uv.width, info.uv.height}),
              std::vector<float>({uv.x, uv.y, uv.width, uv.height}));
    EXPECT_EQ(std::vector<float>({info.vert.x, info.vert.y, info.vert.width, info.vert.height}),
              std::vector<float>({vert.x, vert.y, vert.width, vert.height}));
    EXPECT_EQ(info.flipped, flipped);
    EXPECT_GT(info.vert.width, 0.0f);
    // The same character at the default size is another glyph, not requested yet.
    EXPECT_FALSE(font->GetCharacterInfo(u'z', info, 41));
}

TEST_F(FontBindingTest, BitmapFontsIgnoreSizeAndStyleWithAMessage)
{
    Font* native = MakeBitmapFont();
    Ref<Script::Font> font = ScriptFont(native);
    Script::CharacterInfo info{};
    EXPECT_FALSE(font->GetCharacterInfo(u'a', info, 12, Script::FontStyle::Italic));
    EXPECT_EQ(log.Count("Font size and style overrides are only supported for dynamic fonts."), 1u);
    font->RequestCharactersInTexture(System::String::New("abc").Borrow(), 12);  // nothing to render
    DeleteObjectImmediately(native);
}

TEST_F(FontBindingTest, TextureRebuiltTellsListenersThenTheFontsCallback)
{
    FontTestHeard().clear();
    Ref<Script::Font> font = ScriptFont(BuiltinFont());
    Ref<Script::Font::TextureRebuiltHandler> listener = Script::Font::TextureRebuiltHandler::Create<&FontTestListener>();
    Script::Font::add_textureRebuilt(listener);
    font->set_textureRebuildCallback(
        Script::Font::FontTextureRebuildCallback::Create([] { FontTestHeard().push_back("callback"); }).Borrow());

    // The engine calls the script side by name after a rebuild.
    BuiltinFont()->SendTextureRebuilt();
    EXPECT_EQ(FontTestHeard(), std::vector<std::string>({"listener Arial.ttf", "callback"}));

    // No font: the listeners hear null, then the font's own callback cannot be reached.
    FontTestHeard().clear();
    EXPECT_EQ(RaisedText([] { Script::Font::InvokeTextureRebuilt_Internal(nullptr); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_EQ(FontTestHeard(), std::vector<std::string>({"listener null"}));

    Script::Font::remove_textureRebuilt(listener);
    font->set_textureRebuildCallback(nullptr);
    FontTestHeard().clear();
    Script::Font::InvokeTextureRebuilt_Internal(font);
    EXPECT_TRUE(FontTestHeard().empty());
}
} // namespace
