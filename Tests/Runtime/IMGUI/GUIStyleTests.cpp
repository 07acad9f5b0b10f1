// Styles: the state drawn for the flags, the image and text placed inside the padding, the metrics layout asks
// for, broken stored values, and the shared temporary content.
#include <gtest/gtest.h>

#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyleLayout.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Rendering/RenderingTestSupport.h"

namespace
{
enum State
{
    kNormal, kHover, kActive, kFocused, kOnNormal, kOnHover, kOnActive, kOnFocused
};

class GUIStyleTest : public renderingtest::RenderingTest
{
protected:
    void SetUp() override
    {
        RenderingTest::SetUp();
        // Every printable character 10 pixels wide, lines 14 pixels apart.
        m_Font = static_cast<Font*>(Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
        m_Font->Reset();
        m_Font->SetFontSize(12);
        m_Font->SetLineSpacing(14.0f);
        for (uint32_t c = 0x20; c < 0x80; ++c)
            m_Font->AddCharacterRecord(Rectf(0, 0, 0.1f, 0.1f), Rectf(0, 0, 10, 9), 10.0f, c, false, 0, 0);
    }
    void TearDown() override
    {
        ClearCachedTextGenerators();
        for (Texture2D* texture : m_Textures)
            DeleteObjectImmediately(texture);
        DeleteObjectImmediately(m_Font);
        RenderingTest::TearDown();
    }
    // A style whose listed states have a background.
    GUIStyle WithBackgrounds(std::initializer_list<State> states)
    {
        GUIStyle style;
        for (State s : states)
        {
            auto* texture = static_cast<Texture2D*>(
                Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
            texture->Reset();
            texture->InitTexture(64, 64, kTexFormatRGBA32);
            m_Textures.push_back(texture);
            style.m_States[s].m_Background.SetInstanceID(texture->GetInstanceID());
        }
        return style;
    }
    static GUIContent Text(const char* utf8)
    {
        GUIContent content;
        content.text = UTF16String(utf8);
        return content;
    }

    std::vector<Texture2D*> m_Textures;
    Font* m_Font = nullptr;
    GUIState state;
};

TEST_F(GUIStyleTest, TheStateDrawnFollowsTheFlagsAndOnlyStatesWithABackgroundCount)
{
    struct Case
    {
        std::initializer_list<State> backgrounds;
        bool hover, active, on, focus;
        int32_t expected;
    } cases[] = {
        {{kNormal}, true, false, false, false, kNormal},                     // hover without a background
        {{kNormal, kHover}, true, false, false, false, kHover},
        {{kNormal, kHover}, false, false, true, false, kNormal},             // on, no on-backgrounds
        {{kNormal, kOnNormal}, false, false, true, false, kOnNormal},
        {{kNormal, kHover, kFocused}, false, false, false, true, kFocused},  // focus prefers focused
        {{kNormal, kHover}, false, false, false, true, kHover},              // then hover, hovered or not
        {{kNormal, kHover, kActive}, true, true, false, false, kActive},
        {{kNormal, kActive}, false, true, false, false, kNormal},            // active needs hover
        {{kNormal, kOnHover, kOnActive}, true, true, true, false, kOnActive},
    };
    for (const Case& c : cases)
    {
        const GUIStyle style = WithBackgrounds(c.backgrounds);
        EXPECT_EQ(guistyle::ChooseState(style, c.hover, c.active, c.on, c.focus), c.expected)
            << c.hover << c.active << c.on << c.focus;
    }
    GUIStyle destroyed = WithBackgrounds({kHover});
    DeleteObjectImmediately(m_Textures.back());
    m_Textures.pop_back();
    EXPECT_EQ(guistyle::ChooseState(destroyed, true, false, false, false), kNormal);
}

TEST_F(GUIStyleTest, ContentRectsPlaceAndScaleTheImageBesideOrAboveTheText)
{
    GUIStyle style;
    Rectf image, text;
    struct Case
    {
        int32_t position;
        int32_t alignment;
        Vector2f imageSize, textSize;
        Rectf expectedImage, expectedText;
    } cases[] = {
        // 64 x 64 left of a 20-wide text in 40 x 32: min(20/64, 32/64) = 0.3125, so 20 x 20.
        {0, 0, {64, 64}, {20, 10}, {0, 0, 20, 20}, {21, 5, 20, 10}},
        {1, 0, {10, 10}, {20, 8}, {5, 0, 10, 10}, {0, 10, 20, 8}},
        {2, 0, {64, 64}, {20, 10}, {0, 0, 32, 32}, {0, 0, 0, 0}},   // image only: no text
        {3, 4, {64, 64}, {20, 10}, {0, 0, 0, 0}, {10, 11, 20, 10}},  // text only, centred
        {7, 0, {64, 64}, {20, 10}, {0, 0, 0, 0}, {0, 0, 0, 0}},      // an unknown position places nothing
        {3, 42, {0, 0}, {20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}},     // a bad alignment anchors upper left
    };
    for (const Case& c : cases)
    {
        style.m_ImagePosition = c.position;
        style.m_Alignment = c.alignment;
        style.CalcContentRects(Rectf(0, 0, 40, 32), c.imageSize, c.textSize, image, text);
        EXPECT_EQ(image, c.expectedImage) << c.position;
        EXPECT_EQ(text, c.expectedText) << c.position;
    }
}

TEST_F(GUIStyleTest, MetricsAddThePaddingAndAFixedSizeWins)
{
    GUIStyle style;
    style.m_Font.SetInstanceID(m_Font->GetInstanceID());
    style.m_Padding = RectOffset{3, 5, 2, 4};
    const GUIContent text = Text("abcdefghij");  // 100 pixels
    EXPECT_EQ(style.CalcMinMaxWidth(state, text), Vector2f(108.0f, 108.0f));
    style.m_WordWrap = true;
    EXPECT_EQ(style.CalcMinMaxWidth(state, text), Vector2f(32.0f + 8.0f, 100.0f + 8.0f));

    style.m_WordWrap = false;
    style.m_FixedHeight = 50.0f;
    EXPECT_EQ(style.CalcSize(state, text), Vector2f(108.0f, 50.0f));
    EXPECT_EQ(style.CalcHeight(state, text, 10.0f), 50.0f);

    // No text and no image: one line high.
    style.m_FixedHeight = std::numeric_limits<float>::quiet_NaN();  // counts as not fixed
    EXPECT_EQ(style.GetLineHeight(), 14.0f);
    EXPECT_EQ(style.CalcSize(state, GUIContent()), Vector2f(8.0f, 14.0f + 6.0f));
    style.m_FixedWidth = 12.0f;
    style.m_FixedHeight = 7.0f;
    EXPECT_EQ(style.CalcSize(state, text), Vector2f(12.0f, 7.0f));
    EXPECT_EQ(style.CalcMinMaxWidth(state, text), Vector2f(12.0f, 12.0f));
}

TEST_F(GUIStyleTest, ANullScriptContentWarnsAndIsEmptyAndCopiesKeepTheClipOffset)
{
    GUIContent& content = GUIContent::FromManagedTemp(nullptr);
    EXPECT_EQ(content.text.length, 0);
    EXPECT_EQ(content.image, 0);
    EXPECT_TRUE(Logged("GUIContent is null. Use GUIContent.none."));

    GUIStyle style;
    style.clipOffset[0] = 4.0f;
    const GUIStyle copy = style;
    EXPECT_EQ(copy.clipOffset[0], 4.0f);
}
} // namespace
