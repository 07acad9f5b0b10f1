// The script-side styles over their native records: cached state and offset wrappers, backgrounds, rectangle
// offsets, line-height rounding, width dependence, the scratch contents, drawing a null content, copied margins,
// and the records freed once when the collector takes a style with its wrappers.
#include <gtest/gtest.h>

#include "Platform/Managed/Collector.h"
#include "Platform/Managed/Runtime.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIStyleState.h"
#include "Tests/ScriptAPI/IMGUI/IMGUIScriptTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::Rect;
using ScriptStyle = OrvelEngine::GUIStyle;
using ScriptContent = OrvelEngine::GUIContent;
using ScriptStyleState = OrvelEngine::GUIStyleState;
using ScriptOffset = OrvelEngine::RectOffset;

using GUIStyleScriptTest = imguitest::IMGUIScriptTest;

::GUIStyle& NativeOf(ScriptStyle* style) { return *static_cast<::GUIStyle*>(style->m_Ptr); }

TEST_F(GUIStyleScriptTest, WrappersAreMadeOncePerStyleAndPointIntoTheirOwnStyleOnly)
{
    Ref<ScriptStyle> first = managed::New<ScriptStyle>(), second = managed::New<ScriptStyle>();
    Ref<ScriptStyleState> hover = first->StateHover();
    EXPECT_EQ(hover.Get(), first->StateHover().Get());
    EXPECT_EQ(first->Padding().Get(), first->Padding().Get());
    EXPECT_NE(hover->m_Ptr, second->StateHover()->m_Ptr);
    hover->set_textColor(OrvelEngine::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(NativeOf(first).m_States[1].m_TextColor, (GUIStyleColor{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(NativeOf(second).m_States[1].m_TextColor, (GUIStyleColor{0.0f, 0.0f, 0.0f, 1.0f}));
    Ref<ScriptOffset> border = first->Border();
    border->set_left(7);
    EXPECT_EQ(NativeOf(first).m_Border.m_Left, 7);
    EXPECT_EQ(NativeOf(second).m_Border.m_Left, 0);
    EXPECT_EQ(border->ToString()->ToUtf8(), "RectOffset (l:7 r:0 t:0 b:0)");
}

TEST_F(GUIStyleScriptTest, ANullBackgroundStoresTheEmptyReferenceAndCachesNull)
{
    Ref<ScriptStyle> style = managed::New<ScriptStyle>();
    Ref<ScriptStyleState> normal = style->StateNormal();
    NativeOf(style).m_States[0].m_Background.SetInstanceID(12345);  // a stale reference the setter must clear
    normal->set_background(nullptr);
    EXPECT_EQ(NativeOf(style).m_States[0].m_Background.GetInstanceID(), 0);
    EXPECT_EQ(normal->m_Background, nullptr);
    EXPECT_EQ(normal->get_background(), nullptr);
}

TEST_F(GUIStyleScriptTest, RemoveShrinksWithoutClampingAndACopiedMarginStaysIndependent)
{
    Ref<ScriptOffset> offset = managed::New<ScriptOffset>(6, 8, 1, 2);
    const Rect removed = offset->Remove(Rect(10.0f, 20.0f, 10.0f, 30.0f));
    EXPECT_EQ(removed.x, 16.0f);
    EXPECT_EQ(removed.y, 21.0f);
    EXPECT_EQ(removed.width, -4.0f);
    EXPECT_EQ(removed.height, 27.0f);
    EXPECT_EQ(offset->get_horizontal(), 14);

    Ref<ScriptStyle> style = managed::New<ScriptStyle>();
    Ref<ScriptOffset> margin = style->Margin();
    style->set_Margin(offset);
    EXPECT_EQ(margin->get_right(), 8);  // the cached wrapper shows the copy
    offset->set_right(50);
    EXPECT_EQ(margin->get_right(), 8);
    EXPECT_THROW(style->set_Margin(nullptr), managed::ManagedException);
}

TEST_F(GUIStyleScriptTest, LineHeightsRoundHalvesToTheEvenNeighbour)
{
    const struct
    {
        float native, rounded;
    } cases[] = {{14.5f, 14.0f}, {15.5f, 16.0f}, {-2.5f, -2.0f}, {2.5f, 2.0f}, {3.5f, 4.0f}, {-3.5f, -4.0f},
                 {14.4f, 14.0f}, {14.6f, 15.0f}, {-2.6f, -3.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(ScriptStyle::RoundHalfToEven(c.native), c.rounded) << c.native;
}

TEST_F(GUIStyleScriptTest, HeightDependsOnWidthOnlyForWrappedTextWithoutAFixedHeight)
{
    const struct
    {
        float fixedHeight;
        bool wordWrap;
        int32_t imagePosition;
        bool depends;
    } cases[] = {{20.0f, true, 0, false}, {0.0f, true, 0, true}, {0.0f, true, 2, false}, {0.0f, false, 0, false}};
    for (const auto& c : cases)
    {
        Ref<ScriptStyle> style = managed::New<ScriptStyle>();
        style->set_fixedHeight(c.fixedHeight);
        style->set_wordWrap(c.wordWrap);
        NativeOf(style).m_ImagePosition = c.imagePosition;
        EXPECT_EQ(style->HeightDependsOnWidth(), c.depends) << c.fixedHeight << " " << c.imagePosition;
    }
}

TEST_F(GUIStyleScriptTest, TheScratchTextIsOneObjectAndANullContentDrawsNothingWithOneError)
{
    Ref<ScriptContent> a = ScriptContent::ScratchText(ORVEL_STR("first"));
    Ref<ScriptContent> b = ScriptContent::ScratchText(ORVEL_STR("second"));
    EXPECT_EQ(a.Get(), b.Get());
    EXPECT_EQ(a->get_text()->ToUtf8(), "second");
    EXPECT_EQ(ScriptContent::get_none()->get_text()->ToUtf8(), "");

    Ref<ScriptStyle> style = managed::New<ScriptStyle>();
    log.messages.clear();
    style->Draw(Rect(0.0f, 0.0f, 10.0f, 10.0f), nullptr, 1, false);
    EXPECT_EQ(log.Count("GUIContent that is null"), 1u);
}

TEST_F(GUIStyleScriptTest, AReleasedStyleRaisesGetRefAndAStandaloneOffsetFreesItsOwnRecord)
{
    Ref<ScriptStyle> style = managed::New<ScriptStyle>();
    void* record = style->m_Ptr;
    style->m_Ptr = nullptr;
    try
    {
        style->get_wordWrap();
        ADD_FAILURE() << "no raise";
    }
    catch (const managed::ManagedException& e)
    {
        EXPECT_NE(std::string(e.what()).find("GetRef"), std::string::npos) << e.what();
    }
    style->m_Ptr = record;

    // The collector takes a style with its wrappers (a cycle through the cached fields) and a standalone offset;
    // ASan reports a record freed twice or never.
    managed::WeakRef<ScriptStyle> weakStyle;
    managed::WeakRef<ScriptStyleState> weakState;
    managed::WeakRef<ScriptOffset> weakOffset;
    {
        Ref<ScriptStyleState> state = style->StateActive();
        Ref<ScriptOffset> margin = style->Margin();
        Ref<ScriptOffset> standalone = managed::New<ScriptOffset>(1, 2, 3, 4);
        weakStyle = style;
        weakState = state;
        weakOffset = standalone;
        style = nullptr;
    }
    managed::CollectGarbage();
    managed::RunPendingFinalizers();
    EXPECT_EQ(weakStyle.Lock(), nullptr);
    EXPECT_EQ(weakState.Lock(), nullptr);
    EXPECT_EQ(weakOffset.Lock(), nullptr);
}
} // namespace
