// The script side's name hash agrees with the engine's on every name, non-ASCII text included.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Animation/Torsade/CRC32.h"
#include "ScriptAPI/Animator.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace animatorhashtest
{
class AnimatorNameHashTest : public scripttest::ScriptComponentTest
{
};

TEST_F(AnimatorNameHashTest, ScriptAndEngineHashNamesAlike)
{
    for (const char* name : {"", "abc", "IsSwimming", "Fish/Body/Tail", "\xC3\xA9lan", "\xE9\xB1\xBC\xE6\xB8\xB8", "\xF0\x9F\x90\x9F"})
    {
        const int32_t script = OrvelEngine::Animator::StringToHash(System::String::New(name).Borrow());
        EXPECT_EQ(uint32_t(script), CRC32::Hash(name)) << name;
    }
}
} // namespace animatorhashtest
