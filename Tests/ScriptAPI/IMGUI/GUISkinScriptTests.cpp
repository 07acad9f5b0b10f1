// Skins: the case-insensitive registry in its order, custom styles replacing entries, slots rebuilt with blank
// named styles, the red error style and its warning per miss, destroyed skins, and the font of a skin that is not
// current.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/IMGUI/GUIStyleResources.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIStyleState.h"
#include "ScriptAPI/Text/Font.h"
#include "Tests/ScriptAPI/IMGUI/IMGUIScriptTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::GUISkin;
using ScriptStyle = OrvelEngine::GUIStyle;
using Styles = managed::Array<ScriptStyle>;

using GUISkinScriptTest = imguitest::IMGUIScriptTest;

Ref<ScriptStyle> Named(const char* name)
{
    Ref<ScriptStyle> style = managed::New<ScriptStyle>();
    style->set_name(System::String::New(name).Borrow());
    return style;
}

Ref<ScriptStyle> Find(GUISkin* skin, const char* name)
{
    Ref<System::String> text = System::String::New(name);
    return skin->FindStyleOrNull(text);
}

std::vector<std::string> RegisteredNames(GUISkin* skin)
{
    std::vector<std::string> names;
    Ref<GUISkin::StyleList> styles = skin->RegisteredStyles();
    for (Ref<ScriptStyle> style : *styles)
        names.push_back(style->get_name()->ToUtf8());
    return names;
}

TEST_F(GUISkinScriptTest, TheRegistryFindsNamesIgnoringCaseInItsRegistrationOrder)
{
    Ref<GUISkin> skin = NewSkin();  // enabled when made, which builds the registry
    Ref<ScriptStyle> found = Find(skin, "LABEL");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found.Get(), skin->get_label().Get());
    const std::vector<std::string> names = RegisteredNames(skin);
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names[0], "box");
    EXPECT_EQ(names[3], "label");
    EXPECT_EQ(names[4], "window");  // slot 7 registers before slots 5 and 6
    EXPECT_EQ(names[5], "textfield");
    EXPECT_EQ(names[19], "scrollview");
}

TEST_F(GUISkinScriptTest, ACustomButtonReplacesTheRegistryEntryInItsPlaceButNotTheSlot)
{
    Ref<GUISkin> skin = NewSkin();
    skin->Rebuild();
    Ref<ScriptStyle> slotButton = skin->get_button();
    Ref<ScriptStyle> custom = Named("Button");
    Ref<Styles> customs = Styles::New(2);
    (*customs)[0] = custom;
    (*customs)[1] = Named("fancy");
    skin->set_customStyles(customs);
    EXPECT_EQ(Find(skin, "button").Get(), custom.Get());
    EXPECT_EQ(skin->get_button().Get(), slotButton.Get());
    const std::vector<std::string> names = RegisteredNames(skin);
    ASSERT_EQ(names.size(), 21u);
    EXPECT_EQ(names[1], "Button");
    EXPECT_EQ(names[20], "fancy");

    Ref<GUISkin> plain = NewSkin();  // one null custom style adds nothing
    EXPECT_EQ(RegisteredNames(plain).size(), 20u);
}

TEST_F(GUISkinScriptTest, ANullSlotIsRebuiltAsANamedBlankStyleAndTheErrorStyleStaysRed)
{
    Ref<GUISkin> skin = NewSkin();
    skin->Rebuild();
    Ref<ScriptStyle> before = skin->get_button();
    skin->set_button(nullptr);
    Ref<ScriptStyle> after = skin->get_button();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after.Get(), before.Get());
    EXPECT_EQ(after->get_name()->ToUtf8(), "button");
    Ref<ScriptStyle> error = GUISkin::ErrorStyle();
    EXPECT_TRUE(error->get_stretchHeight());
    EXPECT_EQ(static_cast<::GUIStyle*>(error->m_Ptr)->m_States[0].m_TextColor, (GUIStyleColor{1.0f, 0.0f, 0.0f, 1.0f}));

    log.messages.clear();
    skin->set_customStyles(nullptr);
    EXPECT_EQ(log.Count("custom styles are null"), 1u);
    EXPECT_NE(Find(skin, "box"), nullptr);
}

TEST_F(GUISkinScriptTest, AMissWarnsOnEveryLookupAndADestroyedSkinAnswersNullWithAnError)
{
    Ref<GUISkin> skin = NewSkin();
    Repaint();  // a current event for the warning's text
    log.messages.clear();
    Ref<System::String> missing = ORVEL_STR("nothere");
    EXPECT_EQ(skin->StyleByName(missing).Get(), GUISkin::ErrorStyle().Get());
    EXPECT_EQ(skin->StyleByName(missing).Get(), GUISkin::ErrorStyle().Get());
    EXPECT_EQ(log.Count("Unable to find style 'nothere'"), 2u);

    OrvelEngine::Object::DestroyImmediate(skin, false);
    log.messages.clear();
    EXPECT_EQ(Find(skin, "box"), nullptr);
    EXPECT_EQ(log.Count("has been destroyed"), 1u);
}

TEST_F(GUISkinScriptTest, TheFontOfASkinThatIsNotCurrentLeavesTheDefaultFont)
{
    Ref<GUISkin> current = NewSkin(), other = NewSkin();
    current->Activate();
    const int32_t before = GetGUIDefaultFontID();
    Ref<OrvelEngine::Font> font = managed::New<OrvelEngine::Font>();
    other->set_font(font);
    EXPECT_EQ(GetGUIDefaultFontID(), before);
    EXPECT_EQ(other->get_font().Get(), font.Get());
}
} // namespace
