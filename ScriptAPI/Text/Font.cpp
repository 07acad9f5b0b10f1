#include "ScriptAPI/Text/Font.h"

#include "Platform/Managed/EnumNames.h"
#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_ENUM(FontStyle, "OrvelEngine.dll", "OrvelEngine", "FontStyle");
ORVEL_ENUM_NAMES(FontStyle, Normal, Bold, Italic, BoldAndItalic);

ORVEL_DEFINE_CLASS(Font, Object, "OrvelEngine.dll", "OrvelEngine", "Font") { c.Sealed(); }

void Font::add_textureRebuilt(TextureRebuiltHandler* value)
{
    textureRebuilt = TextureRebuiltHandler::Combine(textureRebuilt, value);
}

void Font::remove_textureRebuilt(TextureRebuiltHandler* value)
{
    textureRebuilt = TextureRebuiltHandler::Remove(textureRebuilt, value);
}

void Font::set_textureRebuildCallback(FontTextureRebuildCallback* value)
{
    textureRebuildCallback = value;
}

void Font::InvokeTextureRebuilt_Internal(Font* font)
{
    Ref<TextureRebuiltHandler> listeners = textureRebuilt;  // a listener may remove itself
    if (listeners != nullptr)
        listeners->Invoke(font);
    Ref<FontTextureRebuildCallback> callback = managed::NullCheck(font)->textureRebuildCallback;
    if (callback != nullptr)
        callback->Invoke();
}

Ref<Material> Font::get_material()
{
    return ORVEL_ICALL(Material* (*)(Font*), "OrvelEngine.Font::get_material()")(this);
}

bool Font::HasCharacter(char16_t c)
{
    return ORVEL_ICALL(bool (*)(Font*, char16_t), "OrvelEngine.Font::HasCharacter(System.Char)")(this, c);
}

Ref<managed::Array<System::String>> Font::get_fontNames()
{
    Ref<System::Array> names = ORVEL_ICALL(Ref<System::Array> (*)(Font*), "OrvelEngine.Font::get_fontNames()")(this);
    return managed::Cast<managed::Array<System::String>>(names);
}

bool Font::get_dynamic()
{
    return ORVEL_ICALL(bool (*)(Font*), "OrvelEngine.Font::get_dynamic()")(this);
}

int32_t Font::get_fontSize()
{
    return ORVEL_ICALL(int32_t (*)(Font*), "OrvelEngine.Font::get_fontSize()")(this);
}

void Font::RequestCharactersInTexture(System::String* characters, int32_t size, FontStyle style)
{
    ORVEL_ICALL(void (*)(Font*, System::String*, int32_t, int32_t),
                "OrvelEngine.Font::RequestCharactersInTexture(System.String,System.Int32,OrvelEngine.FontStyle)")(
        this, characters, size, static_cast<int32_t>(style));
}

void Font::RequestCharactersInTexture(System::String* characters, int32_t size)
{
    RequestCharactersInTexture(characters, size, FontStyle::Normal);
}

void Font::RequestCharactersInTexture(System::String* characters)
{
    RequestCharactersInTexture(characters, 0, FontStyle::Normal);
}

bool Font::GetCharacterInfo(char16_t c, CharacterInfo& info, int32_t size, FontStyle style)
{
    return ORVEL_ICALL(bool (*)(Font*, char16_t, CharacterInfo*, int32_t, int32_t),
                       "OrvelEngine.Font::GetCharacterInfo(System.Char,OrvelEngine.CharacterInfo&,System.Int32,"
                       "OrvelEngine.FontStyle)")(this, c, &info, size, static_cast<int32_t>(style));
}

bool Font::GetCharacterInfo(char16_t c, CharacterInfo& info, int32_t size)
{
    return GetCharacterInfo(c, info, size, FontStyle::Normal);
}

bool Font::GetCharacterInfo(char16_t c, CharacterInfo& info)
{
    return GetCharacterInfo(c, info, 0, FontStyle::Normal);
}
} // namespace OrvelEngine
