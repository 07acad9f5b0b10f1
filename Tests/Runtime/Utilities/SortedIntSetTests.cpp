#include <gtest/gtest.h>

#include "Runtime/Utilities/SortedIntSet.h"

TEST(SortedIntSet, InsertKeepsOrderAndAnswersPosition)
{
    std::vector<int> set;
    struct Case
    {
        int value;
        size_t position;
        bool inserted;
    };
    const Case cases[] = {{5, 0, true}, {1, 0, true}, {9, 2, true}, {5, 1, false}, {-3, 0, true}, {9, 3, false},
                          {7, 3, true}};
    for (const Case& c : cases)
    {
        auto result = SortedIntSet::Insert(set, c.value);
        EXPECT_EQ(c.position, result.first) << c.value;
        EXPECT_EQ(c.inserted, result.second) << c.value;
    }
    EXPECT_EQ((std::vector<int>{-3, 1, 5, 7, 9}), set);
    EXPECT_TRUE(SortedIntSet::Contains(set, 7));
    EXPECT_FALSE(SortedIntSet::Contains(set, 6));
}
