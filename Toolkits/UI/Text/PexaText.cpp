#include "Toolkits/UI/Text/PexaText.h"

#include <limits>

#include "ScriptAPI/Math/Mathf.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/Text/PexaGlyphTable.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(PexaText::GlyphQuad, System::Object, "Assembly-CSharp.dll", "", "PexaText/GlyphQuad") {}
ORVEL_DEFINE_CLASS(PexaText, System::Object, "Assembly-CSharp.dll", "", "PexaText") {}

const Color PexaText::clearColor = Color(0.0f, 0.0f, 0.0f, 0.0f);

namespace
{
// The settings hold their start-up values from the first use on.
const bool pexaTextDefaultsSet = (PexaText::ResetSettings(), true);

// The samples asked of an engine font to find its baseline: one holds ')', the fallback 'A'.
constexpr const char* kPexaTextBaselineSample = ")_-";
constexpr const char* kPexaTextBaselineFallback = "A";
} // namespace

void PexaText::ResetSettings()
{
    bitmapSource = nullptr;
    engineFont = nullptr;
    nominalSize = 16;
    sizeScale = 1.0f;
    densityFactor = 1.0f;
    styleFlags = FontStyle::Normal;
    lineAlignment = LeftAligned;
    baseTint = Color(1.0f, 1.0f, 1.0f, 1.0f);
    boxWidth = 1000000;
    boxHeight = 1000000;
    lineLimit = 0;
    gradientOn = false;
    gradientLow = Color(1.0f, 1.0f, 1.0f, 1.0f);
    gradientHigh = Color(1.0f, 1.0f, 1.0f, 1.0f);
    markupOn = false;
    charSpacing = 0.0f;
    lineSpacing = 0.0f;
    premultiplyAlpha = false;
    symbolMode = SymbolsOff;
    requestSize = 0;
    charStep = 0.0f;
    lineStep = 0.0f;
    baselineShift = 0.0f;
    symbolsActive = false;
}

Ref<String> PexaText::Placeholder()
{
    return String::New(PexaGeom::kBitSeparator);
}

PexaList<Color>* PexaText::Colors()
{
    if (colorStack == nullptr)
        colorStack = managed::New<PexaList<Color>>();
    return colorStack.Get();
}

PexaText::GlyphQuad* PexaText::Scratch()
{
    if (scratchGlyph == nullptr)
        scratchGlyph = managed::New<GlyphQuad>();
    return scratchGlyph.Get();
}

void PexaText::RefreshMetrics(bool requestGlyphs)
{
    requestSize = Mathf::RoundToInt(static_cast<float>(nominalSize) / densityFactor);
    charStep = charSpacing * sizeScale;
    lineStep = (static_cast<float>(nominalSize) + lineSpacing) * sizeScale;
    symbolsActive = OrvelEngine::Object::op_Implicit(bitmapSource.Get()) && bitmapSource->get_HasSymbols() && markupOn &&
                    symbolMode != SymbolsOff;
    if (!OrvelEngine::Object::op_Implicit(engineFont.Get()) || !requestGlyphs)
        return;
    Ref<Font> font = engineFont;
    font->RequestCharactersInTexture(String::New(kPexaTextBaselineSample).Get(), requestSize, styleFlags);
    if (!font->GetCharacterInfo(u')', charInfo, requestSize, styleFlags))
    {
        font->RequestCharactersInTexture(String::New(kPexaTextBaselineFallback).Get(), requestSize, styleFlags);
        if (!font->GetCharacterInfo(u'A', charInfo, requestSize, styleFlags))
        {
            baselineShift = 0.0f;
            return;
        }
    }
    const float yMin = charInfo.vert.y;
    const float yMax = charInfo.vert.y + charInfo.vert.height;
    baselineShift = Mathf::Round(yMax + (static_cast<float>(requestSize) - yMax + yMin) * 0.5f);
}

void PexaText::RequestGlyphs(String* text)
{
    if (OrvelEngine::Object::op_Implicit(engineFont.Get()) && text != nullptr)
        engineFont->RequestCharactersInTexture(text, requestSize, styleFlags);
}

Ref<PexaSymbol> PexaText::MatchSymbolAt(String* text, int32_t offset, int32_t length)
{
    if (!OrvelEngine::Object::op_Implicit(bitmapSource.Get()))
        return nullptr;
    return bitmapSource->SymbolAt(text, offset, length);
}

namespace
{
struct GlyphPassState
{
    bool active = false;
    const UIFont* source = nullptr;
    PexaFontData* data = nullptr;
    bool live = false;
};
GlyphPassState s_GlyphPass;

} // namespace

bool PexaText::BitmapGlyphs(PexaFontData*& data)
{
    if (s_GlyphPass.active && s_GlyphPass.source == bitmapSource.Get())
    {
        data = s_GlyphPass.data;
        return s_GlyphPass.live;
    }
    if (!OrvelEngine::Object::op_Implicit(bitmapSource.Get()))
        return false;
    Ref<PexaFontData> table = bitmapSource->get_glyphTable();
    data = table.Get();  // the font's field holds it
    return true;
}

PexaGlyphPass::PexaGlyphPass()
    : m_OuterSource(s_GlyphPass.source), m_OuterData(s_GlyphPass.data), m_OuterLive(s_GlyphPass.live),
      m_OuterActive(s_GlyphPass.active)
{
    s_GlyphPass.active = false;  // the font is read as outside a pass
    PexaFontData* data = nullptr;
    const bool live = PexaText::BitmapGlyphs(data);
    s_GlyphPass = GlyphPassState{true, PexaText::bitmapSource.Get(), data, live};
    PexaGlyphTable::StartPass(live ? data : nullptr);
}

PexaGlyphPass::~PexaGlyphPass()
{
    s_GlyphPass = GlyphPassState{m_OuterActive, m_OuterSource, m_OuterData, m_OuterLive};
    PexaGlyphTable::StartPass(m_OuterActive && m_OuterLive ? m_OuterData : nullptr);
}

void PexaGlyphTable::StartPass(PexaFontData* data)
{
    s_Data = data;
    if (++s_Stamp == 0)
    {
        for (PexaGlyphEntry& e : s_Entries)
            e.stamp = 0;
        s_Stamp = 1;
    }
}

void PexaGlyphTable::Copy(PexaGlyph* g, PexaGlyphEntry& e)
{
    e.x = g->x;
    e.y = g->y;
    e.width = g->width;
    e.height = g->height;
    e.offsetX = g->offsetX;
    e.offsetY = g->offsetY;
    e.advance = g->advance;
    e.channel = g->channel;
    System::Collections::Generic::List<int32_t>* pairs = g->kerning.Get();
    if (pairs != nullptr && pairs->get_Count() >= 2)
    {
        const std::vector<PexaGlyph::KerningPair>& sorted = g->SortedPairs();  // the glyph holds them
        e.pairs = sorted.data();
        e.pairCount = sorted.size();
        e.paired = g->PairedCodes();
    }
    else
    {
        e.pairs = nullptr;
        e.pairCount = 0;
        e.paired = {0, 0};
    }
}

float PexaText::GlyphAdvance(int32_t ch, int32_t prev)
{
    if (PexaFontData* data = nullptr; BitmapGlyphs(data))
    {
        PexaGlyphEntry spare;
        const PexaGlyphEntry* g = data != nullptr ? PexaGlyphTable::Find(data, ch, spare) : nullptr;
        return g != nullptr ? PexaGlyphTable::Advance(*g, prev) : 0.0f;
    }
    if (OrvelEngine::Object::op_Implicit(engineFont.Get()))
    {
        if (!engineFont->GetCharacterInfo(static_cast<char16_t>(ch), charInfo, requestSize, styleFlags))
            return 0.0f;
        return static_cast<float>(Mathf::RoundToInt(charInfo.width * sizeScale * densityFactor));
    }
    return 0.0f;
}

PexaText::GlyphQuad* PexaText::LoadGlyph(int32_t ch, int32_t prev)
{
    if (PexaFontData* data = nullptr; BitmapGlyphs(data))
    {
        PexaGlyphEntry spare;
        const PexaGlyphEntry* g = data != nullptr ? PexaGlyphTable::Find(data, ch, spare) : nullptr;
        if (g == nullptr)
            return nullptr;
        PexaGlyphQuad v;
        PexaGlyphTable::Quad(*g, prev, v);
        GlyphQuad* q = Scratch();
        q->posMin = v.posMin;
        q->posMax = v.posMax;
        q->uvMin = v.uvMin;
        q->uvMax = v.uvMax;
        q->advance = v.advance;
        q->channel = v.channel;
        q->uvRotated = v.uvRotated;
        return q;
    }
    if (OrvelEngine::Object::op_Implicit(engineFont.Get()))
    {
        if (!engineFont->GetCharacterInfo(static_cast<char16_t>(ch), charInfo, requestSize, styleFlags))
            return nullptr;
        GlyphQuad* q = Scratch();
        const Rect v = charInfo.vert;
        const Rect t = charInfo.uv;
        q->posMin.x = v.get_xMin();
        q->posMax.x = q->posMin.x + v.width;
        q->posMin.y = v.get_yMax() - baselineShift;
        q->posMax.y = q->posMin.y - v.height;
        q->uvMin = Vector2(t.get_xMin(), t.get_yMin());
        q->uvMax = Vector2(t.get_xMax(), t.get_yMax());
        q->advance = charInfo.width;
        q->channel = 0;
        q->uvRotated = charInfo.flipped;
        const float m = sizeScale * densityFactor;
        if (m != 1.0f)
        {
            q->posMin = q->posMin * m;
            q->posMax = q->posMax * m;
            q->advance *= m;
        }
        q->advance = Mathf::Round(q->advance);
        return q;
    }
    return nullptr;
}

Color PexaText::ParseColor(String* text, int32_t offset)
{
    managed::NullCheck(text);
    auto channel = [&](int32_t at) {
        const int32_t high = PexaGeom::HexDigitValue(text->get_Chars(at));
        const int32_t low = PexaGeom::HexDigitValue(text->get_Chars(at + 1));
        return static_cast<float>(16 * high + low) * 0.003921569f;
    };
    return Color(channel(offset), channel(offset + 2), channel(offset + 4), 1.0f);
}

Ref<String> PexaText::EncodeColor(Color c)
{
    return PexaGeom::ToHexRgb(static_cast<int32_t>(static_cast<uint32_t>(PexaGeom::PackColor(c)) >> 8));
}

