#include <gtest/gtest.h>

#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
std::vector<int> s_Log;

template <int N>
void Initialize()
{
    s_Log.push_back(N);
}
template <int N>
void Cleanup()
{
    s_Log.push_back(-N);
}

TEST(InitializeAndCleanup, SortsByOrderAndCleansUpInReverse)
{
    InitializeAndCleanupTable table;
    s_Log.clear();
    table.Register(Initialize<1>, Cleanup<1>, 5);
    table.Register(Initialize<2>, nullptr, -3);
    table.Register(nullptr, Cleanup<3>, 0);
    table.Register(Initialize<4>, Cleanup<4>, 0);
    table.RunInitialize();
    EXPECT_EQ(s_Log, (std::vector<int>{2, 4, 1}));
    s_Log.clear();
    table.RunCleanup();
    EXPECT_EQ(s_Log, (std::vector<int>{-1, -4, -3}));
}

// Past its 40 records the table grows instead of writing past its end.
TEST(InitializeAndCleanup, GrowsPastFortyRecords)
{
    InitializeAndCleanupTable table;
    s_Log.clear();
    for (int i = 0; i < 100; i++)
        table.Register(i % 2 == 0 ? Initialize<7> : Initialize<8>, Cleanup<9>, 100 - i);
    EXPECT_EQ(table.GetCount(), 100);
    table.RunInitialize();
    ASSERT_EQ(s_Log.size(), 100u);
    EXPECT_EQ(s_Log.front(), 8); // order key 1, registered last
    EXPECT_EQ(table.GetRecord(0).order, 1);
    EXPECT_EQ(table.GetRecord(99).order, 100);
    s_Log.clear();
    table.RunCleanup();
    EXPECT_EQ(s_Log, std::vector<int>(100, -9));
}
} // namespace
