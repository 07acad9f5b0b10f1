#pragma once
// What a bitmap font stores: its metrics and glyphs (each a rectangle of the font texture with offsets,
// advance and kerning pairs) and its symbols, character sequences drawn as one atlas sprite. The glyph
// lists arrive filled from the font asset; the lookup map is rebuilt from them on demand.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Rect.h"
#include "Toolkits/UI/PexaAtlasSprite.h"

class PexaAtlas;

class PexaGlyph : public System::Object
{
    ORVEL_CLASS(PexaGlyph)
public:
    ORVEL_DECLARE_FIELD(index, int32_t);
    ORVEL_DECLARE_FIELD(x, int32_t);
    ORVEL_DECLARE_FIELD(y, int32_t);
    ORVEL_DECLARE_FIELD(width, int32_t);
    ORVEL_DECLARE_FIELD(height, int32_t);
    ORVEL_DECLARE_FIELD(offsetX, int32_t);
    ORVEL_DECLARE_FIELD(offsetY, int32_t);
    ORVEL_DECLARE_FIELD(advance, int32_t);
    ORVEL_DECLARE_FIELD(channel, int32_t);
    // Pairs (previous character, amount) stored flat; an unpaired last entry is ignored.
    ORVEL_DECLARE_FIELD(kerning, managed::Ref<System::Collections::Generic::List<int32_t>>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(GetKerning, int32_t(int32_t previousChar));
    ORVEL_DECLARE_METHOD(SetKerning, void(int32_t previousChar, int32_t amount));
    ORVEL_DECLARE_METHOD(Trim, void(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax));

    // One stored pair: the previous character and the amount.
    struct KerningPair
    {
        int32_t previous;
        int32_t amount;
    };

    // Which previous codes below 128 have a pair (bit c of word c / 64); the list must have a pair.
    const std::array<uint64_t, 2>& PairedCodes()
    {
        RefreshPairIndex(kerning.Get());
        return m_Paired;
    }
    // The pairs in order of their previous character, the first stored of each; the list must have a pair.
    const std::vector<KerningPair>& SortedPairs()
    {
        RefreshPairIndex(kerning.Get());
        return m_Sorted;
    }
    // The amount of the pair for previous in sorted (count pairs), 0 when none: a binary search, since a font that
    // pairs a glyph with hundreds of previous characters made a scan of them per character laid out.
    static int32_t FindPair(const KerningPair* sorted, size_t count, int32_t previous)
    {
        const KerningPair* end = sorted + count;
        const KerningPair* at = std::lower_bound(
            sorted, end, previous, [](const KerningPair& pair, int32_t code) { return pair.previous < code; });
        return at != end && at->previous == previous ? at->amount : 0;
    }

private:
    void RefreshPairIndex(System::Collections::Generic::List<int32_t>* pairs)
    {
        if (m_PairedList.Get() != pairs || m_PairedVersion != pairs->_version)
            IndexPairs(pairs);
    }
    // Which of the first 128 codes have a pair, so that the text engine's per-character question is a bit
    // test for most previous characters: made from the pairs and trusted while the list is the same
    // object at the same version (held here, so that a new list is never taken for it).
    bool MayKern(int32_t previousChar, System::Collections::Generic::List<int32_t>* pairs)
    {
        RefreshPairIndex(pairs);
        if (static_cast<uint32_t>(previousChar) >= 128u)
            return true;
        return ((m_Paired[static_cast<uint32_t>(previousChar) >> 6] >> (previousChar & 63)) & 1u) != 0;
    }
    void IndexPairs(System::Collections::Generic::List<int32_t>* pairs);
    ORVEL_UNTRACED(m_Paired, std::array<uint64_t, 2>) = {0, 0};
    ORVEL_UNTRACED(m_Sorted, std::vector<KerningPair>);
    ORVEL_UNTRACED(m_PairedList, managed::Ref<System::Collections::Generic::List<int32_t>>);
    ORVEL_UNTRACED(m_PairedVersion, int32_t) = 0;
};

inline int32_t PexaGlyph::GetKerning(int32_t previousChar)
{
    if (previousChar == 0 || kerning == nullptr)
        return 0;
    System::Collections::Generic::List<int32_t>* pairs = kerning.Get();
    if (pairs->get_Count() < 2 || !MayKern(previousChar, pairs))
        return 0;
    return FindPair(m_Sorted.data(), m_Sorted.size(), previousChar);
}

class PexaSymbol : public System::Object
{
    ORVEL_CLASS(PexaSymbol)
public:
    ORVEL_DECLARE_FIELD(sequence, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(spriteName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(sprite, (.NotSerialized()), managed::Ref<PexaAtlasSprite>);
    ORVEL_DECLARE_FIELD_WITH(validated, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(cachedLength, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(derivedOffsetX, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(derivedOffsetY, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(derivedWidth, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(derivedHeight, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(derivedAdvance, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(derivedUvRect, (.NotSerialized()), OrvelEngine::Rect);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(get_length, int32_t());
    int32_t get_offsetX() const { return derivedOffsetX; }
    ORVEL_EXPOSE(get_offsetX);
    int32_t get_offsetY() const { return derivedOffsetY; }
    ORVEL_EXPOSE(get_offsetY);
    int32_t get_width() const { return derivedWidth; }
    ORVEL_EXPOSE(get_width);
    int32_t get_height() const { return derivedHeight; }
    ORVEL_EXPOSE(get_height);
    int32_t get_advance() const { return derivedAdvance; }
    ORVEL_EXPOSE(get_advance);
    OrvelEngine::Rect get_uvRect() const { return derivedUvRect; }
    ORVEL_EXPOSE(get_uvRect);
    void MarkChanged() { validated = false; }
    ORVEL_EXPOSE(MarkChanged);
    ORVEL_DECLARE_METHOD(Validate, bool(PexaAtlas* atlas));
};

class PexaFontData : public System::Object
{
    ORVEL_CLASS(PexaFontData)
public:
    ORVEL_DECLARE_FIELD(charSize, int32_t);
    ORVEL_DECLARE_FIELD(baseOffset, int32_t);
    ORVEL_DECLARE_FIELD(textureWidth, int32_t);
    ORVEL_DECLARE_FIELD(textureHeight, int32_t);
    ORVEL_DECLARE_FIELD(spriteName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(glyphList, managed::Ref<System::Collections::Generic::List<PexaGlyph>>);
    ORVEL_DECLARE_FIELD_WITH(glyphMap, (.NotSerialized()),
                             managed::Ref<System::Collections::Generic::Dictionary<int32_t, PexaGlyph>>);

    void Ctor();
    bool get_isValid() const { return glyphList != nullptr && glyphList->get_Count() > 0; }
    ORVEL_EXPOSE(get_isValid);
    int32_t get_glyphCount() const { return get_isValid() ? glyphList->get_Count() : 0; }
    ORVEL_EXPOSE(get_glyphCount);
    PexaGlyph* GetGlyph(int32_t code, bool createIfMissing);
    ORVEL_EXPOSE_AS(GetGlyph, PexaGlyph* (PexaFontData::*)(int32_t, bool));
    PexaGlyph* GetGlyph(int32_t code) { return GetGlyph(code, false); }
    ORVEL_EXPOSE_AS(GetGlyph, PexaGlyph* (PexaFontData::*)(int32_t));
    ORVEL_DECLARE_METHOD(Clear, void());
    ORVEL_DECLARE_METHOD(Trim, void(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax));

private:
    // The glyphs of the first 128 codes by code, read per character by the text engine: made from the
    // map and trusted while the map is the same object at the same version (held here, so that a new
    // map is never taken for it).
    static constexpr int32_t kCharGlyphCount = 128;
    void IndexCharGlyphs();
    ORVEL_UNTRACED(m_CharGlyphs, std::vector<PexaGlyph*>);
    ORVEL_UNTRACED(m_CharGlyphsMap, managed::Ref<System::Collections::Generic::Dictionary<int32_t, PexaGlyph>>);
    ORVEL_UNTRACED(m_CharGlyphsVersion, int32_t) = 0;
    // The glyph list the map was last filled from and the map, each at its version: a list of no glyphs leaves the
    // map empty, and is not walked again for each character while neither changes.
    ORVEL_UNTRACED(m_FilledFrom, managed::Ref<System::Collections::Generic::List<PexaGlyph>>);
    ORVEL_UNTRACED(m_FilledVersion, int32_t) = 0;
    ORVEL_UNTRACED(m_FilledMap, managed::Ref<System::Collections::Generic::Dictionary<int32_t, PexaGlyph>>);
    ORVEL_UNTRACED(m_FilledMapVersion, int32_t) = 0;
    bool MapFilledFromList() const;
};
