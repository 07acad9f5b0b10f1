// The text engine on small bitmap fonts built in code: metrics, markup, measuring and fitting, line
// breaking, alignment, and the quads, caret positions and selection it emits.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Managed/Collector.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"

namespace pexatexttest
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Color32;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using System::String;

class PexaTextEngineTest : public PexaTextTest
{
public:
    void SetUp() override
    {
        PexaTextTest::SetUp();
        verts = managed::New<PexaList<Vector3>>();
        uvs = managed::New<PexaList<Vector2>>();
        cols = managed::New<PexaList<Color32>>();
    }
    void Emit(const char16_t* text)
    {
        verts->Clear();
        uvs->Clear();
        cols->Clear();
        PexaText::EmitGeometry(S(text).Get(), verts.Get(), uvs.Get(), cols.Get());
    }
    std::string Broken(const char16_t* text, bool expectFits, bool keepCharCount = false)
    {
        Ref<String> result;
        const bool fits = PexaText::BreakIntoLines(text == nullptr ? nullptr : S(text).Get(), result, keepCharCount);
        EXPECT_EQ(fits, expectFits) << (text == nullptr ? "(null)" : String::NewUtf16(text, static_cast<int32_t>(std::char_traits<char16_t>::length(text)))->ToUtf8());
        return result == nullptr ? "(null)" : result->ToUtf8();
    }
    static Vector3 V(PexaList<Vector3>* list, int32_t i) { return (*list->buffer)[i]; }

    Ref<PexaList<Vector3>> verts;
    Ref<PexaList<Vector2>> uvs;
    Ref<PexaList<Color32>> cols;
};

TEST_F(PexaTextEngineTest, MetricsFollowSizeDensityAndSpacing)
{
    struct Case
    {
        float density;
        int32_t requestSize;
    };
    for (const Case& c : {Case{1.0f, 16}, Case{2.0f, 8}, Case{1.5f, 11}, Case{3.2f, 5}})
    {
        PexaText::nominalSize = 16;
        PexaText::densityFactor = c.density;
        PexaText::lineSpacing = 2.0f;
        PexaText::sizeScale = 0.5f;
        PexaText::charSpacing = 4.0f;
        PexaText::RefreshMetrics();
        EXPECT_EQ(PexaText::requestSize, c.requestSize) << c.density;
        EXPECT_EQ(PexaText::lineStep, 9.0f);
        EXPECT_EQ(PexaText::charStep, 2.0f);
    }
    // Degenerate factors go through the runtime's conversions and harm nothing.
    for (float bad : {0.0f, NAN, INFINITY})
    {
        PexaText::densityFactor = bad;
        PexaText::sizeScale = bad;
        PexaText::RefreshMetrics();
        Ref<UIFont> font = MonoFont();
        UseFont(font.Get(), 100);
        Emit(u"ab");
        EXPECT_TRUE(PexaText::MeasurePrinted(S(u"ab").Get()).x == PexaText::MeasurePrinted(S(u"ab").Get()).x ||
                    std::isnan(PexaText::MeasurePrinted(S(u"ab").Get()).x));
    }
}

TEST_F(PexaTextEngineTest, MarkupTagsTable)
{
    Ref<PexaList<Color>> stack = managed::New<PexaList<Color>>();
    struct Case
    {
        const char16_t* text;
        bool recognised;
        int32_t index;
        int32_t stackSize;
    };
    const Case cases[] = {
        {u"[-]", true, 3, 1},          {u"[ff8800]x", true, 8, 2}, {u"[FF8800]", true, 8, 2},
        {u"[FF880G]", false, 0, 1},    {u"[url=a.b]x", true, 9, 1}, {u"[url=a.b", false, 0, 1},
        {u"[b]", true, 3, 1},          {u"[/sup]", true, 6, 1},    {u"[/url]", true, 6, 1},
        {u"[x]", false, 0, 1},         {u"[", false, 0, 1},        {u"[ff8800", false, 0, 1},
    };
    for (const Case& c : cases)
    {
        stack->Clear();
        stack->Add(Color(1.0f, 1.0f, 1.0f, 1.0f));
        int32_t index = 0, sub = 0;
        bool bold = false, italic = false, underline = false, strike = false;
        const std::string label = S(c.text)->ToUtf8();
        EXPECT_EQ(PexaText::ParseMarkupTag(S(c.text).Get(), index, stack.Get(), false, sub, bold, italic, underline, strike),
                  c.recognised)
            << label;
        EXPECT_EQ(index, c.index) << label;
        EXPECT_EQ(stack->size, c.stackSize) << label;
    }
    stack->Clear();
    stack->Add(Color(1.0f, 1.0f, 1.0f, 1.0f));
    int32_t index = 0;
    ASSERT_TRUE(PexaText::ParseMarkupTag(S(u"[ff8800]").Get(), index));
    index = 0;
    int32_t sub = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    PexaText::ParseMarkupTag(S(u"[ff8800]").Get(), index, stack.Get(), false, sub, bold, italic, underline, strike);
    EXPECT_EQ(PexaText::EncodeColor((*stack->buffer)[1])->ToUtf8(), "FF8800");

    // Style switches.
    index = 0;
    EXPECT_TRUE(PexaText::ParseMarkupTag(S(u"[sub]").Get(), index, nullptr, false, sub, bold, italic, underline, strike));
    EXPECT_EQ(sub, 1);
    index = 0;
    PexaText::ParseMarkupTag(S(u"[i]").Get(), index, nullptr, false, sub, bold, italic, underline, strike);
    EXPECT_TRUE(italic);
    index = 0;
    PexaText::ParseMarkupTag(S(u"[/i]").Get(), index, nullptr, false, sub, bold, italic, underline, strike);
    EXPECT_FALSE(italic);

    // A colour read under half alpha keeps the alpha, and premultiplied carries it into every channel.
    for (bool premultiply : {false, true})
    {
        stack->Clear();
        stack->Add(Color(1.0f, 1.0f, 1.0f, 0.5f));
        index = 0;
        PexaText::ParseMarkupTag(S(u"[FF0000]").Get(), index, stack.Get(), premultiply, sub, bold, italic, underline, strike);
        const Color pushed = (*stack->buffer)[1];
        EXPECT_FLOAT_EQ(pushed.r, premultiply ? 0.5f : 1.0f);
        EXPECT_FLOAT_EQ(pushed.a, premultiply ? 0.25f : 0.5f);
    }

    EXPECT_EQ(PexaText::StripSymbols(S(u"[b][ff0000][-][/b][url=x][/url]").Get())->ToUtf8(), "");
    EXPECT_EQ(PexaText::StripSymbols(S(u"a[b]c[zz][FF880G]").Get())->ToUtf8(), "ac[zz][FF880G]");
    EXPECT_EQ(PexaText::StripSymbols(nullptr), nullptr);
}

TEST_F(PexaTextEngineTest, MeasuringAndFittingTheEnd)
{
    Ref<UIFont> font = MonoFont(30);
    UseFont(font.Get(), 100);
    PexaText::charSpacing = 3.0f;
    PexaText::RefreshMetrics();
    const Vector2 one = PexaText::MeasurePrinted(S(u"A").Get());
    EXPECT_EQ(one.x, 30.0f);
    EXPECT_EQ(one.y, 16.0f);
    PexaText::charSpacing = 0.0f;
    PexaText::RefreshMetrics();
    // Wrapped by single characters: three fit per line.
    const Vector2 wrapped = PexaText::MeasurePrinted(S(u"abcd\ne").Get());
    EXPECT_EQ(wrapped.x, 90.0f);
    EXPECT_EQ(wrapped.y, 48.0f);
    EXPECT_EQ(PexaText::MeasurePrinted(S(u"").Get()).x, 0.0f);

    EXPECT_EQ(PexaText::FitOffsetFromEnd(S(u"abcd").Get()), 1);
    EXPECT_EQ(PexaText::TailThatFits(S(u"abcd").Get())->ToUtf8(), "bcd");
    PexaText::boxWidth = 120;
    EXPECT_EQ(PexaText::FitOffsetFromEnd(S(u"abcd").Get()), 0);
    PexaText::boxWidth = 0;
    EXPECT_EQ(PexaText::FitOffsetFromEnd(S(u"abcd").Get()), 0);
    EXPECT_EQ(PexaText::advanceList->size, 0);
}

TEST_F(PexaTextEngineTest, BreakingIntoLinesTable)
{
    Ref<UIFont> font = MonoFont(10);
    struct Case
    {
        int32_t boxWidth, boxHeight, lineLimit;
        float sizeScale;
        const char16_t* text;
        bool keepCharCount, fits;
        const char* result;
    };
    const Case cases[] = {
        {0, 100, 0, 1.0f, u"abc", false, false, ""},
        {100, 0, 0, 1.0f, u"abc", false, false, ""},
        {100, 100, 0, 0.03125f, u"abc", false, false, ""},  // line step 0.5
        {100, 100, 2, 1.0f, u"ab\ncd\nef", false, true, "ab\ncd"},
        {100, 32, 0, 1.0f, u"ab\ncd\nef", false, false, "ab\ncd"},
        {35, 100, 0, 1.0f, u"abcdef", false, true, "abc\ndef"},
        {35, 100, 0, 1.0f, u"abcdef", true, true, "abcdef"},
        {35, 100, 0, 1.0f, u"abc def", false, true, "abc\ndef"},
        {35, 100, 0, 1.0f, u"abc def", true, true, "abc\ndef"},
        {55, 16, 0, 1.0f, u"abc def", false, false, "abc d"},  // the last line is filled up to the overflow
        {100, 100, 0, 1.0f, u"", false, true, " "},
    };
    for (const Case& c : cases)
    {
        PexaText::sizeScale = c.sizeScale;
        PexaText::lineLimit = c.lineLimit;
        UseFont(font.Get(), c.boxWidth, c.boxHeight);
        EXPECT_EQ(Broken(c.text, c.fits, c.keepCharCount), c.result) << S(c.text)->ToUtf8() << " in " << c.boxWidth;
    }
    // Tags are copied but take no width.
    PexaText::sizeScale = 1.0f;
    PexaText::lineLimit = 0;
    PexaText::markupOn = true;
    UseFont(font.Get(), 35);
    EXPECT_EQ(Broken(u"[b]abc[/b] def", true), "[b]abc[/b]\ndef");
}

// Texts without markup take the engine's plain bitmap loops; with markup on and no tag in the text the general
// loops run. Both must give the same break, the same fit answer and the same quads, bit for bit, whatever the
// box, limit, scale, spacing and alignment (the lists start empty, so they grow while the quads are written).
TEST_F(PexaTextEngineTest, PlainAndMarkupLoopsAgreeOnTextsWithoutTags)
{
    Ref<UIFont> font = MonoFont(10);
    PexaFontData* data = font->get_glyphTable().Get();
    AddGlyph(data, 'B', 10)->SetKerning('A', -2);
    AddGlyph(data, 'W', 40, 38);
    AddGlyph(data, 'C', 10)->channel = 2;
    AddGlyph(data, 0xE9, 7);  // past the flat table
    struct Case
    {
        int32_t boxWidth, boxHeight, lineLimit;
        float sizeScale, charSpacing;
        int32_t alignment;
        bool keepCharCount;
        const char16_t* text;
    };
    const Case cases[] = {
        {35, 1000, 0, 1.0f, 0.0f, PexaText::LeftAligned, false, u"abc def ghi jklmno p"},
        {35, 1000, 0, 1.0f, 0.0f, PexaText::LeftAligned, true, u"abc def ghi jklmno p"},
        {55, 1000, 0, 1.0f, 0.0f, PexaText::Centered, false, u"AB AB ABAB  C\u00e9C\nW\n\nxy  z"},
        {45, 1000, 0, 1.0f, 0.0f, PexaText::RightAligned, false, u"WWW a W b"},
        {70, 40, 0, 1.0f, 0.0f, PexaText::LeftAligned, false, u"one two three four five six seven"},
        {70, 1000, 2, 1.0f, 0.0f, PexaText::Justified, false, u"one two three four five six seven"},
        {64, 1000, 0, 0.75f, 1.5f, PexaText::Centered, false, u"ABC ~ \u4e00 def\tgh ij kl"},
        {64, 1000, 0, 1.25f, -2.0f, PexaText::LeftAligned, true, u"  lead and trail  \n  "},
        // Words that end exactly at the box's edge, and a kerned pair split by the edge.
        {30, 1000, 0, 1.0f, 0.0f, PexaText::LeftAligned, false, u"abc def abcd efg"},
        {30, 1000, 0, 1.0f, 0.0f, PexaText::Centered, true, u"abc def abcd efg"},
        {20, 1000, 0, 1.0f, 0.0f, PexaText::RightAligned, false, u"AAB AB BA"},
        // A character the font lacks at the edge, control characters, and line feeds first and last.
        {30, 1000, 0, 1.0f, 0.0f, PexaText::LeftAligned, false, u"ab\u4e00c d\u4e00"},
        {40, 1000, 0, 1.0f, 1.0f, PexaText::Centered, false, u"\na\tb\rc\x01d e\n"},
        // A box narrower than one glyph, a single line's height, and no text at all.
        {5, 1000, 0, 1.0f, 0.0f, PexaText::LeftAligned, false, u"ab c"},
        {30, 12, 0, 1.0f, 0.0f, PexaText::Centered, false, u"abc def ghi"},
        {30, 1000, 0, 1.0f, 0.0f, PexaText::LeftAligned, false, u""},
        // Brackets that are no tag read as characters under markup.
        {50, 1000, 0, 1.0f, 0.0f, PexaText::LeftAligned, false, u"a[ b] c[ d"},
    };
    struct Outcome
    {
        bool fits;
        std::string broken;
        std::vector<Vector3> verts;
        std::vector<Vector2> uvs;
        std::vector<Color32> cols;
    };
    auto run = [&](const Case& c, bool markup) {
        PexaText::sizeScale = c.sizeScale;
        PexaText::charSpacing = c.charSpacing;
        PexaText::lineLimit = c.lineLimit;
        PexaText::lineAlignment = c.alignment;
        PexaText::markupOn = markup;
        UseFont(font.Get(), c.boxWidth, c.boxHeight);
        Outcome o;
        Ref<String> broken;
        o.fits = PexaText::BreakIntoLines(S(c.text).Get(), broken, c.keepCharCount);
        o.broken = broken->ToUtf8();
        Ref<PexaList<Vector3>> v = managed::New<PexaList<Vector3>>();
        Ref<PexaList<Vector2>> u = managed::New<PexaList<Vector2>>();
        Ref<PexaList<Color32>> k = managed::New<PexaList<Color32>>();
        PexaText::EmitGeometry(S(c.text).Get(), v.Get(), u.Get(), k.Get());
        for (int32_t i = 0; i < v->size; ++i)
            o.verts.push_back((*v->buffer)[i]);
        for (int32_t i = 0; i < u->size; ++i)
            o.uvs.push_back((*u->buffer)[i]);
        for (int32_t i = 0; i < k->size; ++i)
            o.cols.push_back((*k->buffer)[i]);
        return o;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(S(c.text)->ToUtf8());
        const Outcome plain = run(c, false), general = run(c, true);
        EXPECT_EQ(plain.fits, general.fits);
        EXPECT_EQ(plain.broken, general.broken);
        ASSERT_EQ(plain.verts.size(), general.verts.size());
        ASSERT_EQ(plain.uvs.size(), general.uvs.size());
        ASSERT_EQ(plain.cols.size(), general.cols.size());
        if (c.boxWidth >= 10 && c.text[0] != 0)
            EXPECT_FALSE(plain.verts.empty());
        for (size_t i = 0; i < plain.verts.size(); ++i)
        {
            EXPECT_EQ(memcmp(&plain.verts[i], &general.verts[i], sizeof(Vector3)), 0) << "vertex " << i;
            EXPECT_EQ(memcmp(&plain.uvs[i], &general.uvs[i], sizeof(Vector2)), 0) << "uv " << i;
            EXPECT_EQ(memcmp(&plain.cols[i], &general.cols[i], sizeof(Color32)), 0) << "colour " << i;
        }
    }
}

TEST_F(PexaTextEngineTest, AligningLines)
{
    PexaText::boxWidth = 100;
    auto quads = [&](std::initializer_list<std::pair<float, float>> spans) {
        verts->Clear();
        for (auto [l, r] : spans)
        {
            verts->Add(Vector3(l, 0.0f, 0.0f));
            verts->Add(Vector3(l, 1.0f, 0.0f));
            verts->Add(Vector3(r, 1.0f, 0.0f));
            verts->Add(Vector3(r, 0.0f, 0.0f));
        }
    };
    PexaText::lineAlignment = PexaText::Centered;
    quads({{0.0f, 51.0f}});
    PexaText::AlignLine(verts.Get(), 0, 51.0f);
    EXPECT_EQ(V(verts.Get(), 0).x, 25.0f);
    PexaText::lineAlignment = PexaText::RightAligned;
    quads({{0.0f, 51.0f}});
    PexaText::AlignLine(verts.Get(), 0, 51.0f);
    EXPECT_EQ(V(verts.Get(), 0).x, 49.0f);
    quads({{0.0f, 120.0f}});
    PexaText::AlignLine(verts.Get(), 0, 120.0f);  // wider than the box: untouched
    EXPECT_EQ(V(verts.Get(), 0).x, 0.0f);

    PexaText::lineAlignment = PexaText::Justified;
    quads({{0.0f, 10.0f}, {30.0f, 40.0f}});
    PexaText::AlignLine(verts.Get(), 0, 60.0f);  // under 65 % of the box
    EXPECT_EQ(V(verts.Get(), 4).x, 30.0f);
    quads({{0.0f, 10.0f}, {30.0f, 40.0f}, {70.0f, 80.0f}});
    PexaText::AlignLine(verts.Get(), 0, 80.0f);
    const float expected[] = {0, 0, 10, 10, 39, 39, 49, 49, 90, 90, 100, 100};
    for (int32_t i = 0; i < 12; ++i)
        EXPECT_EQ(V(verts.Get(), i).x, expected[i]) << i;
}

TEST_F(PexaTextEngineTest, EmittedQuadsFollowTheGlyphTableKerningAndColourTags)
{
    Ref<UIFont> font = MonoFont(10);
    AddGlyph(font->get_glyphTable().Get(), 'B', 10)->SetKerning('A', -2);
    UseFont(font.Get(), 1000);
    PexaText::markupOn = true;
    PexaText::RefreshMetrics();
    Emit(u"[ff0000]A[-]B\nA");
    ASSERT_EQ(verts->size, 12);
    ASSERT_EQ(uvs->size, 12);
    ASSERT_EQ(cols->size, 12);
    // Independently: left = pen + offsetX (+ kerning), top = -offsetY - line * lineStep, 8 x 12 quads.
    struct Quad
    {
        float left, top;
    };
    const Quad expected[] = {{1.0f, -2.0f}, {9.0f, -2.0f}, {1.0f, -18.0f}};
    for (int32_t q = 0; q < 3; ++q)
    {
        const Vector3 bl = V(verts.Get(), 4 * q), tl = V(verts.Get(), 4 * q + 1), tr = V(verts.Get(), 4 * q + 2),
                      br = V(verts.Get(), 4 * q + 3);
        EXPECT_NEAR(bl.x, expected[q].left, 1e-4) << q;
        EXPECT_NEAR(tl.y, expected[q].top, 1e-4) << q;
        EXPECT_NEAR(bl.y, expected[q].top - 12.0f, 1e-4) << q;
        EXPECT_NEAR(tr.x, expected[q].left + 8.0f, 1e-4) << q;
        EXPECT_NEAR(br.y, bl.y, 1e-4) << q;
    }
    // 'A' at (16, 64) on the 256 x 128 page, v counted from the bottom.
    EXPECT_NEAR((*uvs->buffer)[0].x, 16.0f / 256.0f, 1e-4);
    EXPECT_NEAR((*uvs->buffer)[0].y, 1.0f - 76.0f / 128.0f, 1e-4);
    EXPECT_NEAR((*uvs->buffer)[2].x, 24.0f / 256.0f, 1e-4);
    EXPECT_NEAR((*uvs->buffer)[2].y, 0.5f, 1e-4);
    EXPECT_EQ((*cols->buffer)[0].r, 255);
    EXPECT_EQ((*cols->buffer)[0].g, 0);
    EXPECT_EQ((*cols->buffer)[4].g, 255);
    EXPECT_EQ(PexaText::colorStack->size, 0);
}

TEST_F(PexaTextEngineTest, StylesChangeTheQuadCountSizeAndPen)
{
    Ref<UIFont> font = MonoFont(10);
    UseFont(font.Get(), 1000);
    PexaText::markupOn = true;
    PexaText::RefreshMetrics();
    struct Case
    {
        const char16_t* text;
        int32_t vertices;
    };
    for (const Case& c : {Case{u"[b]A", 16}, Case{u"[u]A", 8}, Case{u"[b][s]A", 20}, Case{u"A B", 8}, Case{u"[u]A B", 24}})
    {
        Emit(c.text);
        EXPECT_EQ(verts->size, c.vertices) << S(c.text)->ToUtf8();
        EXPECT_EQ(uvs->size, c.vertices) << S(c.text)->ToUtf8();
        EXPECT_EQ(cols->size, c.vertices) << S(c.text)->ToUtf8();
    }
    // Subscript: three quarters size, 0.4 x 16 lower, pen by 0.75 x advance.
    Emit(u"[sub]AB");
    ASSERT_EQ(verts->size, 8);
    EXPECT_NEAR(V(verts.Get(), 0).x, 0.75f, 1e-4);
    EXPECT_NEAR(V(verts.Get(), 1).y, -1.5f - 6.4f, 1e-4);
    EXPECT_NEAR(V(verts.Get(), 0).y, -10.5f - 6.4f, 1e-4);
    EXPECT_NEAR(V(verts.Get(), 4).x, 7.5f + 0.75f, 1e-4);

    // A first glyph wider than the box: nothing, and the colour stack is left empty.
    PexaText::boxWidth = 5;
    Emit(u"[ff0000]A");
    EXPECT_EQ(verts->size, 0);
    EXPECT_EQ(PexaText::colorStack->size, 0);
}

TEST_F(PexaTextEngineTest, WrappedLinesMoveOnlyWhenAligned)
{
    Ref<UIFont> font = MonoFont(10);
    UseFont(font.Get(), 25);
    Emit(u"abcd");  // two per line
    ASSERT_EQ(verts->size, 16);
    const float lefts[] = {1.0f, 11.0f, 1.0f, 11.0f};
    for (int32_t q = 0; q < 4; ++q)
    {
        EXPECT_EQ(V(verts.Get(), 4 * q).x, lefts[q]) << q;
        EXPECT_EQ(V(verts.Get(), 4 * q + 1).y, q < 2 ? -2.0f : -18.0f) << q;
    }
    PexaText::lineAlignment = PexaText::RightAligned;
    Emit(u"abcd");
    EXPECT_EQ(V(verts.Get(), 0).x, 6.0f);   // line width 20 in 25
    EXPECT_EQ(V(verts.Get(), 8).x, 6.0f);
}

// The pen is rounded to whole pixels, halves to even, before it is held against the box: a glyph ending half a
// pixel past an even box still fits, past an odd one it does not (and the first glyph of a line that does not
// fit ends the text). With markup on the geometry takes its general loop; both agree.
TEST_F(PexaTextEngineTest, APenHalfAPixelPastTheBoxFitsOnlyWhenTheBoxIsEven)
{
    struct Case
    {
        int32_t advance;  // at scale 0.5
        int32_t box;
        int32_t verts;
    };
    for (bool markup : {false, true})
    {
        for (const Case& c : {Case{21, 10, 4}, Case{23, 11, 0}, Case{25, 12, 4}, Case{27, 13, 0}, Case{22, 10, 0}})
        {
            SCOPED_TRACE(testing::Message() << "markup " << markup << ", advance " << c.advance << ", box " << c.box);
            Ref<UIFont> font = MonoFont(c.advance);
            PexaText::sizeScale = 0.5f;
            PexaText::markupOn = markup;
            UseFont(font.Get(), c.box);
            Emit(u"a");
            EXPECT_EQ(verts->size, c.verts);
        }
    }
}

TEST_F(PexaTextEngineTest, CaretPositionsAndSelectionAcrossALineBreak)
{
    Ref<UIFont> font = MonoFont(10);
    UseFont(font.Get(), 1000);
    Ref<PexaList<int32_t>> indices = managed::New<PexaList<int32_t>>();
    PexaText::EmitCharacterPositions(S(u"ab").Get(), verts.Get(), indices.Get());
    ASSERT_EQ(verts->size, 4);
    const float xs[] = {0.0f, 10.0f, 10.0f, 20.0f};
    const int32_t is[] = {0, 1, 1, 2};
    for (int32_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(V(verts.Get(), i).x, xs[i]);
        EXPECT_EQ(V(verts.Get(), i).y, -8.0f);
        EXPECT_EQ((*indices->buffer)[i], is[i]);
    }
    EXPECT_EQ(PexaText::NearestVertexIndex(verts.Get(), 19.0f, -3.0f), 3);
    EXPECT_EQ(PexaText::NearestVertexIndex(verts.Get(), 10.0f, -8.0f), 1);  // tie: the earlier vertex

    Ref<PexaList<Vector3>> caret = managed::New<PexaList<Vector3>>();
    Ref<PexaList<Vector3>> highlight = managed::New<PexaList<Vector3>>();
    PexaText::EmitCaretAndSelection(S(u"ab\ncd").Get(), 1, 4, caret.Get(), highlight.Get());
    const Vector3 caretExpected[] = {{9, -32, 0}, {9, -16, 0}, {11, -16, 0}, {11, -32, 0}};
    ASSERT_EQ(caret->size, 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(V(caret.Get(), i), caretExpected[i]) << i;
    const Vector3 highExpected[] = {{10, -16, 0}, {10, 0, 0},  {20, 0, 0},  {20, -16, 0},
                                    {0, -32, 0},  {0, -16, 0}, {10, -16, 0}, {10, -32, 0}};
    ASSERT_EQ(highlight->size, 8);
    for (int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(V(highlight.Get(), i), highExpected[i]) << i;
}

TEST_F(PexaTextEngineTest, EmittingAllocatesNothingAfterWarmUp)
{
    Ref<UIFont> font = MonoFont(10);
    UseFont(font.Get(), 60);
    PexaText::markupOn = true;
    PexaText::lineAlignment = PexaText::Centered;
    PexaText::RefreshMetrics();
    Ref<String> text = S(u"[ff0000]ab[-] [b]cd[/b] [u]ef[/u] gh\nij");
    PexaText::EmitGeometry(text.Get(), verts.Get(), uvs.Get(), cols.Get());
    const int32_t first = verts->size;
    const uint64_t before = managed::AllocationCount();
    for (int32_t round = 0; round < 3; ++round)
    {
        verts->Clear();
        uvs->Clear();
        cols->Clear();
        PexaText::EmitGeometry(text.Get(), verts.Get(), uvs.Get(), cols.Get());
    }
    EXPECT_EQ(managed::AllocationCount(), before);
    EXPECT_EQ(verts->size, first);
}
} // namespace pexatexttest
