#include "Toolkits/UI/Text/UIFont.h"

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Texture.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaGeom.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;
using System::Collections::Generic::List;
using namespace managed::literals;

ORVEL_DEFINE_CLASS(UIFont, MonoBehaviour, "Assembly-CSharp.dll", "", "UIFont") {}

void UIFont::Ctor()
{
    textureRectValue = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    fontDataValue = managed::New<PexaFontData>();
    symbolList = managed::New<List<PexaSymbol>>();
    engineFontSize = 16;
}

UIFont* UIFont::EndFont()
{
    UIFont* end = this;
    for (int32_t steps = 0;; ++steps)
    {
        UIFont* next = end->replacementFont.Get();
        if (!Object::op_Implicit(next))
            return end;
        UIFont* seen = this;
        for (int32_t k = 0; k <= steps; ++k, seen = seen->replacementFont.Get())
        {
            if (seen == next)
            {
                if (!loopReported)
                {
                    loopReported = true;
                    Ref<String> head = String::Concat("UIFont: the replacement chain of "_s, get_name().Get(),
                                                      " comes back to a font already passed; it ends at "_s);
                    Debug::LogError(String::Concat(head.Get(), end->get_name().Get()).Get());
                }
                return end;
            }
        }
        end = next;
    }
}

void UIFont::set_replacement(UIFont* value)
{
    Ref<UIFont> keep(this);
    Ref<UIFont> next(value == this ? nullptr : value);
    if (replacementFont.Get() == next.Get())
        return;
    if (next != nullptr && next->replacementFont.Get() == this)
        next->set_replacement(nullptr);
    replacementFont = next;
    cachedSprite = nullptr;
    MarkSymbolsChanged();
}

int32_t UIFont::get_defaultSize()
{
    UIFont* end = EndFont();
    if (Object::op_Implicit(end->engineFontValue.Get()) || end->fontDataValue == nullptr)
        return end->engineFontSize;
    return end->fontDataValue->charSize;
}

void UIFont::set_defaultSize(int32_t value)
{
    EndFont()->engineFontSize = value;
}

bool UIFont::get_isDynamic()
{
    return Object::op_Implicit(EndFont()->engineFontValue.Get());
}

Ref<Font> UIFont::get_engineFont()
{
    return EndFont()->engineFontValue;
}

void UIFont::set_engineFont(Font* value)
{
    EndFont()->engineFontValue = value;
}

FontStyle UIFont::get_fontStyle()
{
    return static_cast<FontStyle>(EndFont()->engineFontStyle);
}

void UIFont::set_fontStyle(FontStyle value)
{
    EndFont()->engineFontStyle = static_cast<int32_t>(value);
}

Ref<PexaAtlas> UIFont::get_atlas()
{
    return EndFont()->atlasValue;
}

void UIFont::set_atlas(PexaAtlas* value)
{
    Ref<UIFont> end(EndFont());
    if (end->atlasValue.Get() == value)
        return;
    end->atlasValue = value;
    end->cachedSprite = nullptr;
    end->MarkSymbolsChanged();
}

Ref<PexaFontData> UIFont::get_fontData()
{
    return EndFont()->fontDataValue;
}

void UIFont::set_fontData(PexaFontData* value)
{
    EndFont()->fontDataValue = value;
}

Ref<List<PexaSymbol>> UIFont::get_symbols()
{
    return EndFont()->symbolList;
}

bool UIFont::get_hasSymbols()
{
    Ref<List<PexaSymbol>> list = EndFont()->symbolList;
    return list != nullptr && list->get_Count() > 0;
}

Ref<PexaSymbol> UIFont::MatchSymbol(String* text, int32_t offset, int32_t length)
{
    UIFont* end = EndFont();
    List<PexaSymbol>* list = end->symbolList.Get();
    if (text == nullptr || list == nullptr || offset < 0)
        return nullptr;
    // The caller's length never reaches past the text.
    if (length > text->get_Length())
        length = text->get_Length();
    const char16_t* chars = text->Chars();
    for (int32_t i = 0, count = list->get_Count(); i < count; ++i)
    {
        Ref<PexaSymbol> s = list->get_Item(i);
        if (s == nullptr)
            continue;
        const int32_t n = s->get_length();
        if (n <= 0 || n > length - offset || s->sequence == nullptr || s->sequence->get_Length() < n)
            continue;
        const char16_t* seq = s->sequence->Chars();
        int32_t k = 0;
        while (k < n && seq[k] == chars[offset + k])
            ++k;
        if (k == n && s->Validate(end->atlasValue.Get()))
            return s;
    }
    return nullptr;
}

// The glyph page's place in the atlas texture, padding included, in texture coordinates.
void UIFont::RefreshTextureRect()
{
    if (!Object::op_Implicit(atlasValue.Get()) || cachedSprite == nullptr)
        return;
    Ref<Texture> tex = atlasValue->get_texture();
    if (!Object::op_Implicit(tex.Get()))
        return;
    const PexaAtlasSprite* s = cachedSprite.Get();
    const Rect padded(static_cast<float>(s->x - s->paddingLeft), static_cast<float>(s->y - s->paddingTop),
                      static_cast<float>(s->width + s->paddingLeft + s->paddingRight),
                      static_cast<float>(s->height + s->paddingTop + s->paddingBottom));
    textureRectValue = PexaGeom::PixelsToUv(padded, tex->get_width(), tex->get_height());
}

Rect UIFont::get_textureRect()
{
    UIFont* end = EndFont();
    if (!Object::op_Implicit(end->atlasValue.Get()))
        return Rect(0.0f, 0.0f, 1.0f, 1.0f);
    if (end->cachedSprite == nullptr && end->fontDataValue != nullptr)
    {
        end->cachedSprite = end->atlasValue->GetSprite(end->fontDataValue->spriteName.Get());
        if (end->cachedSprite == nullptr)
            end->cachedSprite = end->atlasValue->GetSprite(end->get_name().Get());
        end->RefreshTextureRect();
    }
    return end->cachedSprite != nullptr ? end->textureRectValue : Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

int32_t UIFont::get_textureWidth()
{
    Ref<PexaFontData> data = EndFont()->fontDataValue;
    return data != nullptr ? data->textureWidth : 1;
}

int32_t UIFont::get_textureHeight()
{
    Ref<PexaFontData> data = EndFont()->fontDataValue;
    return data != nullptr ? data->textureHeight : 1;
}

void UIFont::MarkSymbolsChanged()
{
    if (symbolList == nullptr)
        return;
    for (int32_t i = 0, n = symbolList->get_Count(); i < n; ++i)
    {
        Ref<PexaSymbol> s = symbolList->get_Item(i);
        if (s != nullptr)
            s->MarkChanged();
    }
}

void UIFont::ResetAtlasOfRelatedFonts(PexaAtlas* atlas)
{
    Ref<System::Array> fonts = Resources::FindObjectsOfTypeAll(managed::TypeOfClass<UIFont>());
    if (fonts == nullptr)
        return;
    for (int32_t i = 0, n = fonts->get_Length(); i < n; ++i)
    {
        // A reference array: each element is one object reference.
        Ref<UIFont> font = managed::As<UIFont>(static_cast<Ref<System::Object>*>(fonts->ElementAddress(i))->Get());
        if (font == nullptr || !PexaAtlas::CheckIfRelated(font->atlasValue.Get(), atlas))
            continue;
        Ref<PexaAtlas> same = font->atlasValue;
        font->set_atlas(nullptr);
        font->set_atlas(same.Get());
    }
}
