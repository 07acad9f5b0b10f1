// The native bodies behind the script-side Font: its material, character tests and placements, the names
// of its faces, and requests for characters to be rendered into a dynamic font's texture.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Runtime/Math/Rect.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/UTF16String.h"

namespace
{
// The script's CharacterInfo, field for field.
struct ScriptCharacterInfo
{
    int32_t index;
    Rectf uv;
    Rectf vert;
    float width;
    int32_t size;
    int32_t style;
    bool flipped;
};
static_assert(offsetof(ScriptCharacterInfo, uv) == 4 && offsetof(ScriptCharacterInfo, vert) == 20 &&
              offsetof(ScriptCharacterInfo, width) == 36 && offsetof(ScriptCharacterInfo, flipped) == 48);

ScriptingObjectPtr Font_Get_Material(ScriptingObjectPtr self)
{
    Font* font = GetNativeOrThrow<Font>(self);
    return ScriptingWrapperFor(PPtrBase::Resolve(font->GetMaterial().GetInstanceID()));
}

// A dynamic font answers from the code alone; a bitmap font from its glyph table.
bool Font_HasCharacter(ScriptingObjectPtr self, char16_t c)
{
    return GetNativeOrThrow<Font>(self)->IsCharacterAvailable(c, 0, 0);
}

ScriptingArrayRef Font_Get_FontNames(ScriptingObjectPtr self)
{
    Font* font = GetNativeOrThrow<Font>(self);
    ScriptingManager* manager = GetScriptingManager();
    const std::vector<std::string>& names = font->GetFontNames();
    ScriptingArrayRef array =
        NewScriptingArray(manager != nullptr ? manager->GetCommonClasses().string : nullptr, int32_t(names.size()));
    for (size_t i = 0; array != nullptr && i < names.size(); ++i)
        ScriptingArraySetElementRef(array.Get(), int32_t(i),
                                    reinterpret_cast<ScriptingObjectPtr>(ScriptingStringFromCpp(names[i]).Get()));
    return array;
}

void Font_RequestCharactersInTexture(ScriptingObjectPtr self, ScriptingStringPtr characters, int32_t size,
                                     int32_t style)
{
    const std::string utf8 = ScriptingStringToCpp(characters);
    UTF16String text(utf8.c_str());
    Font* font = GetNativeOrThrow<Font>(self);
    font->CacheCharactersForText(text.text, text.length, size, static_cast<uint32_t>(style), {});
}

bool Font_GetCharacterInfo(ScriptingObjectPtr self, char16_t c, ScriptCharacterInfo* info, int32_t size, int32_t style)
{
    Font* font = GetNativeOrThrow<Font>(self);
    const uint32_t fontStyle = static_cast<uint32_t>(style);
    if (!font->HasCharacter(c, size, fontStyle))
        return false;
    info->index = c;
    info->size = size;
    info->style = style;
    font->GetCharacterRenderInfo(c, size, fontStyle, info->vert, info->uv, info->flipped);
    info->width = font->GetCharacterWidth(c, size, fontStyle);
    return true;
}

bool Font_Get_Dynamic(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<Font>(self)->IsDynamic();
}

int32_t Font_Get_FontSize(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<Font>(self)->GetFontSize();
}

void RegisterFontBindings()
{
    RegisterInternalCall("OrvelEngine.Font::get_material", &Font_Get_Material);
    RegisterInternalCall("OrvelEngine.Font::HasCharacter", &Font_HasCharacter);
    RegisterInternalCall("OrvelEngine.Font::get_fontNames", &Font_Get_FontNames);
    RegisterInternalCall("OrvelEngine.Font::RequestCharactersInTexture", &Font_RequestCharactersInTexture);
    RegisterInternalCall("OrvelEngine.Font::GetCharacterInfo", &Font_GetCharacterInfo);
    RegisterInternalCall("OrvelEngine.Font::get_dynamic", &Font_Get_Dynamic);
    RegisterInternalCall("OrvelEngine.Font::get_fontSize", &Font_Get_FontSize);
}

const bool s_FontBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterFontBindings);
    return true;
}();
} // namespace
