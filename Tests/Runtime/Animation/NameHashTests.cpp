// The name hash: the standard CRC-32 of a name's bytes, and paths hashed component by component.
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "Runtime/Animation/AnimationBindingRegistry.h"
#include "Runtime/Animation/Torsade/CRC32.h"

namespace
{
uint32_t Zlib(const std::string& text)
{
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
}

TEST(NameHash, IsTheStandardCrcOfTheBytes)
{
    EXPECT_EQ(CRC32::Hash(""), 0u);
    EXPECT_EQ(CRC32::Hash("abc"), 891568578u);
    for (const char* name : {"Body", "Fish/Body/Tail", "m_LocalPosition.x", "\xC3\xA9t\xC3\xA9", "\xE9\xB1\xBC"})
    {
        EXPECT_EQ(CRC32::Hash(name), Zlib(name)) << name;
        EXPECT_EQ(AnimationNameHash(name), Zlib(name)) << name;
    }
}

TEST(NameHash, TableIsZlibs)
{
    const z_crc_t* reference = get_crc_table();
    for (size_t i = 0; i < 256; ++i)
        ASSERT_EQ(CRC32::kTable[i], uint32_t(reference[i])) << i;
}

TEST(NameHash, PathComponentsJoinWithSlashes)
{
    const uint32_t a = CRC32::AppendPathComponent(CRC32::kEmptyPath, "Hips");
    EXPECT_EQ(~a, CRC32::Hash("Hips"));
    const uint32_t ab = CRC32::AppendPathComponent(a, "Spine");
    EXPECT_EQ(~ab, CRC32::Hash("Hips/Spine"));
    EXPECT_EQ(~CRC32::AppendPathComponent(ab, "Head"), CRC32::Hash("Hips/Spine/Head"));
    // The root hashes to 0.
    EXPECT_EQ(~CRC32::kEmptyPath, 0u);
}

TEST(NameHash, RunningValueOfAllOnesIsTakenAsTheEmptyPath)
{
    // A running value of 0xFFFFFFFF after components takes the next one without "/".
    EXPECT_EQ(CRC32::AppendPathComponent(0xFFFFFFFFu, "B"), CRC32::Update(0xFFFFFFFFu, "B", 1));
    EXPECT_NE(CRC32::AppendPathComponent(0xFFFFFFFFu, "B"), CRC32::Update(0xFFFFFFFFu, "/B", 2));
}
} // namespace

#include <cmath>
#include <limits>

#include "Runtime/Animation/Torsade/FloatToInt.h"

namespace
{
TEST(FloatToInt, IsDefinedForEveryFloat)
{
    const std::pair<float, int32_t> cases[] = {
        {2.9f, 2},          {-2.9f, -2},         {std::nanf(""), 0},
        {1e20f, INT32_MAX}, {-1e20f, INT32_MIN}, {std::numeric_limits<float>::infinity(), INT32_MAX},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Torsade::FloatToInt32(value), expected) << value;
}
} // namespace
