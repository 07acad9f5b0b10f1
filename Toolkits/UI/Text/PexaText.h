#pragma once
// The toolkit's text engine: process-wide settings describing one text box, the metrics derived from
// them, and static operations that look glyphs up (bitmap or engine font), read markup tags and colour
// codes, measure, fit, break lines and emit glyph quads. Every caller writes the whole set of settings
// before its calls: nothing resets them between callers. Main thread only, one text at a time.
#include <cstdint>

#include "Platform/Bcl/Text/StringBuilder.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Text/CharacterInfo.h"
#include "ScriptAPI/Text/Font.h"
#include "Toolkits/UI/PexaList.h"
#include "Toolkits/UI/Text/UIFont.h"

class PexaText : public System::Object
{
    ORVEL_CLASS(PexaText)
public:
    using Color = OrvelEngine::Color;
    using Color32 = OrvelEngine::Color32;
    using Vector2 = OrvelEngine::Vector2;
    using Vector3 = OrvelEngine::Vector3;

    enum Alignment : int32_t
    {
        FromPivot = 0,
        LeftAligned = 1,
        Centered = 2,
        RightAligned = 3,
        Justified = 4,
    };
    enum SymbolStyle : int32_t
    {
        SymbolsOff = 0,
        SymbolsPlain = 1,
        SymbolsTinted = 2,
    };

    // One glyph's quad relative to the pen (y up), its texture corners and the pen movement.
    class GlyphQuad : public System::Object
    {
        ORVEL_CLASS(GlyphQuad)
    public:
        ORVEL_DECLARE_FIELD(posMin, Vector2);
        ORVEL_DECLARE_FIELD(posMax, Vector2);
        ORVEL_DECLARE_FIELD(uvMin, Vector2);
        ORVEL_DECLARE_FIELD(uvMax, Vector2);
        ORVEL_DECLARE_FIELD(advance, float);
        ORVEL_DECLARE_FIELD(channel, int32_t);
        ORVEL_DECLARE_FIELD(uvRotated, bool);
        void Ctor() {}
    };

    // Settings.
    ORVEL_DECLARE_STATIC_FIELD(bitmapSource, managed::Ref<UIFont>);
    ORVEL_DECLARE_STATIC_FIELD(engineFont, managed::Ref<OrvelEngine::Font>);
    ORVEL_DECLARE_STATIC_FIELD(nominalSize, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(sizeScale, float);
    ORVEL_DECLARE_STATIC_FIELD(densityFactor, float);
    ORVEL_DECLARE_STATIC_FIELD(styleFlags, OrvelEngine::FontStyle);
    ORVEL_DECLARE_STATIC_FIELD(lineAlignment, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(baseTint, Color);
    ORVEL_DECLARE_STATIC_FIELD(boxWidth, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(boxHeight, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(lineLimit, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(gradientOn, bool);
    ORVEL_DECLARE_STATIC_FIELD(gradientLow, Color);
    ORVEL_DECLARE_STATIC_FIELD(gradientHigh, Color);
    ORVEL_DECLARE_STATIC_FIELD(markupOn, bool);
    ORVEL_DECLARE_STATIC_FIELD(charSpacing, float);
    ORVEL_DECLARE_STATIC_FIELD(lineSpacing, float);
    ORVEL_DECLARE_STATIC_FIELD(premultiplyAlpha, bool);
    ORVEL_DECLARE_STATIC_FIELD(symbolMode, int32_t);
    // Derived by RefreshMetrics.
    ORVEL_DECLARE_STATIC_FIELD(requestSize, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(charStep, float);
    ORVEL_DECLARE_STATIC_FIELD(lineStep, float);
    ORVEL_DECLARE_STATIC_FIELD(baselineShift, float);
    ORVEL_DECLARE_STATIC_FIELD(symbolsActive, bool);
    // Working state reused by every call.
    ORVEL_DECLARE_STATIC_FIELD_WITH(scratchGlyph, (.Private()), managed::Ref<GlyphQuad>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(charInfo, (.Private()), OrvelEngine::CharacterInfo);
    ORVEL_DECLARE_STATIC_FIELD_WITH(colorStack, (.Private()), managed::Ref<PexaList<Color>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(advanceList, (.Private()), managed::Ref<PexaList<float>>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(gradientColorLow, (.Private()), Color32);
    ORVEL_DECLARE_STATIC_FIELD_WITH(gradientColorHigh, (.Private()), Color32);
    ORVEL_DECLARE_STATIC_FIELD_WITH(breakBuilder, (.Private()), managed::Ref<System::Text::StringBuilder>);

    // Bold glyphs are drawn once per (dx, dy) pair.
    static constexpr float kBoldOffsets[8] = {-0.25f, 0.0f, 0.25f, 0.0f, 0.0f, -0.25f, 0.0f, 0.25f};
    static const Color clearColor;

    void Ctor() {}
    // The start-up values of every setting (for tests and first use).
    static void ResetSettings();

    static void RefreshMetrics(bool requestGlyphs);
    ORVEL_EXPOSE_AS(RefreshMetrics, void (*)(bool));
    static void RefreshMetrics() { RefreshMetrics(true); }
    ORVEL_EXPOSE_AS(RefreshMetrics, void (*)());
    ORVEL_DECLARE_STATIC_METHOD(RequestGlyphs, void(System::String* text));
    ORVEL_DECLARE_STATIC_METHOD(MatchSymbolAt, managed::Ref<PexaSymbol>(System::String* text, int32_t offset, int32_t length));
    ORVEL_DECLARE_STATIC_METHOD(GlyphAdvance, float(int32_t ch, int32_t prev));
    ORVEL_DECLARE_STATIC_METHOD(LoadGlyph, GlyphQuad*(int32_t ch, int32_t prev));

    ORVEL_DECLARE_STATIC_METHOD(ParseColor, Color(System::String* text, int32_t offset));
    ORVEL_DECLARE_STATIC_METHOD(EncodeColor, managed::Ref<System::String>(Color c));
    static bool ParseMarkupTag(System::String* text, int32_t& index, PexaList<Color>* colors, bool premultiply,
                               int32_t& sub, bool& bold, bool& italic, bool& underline, bool& strike);
    ORVEL_EXPOSE_AS(ParseMarkupTag, bool (*)(System::String*, int32_t&, PexaList<Color>*, bool, int32_t&, bool&, bool&,
                                             bool&, bool&));
    static bool ParseMarkupTag(System::String* text, int32_t& index);
    ORVEL_EXPOSE_AS(ParseMarkupTag, bool (*)(System::String*, int32_t&));
    ORVEL_DECLARE_STATIC_METHOD(StripSymbols, managed::Ref<System::String>(System::String* text));
    ORVEL_DECLARE_STATIC_METHOD(MeasurePrinted, Vector2(System::String* text));
    ORVEL_DECLARE_STATIC_METHOD(FitOffsetFromEnd, int32_t(System::String* text));
    ORVEL_DECLARE_STATIC_METHOD(TailThatFits, managed::Ref<System::String>(System::String* text));
    ORVEL_DECLARE_STATIC_METHOD(NearestVertexIndex, int32_t(PexaList<Vector3>* verts, float x, float y));

    static bool BreakIntoLines(System::String* text, managed::Ref<System::String>& result, bool keepCharCount);
    ORVEL_EXPOSE_AS(BreakIntoLines, bool (*)(System::String*, managed::Ref<System::String>&, bool));
    static bool BreakIntoLines(System::String* text, managed::Ref<System::String>& result)
    {
        return BreakIntoLines(text, result, false);
    }
    ORVEL_EXPOSE_AS(BreakIntoLines, bool (*)(System::String*, managed::Ref<System::String>&));
    ORVEL_DECLARE_STATIC_METHOD(BreakLine, void(System::Text::StringBuilder* builder));
    ORVEL_DECLARE_STATIC_METHOD(TurnSpaceIntoBreak, void(System::Text::StringBuilder* builder));
    ORVEL_DECLARE_STATIC_METHOD(AlignLine, void(PexaList<Vector3>* verts, int32_t first, float lineWidth));
    ORVEL_DECLARE_STATIC_METHOD(EmitGeometry, void(System::String* text, PexaList<Vector3>* verts,
                                                   PexaList<Vector2>* uvs, PexaList<Color32>* cols));
    ORVEL_DECLARE_STATIC_METHOD(EmitCharacterPositions,
                                void(System::String* text, PexaList<Vector3>* verts, PexaList<int32_t>* indices));
    ORVEL_DECLARE_STATIC_METHOD(EmitCaretAndSelection, void(System::String* text, int32_t start, int32_t end,
                                                            PexaList<Vector3>* caret, PexaList<Vector3>* highlight));

    // The text printed for an empty one: the same literal as the toolkit's bit-string separator.
    static managed::Ref<System::String> Placeholder();

private:
    friend class PexaGlyphPass;
    friend class PexaGlyphTable;
    static PexaList<Color>* Colors();
    static GlyphQuad* Scratch();
    // The bitmap font's glyph table when the bitmap font is live (read once per pass inside a pass).
    static bool BitmapGlyphs(PexaFontData*& data);
};

// While a line break or a geometry pass walks its characters (no script code runs in between), the
// bitmap font is checked and its glyph table found once, not per character.
class PexaGlyphPass
{
public:
    PexaGlyphPass();
    ~PexaGlyphPass();
    PexaGlyphPass(const PexaGlyphPass&) = delete;
    PexaGlyphPass& operator=(const PexaGlyphPass&) = delete;

private:
    const UIFont* m_OuterSource;
    PexaFontData* m_OuterData;
    bool m_OuterLive;
    bool m_OuterActive;
};
