#include "Toolkits/UI/Text/UIFont.h"

#include <vector>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Shader.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaChainEnd.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/UILabel.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;
using namespace managed::literals;

ORVEL_DEFINE_CLASS(UIFont, MonoBehaviour, "Assembly-CSharp.dll", "", "UIFont") {}

namespace
{
UIFont* UIFontNext(UIFont* f)
{
    UIFont* next = f->substitute.Get();
    return Object::op_Implicit(next) ? next : nullptr;
}

// The fonts from the given one along its substitute links, each once: a stored loop ends before the repeat.
std::vector<UIFont*> UIFontChain(UIFont* from)
{
    std::vector<UIFont*> chain;
    if (!Object::op_Implicit(from))
        return chain;
    bool looped = false;
    UIFont* end = pexachain::ChainEnd(from, &UIFontNext, looped);
    for (UIFont* f = from;; f = UIFontNext(f))
    {
        chain.push_back(f);
        if (f == end)
            return chain;
    }
}
} // namespace

void UIFont::Ctor()
{
    textureRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    glyphTable = managed::New<PexaFontData>();
    symbolList = managed::New<SymbolList>();
    engineFontSize = 16;
    pmaState = -1;
    packedState = -1;
}

UIFont* UIFont::EndFont()
{
    // Read per character: a live font without a substitute is its own chain.
    if (!Object::op_Implicit(substitute.Get()) && Object::op_Implicit(this))
        return this;
    return pexachain::ReportedChainEnd(this, &UIFontNext, loopReported, "UIFont: the substitute chain of "_s,
                                       " comes back to a font already passed; it ends at "_s);
}

Ref<PexaFontData> UIFont::get_glyphTable()
{
    return EndFont()->glyphTable;
}

void UIFont::set_glyphTable(PexaFontData* value)
{
    EndFont()->glyphTable = value;
}

int32_t UIFont::get_textureWidth()
{
    Ref<PexaFontData> data = EndFont()->glyphTable;
    return data != nullptr ? data->textureWidth : 1;
}

int32_t UIFont::get_textureHeight()
{
    Ref<PexaFontData> data = EndFont()->glyphTable;
    return data != nullptr ? data->textureHeight : 1;
}

bool UIFont::get_HasSymbols()
{
    Ref<SymbolList> list = EndFont()->symbolList;
    return list != nullptr && list->get_Count() > 0;
}

Ref<UIFont::SymbolList> UIFont::get_symbolList()
{
    return EndFont()->symbolList;
}

Ref<PexaAtlas> UIFont::get_atlas()
{
    return EndFont()->atlas;
}

void UIFont::set_atlas(PexaAtlas* value)
{
    Ref<UIFont> end(EndFont());
    if (end->atlas.Get() == value)
        return;
    if (!Object::op_Implicit(value))
    {
        // Keep what the atlas gave, so the font still draws from the same page without it.
        if (Object::op_Implicit(end->atlas.Get()))
            end->material = end->atlas->get_atlasMaterial();
        if (end->get_atlasSprite() != nullptr)
            end->textureRect = end->get_textureRect();
    }
    end->pmaState = -1;
    end->atlas = value;
    end->NotifyChanged();
}

Rect UIFont::get_textureRect()
{
    UIFont* end = EndFont();
    if (Object::op_Implicit(end->atlas.Get()) && end->get_atlasSprite() != nullptr)
        return end->textureRect;
    return Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

void UIFont::set_textureRect(Rect value)
{
    Ref<UIFont> end(EndFont());
    if (end->get_atlasSprite() != nullptr || end->textureRect == value)
        return;
    end->textureRect = value;
    end->NotifyChanged();
}

Ref<Material> UIFont::get_material()
{
    UIFont* end = EndFont();
    if (Object::op_Implicit(end->atlas.Get()))
        return end->atlas->get_atlasMaterial();
    Ref<Material> engineMaterial =
        Object::op_Implicit(end->engineFont.Get()) ? end->engineFont->get_material() : Ref<Material>();
    if (Object::op_Implicit(end->material.Get()))
    {
        if (Object::op_Implicit(engineMaterial.Get()) && engineMaterial.Get() != end->material.Get())
            end->material->set_mainTexture(engineMaterial->get_mainTexture().Get());
        return end->material;
    }
    return Object::op_Implicit(engineMaterial.Get()) ? engineMaterial : Ref<Material>();
}

void UIFont::set_material(Material* value)
{
    Ref<UIFont> end(EndFont());
    if (end->material.Get() == value)
        return;
    end->pmaState = -1;
    end->material = value;
    end->NotifyChanged();
}

bool UIFont::ShaderNameHas(const char* marker)
{
    Ref<Material> mat = get_material();
    Ref<Shader> shader = Object::op_Implicit(mat.Get()) ? mat->get_shader() : Ref<Shader>();
    return Object::op_Implicit(shader.Get()) && shader->get_name()->Contains(String::New(marker).Get());
}

bool UIFont::get_IsPremultiplied()
{
    UIFont* end = EndFont();
    if (Object::op_Implicit(end->atlas.Get()))
        return end->atlas->get_premultipliedAlpha();
    if (end->pmaState == -1)
        end->pmaState = end->ShaderNameHas(PexaAtlas::kPremultipliedMarker) ? 1 : 0;
    return end->pmaState == 1;
}

bool UIFont::get_IsPackedChannels()
{
    UIFont* end = EndFont();
    if (Object::op_Implicit(end->atlas.Get()))
        return false;
    if (end->packedState == -1)
        end->packedState = end->ShaderNameHas(kPackedMarker) ? 1 : 0;
    return end->packedState == 1;
}

Ref<Texture2D> UIFont::get_fontTexture()
{
    Ref<Material> mat = get_material();
    if (!Object::op_Implicit(mat.Get()))
        return nullptr;
    Ref<Texture> tex = mat->get_mainTexture();
    if (!Object::op_Implicit(tex.Get()) || tex->GetClass() != Texture2D::Class())
        return nullptr;
    return Ref<Texture2D>(static_cast<Texture2D*>(tex.Get()));
}

Ref<String> UIFont::get_spriteName()
{
    Ref<PexaFontData> data = EndFont()->glyphTable;
    return data != nullptr ? data->spriteName : Ref<String>();
}

void UIFont::set_spriteName(String* value)
{
    Ref<UIFont> end(EndFont());
    if (end->glyphTable == nullptr || String::Equals(end->glyphTable->spriteName.Get(), value))
        return;
    end->glyphTable->spriteName = value;
    end->NotifyChanged();
}

bool UIFont::get_HasData()
{
    return Object::op_Implicit(engineFont.Get()) || (glyphTable != nullptr && glyphTable->get_isValid());
}

int32_t UIFont::get_defaultSize()
{
    UIFont* end = EndFont();
    if (Object::op_Implicit(end->engineFont.Get()) || end->glyphTable == nullptr)
        return end->engineFontSize;
    return end->glyphTable->charSize;
}

void UIFont::set_defaultSize(int32_t value)
{
    EndFont()->engineFontSize = value;
}

int32_t UIFont::get_legacySize()
{
    return get_defaultSize();
}

void UIFont::set_legacySize(int32_t value)
{
    set_defaultSize(value);
}

bool UIFont::get_UsesEngineFont()
{
    return Object::op_Implicit(EndFont()->engineFont.Get());
}

Ref<PexaAtlasSprite> UIFont::get_atlasSprite()
{
    Ref<UIFont> end(EndFont());
    if (end->cachedSprite != nullptr)
        return end->cachedSprite;
    Ref<PexaFontData> data = end->glyphTable;
    if (Object::op_Implicit(end->atlas.Get()) && data != nullptr && !String::IsNullOrEmpty(data->spriteName.Get()))
    {
        Ref<PexaAtlasSprite> found = end->atlas->GetSprite(data->spriteName.Get());
        if (found == nullptr)
            found = end->atlas->GetSprite(end->get_name().Get());
        if (found != nullptr)
        {
            end->cachedSprite = found;
            end->RefreshTextureRect();
        }
        else
            data->spriteName = nullptr;
    }
    end->MarkSymbolsStale();
    return end->cachedSprite;
}

void UIFont::set_substitute(UIFont* value)
{
    Ref<UIFont> keep(this);
    Ref<UIFont> next(value == this ? nullptr : value);
    if (substitute.Get() == next.Get())
        return;
    if (next != nullptr && next->substitute.Get() != this && next->LeadsTo(this))
    {
        // A longer way back here would make every resolved read walk in a circle.
        Debug::LogError(String::Concat("UIFont: a substitute whose chain leads back here is refused: "_s,
                                       next->get_name().Get())
                            .Get());
        return;
    }
    if (next != nullptr && next->substitute.Get() == this)
        next->set_substitute(nullptr);
    if (Object::op_Implicit(substitute.Get()))
        NotifyChanged();
    substitute = next;
    NotifyChanged();
}

Ref<Font> UIFont::get_engineFont()
{
    return EndFont()->engineFont;
}

void UIFont::set_engineFont(Font* value)
{
    Ref<UIFont> end(EndFont());
    if (end->engineFont.Get() == value)
        return;
    if (Object::op_Implicit(end->engineFont.Get()))
        end->set_material(nullptr);
    end->engineFont = value;
    end->NotifyChanged();
}

int32_t UIFont::get_engineFontStyle()
{
    return EndFont()->engineFontStyle;
}

void UIFont::set_engineFontStyle(int32_t value)
{
    Ref<UIFont> end(EndFont());
    if (end->engineFontStyle == value)
        return;
    end->engineFontStyle = value;
    end->NotifyChanged();
}

Ref<Texture> UIFont::get_engineFontTexture()
{
    Ref<Font> font = EndFont()->engineFont;
    if (!Object::op_Implicit(font.Get()))
        return nullptr;
    Ref<Material> mat = font->get_material();
    return Object::op_Implicit(mat.Get()) ? mat->get_mainTexture() : Ref<Texture>();
}

// The glyph page's place in the atlas texture, padding included, in texture coordinates.
void UIFont::RefreshTextureRect()
{
    if (!Object::op_Implicit(atlas.Get()) || cachedSprite == nullptr)
        return;
    Ref<Texture> tex = atlas->get_texture();
    if (!Object::op_Implicit(tex.Get()))
        return;
    const PexaAtlasSprite* s = cachedSprite.Get();
    const Rect padded(static_cast<float>(s->x - s->paddingLeft), static_cast<float>(s->y - s->paddingTop),
                      static_cast<float>(s->width + s->paddingLeft + s->paddingRight),
                      static_cast<float>(s->height + s->paddingTop + s->paddingBottom));
    textureRect = PexaGeom::PixelsToUv(padded, tex->get_width(), tex->get_height());
    if (cachedSprite->get_hasPadding())
        CropGlyphs();
}

// Glyphs of a page whose sprite was trimmed in the atlas lose the parts outside the sprite.
void UIFont::CropGlyphs()
{
    if (!Object::op_Implicit(atlas.Get()) || cachedSprite == nullptr || glyphTable == nullptr)
        return;
    Ref<Texture> atlasTexture = atlas->get_texture();
    Ref<Texture2D> tex = get_fontTexture();
    if (!Object::op_Implicit(atlasTexture.Get()) || !Object::op_Implicit(tex.Get()))
        return;
    const Rect full = PexaGeom::UvToPixels(textureRect, tex->get_width(), tex->get_height(), true);
    const PexaAtlasSprite* s = cachedSprite.Get();
    const int32_t xMin = Mathf::RoundToInt(static_cast<float>(s->x) - full.get_xMin());
    const int32_t yMin = Mathf::RoundToInt(static_cast<float>(s->y) - full.get_yMin());
    const int32_t xMax = Mathf::RoundToInt(static_cast<float>(s->x + s->width) - full.get_xMin());
    const int32_t yMax = Mathf::RoundToInt(static_cast<float>(s->y + s->height) - full.get_yMin());
    glyphTable->Trim(xMin, yMin, xMax, yMax);
}

void UIFont::NotifyChanged()
{
    Ref<UIFont> keep(this);
    std::vector<UIFont*> chain = UIFontChain(this);
    // The end of the chain first, as each font notifies its substitute before itself.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        UIFont* f = *it;
        f->cachedSprite = nullptr;
        UILabel::ResetFontOfRelatedLabels(f);
        f->MarkSymbolsStale();
    }
}

bool UIFont::LeadsTo(UIFont* font)
{
    if (!Object::op_Implicit(font))
        return false;
    for (UIFont* f : UIFontChain(this))
        if (f == font)
            return true;
    return false;
}

bool UIFont::AreRelated(UIFont* a, UIFont* b)
{
    if (!Object::op_Implicit(a) || !Object::op_Implicit(b))
        return false;
    if (a->get_UsesEngineFont() && b->get_UsesEngineFont())
    {
        Ref<managed::Array<String>> na = a->get_engineFont()->get_fontNames();
        Ref<managed::Array<String>> nb = b->get_engineFont()->get_fontNames();
        // A font without names is related only to itself (below).
        if (na != nullptr && nb != nullptr && na->get_Length() > 0 && nb->get_Length() > 0 &&
            String::Equals((*na)[0].Get(), (*nb)[0].Get()))
            return true;
    }
    return a == b || a->LeadsTo(b) || b->LeadsTo(a);
}

Ref<PexaSymbol> UIFont::FindSymbol(String* sequence, bool create)
{
    if (symbolList == nullptr)
        return nullptr;
    for (int32_t i = 0, n = symbolList->get_Count(); i < n; ++i)
    {
        Ref<PexaSymbol> s = symbolList->get_Item(i);
        if (s != nullptr && String::Equals(s->sequence.Get(), sequence))
            return s;
    }
    if (!create)
        return nullptr;
    Ref<PexaSymbol> made = managed::New<PexaSymbol>();
    made->sequence = sequence;
    symbolList->Add(made);
    return made;
}

Ref<PexaSymbol> UIFont::SymbolAt(String* text, int32_t offset, int32_t length)
{
    SymbolList* list = symbolList.Get();
    if (text == nullptr || list == nullptr || list->get_Count() == 0 || offset < 0)
        return nullptr;
    // The caller's length never reaches past the text.
    if (length > text->get_Length())
        length = text->get_Length();
    Ref<PexaAtlas> pageAtlas = get_atlas();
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
        if (k == n && s->Validate(pageAtlas.Get()))
            return s;
    }
    return nullptr;
}

void UIFont::DefineSymbol(String* sequence, String* spriteName)
{
    Ref<PexaSymbol> s = FindSymbol(sequence, true);
    if (s != nullptr)
        s->spriteName = spriteName;
    NotifyChanged();
}

void UIFont::DropSymbol(String* sequence)
{
    Ref<PexaSymbol> s = FindSymbol(sequence, false);
    if (s != nullptr)
        symbolList->Remove(s.Get());
    NotifyChanged();
}

void UIFont::ChangeSymbolSequence(String* before, String* after)
{
    Ref<PexaSymbol> s = FindSymbol(before, false);
    if (s != nullptr)
        s->sequence = after;
    NotifyChanged();
}

bool UIFont::ReferencesSprite(String* name)
{
    if (String::IsNullOrEmpty(name))
        return false;
    if (String::Equals(get_spriteName().Get(), name))
        return true;
    if (symbolList == nullptr)
        return false;
    for (int32_t i = 0, n = symbolList->get_Count(); i < n; ++i)
    {
        Ref<PexaSymbol> s = symbolList->get_Item(i);
        if (s != nullptr && String::Equals(s->spriteName.Get(), name))
            return true;
    }
    return false;
}

void UIFont::MarkSymbolsStale()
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

void UIFont::ResetAtlasOfRelatedFonts(PexaAtlas* pageAtlas)
{
    Ref<System::Array> fonts = Resources::FindObjectsOfTypeAll(managed::TypeOfClass<UIFont>());
    if (fonts == nullptr)
        return;
    for (int32_t i = 0, n = fonts->get_Length(); i < n; ++i)
    {
        // A reference array: each element is one object reference.
        Ref<UIFont> font = managed::As<UIFont>(static_cast<Ref<System::Object>*>(fonts->ElementAddress(i))->Get());
        if (font == nullptr || !PexaAtlas::CheckIfRelated(font->atlas.Get(), pageAtlas))
            continue;
        Ref<PexaAtlas> same = font->atlas;
        font->set_atlas(nullptr);
        font->set_atlas(same.Get());
    }
}
