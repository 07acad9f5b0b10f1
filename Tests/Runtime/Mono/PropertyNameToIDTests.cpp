#include <gtest/gtest.h>

#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PropertyNameToID.h"

namespace
{
TEST(PropertyNameToIDTest, NullIsUnsetAndNamesKeepTheirId)
{
    EXPECT_EQ(PropertyNameToID(nullptr), -1);

    ScriptingStringRef color = ScriptingStringNew("_BindingColor");
    ScriptingStringRef again = ScriptingStringNew("_BindingColor");
    const int32_t id = PropertyNameToID(color.Get());
    EXPECT_NE(id, -1);
    EXPECT_EQ(PropertyNameToID(again.Get()), id);
    EXPECT_EQ(id, Vitrail::FastPropertyName("_BindingColor").index);

    // The text is interned as UTF-8; the empty string is a name of its own.
    ScriptingStringRef accented = ScriptingStringNew("_T\xC3\xAAte");
    Vitrail::FastPropertyName fromScript;
    fromScript.index = PropertyNameToID(accented.Get());
    EXPECT_STREQ(fromScript.GetName(), "_T\xC3\xAAte");
    ScriptingStringRef empty = ScriptingStringNew("");
    EXPECT_GE(PropertyNameToID(empty.Get()), 0);
}
} // namespace
