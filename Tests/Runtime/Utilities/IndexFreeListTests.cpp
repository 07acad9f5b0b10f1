#include <gtest/gtest.h>

#include "Runtime/Utilities/IndexFreeList.h"

TEST(IndexFreeList, HandsOutIdsFromOneAndReusesFreedOnes)
{
    IndexFreeList list;
    EXPECT_EQ(list.Allocate(), 1);
    EXPECT_EQ(list.Allocate(), 2);
    list.Free(1);
    EXPECT_EQ(list.Allocate(), 1);
    EXPECT_EQ(list.Allocate(), 3);

    // Freed IDs come back last in, first out; growth past the first block keeps earlier IDs.
    for (int expected = 4; expected <= 100; ++expected)
        EXPECT_EQ(list.Allocate(), expected);
    list.Free(50);
    list.Free(7);
    EXPECT_EQ(list.Allocate(), 7);
    EXPECT_EQ(list.Allocate(), 50);
    EXPECT_EQ(list.Allocate(), 101);
}

TEST(IndexFreeList, RefusesIdsThatWereNeverHandedOut)
{
    IndexFreeList list;
    EXPECT_EQ(list.Allocate(), 1);
    testing::internal::CaptureStdout();
    list.Free(0);
    list.Free(-3);
    list.Free(1000);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("never handed out"), std::string::npos);
    EXPECT_EQ(list.Allocate(), 2); // 0 is still never handed out
}
