#include "Toolkits/UI/Text/PexaFontData.h"

#include "ScriptAPI/Texture.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaGeom.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;
using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;

ORVEL_DEFINE_CLASS(PexaGlyph, System::Object, "Assembly-CSharp.dll", "", "PexaGlyph")
{
    c.Serializable();
}

void PexaGlyph::IndexPairs(List<int32_t>* pairs)
{
    m_Paired[0] = m_Paired[1] = 0;
    m_Sorted.clear();
    const int32_t n = pairs->get_Count();
    const int32_t* items = pairs->_items->Data();
    for (int32_t i = 0; i + 1 < n; i += 2)
    {
        const uint32_t code = static_cast<uint32_t>(items[i]);
        if (code < 128u)
            m_Paired[code >> 6] |= uint64_t(1) << (code & 63u);
        m_Sorted.push_back({items[i], items[i + 1]});
    }
    // A stable sort keeps the first stored pair of a character first: it is the one a scan of the list finds.
    std::stable_sort(m_Sorted.begin(), m_Sorted.end(),
                     [](const KerningPair& a, const KerningPair& b) { return a.previous < b.previous; });
    m_Sorted.erase(std::unique(m_Sorted.begin(), m_Sorted.end(),
                               [](const KerningPair& a, const KerningPair& b) { return a.previous == b.previous; }),
                   m_Sorted.end());
    m_PairedList = Ref<List<int32_t>>(pairs);
    m_PairedVersion = pairs->_version;
}

void PexaGlyph::SetKerning(int32_t previousChar, int32_t amount)
{
    if (kerning == nullptr)
        kerning = managed::New<List<int32_t>>();
    List<int32_t>* pairs = kerning.Get();
    for (int32_t i = 0, n = pairs->get_Count(); i + 1 < n; i += 2)
    {
        if (pairs->get_Item(i) == previousChar)
        {
            pairs->set_Item(i + 1, amount);
            return;
        }
    }
    // An unpaired last entry would turn the new pair around: it goes first.
    if (pairs->get_Count() % 2 == 1)
        pairs->RemoveAt(pairs->get_Count() - 1);
    pairs->Add(previousChar);
    pairs->Add(amount);
}

void PexaGlyph::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    const int32_t right = x + width;
    const int32_t bottom = y + height;
    if (x < xMin)
    {
        const int32_t d = xMin - x;
        x = xMin;
        width -= d;
        offsetX += d;
    }
    if (y < yMin)
    {
        const int32_t d = yMin - y;
        y = yMin;
        height -= d;
        offsetY += d;
    }
    if (right > xMax)
        width -= right - xMax;
    if (bottom > yMax)
        height -= bottom - yMax;
}

ORVEL_DEFINE_CLASS(PexaSymbol, System::Object, "Assembly-CSharp.dll", "", "PexaSymbol")
{
    c.Serializable();
}

int32_t PexaSymbol::get_length()
{
    if (cachedLength == 0 && sequence != nullptr)
        cachedLength = sequence->get_Length();
    return cachedLength;
}

bool PexaSymbol::Validate(PexaAtlas* atlas)
{
    if (atlas == nullptr)
        return false;
    if (validated)
        return sprite != nullptr;
    if (String::IsNullOrEmpty(spriteName.Get()))
        return false;
    sprite = atlas->GetSprite(spriteName.Get());
    if (sprite == nullptr)
        return false;
    Ref<Texture> tex = atlas->get_texture();
    if (!OrvelEngine::Object::op_Implicit(tex.Get()))
    {
        sprite = nullptr;
        return false;
    }
    derivedUvRect = PexaGeom::PixelsToUv(
        Rect(static_cast<float>(sprite->x), static_cast<float>(sprite->y), static_cast<float>(sprite->width),
             static_cast<float>(sprite->height)),
        tex->get_width(), tex->get_height());
    derivedOffsetX = sprite->paddingLeft;
    derivedOffsetY = sprite->paddingTop;
    derivedWidth = sprite->width;
    derivedHeight = sprite->height;
    derivedAdvance = sprite->paddingLeft + sprite->width + sprite->paddingRight;
    validated = true;
    return true;
}

ORVEL_DEFINE_CLASS(PexaFontData, System::Object, "Assembly-CSharp.dll", "", "PexaFontData")
{
    c.Serializable();
}

void PexaFontData::Ctor()
{
    charSize = 16;
    glyphList = managed::New<List<PexaGlyph>>();
    glyphMap = managed::New<Dictionary<int32_t, PexaGlyph>>();
}

void PexaFontData::IndexCharGlyphs()
{
    m_CharGlyphs.assign(kCharGlyphCount, nullptr);
    for (int32_t code = 0; code < kCharGlyphCount; ++code)
    {
        Ref<PexaGlyph> found;
        if (glyphMap->TryGetValue(code, found))
            m_CharGlyphs[static_cast<size_t>(code)] = found.Get();  // the map holds it
    }
    m_CharGlyphsMap = glyphMap;
    m_CharGlyphsVersion = glyphMap->m_Version;
}

bool PexaFontData::MapFilledFromList() const
{
    return m_FilledFrom.Get() == glyphList.Get() && m_FilledVersion == glyphList->_version &&
           m_FilledMap.Get() == glyphMap.Get() && m_FilledMapVersion == glyphMap->m_Version;
}

PexaGlyph* PexaFontData::GetGlyph(int32_t code, bool createIfMissing)
{
    // A filled map is all a lookup reads: its index answers while the map is unchanged.
    if (static_cast<uint32_t>(code) < static_cast<uint32_t>(kCharGlyphCount) && glyphMap != nullptr &&
        glyphMap->get_Count() != 0)
    {
        if (m_CharGlyphsMap.Get() != glyphMap.Get() || m_CharGlyphsVersion != glyphMap->m_Version)
            IndexCharGlyphs();
        if (PexaGlyph* glyph = m_CharGlyphs[static_cast<size_t>(code)]; glyph != nullptr || !createIfMissing)
            return glyph;
    }
    if (glyphList == nullptr)
        glyphList = managed::New<List<PexaGlyph>>();
    if (glyphMap == nullptr)
        glyphMap = managed::New<Dictionary<int32_t, PexaGlyph>>();
    if (glyphMap->get_Count() == 0 && !MapFilledFromList())
    {
        // A code listed twice: the later glyph answers.
        for (int32_t i = 0, n = glyphList->get_Count(); i < n; ++i)
        {
            Ref<PexaGlyph> g = glyphList->get_Item(i);
            if (g != nullptr)
                glyphMap->set_Item(g->index, g);
        }
        m_FilledFrom = glyphList;
        m_FilledVersion = glyphList->_version;
        m_FilledMap = glyphMap;
        m_FilledMapVersion = glyphMap->m_Version;
    }
    Ref<PexaGlyph> found;
    if (glyphMap->TryGetValue(code, found))
        return found.Get();
    if (!createIfMissing)
        return nullptr;
    Ref<PexaGlyph> made = managed::New<PexaGlyph>();
    made->index = code;
    glyphList->Add(made);
    glyphMap->set_Item(code, made);
    return made.Get();
}

void PexaFontData::Clear()
{
    if (glyphMap != nullptr)
        glyphMap->Clear();
    if (glyphList != nullptr)
        glyphList->Clear();
}

void PexaFontData::Trim(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    if (!get_isValid())
        return;
    for (int32_t i = 0, n = glyphList->get_Count(); i < n; ++i)
    {
        Ref<PexaGlyph> g = glyphList->get_Item(i);
        if (g != nullptr)
            g->Trim(xMin, yMin, xMax, yMax);
    }
}
