#include <gtest/gtest.h>

#include <set>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Mono/ScriptingStrings.h"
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

    // Every text is interned as UTF-8 under an id of its own that names it again; the empty string is
    // a name like any other, and names differing only in case or in an accent stay apart.
    const char* const names[] = {"_BindingColor", "_T\xC3\xAAte", "_Tete", "_bindingcolor", ""};
    std::set<int32_t> ids;
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        ScriptingStringRef text = ScriptingStringNew(name);
        Vitrail::FastPropertyName fromScript;
        fromScript.index = PropertyNameToID(text.Get());
        ASSERT_TRUE(fromScript.IsValid());
        EXPECT_FALSE(fromScript.IsBuiltin());
        EXPECT_STREQ(fromScript.GetName(), name);
        EXPECT_EQ(fromScript.index, Vitrail::FastPropertyName(name).index);
        EXPECT_TRUE(ids.insert(fromScript.index).second);
    }
}
} // namespace
