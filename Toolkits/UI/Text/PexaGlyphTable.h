#pragma once
// What a line break or a geometry pass reads of a bitmap glyph per character. Inside a pass
// (PexaGlyphPass: no script code runs, nothing changes the font), the glyphs of the first 128 codes are
// copied on first use into a flat table indexed by code, with their kerning pairs and which previous codes
// have one; an entry of an earlier pass is copied again. Outside a pass, or past code 127, the glyph is
// copied each time. The answers are the glyph's own, computed the same way. Text engine only.
#include <array>
#include <cstddef>
#include <cstdint>

#include "Toolkits/UI/Text/PexaText.h"

// One glyph's values, its kerning pairs (previous code, amount) and the previous codes below 128 paired.
struct PexaGlyphEntry
{
    uint32_t stamp;  // the pass that copied it; zero (never a pass's) until first copied
    PexaGlyph* glyph;
    int32_t x, y, width, height, offsetX, offsetY, advance, channel;
    const PexaGlyph::KerningPair* pairs;  // in order of the previous character
    size_t pairCount;
    std::array<uint64_t, 2> paired;
};

// A glyph's quad relative to the pen and its pen movement, as the glyph loading of PexaText gives them.
struct PexaGlyphQuad
{
    OrvelEngine::Vector2 posMin, posMax, uvMin, uvMax;
    float advance;
    int32_t channel;
    bool uvRotated;
};

// The per-character members are made part of the loops that call them.
class PexaGlyphTable
{
public:
    // A new pass over the table (or the end of one): entries copied before are copied again.
    static void StartPass(PexaFontData* data);
    static void Copy(PexaGlyph* g, PexaGlyphEntry& e);

    // The glyph of a character, null when the table has none; spare holds it when it is not in the table.
    [[gnu::always_inline]] static const PexaGlyphEntry* Find(PexaFontData* data, int32_t ch, PexaGlyphEntry& spare)
    {
        if (data == s_Data && static_cast<uint32_t>(ch) < static_cast<uint32_t>(kCount))
        {
            PexaGlyphEntry& e = s_Entries[ch];
            if (e.stamp != s_Stamp)
            {
                e.stamp = s_Stamp;
                e.glyph = data->GetGlyph(ch);  // the font's table holds it
                if (e.glyph != nullptr)
                    Copy(e.glyph, e);
            }
            return e.glyph != nullptr ? &e : nullptr;
        }
        PexaGlyph* g = data->GetGlyph(ch);
        if (g == nullptr)
            return nullptr;
        Copy(g, spare);
        return &spare;
    }

    // PexaGlyph.GetKerning of the entry's glyph.
    [[gnu::always_inline]] static int32_t Kerning(const PexaGlyphEntry& e, int32_t prev)
    {
        if (prev == 0 || e.pairCount == 0)
            return 0;
        if (static_cast<uint32_t>(prev) < 128u && ((e.paired[static_cast<uint32_t>(prev) >> 6] >> (prev & 63)) & 1u) == 0)
            return 0;
        return PexaGlyph::FindPair(e.pairs, e.pairCount, prev);
    }

    [[gnu::always_inline]] static float Advance(const PexaGlyphEntry& e, int32_t prev)
    {
        return PexaText::sizeScale * static_cast<float>(e.advance + Kerning(e, prev));
    }

    [[gnu::always_inline]] static void Quad(const PexaGlyphEntry& e, int32_t prev, PexaGlyphQuad& q)
    {
        const int32_t kern = Kerning(e, prev);
        const float left = static_cast<float>(e.offsetX + kern);
        const float top = static_cast<float>(-e.offsetY);
        q.posMin = OrvelEngine::Vector2(left, top - static_cast<float>(e.height));
        q.posMax = OrvelEngine::Vector2(left + static_cast<float>(e.width), top);
        q.uvMin = OrvelEngine::Vector2(static_cast<float>(e.x), static_cast<float>(e.y + e.height));
        q.uvMax = OrvelEngine::Vector2(static_cast<float>(e.x + e.width), static_cast<float>(e.y));
        q.advance = static_cast<float>(e.advance + kern);
        q.channel = e.channel;
        q.uvRotated = false;
        const float scale = PexaText::sizeScale;
        if (scale != 1.0f)
        {
            q.posMin = q.posMin * scale;
            q.posMax = q.posMax * scale;
            q.advance *= scale;
        }
    }

    // The bitmap font's table when the bitmap font is live (see PexaText.BitmapGlyphs).
    static bool BitmapGlyphs(PexaFontData*& data) { return PexaText::BitmapGlyphs(data); }

private:
    static constexpr int32_t kCount = 128;
    static inline PexaGlyphEntry s_Entries[kCount];
    static inline uint32_t s_Stamp = 1;
    static inline PexaFontData* s_Data = nullptr;
};
