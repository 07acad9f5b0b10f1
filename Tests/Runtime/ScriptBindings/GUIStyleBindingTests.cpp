// The script-side GUIStyle, GUIStyleState and RectOffset bodies: a new style's defaults, the states and offsets
// inside a style by index (and indices outside them), owned and borrowed records, released styles passed by
// address, and measuring through the style code.
#include <string>

#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/ScriptBindings/GUIBindingTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"
#include "Tests/Runtime/ScriptBindings/TextBindingTestSupport.h"

namespace
{
using managed::Ref;
using bindingtest::RaisedText;
using guibindingtest::Body;
using Obj = System::Object*;
using Probe = Ref<GUIRecordOwnerProbe>;

const std::string kGetRef = "System.NullReferenceException: GetRef";

class GUIStyleBindingTest : public texttest::TextBindingTest
{
protected:
    void TearDown() override
    {
        for (auto& [cleanup, owner] : made)
            Body<void (*)(Obj)>(cleanup.c_str())(owner.Get());
        made.clear();
        ClearCachedTextGenerators();  // the measured texts' layouts
        TextBindingTest::TearDown();
    }
    // A record made by the class's Init, cleaned up after the test.
    Probe Made(const std::string& scriptClass)
    {
        Probe owner = managed::New<GUIRecordOwnerProbe>();
        Body<void (*)(Obj)>(("OrvelEngine." + scriptClass + "::Init").c_str())(owner.Get());
        made.emplace_back("OrvelEngine." + scriptClass + "::Cleanup", owner);
        return owner;
    }
    static GUIStyle& StyleOf(const Probe& style) { return *static_cast<GUIStyle*>(style->m_Ptr); }
    static Probe Borrowing(void* record)
    {
        Probe borrower = managed::New<GUIRecordOwnerProbe>();
        borrower->m_Ptr = record;
        return borrower;
    }

    std::vector<std::pair<std::string, Probe>> made;
};

TEST_F(GUIStyleBindingTest, ANewStyleHasTheDocumentedDefaultsAndItsNameTakesNullAsEmpty)
{
    Probe style = Made("GUIStyle");
    const GUIStyle& record = StyleOf(style);
    EXPECT_TRUE(record.m_RichText);
    EXPECT_TRUE(record.m_StretchWidth);
    EXPECT_FALSE(record.m_StretchHeight);
    EXPECT_FALSE(record.m_WordWrap);
    EXPECT_EQ(record.m_FontSize, 0);
    for (const GUIStyleState& state : record.m_States)
    {
        EXPECT_EQ(state.m_Background.GetInstanceID(), 0);
        EXPECT_EQ(state.m_TextColor, (GUIStyleColor{0.0f, 0.0f, 0.0f, 1.0f}));
    }
    EXPECT_EQ(record.m_Padding, RectOffset{});
    const auto getName = Body<Ref<System::String> (*)(Obj)>("OrvelEngine.GUIStyle::get_name");
    const auto setName = Body<void (*)(Obj, System::String*)>("OrvelEngine.GUIStyle::set_name");
    Ref<System::String> box = System::String::New("box");
    setName(style.Get(), box.Get());
    EXPECT_EQ(getName(style.Get())->ToUtf8(), "box");
    setName(style.Get(), nullptr);
    EXPECT_EQ(getName(style.Get())->ToUtf8(), "");
    // The record is tested before the name is converted.
    EXPECT_EQ(RaisedText([&] { setName(managed::New<GUIRecordOwnerProbe>().Get(), box.Get()); }), kGetRef);

    const auto setBool = [&](const char* name, bool value) {
        Body<void (*)(Obj, bool)>(name)(style.Get(), value);
    };
    setBool("OrvelEngine.GUIStyle::set_wordWrap", true);
    setBool("OrvelEngine.GUIStyle::set_stretchWidth", false);
    setBool("OrvelEngine.GUIStyle::set_stretchHeight", true);
    EXPECT_TRUE(Body<bool (*)(Obj)>("OrvelEngine.GUIStyle::get_wordWrap")(style.Get()));
    EXPECT_FALSE(Body<bool (*)(Obj)>("OrvelEngine.GUIStyle::get_stretchWidth")(style.Get()));
    EXPECT_TRUE(Body<bool (*)(Obj)>("OrvelEngine.GUIStyle::get_stretchHeight")(style.Get()));
    Body<void (*)(Obj, float)>("OrvelEngine.GUIStyle::set_fixedHeight")(style.Get(), 24.0f);
    EXPECT_EQ(Body<float (*)(Obj)>("OrvelEngine.GUIStyle::get_fixedHeight")(style.Get()), 24.0f);
    Body<void (*)(Obj, int32_t)>("OrvelEngine.GUIStyle::set_alignment")(style.Get(), 4);
    Body<void (*)(Obj, int32_t)>("OrvelEngine.GUIStyle::set_fontSize")(style.Get(), 18);
    Body<void (*)(Obj, int32_t)>("OrvelEngine.GUIStyle::set_fontStyle")(style.Get(), 1);
    const Vector2f offset(3.0f, -2.0f);
    Body<void (*)(Obj, const Vector2f*)>("OrvelEngine.GUIStyle::INTERNAL_set_contentOffset")(style.Get(), &offset);
    EXPECT_EQ(record.m_Alignment, 4);
    EXPECT_EQ(record.m_FontSize, 18);
    EXPECT_EQ(record.m_FontStyle, 1);
    EXPECT_EQ(record.m_ContentOffset[0], 3.0f);
    EXPECT_EQ(record.m_ContentOffset[1], -2.0f);
    EXPECT_EQ(Body<Obj (*)(Obj)>("OrvelEngine.GUIStyle::GetFontInternal")(style.Get()), nullptr);
}

TEST_F(GUIStyleBindingTest, StatesAndOffsetsAreReachedByIndexInsideOneRecordAndIndicesOutsideRaise)
{
    Probe style = Made("GUIStyle");
    GUIStyle& record = StyleOf(style);
    const auto statePtr = Body<void* (*)(Obj, int32_t)>("OrvelEngine.GUIStyle::GetStyleStatePtr");
    const auto offsetPtr = Body<void* (*)(Obj, int32_t)>("OrvelEngine.GUIStyle::GetRectOffsetPtr");
    EXPECT_EQ(statePtr(style.Get(), 0), &record.m_States[0]);  // normal
    EXPECT_EQ(statePtr(style.Get(), 4), &record.m_States[4]);  // on-normal
    const struct
    {
        int32_t index;
        RectOffset* expected;
    } offsets[] = {{0, &record.m_Border}, {1, &record.m_Margin}, {2, &record.m_Padding}, {3, &record.m_Overflow}};
    for (const auto& row : offsets)
        EXPECT_EQ(offsetPtr(style.Get(), row.index), row.expected) << row.index;
    for (int32_t index : {-1, 8})
        EXPECT_EQ(RaisedText([&] { statePtr(style.Get(), index); }).rfind("System.ArgumentException", 0), 0u) << index;
    for (int32_t index : {-1, 4})
        EXPECT_EQ(RaisedText([&] { offsetPtr(style.Get(), index); }).rfind("System.ArgumentException", 0), 0u) << index;

    // A state inside the style, written through a borrowing script object; its cleanup frees nothing.
    Probe normal = Borrowing(statePtr(style.Get(), 0));
    const GUIStyleColor red{1.0f, 0.0f, 0.0f, 1.0f};
    Body<void (*)(Obj, const GUIStyleColor*)>("OrvelEngine.GUIStyleState::INTERNAL_set_textColor")(normal.Get(), &red);
    EXPECT_EQ(record.m_States[0].m_TextColor, red);
    Body<void (*)(Obj)>("OrvelEngine.GUIStyleState::Cleanup")(normal.Get());
    EXPECT_EQ(record.m_States[0].m_TextColor, red);
    Probe padding = Borrowing(offsetPtr(style.Get(), 2));
    Body<void (*)(Obj, int32_t)>("OrvelEngine.RectOffset::set_left")(padding.Get(), 6);
    Body<void (*)(Obj)>("OrvelEngine.RectOffset::Cleanup")(padding.Get());
    EXPECT_EQ(record.m_Padding.m_Left, 6);

    // An offset of its own copied in; a released one (address 0) raises instead of being read.
    Probe own = Made("RectOffset");
    static_cast<RectOffset*>(own->m_Ptr)->m_Top = 9;
    const auto assign = Body<void (*)(Obj, int32_t, void*)>("OrvelEngine.GUIStyle::AssignRectOffset");
    assign(style.Get(), 1, own->m_Ptr);
    EXPECT_EQ(record.m_Margin.m_Top, 9);
    EXPECT_EQ(RaisedText([&] { assign(style.Get(), 1, nullptr); }), kGetRef);
    EXPECT_EQ(RaisedText([&] { assign(style.Get(), 5, own->m_Ptr); }).rfind("System.ArgumentException", 0), 0u);
}

TEST_F(GUIStyleBindingTest, ARectOffsetRemovesItsInsetsFromARectangle)
{
    Probe offset = Made("RectOffset");
    const struct
    {
        const char* setter;
        const char* getter;
        int32_t value;
    } sides[] = {{"OrvelEngine.RectOffset::set_left", "OrvelEngine.RectOffset::get_left", 2},
                 {"OrvelEngine.RectOffset::set_right", "OrvelEngine.RectOffset::get_right", 3},
                 {"OrvelEngine.RectOffset::set_top", "OrvelEngine.RectOffset::get_top", 4},
                 {"OrvelEngine.RectOffset::set_bottom", "OrvelEngine.RectOffset::get_bottom", 5}};
    for (const auto& side : sides)
        EXPECT_EQ(Body<int32_t (*)(Obj)>(side.getter)(offset.Get()), 0) << side.getter;
    for (const auto& side : sides)
        Body<void (*)(Obj, int32_t)>(side.setter)(offset.Get(), side.value);
    for (const auto& side : sides)
        EXPECT_EQ(Body<int32_t (*)(Obj)>(side.getter)(offset.Get()), side.value) << side.getter;
    EXPECT_EQ(Body<int32_t (*)(Obj)>("OrvelEngine.RectOffset::get_horizontal")(offset.Get()), 5);
    EXPECT_EQ(Body<int32_t (*)(Obj)>("OrvelEngine.RectOffset::get_vertical")(offset.Get()), 9);
    const Rectf rect(10.0f, 10.0f, 100.0f, 50.0f);
    const Rectf removed = Body<Rectf (*)(Obj, const Rectf*)>("OrvelEngine.RectOffset::INTERNAL_CALL_Remove")(offset.Get(), &rect);
    EXPECT_EQ(removed, Rectf(12.0f, 14.0f, 95.0f, 41.0f));
    Probe empty = managed::New<GUIRecordOwnerProbe>();
    EXPECT_EQ(RaisedText([&] { Body<int32_t (*)(Obj)>("OrvelEngine.RectOffset::get_left")(empty.Get()); }), kGetRef);
}

TEST_F(GUIStyleBindingTest, AStateTakesATextureAsItsIdAndADestroyedOneAsNone)
{
    Probe state = Made("GUIStyleState");
    auto* texture = static_cast<Texture2D*>(
        Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->Reset();
    Obj wrapper = ScriptingWrapperFor(texture);
    const auto set = Body<void (*)(Obj, Obj)>("OrvelEngine.GUIStyleState::SetBackgroundInternal");
    const auto get = Body<Obj (*)(Obj)>("OrvelEngine.GUIStyleState::GetBackgroundInternal");
    set(state.Get(), wrapper);
    EXPECT_EQ(static_cast<GUIStyleState*>(state->m_Ptr)->m_Background.GetInstanceID(), texture->GetInstanceID());
    EXPECT_EQ(get(state.Get()), wrapper);
    Ref<System::Object> keep(wrapper);
    DeleteObjectImmediately(texture);
    EXPECT_EQ(get(state.Get()), nullptr);
    set(state.Get(), keep.Get());
    EXPECT_EQ(static_cast<GUIStyleState*>(state->m_Ptr)->m_Background.GetInstanceID(), 0);
}

// The measuring calls answer what the style code answers for the same content; a released style (address 0)
// raises instead of being read.
TEST_F(GUIStyleBindingTest, MeasuringThroughTheBodiesMatchesTheStyleCodeAndAReleasedStyleRaises)
{
    Probe style = Made("GUIStyle");
    GUIStyle& record = StyleOf(style);
    Ref<GUIContentProbe> content = guibindingtest::Content("Taps: 2");
    GUIState& state = GetGUIState();
    Vector2f size;
    Body<void (*)(void*, Obj, Vector2f*)>("OrvelEngine.GUIStyle::Internal_CalcSize")(&record, content.Get(), &size);
    EXPECT_EQ(size, record.CalcSize(state, GUIContent::FromManagedTemp(content.Get())));
    EXPECT_GT(size.x, 10.0f);
    const float height =
        Body<float (*)(void*, Obj, float)>("OrvelEngine.GUIStyle::Internal_CalcHeight")(&record, content.Get(), 200.0f);
    EXPECT_EQ(height, record.CalcHeight(state, GUIContent::FromManagedTemp(content.Get()), 200.0f));
    float minWidth = -1.0f, maxWidth = -1.0f;
    Body<void (*)(void*, Obj, float*, float*)>("OrvelEngine.GUIStyle::Internal_CalcMinMaxWidth")(
        &record, content.Get(), &minWidth, &maxWidth);
    const Vector2f widths = record.CalcMinMaxWidth(state, GUIContent::FromManagedTemp(content.Get()));
    EXPECT_EQ(minWidth, widths.x);
    EXPECT_EQ(maxWidth, widths.y);
    EXPECT_EQ(Body<float (*)(void*)>("OrvelEngine.GUIStyle::Internal_GetLineHeight")(&record), record.GetLineHeight());
    EXPECT_GT(record.GetLineHeight(), 0.0f);

    EXPECT_EQ(RaisedText([&] {
                  Body<void (*)(void*, Obj, Vector2f*)>("OrvelEngine.GUIStyle::Internal_CalcSize")(nullptr, content.Get(),
                                                                                                  &size);
              }),
              kGetRef);
    EXPECT_EQ(RaisedText([&] { Body<float (*)(void*)>("OrvelEngine.GUIStyle::Internal_GetLineHeight")(nullptr); }),
              kGetRef);
    // A null content measures as empty content after the warning.
    Body<void (*)(void*, Obj, Vector2f*)>("OrvelEngine.GUIStyle::Internal_CalcSize")(&record, nullptr, &size);
    EXPECT_EQ(log.Count("GUIContent is null. Use GUIContent.none."), 1u);
}

TEST_F(GUIStyleBindingTest, CleanupFreesAnOwnedStyleOnceAndForgivesAMissingOne)
{
    Probe style = managed::New<GUIRecordOwnerProbe>();
    const auto cleanup = Body<void (*)(Obj)>("OrvelEngine.GUIStyle::Cleanup");
    Body<void (*)(Obj)>("OrvelEngine.GUIStyle::Init")(style.Get());
    ASSERT_NE(style->m_Ptr, nullptr);
    cleanup(style.Get());
    EXPECT_EQ(style->m_Ptr, nullptr);
    cleanup(style.Get());
    cleanup(nullptr);
}
} // namespace
