// Canvas texts over the built-in dynamic font: what setting the text marks, the reference corner and the
// pixel-snapped offset, the scale factor in the settings and the vertices, a bitmap font's zero sizes, the two
// preferred sizes, and the font tracker: one entry per text, its subscription held only while something is
// tracked, and a glyph-texture rebuild during one text's own generation refreshing only the other texts.
#include <cmath>
#include <string>
#include <vector>

#include "Runtime/UI/Canvas.h"
#include "ScriptAPI/UI/UiFontTracker.h"
#include "ScriptAPI/UI/UiText.h"
#include "Tests/Runtime/ScriptBindings/TextBindingTestSupport.h"
#include "Tests/ScriptAPI/UI/UiGraphicTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::TextAnchor;
using OrvelEngine::Vector2;
using OrvelEngine::UI::UiFontTracker;
using OrvelEngine::UI::UiText;
using namespace uitest;

class UiTextTest : public uitest::UiGraphicTest
{
protected:
    static void SetUpTestSuite() { texttest::TextBindingTest::SetUpTestSuite(); }
    static void TearDownTestSuite() { texttest::TextBindingTest::TearDownTestSuite(); }

    // The fixture deletes objects without disabling them: the built-in font's destroyed texts leave the tracker
    // as the next rebuild finds them.
    void TearDown() override
    {
        UiGraphicTest::TearDown();
        for (int pass = 0; pass < 100 && UiFontTracker::TrackedCount(Builtin().Get()) > 0; ++pass)
            UiFontTracker::RebuildForFont(Builtin().Get());
    }
    static void CountLayoutMark() { ++s_LayoutMarks; }
    static inline int s_LayoutMarks = 0;

    static Ref<OrvelEngine::Font> Builtin() { return texttest::TextBindingTest::ScriptFont(texttest::TextBindingTest::BuiltinFont()); }
    Ref<UiText> Label(Orvel::GameObject* canvas, const char* text, float width = 200.0f, float height = 40.0f,
                      float x = 0.0f, float y = 0.0f)
    {
        Ref<UiText> label = Add<UiText>(Drawable("Label", canvas, width, height, x, y));
        label->set_Font(Builtin().Get());
        label->set_Text(System::String::New(text).Borrow());
        return label;
    }
    // The text's vertices as FillVertices gives them.
    static std::vector<OrvelEngine::UIVertex> Filled(UiText* text)
    {
        Ref<OrvelEngine::UI::UiVertexList> list = managed::New<OrvelEngine::UI::UiVertexList>();
        text->FillVertices(list.Get());
        std::vector<OrvelEngine::UIVertex> vertices;
        for (int32_t i = 0; i < list->get_Count(); ++i)
            vertices.push_back(list->get_Item(i));
        return vertices;
    }
};

TEST_F(UiTextTest, EmptyingMarksTheVerticesOnlyAndANewTextMarksTheLayoutToo)
{
    struct Case
    {
        const char* from;
        const char* to;  // nullptr: null
        bool vertices;
        bool layout;
    };
    const Case cases[] = {
        {"abc", "", true, false},
        {"", "abc", true, true},
        {"abc", "abc", false, false},
        {"", nullptr, false, false},
    };
    Orvel::GameObject* canvas = OverlayCanvas();
    for (const Case& c : cases)
    {
        Ref<UiText> label = Label(canvas, c.from);
        Frame();
        DrawFrame(canvas);
        ASSERT_FALSE(label->verticesDirty);
        Ref<UiText::DirtyCallback> heard = UiText::DirtyCallback::Create<&UiTextTest::CountLayoutMark>();
        label->AddLayoutDirtyListener(heard.Get());
        s_LayoutMarks = 0;
        Ref<System::String> to = c.to != nullptr ? System::String::New(c.to) : Ref<System::String>();
        label->set_Text(to.Get());
        EXPECT_EQ(label->verticesDirty, c.vertices) << c.from << " to " << (c.to ? c.to : "null");
        EXPECT_EQ(s_LayoutMarks > 0, c.layout) << c.from << " to " << (c.to ? c.to : "null");
        DrawFrame(canvas);
    }
}

TEST_F(UiTextTest, AlignmentsReferToTheirCornerAndCentredOnesToTheTopLeft)
{
    EXPECT_EQ(UiText::AnchorPivot(TextAnchor::MiddleCenter), Vector2(0.5f, 0.5f));
    EXPECT_EQ(UiText::AnchorPivot(TextAnchor::LowerRight), Vector2(1.0f, 0.0f));
    EXPECT_EQ(UiText::AnchorPivot(TextAnchor(42)), Vector2(0.0f, 0.0f));

    // On a pixel-perfect canvas a rect centred on (0.3, 0.3) has no corner on the grid: every vertex moves by the
    // offset that snaps the reference corner, (xMin, yMax) for middle-centre and (xMax, yMin) for lower-right.
    Orvel::GameObject* canvas = OverlayCanvas();
    NativeCanvas(canvas)->SetPixelPerfect(true);
    struct Case
    {
        TextAnchor alignment;
        float cornerX, cornerY;  // the reference corner of the 41 x 21 rect, in its own space
    };
    for (const Case& c : {Case{TextAnchor::MiddleCenter, -20.5f, 10.5f}, Case{TextAnchor::LowerRight, 20.5f, -10.5f}})
    {
        Ref<UiText> label = Label(canvas, "Hi", 41.0f, 21.0f, 0.3f, 0.3f);
        label->set_Alignment(c.alignment);
        NativeCanvas(canvas)->SetPixelPerfect(false);
        const std::vector<OrvelEngine::UIVertex> plain = Filled(label.Get());
        NativeCanvas(canvas)->SetPixelPerfect(true);
        const std::vector<OrvelEngine::UIVertex> snapped = Filled(label.Get());
        ASSERT_EQ(plain.size(), snapped.size());
        ASSERT_FALSE(plain.empty());
        const Vector2 corner(c.cornerX, c.cornerY);
        const Vector2 offset = label->PixelAdjustPoint(corner) - corner;
        EXPECT_GT(offset.get_sqrMagnitude(), 0.0f);
        for (size_t i = 0; i < plain.size(); ++i)
        {
            EXPECT_FLOAT_EQ(snapped[i].position.x, plain[i].position.x + offset.x);
            EXPECT_FLOAT_EQ(snapped[i].position.y, plain[i].position.y + offset.y);
        }
    }
}

TEST_F(UiTextTest, OnTheGridTheVerticesAreOnlyScaled)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    NativeCanvas(canvas)->SetPixelPerfect(true);
    Ref<UiText> label = Label(canvas, "Grid", 40.0f, 20.0f);
    const std::vector<OrvelEngine::UIVertex> snapped = Filled(label.Get());
    Ref<OrvelEngine::TextGenerator> generator = label->get_Generator();
    Ref<OrvelEngine::TextGenerator::List<OrvelEngine::UIVertex>> generated = generator->get_verts();
    ASSERT_EQ(int32_t(snapped.size()), generated->get_Count());
    for (size_t i = 0; i < snapped.size(); ++i)
        EXPECT_EQ(snapped[i].position.x, generated->get_Item(int32_t(i)).position.x);
}

TEST_F(UiTextTest, AScaleFactorOfTwoGeneratesAtTwoAndHalvesTheVertices)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    ScriptCanvas(canvas)->set_scaleFactor(2.0f);
    Ref<UiText> label = Label(canvas, "Scaled");
    EXPECT_EQ(label->GenerationSettings(Vector2(1, 1)).scaleFactor, 2.0f);
    const std::vector<OrvelEngine::UIVertex> filled = Filled(label.Get());
    Ref<OrvelEngine::TextGenerator> generator = label->get_Generator();
    Ref<OrvelEngine::TextGenerator::List<OrvelEngine::UIVertex>> generated = generator->get_verts();
    ASSERT_EQ(int32_t(filled.size()), generated->get_Count());
    ASSERT_FALSE(filled.empty());
    for (size_t i = 0; i < filled.size(); ++i)
    {
        EXPECT_FLOAT_EQ(filled[i].position.x, generated->get_Item(int32_t(i)).position.x / 2.0f);
        EXPECT_FLOAT_EQ(filled[i].position.y, generated->get_Item(int32_t(i)).position.y / 2.0f);
    }
}

TEST_F(UiTextTest, ABitmapFontGetsNoSizesInTheSettingsAndDrawsAtItsOwnSizeOverTheAskedOne)
{
    Font* native = static_cast<Font*>(Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    native->Reset();
    Orvel::GameObject* canvas = OverlayCanvas();
    Ref<UiText> label = Label(canvas, "Bitmap");
    label->set_Font(texttest::TextBindingTest::ScriptFont(native).Get());
    label->set_FontSize(20);
    label->set_AutoSizeMin(5);
    const OrvelEngine::TextGenerationSettings settings = label->GenerationSettings(Vector2(10, 10));
    EXPECT_EQ(settings.fontSize, 0);
    EXPECT_EQ(settings.resizeTextMinSize, 0);
    EXPECT_EQ(settings.resizeTextMaxSize, 0);
    const float expected = native->GetFontSize() > 0 ? float(native->GetFontSize()) / 20.0f : 1.0f;
    EXPECT_EQ(label->get_TextPixelsPerUnit(), expected);
    label->set_Font(nullptr);
    DeleteObjectImmediately(native);
}

TEST_F(UiTextTest, ThePreferredWidthIgnoresTheRectAndThePreferredHeightWrapsAtIt)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Ref<UiText> label = Label(canvas, "A sentence long enough to wrap in a narrow box", 400.0f, 30.0f);
    const float wideWidth = label->get_preferredWidth(), wideHeight = label->get_preferredHeight();
    label->get_RectTransform()->set_sizeDelta(Vector2(80.0f, 30.0f));
    EXPECT_EQ(label->get_preferredWidth(), wideWidth);
    EXPECT_GT(wideWidth, 80.0f);
    EXPECT_GT(label->get_preferredHeight(), 2.0f * wideHeight);
}

TEST_F(UiTextTest, TheTrackerKeepsOneEntryPerTextAndListensOnlyWhileTracking)
{
    std::vector<Font*> natives;
    for (int i = 0; i < 2; ++i)
    {
        natives.push_back(static_cast<Font*>(Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault)));
        natives.back()->Reset();
    }
    Ref<OrvelEngine::Font> bitmap = texttest::TextBindingTest::ScriptFont(natives[0]);
    Ref<OrvelEngine::Font> untracked = texttest::TextBindingTest::ScriptFont(natives[1]);
    Orvel::GameObject* canvas = OverlayCanvas();
    ASSERT_FALSE(UiFontTracker::IsSubscribed());
    Ref<UiText> first = Label(canvas, "one");
    UiFontTracker::TrackText(first.Get());
    EXPECT_EQ(UiFontTracker::TrackedCount(Builtin().Get()), 1);
    Ref<UiText> second = Label(canvas, "two");
    second->set_Font(bitmap.Get());
    EXPECT_EQ(UiFontTracker::TrackedCount(bitmap.Get()), 1);

    // A rebuild of a font nothing uses reaches nobody.
    Frame();
    DrawFrame(canvas);
    UiFontTracker::RebuildForFont(untracked.Get());
    EXPECT_FALSE(first->verticesDirty);
    EXPECT_FALSE(second->verticesDirty);

    first->set_Font(nullptr);  // the built-in font's last text
    EXPECT_EQ(UiFontTracker::TrackedCount(Builtin().Get()), 0);
    EXPECT_TRUE(UiFontTracker::IsSubscribed());
    second->set_Font(nullptr);
    EXPECT_FALSE(UiFontTracker::IsSubscribed());
    for (Font* native : natives)
        DeleteObjectImmediately(native);
}

TEST_F(UiTextTest, ARebuildDuringOneTextsGenerationRefreshesOnlyTheOtherTextsOfTheFont)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Ref<UiText> generating = Label(canvas, "generating");
    Ref<UiText> other = Label(canvas, "other");
    Frame();
    DrawFrame(canvas);
    ASSERT_FALSE(generating->verticesDirty);
    ASSERT_FALSE(other->verticesDirty);
    generating->suppressFontCallback = true;  // as while its FillVertices runs
    UiFontTracker::RebuildForFont(Builtin().Get());
    EXPECT_FALSE(generating->verticesDirty);
    EXPECT_TRUE(other->verticesDirty);
    generating->suppressFontCallback = false;
}
} // namespace

namespace
{
// The engine's generator stops at 16,383 visible characters, so a text never hands the renderer more than
// 65,532 vertices: the longest text is drawn cut there, without the renderer's error.
TEST_F(UiTextTest, ATextPastTheVertexLimitIsDrawnCutAtTheLimitAndTheFrameGoesOn)
{
    Orvel::GameObject* canvas = OverlayCanvas();
    Orvel::GameObject* element = Drawable("Long", canvas, 100.0f, 40.0f);
    Ref<UiText> label = Add<UiText>(element);
    label->set_Font(Builtin().Get());
    label->set_Text(System::String::New(std::string(20000, 'W').c_str()).Borrow());
    label->set_HorizontalMode(1);  // no wrapping and no truncation: every character is laid out
    label->set_VerticalMode(1);
    Frame();
    DrawFrame(canvas);
    EXPECT_EQ(label->get_Generator()->get_vertexCount(), 65532);
    EXPECT_EQ(VertexCount(element), 65532);
    EXPECT_EQ(log.Count("Canvas element contains more than 65535 vertices. This is not supported"), 0u);
}
} // namespace
