// The store-if-changed setters: float equality (NaN equals NaN, 0 equals -0), references by their own
// equality, colours channel by channel and whole structures field by field.
#include <cmath>
#include <limits>

#include "Platform/Managed/String.h"
#include "ScriptAPI/UI/UiPropertySetter.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/ScriptAPI/UI/UiTestScripts.h"

namespace
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::UI::UiPropertySetter;

using UiPropertySetterTest = scripttest::ScriptComponentTest;

TEST_F(UiPropertySetterTest, FloatsChangeOnlyWhenTheirEqualitySaysSo)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float stored, set;
        bool changes;
    };
    const Case cases[] = {{nan, nan, false}, {0.0f, -0.0f, false}, {1.0f, 1.0f, false}, {1.0f, 2.0f, true}, {nan, 0.0f, true}};
    for (const Case& c : cases)
    {
        float field = c.stored;
        EXPECT_EQ(UiPropertySetter::SetValue(field, c.set), c.changes) << c.stored << " to " << c.set;
        if (c.changes)
            EXPECT_EQ(field, c.set);
        else
            EXPECT_EQ(std::signbit(field), std::signbit(c.stored));  // left alone
    }
    int32_t count = 3;
    EXPECT_FALSE(UiPropertySetter::SetValue(count, 3));
    EXPECT_TRUE(UiPropertySetter::SetValue(count, 4));
    EXPECT_EQ(count, 4);
}

TEST_F(UiPropertySetterTest, ReferencesChangeUnlessBothAreNoneOrEqual)
{
    Ref<System::String> field;
    EXPECT_FALSE(UiPropertySetter::SetReference<System::String>(field, nullptr));
    Ref<System::String> first = System::String::New("panel");
    EXPECT_TRUE(UiPropertySetter::SetReference(field, first.Get()));
    EXPECT_EQ(field.Get(), first.Get());
    Ref<System::String> equal = System::String::New("panel");
    EXPECT_FALSE(UiPropertySetter::SetReference(field, equal.Get()));  // equal by Equals: the field keeps its object
    EXPECT_EQ(field.Get(), first.Get());
    EXPECT_TRUE(UiPropertySetter::SetReference<System::String>(field, nullptr));
    EXPECT_EQ(field, nullptr);
}

TEST_F(UiPropertySetterTest, ColoursAndStructuresCompareEveryField)
{
    Color colour(1.0f, 0.5f, 0.25f, 1.0f);
    EXPECT_FALSE(UiPropertySetter::SetColor(colour, Color(1.0f, 0.5f, 0.25f, 1.0f)));
    EXPECT_TRUE(UiPropertySetter::SetColor(colour, Color(1.0f, 0.5f, 0.25f, 0.5f)));
    EXPECT_EQ(colour.a, 0.5f);

    // Colour blocks equal in all six fields, then differing only in the fade duration.
    uitest::UiTestColourBlock block{};
    block.normal = Color(1.0f, 1.0f, 1.0f, 1.0f);
    block.pressed = Color(0.8f, 0.8f, 0.8f, 1.0f);
    block.multiplier = 1.0f;
    block.fadeDuration = 0.1f;
    uitest::UiTestColourBlock same = block;
    EXPECT_FALSE(UiPropertySetter::SetValue(block, same));
    same.fadeDuration = 0.2f;
    EXPECT_TRUE(UiPropertySetter::SetValue(block, same));
    EXPECT_EQ(block.fadeDuration, 0.2f);
}
} // namespace
