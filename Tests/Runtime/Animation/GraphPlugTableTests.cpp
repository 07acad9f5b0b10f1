// The evaluation graph's plug table: every entry's ID is the standard CRC-32 of its name, checked against
// zlib's, and the lookup answers 0 outside the table.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include <zlib.h>

#include "Runtime/Animation/Torsade/GraphPlugs.h"

using namespace Torsade;

namespace
{
uint32_t ZlibCrc(const char* name)
{
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(name), uInt(std::strlen(name))));
}
} // namespace

TEST(GraphPlugTable, EveryEntryIsTheCrcOfItsName)
{
    EXPECT_EQ(GetGraphPlugID(kGravityWeightPlug), 0x7D7FBE84u);
    EXPECT_EQ(GetGraphPlugID(kGravityWeightPlug), ZlibCrc("GravityWeight"));
    EXPECT_EQ(GetGraphPlugID(0), ZlibCrc("T"));
    const GraphPlug* table = GraphPlugTable();
    EXPECT_STREQ(table[0].name, "T");
    EXPECT_STREQ(table[66].name, "RootX");
    EXPECT_STREQ(table[102].name, "DynamicCurve");
    std::set<std::string> names;
    for (uint32_t i = 0; i < kGraphPlugCount; ++i)
    {
        ASSERT_NE(table[i].name, nullptr) << i;
        EXPECT_EQ(table[i].ID, ZlibCrc(table[i].name)) << table[i].name;
        EXPECT_EQ(GetGraphPlugID(i), table[i].ID);
        names.insert(table[i].name);
    }
    EXPECT_EQ(names.size(), size_t(kGraphPlugCount)) << "no name twice";
    EXPECT_EQ(GraphPlugTable(), table) << "built once";
    EXPECT_EQ(GetGraphPlugID(kGraphPlugCount), 0u);
}
