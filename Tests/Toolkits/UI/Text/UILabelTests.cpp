// The text label on a monospaced bitmap font: what setters mark, the shrink loop and the box sizes it
// leaves, alignment from the pivot, the effect copies of the glyph quads and the character queries.
#include "ScriptAPI/Math/Mathf.h"
#include "Tests/Toolkits/UI/Text/PexaTextTestSupport.h"
#include "Toolkits/UI/PexaProgressBar.h"
#include "Toolkits/UI/UILabel.h"

namespace pexatexttest
{
using managed::Ref;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using System::String;
using namespace managed::literals;

class UILabelTest : public PexaTextTest
{
public:
    // A label on a font whose glyphs all advance 10 pixels at the nominal 16.
    Ref<UILabel> NewLabel(const char16_t* value, int32_t w = 200, int32_t h = 100)
    {
        font = MonoFont(10);
        Ref<UILabel> label = Make<UILabel>("Label");
        label->set_bitmapFont(font.Get());
        label->width = w;
        label->height = h;
        label->set_text(S(value).Get());
        label->effectiveAlpha = 1.0f;
        return label;
    }

    struct Filled
    {
        Ref<PexaList<Vector3>> verts = managed::New<PexaList<Vector3>>();
        Ref<PexaList<Vector2>> uvs = managed::New<PexaList<Vector2>>();
        Ref<PexaList<OrvelEngine::Color32>> cols = managed::New<PexaList<OrvelEngine::Color32>>();
        Vector3 At(int32_t i) const { return (*verts->buffer)[i]; }
    };
    static Filled Fill(UILabel* label)
    {
        Filled f;
        label->FillGeometry(f.verts.Get(), f.uvs.Get(), f.cols.Get());
        return f;
    }

    Ref<UIFont> font;
};

TEST_F(UILabelTest, SettersClampAndMarkOnlyRealChanges)
{
    Ref<UILabel> label = NewLabel(u"abc");
    label->set_fontSize(300);
    EXPECT_EQ(label->fontSize, 256);
    label->set_fontSize(-5);
    EXPECT_EQ(label->fontSize, 0);

    label->get_fittedText();
    ASSERT_FALSE(label->needsProcessing);
    label->set_text("abc"_s);
    EXPECT_FALSE(label->needsProcessing);

    Ref<UILabel> empty = NewLabel(u"");
    empty->get_fittedText();
    empty->set_text(nullptr);
    EXPECT_FALSE(empty->needsProcessing);
    EXPECT_EQ(empty->text->get_Length(), 0);

    // Line breaks: off is one line; on leaves a limit that already allows them.
    label->set_AllowsLineBreaks(false);
    EXPECT_EQ(label->lineLimit, 1);
    label->lineLimit = 3;
    label->set_AllowsLineBreaks(true);
    EXPECT_EQ(label->lineLimit, 3);
    label->set_lineLimit(-4);
    EXPECT_EQ(label->lineLimit, 0);

    // The outline colour matters only with an effect.
    label->get_fittedText();
    label->set_OutlineColor(OrvelEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(label->needsProcessing);
    label->set_OutlineStyle(PexaTextEffect::Outline);
    EXPECT_TRUE(label->needsProcessing);
}

TEST_F(UILabelTest, TheTextIsFittedOnceBetweenChanges)
{
    Ref<UILabel> label = NewLabel(u"hello world");
    Ref<String> first = label->get_fittedText();
    label->isChanged = false;
    EXPECT_EQ(label->get_fittedText().Get(), first.Get());
    label->get_TextExtent();
    label->get_localQuad();
    label->get_drawBox();
    EXPECT_FALSE(label->isChanged);
    // A new size is noticed by the next read.
    label->width = 40;
    EXPECT_NE(label->get_fittedText().Get(), first.Get());
    EXPECT_TRUE(label->isChanged);
}

TEST_F(UILabelTest, ShrinkingTriesEverySecondSizeUntilTheTextFits)
{
    // Ten glyphs of 10 px on one line of 60 px: 16, 14, 12 and 10 are too wide, 8 fits.
    Ref<UILabel> label = NewLabel(u"aaaaaaaaaa", 60, 100);
    label->set_AllowsLineBreaks(false);
    EXPECT_EQ(label->get_fittedText()->ToUtf8(), "aaaaaaaaaa");
    EXPECT_FLOAT_EQ(label->scale, 0.5f);
    EXPECT_EQ(label->finalFontSize, 16);
    EXPECT_FLOAT_EQ(label->get_TextExtent().x, 50.0f);

    // Nothing fits: the cut text is shown and placed by its own size, not the last one that fitted.
    label->set_text(S(u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa").Get());
    Ref<String> cut = label->get_fittedText();
    EXPECT_LT(cut->get_Length(), 95);
    EXPECT_FLOAT_EQ(label->get_TextExtent().x, static_cast<float>(cut->get_Length()) * 10.0f * label->scale);
    EXPECT_LE(label->get_TextExtent().x, 60.0f);

    // Cutting keeps the size.
    label->set_overflowMethod(UILabel::Overflow::CutContent);
    label->get_fittedText();
    EXPECT_FLOAT_EQ(label->scale, 1.0f);
}

TEST_F(UILabelTest, ResizingModesRoundTheMeasuredTextUpToEvenSizes)
{
    struct Case
    {
        int32_t nominal, advance, fontSize;
        const char16_t* value;
        float measured;
        int32_t width;
    };
    // 12 x 13 x 13/20 = 101.4 -> 101 -> 102; 4 x 10 x 41/16 = 102.5 -> 102 (half to even).
    const Case cases[] = {{20, 13, 13, u"aaaaaaaaaaaa", 101.4f, 102}, {16, 10, 41, u"aaaa", 102.5f, 102}};
    for (const Case& c : cases)
    {
        Ref<UIFont> f = MonoFont(c.advance);
        f->glyphTable->charSize = c.nominal;
        Ref<UILabel> label = Make<UILabel>("Label");
        label->set_bitmapFont(f.Get());
        label->set_fontSize(c.fontSize);
        label->set_overflowMethod(UILabel::Overflow::FitBoth);
        label->set_text(S(c.value).Get());
        const Vector2 extent = label->get_TextExtent();
        EXPECT_NEAR(extent.x, c.measured, 0.001f);
        EXPECT_EQ(label->width, c.width);
        EXPECT_EQ(label->height % 2, 0);
        EXPECT_GE(static_cast<float>(label->height), extent.y);
    }

    // The height follows the text, the width stays.
    Ref<UILabel> tall = NewLabel(u"aaaa aaaa aaaa", 50, 10);
    tall->set_overflowMethod(UILabel::Overflow::FitHeight);
    tall->get_fittedText();
    EXPECT_EQ(tall->width, 50);
    EXPECT_EQ(tall->height, 48);
}

TEST_F(UILabelTest, AutoAlignmentFollowsThePivotColumn)
{
    Ref<UILabel> label = NewLabel(u"abc");
    const std::pair<PexaWidget::Pivot, int32_t> cases[] = {{PexaWidget::Pivot::BottomRight, PexaText::RightAligned},
                                                            {PexaWidget::Pivot::Top, PexaText::Centered},
                                                            {PexaWidget::Pivot::Left, PexaText::LeftAligned}};
    for (const auto& [pivot, alignment] : cases)
    {
        label->pivot = pivot;
        label->ApplyToTextEngine();
        EXPECT_EQ(PexaText::lineAlignment, alignment);
    }
    label->set_textAlign(PexaTextAlign::Justify);
    label->ApplyToTextEngine();
    EXPECT_EQ(PexaText::lineAlignment, PexaText::Justified);
    // The font handed over is the end of the substitute chain, at the label's size over the nominal one.
    Ref<UIFont> front = Make<UIFont>("Front");
    front->set_substitute(font.Get());
    label->set_bitmapFont(front.Get());
    label->set_fontSize(24);
    label->ApplyToTextEngine();
    EXPECT_EQ(PexaText::bitmapSource.Get(), font.Get());
    EXPECT_FLOAT_EQ(PexaText::sizeScale, 1.5f);
}

TEST_F(UILabelTest, EffectsCopyTheGlyphQuadsBehindTheText)
{
    Ref<UILabel> label = NewLabel(u"ab");
    label->pivot = PexaWidget::Pivot::TopLeft;
    const Filled plain = Fill(label.Get());
    const int32_t n = plain.verts->size;
    ASSERT_EQ(n, 8);

    label->set_OutlineStyle(PexaTextEffect::Shadow);
    const Filled shadow = Fill(label.Get());
    ASSERT_EQ(shadow.verts->size, 2 * n);
    for (int32_t i = 0; i < n; ++i)
    {
        EXPECT_EQ(shadow.At(i), plain.At(i) + Vector3(1.0f, -1.0f, 0.0f));
        EXPECT_EQ(shadow.At(n + i), plain.At(i));
        EXPECT_EQ((*shadow.cols->buffer)[i].r, 0);
        EXPECT_EQ((*shadow.cols->buffer)[n + i].r, 255);
    }

    label->set_OutlineStyle(PexaTextEffect::Outline);
    const Filled outline = Fill(label.Get());
    ASSERT_EQ(outline.verts->size, 5 * n);
    const Vector3 offsets[4] = {{1.0f, -1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {-1.0f, -1.0f, 0.0f}};
    for (int32_t copy = 0; copy < 4; ++copy)
        for (int32_t i = 0; i < n; ++i)
            EXPECT_EQ(outline.At(copy * n + i), plain.At(i) + offsets[copy]) << "copy " << copy << " vertex " << i;
    for (int32_t i = 0; i < n; ++i)
        EXPECT_EQ(outline.At(4 * n + i), plain.At(i));
}

TEST_F(UILabelTest, APackedFontGetsNoEffect)
{
    Shader* packed = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    packed->SetScriptAndReparse("Shader \"Test/Packed Text\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } "
                                "SubShader { Pass { SetTexture [_MainTex] { combine texture } } } }");
    Ref<OrvelEngine::Shader> script(reinterpret_cast<OrvelEngine::Shader*>(ScriptingWrapperFor(packed)));
    Ref<UIFont> packedFont = MonoFont(10);
    packedFont->material = managed::New<OrvelEngine::Material>(script.Get());
    ASSERT_TRUE(packedFont->get_IsPackedChannels());
    Ref<UILabel> label = NewLabel(u"ab");
    label->set_bitmapFont(packedFont.Get());
    label->set_OutlineStyle(PexaTextEffect::Outline);
    EXPECT_EQ(Fill(label.Get()).verts->size, 8);
    packedFont->material = nullptr;
    DeleteObjectImmediately(packed);
}

TEST_F(UILabelTest, ThePivotPlacesThePrintedBlock)
{
    Ref<UILabel> label = NewLabel(u"abc", 100, 40);
    label->pivot = PexaWidget::Pivot::TopLeft;
    label->textExtent = Vector2(30.0f, 30.0f);
    Ref<PexaList<Vector3>> none = managed::New<PexaList<Vector3>>();
    EXPECT_EQ(label->AlignToPivot(none.Get(), 0), Vector2(0.0f, 0.0f));
    label->pivot = PexaWidget::Pivot::BottomRight;
    none->Add(Vector3(5.0f, 5.0f, 2.0f));
    EXPECT_EQ(label->AlignToPivot(none.Get(), 0), Vector2(-100.0f, 30.0f));
    EXPECT_EQ((*none->buffer)[0], Vector3(-95.0f, 35.0f, 2.0f));
}

TEST_F(UILabelTest, WordsLinksAndCharactersUnderPoints)
{
    Ref<UILabel> label = NewLabel(u"hello world");
    const std::pair<int32_t, const char*> words[] = {{7, "world"}, {0, "hello"}, {5, nullptr}, {-1, nullptr}, {11, nullptr}};
    for (const auto& [index, word] : words)
    {
        Ref<String> found = label->WordAtIndex(index);
        if (word == nullptr)
            EXPECT_EQ(found, nullptr) << index;
        else
            EXPECT_EQ(found->ToUtf8(), word) << index;
    }

    label->set_text("[url=a]go[/url] stay [url=b]on"_s);
    EXPECT_EQ(label->LinkAtIndex(8)->ToUtf8(), "a");
    EXPECT_EQ(label->LinkAtIndex(17), nullptr);  // closed before the index
    EXPECT_EQ(label->LinkAtIndex(29)->ToUtf8(), "b");  // never closed
    EXPECT_EQ(label->LinkAtIndex(40), nullptr);  // past the text
    EXPECT_EQ(label->WordAtIndex(3)->ToUtf8(), "go");  // markup stripped

    Ref<UILabel> empty = NewLabel(u"");
    EXPECT_EQ(empty->GetCharacterAtPosition(Vector2(10.0f, 10.0f)), 0);
    EXPECT_EQ(UILabel::scratchVerts == nullptr || UILabel::scratchVerts->size == 0, true);

    // Top-left pivot: the third glyph starts 20 px right of the origin.
    Ref<UILabel> line = NewLabel(u"abcdef");
    line->pivot = PexaWidget::Pivot::TopLeft;
    EXPECT_EQ(line->GetCharacterAtPosition(Vector2(21.0f, -8.0f)), 2);
    EXPECT_EQ(UILabel::scratchVerts->size, 0);
    EXPECT_EQ(UILabel::scratchIndices->size, 0);
}

TEST_F(UILabelTest, CaretStepsAndQuads)
{
    Ref<UILabel> label = NewLabel(u"abc def ghi", 45, 200);
    label->pivot = PexaWidget::Pivot::TopLeft;
    const int32_t length = label->get_fittedText()->get_Length();
    ASSERT_NE(label->get_fittedText()->IndexOf(u'\n'), -1);
    EXPECT_EQ(label->StepCharacterIndex(1, 273), 0);  // up on the first line
    EXPECT_EQ(label->StepCharacterIndex(9, 279), length);  // End on the last line
    EXPECT_EQ(label->StepCharacterIndex(1, 274), 5);  // down one line
    EXPECT_EQ(label->StepCharacterIndex(2, 'x'), 2);

    Ref<PexaWidgetGeometry> caret = managed::New<PexaWidgetGeometry>();
    Ref<PexaWidgetGeometry> highlight = managed::New<PexaWidgetGeometry>();
    label->BuildCaretGeometry(0, 2, caret.Get(), highlight.Get(), OrvelEngine::Color(1.0f, 1.0f, 1.0f, 1.0f),
                              OrvelEngine::Color(0.0f, 0.0f, 1.0f, 0.5f));
    ASSERT_GT(caret->localVerts->size, 0);
    ASSERT_GT(highlight->localVerts->size, 0);
    EXPECT_EQ(caret->vertUVs->size, caret->localVerts->size);
    EXPECT_EQ((*caret->vertUVs->buffer)[0], Vector2(0.5f, 0.5f));
    EXPECT_EQ((*highlight->vertColors->buffer)[0].a, 127);
}
} // namespace pexatexttest

namespace pexatexttest
{
// The change handlers show the reporting bar's value as a number or a percentage, and nothing without one.
TEST_F(UILabelTest, ProgressHandlersShowTheReportingBarsValue)
{
    Ref<UILabel> label = NewLabel(u"before");
    Ref<PexaProgressBar> bar = Make<PexaProgressBar>("Bar");
    bar->rawValue = 0.256f;
    label->ShowProgressValue();
    EXPECT_EQ(label->text->ToUtf8(), "before");  // no bar is reporting
    PexaProgressBar::current = bar;
    label->ShowProgressValue();
    EXPECT_EQ(label->text->ToUtf8(), "0.26");
    label->ShowProgressPercent();
    EXPECT_EQ(label->text->ToUtf8(), "26%");
    PexaProgressBar::current = nullptr;
}
} // namespace pexatexttest
