// The controls' stored value types: the default colour block, the font data's load-time clamp against its plain
// setters, the navigation's default and zero modes, and the former field names each new field still answers to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Managed/ClassRecord.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/UI/UiAnimationTriggers.h"
#include "ScriptAPI/UI/UiColorBlock.h"
#include "ScriptAPI/UI/UiFontData.h"
#include "ScriptAPI/UI/UiNavigation.h"
#include "ScriptAPI/UI/UiRawImage.h"
#include "ScriptAPI/UI/UiSelectable.h"
#include "ScriptAPI/UI/UiSpriteState.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace
{
using managed::Ref;
using namespace OrvelEngine::UI;

using UiControlValueTest = scripttest::ScriptComponentTest;

TEST_F(UiControlValueTest, TheDefaultColourBlockIsTheUsualGreysAndAnEmptyOneIsZero)
{
    const UiColorBlock block = UiColorBlock::get_DefaultColorBlock();
    EXPECT_EQ(block.normalColor.r, 1.0f);
    EXPECT_FLOAT_EQ(block.highlightedColor.g, 0.9607843f);
    EXPECT_EQ(block.highlightedColor.a, 1.0f);
    EXPECT_FLOAT_EQ(block.pressedColor.b, 0.78431374f);
    EXPECT_FLOAT_EQ(block.disabledColor.r, 0.78431374f);
    EXPECT_FLOAT_EQ(block.disabledColor.a, 0.5019608f);
    EXPECT_EQ(block.tintMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(block.fadeDuration, 0.1f);
    const UiColorBlock empty{};
    EXPECT_EQ(empty.normalColor.a, 0.0f);
    EXPECT_EQ(empty.tintMultiplier, 0.0f);
}

TEST_F(UiControlValueTest, LoadingClampsTheFontSizesButTheSettersKeepWhatTheyAreGiven)
{
    UiFontData loaded = UiFontData::get_DefaultFontData();
    EXPECT_EQ(loaded.fontSize, 14);
    EXPECT_EQ(loaded.autoSizeMin, 10);
    EXPECT_EQ(loaded.autoSizeMax, 40);
    EXPECT_TRUE(loaded.richText);
    EXPECT_EQ(loaded.lineHeightScale, 1.0f);
    loaded.fontSize = 500;
    loaded.autoSizeMin = -3;
    loaded.autoSizeMax = 300;
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.fontSize, 300);
    EXPECT_EQ(loaded.autoSizeMin, 0);
    EXPECT_EQ(loaded.autoSizeMax, 300);

    UiFontData set{};
    set.set_fontSize(500);
    set.set_autoSizeMin(-3);
    EXPECT_EQ(set.get_fontSize(), 500);
    EXPECT_EQ(set.get_autoSizeMin(), -3);
}

TEST_F(UiControlValueTest, NavigationDefaultsToAutomaticAndAZeroValueCannotBeReached)
{
    EXPECT_EQ(UiNavigation::get_Default().get_Mode(), UiNavigationMode::Automatic);
    EXPECT_EQ(UiNavigation::get_Default().get_NeighbourUp(), nullptr);
    const UiNavigation zero{};
    EXPECT_EQ(zero.get_Mode(), UiNavigationMode::None);
}

TEST_F(UiControlValueTest, TheDefaultTriggerNamesNameTheirStates)
{
    Ref<UiAnimationTriggers> triggers = managed::New<UiAnimationTriggers>();
    EXPECT_EQ(triggers->get_normalTrigger()->ToUtf8(), "Normal");
    EXPECT_EQ(triggers->get_highlightedTrigger()->ToUtf8(), "Highlighted");
    EXPECT_EQ(triggers->get_pressedTrigger()->ToUtf8(), "Pressed");
    EXPECT_EQ(triggers->get_disabledTrigger()->ToUtf8(), "Disabled");
}

// The former names a field's attributes give, in order.
std::vector<std::string> FormerNames(const managed::ClassRecord* klass, const char* field)
{
    std::vector<std::string> names;
    for (const managed::FieldRecord* record : klass->fields)
    {
        if (record->name != field)
            continue;
        for (const managed::AttributeRecord& attribute : record->customAttributes)
        {
            if (attribute.klass != OrvelEngine::Serialization::FormerlySerializedAsAttribute::Class())
                continue;
            Ref<System::Object> made = attribute.make(attribute);
            auto* former = reinterpret_cast<OrvelEngine::Serialization::FormerlySerializedAsAttribute*>(made.Get());
            names.push_back(former->m_oldName->ToUtf8());
        }
    }
    return names;
}

TEST_F(UiControlValueTest, StoredFieldsStillAnswerToTheirFormerNames)
{
    struct Case
    {
        const managed::ClassRecord* klass;
        const char* field;
        std::vector<std::string> former;
    };
    const Case cases[] = {
        {UiColorBlock::Class(), "highlightedColor", {"m_SelectedColor"}},
        {UiSpriteState::Class(), "highlighted", {"m_SelectedSprite", "highlightedSprite"}},
        {UiSpriteState::Class(), "pressed", {"pressedSprite"}},
        {UiAnimationTriggers::Class(), "highlightedTrigger", {"m_SelectedTrigger"}},
        {UiRawImage::Class(), "texture", {"m_Tex"}},
        {UiNavigation::Class(), "neighbourLeft", {"selectOnLeft"}},
        {UiSelectable::Class(), "stateGraphic", {"highlightGraphic", "m_HighlightGraphic"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormerNames(c.klass, c.field), c.former) << c.field;
}
} // namespace
