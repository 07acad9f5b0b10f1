#pragma once
// OrvelEngine.Font: a font asset seen from scripts. Dynamic fonts render glyphs on demand into their
// texture: scripts request the characters they will draw, then read each one's placement. When a font
// has to rebuild its texture, the engine calls InvokeTextureRebuilt_Internal, which tells the static
// listeners and then the font's own (deprecated) callback.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Delegate.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Text/CharacterInfo.h"
#include "ScriptAPI/Text/FontStyle.h"

namespace OrvelEngine
{
class Font : public Object
{
    ORVEL_CLASS(Font)
public:
    using TextureRebuiltHandler = managed::Delegate<void(Font*)>;
    using FontTextureRebuildCallback = managed::Delegate<void()>;

    ORVEL_DECLARE_FIELD_WITH(textureRebuildCallback, (.Private()), managed::Ref<FontTextureRebuildCallback>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(textureRebuilt, (.Private()), managed::Ref<TextureRebuiltHandler>);

    ORVEL_DECLARE_STATIC_METHOD(add_textureRebuilt, void(TextureRebuiltHandler* value));
    ORVEL_DECLARE_STATIC_METHOD(remove_textureRebuilt, void(TextureRebuiltHandler* value));
    // Deprecated: "Font.textureRebuildCallback has been deprecated. Use Font.textureRebuilt instead."
    ORVEL_DECLARE_METHOD(set_textureRebuildCallback, void(FontTextureRebuildCallback* value));
    // Called by the engine after it rebuilt the font's texture.
    ORVEL_DECLARE_STATIC_METHOD(InvokeTextureRebuilt_Internal, void(Font* font));

    ORVEL_DECLARE_METHOD(get_material, managed::Ref<Material>());
    // Dynamic fonts: true for every code from 32 up, whatever is cached.
    ORVEL_DECLARE_METHOD(HasCharacter, bool(char16_t c));
    ORVEL_DECLARE_METHOD(get_fontNames, managed::Ref<managed::Array<System::String>>());
    ORVEL_DECLARE_METHOD(get_dynamic, bool());
    ORVEL_DECLARE_METHOD(get_fontSize, int32_t());

    // Size 0 is the font's own size.
    void RequestCharactersInTexture(System::String* characters, int32_t size, FontStyle style);
    ORVEL_EXPOSE_AS(RequestCharactersInTexture, void (Font::*)(System::String*, int32_t, FontStyle));
    void RequestCharactersInTexture(System::String* characters, int32_t size);
    ORVEL_EXPOSE_AS(RequestCharactersInTexture, void (Font::*)(System::String*, int32_t));
    void RequestCharactersInTexture(System::String* characters);
    ORVEL_EXPOSE_AS(RequestCharactersInTexture, void (Font::*)(System::String*));

    // False, with info untouched, when the character is not in the texture at that size and style.
    bool GetCharacterInfo(char16_t c, CharacterInfo& info, int32_t size, FontStyle style);
    ORVEL_EXPOSE_AS(GetCharacterInfo, bool (Font::*)(char16_t, CharacterInfo&, int32_t, FontStyle));
    bool GetCharacterInfo(char16_t c, CharacterInfo& info, int32_t size);
    ORVEL_EXPOSE_AS(GetCharacterInfo, bool (Font::*)(char16_t, CharacterInfo&, int32_t));
    bool GetCharacterInfo(char16_t c, CharacterInfo& info);
    ORVEL_EXPOSE_AS(GetCharacterInfo, bool (Font::*)(char16_t, CharacterInfo&));
};
} // namespace OrvelEngine
