// The toolkit's growable list: growth steps, trimming that hands out its own storage, insertion and
// removal at the edges, the stable sort and exact value equality.
#include <gtest/gtest.h>

#include "Platform/Managed/Exception.h"
#include "Toolkits/UI/PexaList.h"

namespace
{
using managed::Ref;
using OrvelEngine::Vector3;

Ref<PexaList<int32_t>> PexaListFilled(int32_t count)
{
    Ref<PexaList<int32_t>> list = managed::New<PexaList<int32_t>>();
    for (int32_t i = 0; i < count; ++i)
        list->Add(i);
    return list;
}

TEST(PexaListTest, GrowsBy32ThenDoublesAndRegrowsFromATrimmedSize)
{
    struct Case
    {
        int32_t adds;
        int32_t capacity;
    };
    for (Case c : {Case{1, 32}, Case{32, 32}, Case{33, 64}, Case{64, 64}, Case{65, 128}})
        EXPECT_EQ(PexaListFilled(c.adds)->Capacity(), c.capacity) << c.adds << " adds";

    Ref<PexaList<int32_t>> five = PexaListFilled(5);
    five->TrimToSize();
    EXPECT_EQ(five->Capacity(), 5);
    five->Add(5);
    EXPECT_EQ(five->Capacity(), 32);
}

TEST(PexaListTest, ToArrayTrimsAndReturnsTheListsOwnStorage)
{
    Ref<PexaList<int32_t>> forty = PexaListFilled(40);
    ASSERT_EQ(forty->Capacity(), 64);
    Ref<managed::Array<int32_t>> array = forty->ToArray();
    EXPECT_EQ(array->get_Length(), 40);
    EXPECT_EQ(array.Get(), forty->buffer.Get());
    forty->set_Item(3, 99);
    EXPECT_EQ((*array)[3], 99) << "writes through the list reach the returned array";
    forty->Add(40);
    EXPECT_EQ(forty->Capacity(), 80);

    Ref<PexaList<int32_t>> empty = managed::New<PexaList<int32_t>>();
    EXPECT_EQ(empty->ToArray(), nullptr);
    EXPECT_EQ(empty->Pop(), 0);
    EXPECT_FALSE(empty->Contains(0));
    EXPECT_FALSE(empty->Remove(0));
}

TEST(PexaListTest, InsertPastTheSizeAppendsAndRemovalsClearTheVacatedSlot)
{
    Ref<PexaList<int32_t>> list = PexaListFilled(3);
    list->Insert(10, 7);
    EXPECT_EQ(list->size, 4);
    EXPECT_EQ(list->get_Item(3), 7);
    list->Insert(0, 5);
    EXPECT_EQ(list->get_Item(0), 5);
    EXPECT_EQ(list->get_Item(1), 0);

    list->RemoveAt(5);  // at the size: nothing
    EXPECT_EQ(list->size, 5);
    EXPECT_TRUE(list->Remove(1));
    EXPECT_EQ(list->size, 4);
    EXPECT_EQ(list->get_Item(4), 0) << "the old last slot is cleared";
    EXPECT_EQ(list->get_Item(1), 0);
    EXPECT_EQ(list->get_Item(2), 2);

    list->Clear();
    EXPECT_EQ(list->get_Item(0), 5) << "clearing keeps the storage and its contents";
    EXPECT_THROW(list->get_Item(32), managed::ManagedException);
    EXPECT_THROW(list->Insert(-1, 1), managed::ManagedException);
    EXPECT_THROW(list->RemoveAt(-1), managed::ManagedException);
}

TEST(PexaListTest, SortKeepsEqualKeysInOrderAndValuesCompareExactly)
{
    Ref<PexaList<int32_t>> list = managed::New<PexaList<int32_t>>();
    for (int32_t v : {31, 10, 20, 11, 30, 12})
        list->Add(v);
    int32_t calls = 0;
    list->Sort([&](int32_t a, int32_t b) {
        ++calls;
        return a / 10 - b / 10;  // tens only: 10, 11, 12 are equal keys
    });
    const int32_t expected[] = {10, 11, 12, 20, 31, 30};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(list->get_Item(i), expected[i]) << i;
    EXPECT_GT(calls, 0);

    Ref<PexaList<Vector3>> points = managed::New<PexaList<Vector3>>();
    points->Add(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(points->Contains(Vector3(0.0f, 0.0f, 1e-7f)));
    EXPECT_TRUE(points->Contains(Vector3(0.0f, 0.0f, 0.0f)));
}

TEST(PexaListTest, IterationSeesItemsAddedWhileWalking)
{
    Ref<PexaList<int32_t>> list = PexaListFilled(2);
    auto it = list->GetEnumerator();
    int32_t seen = 0;
    while (it.MoveNext())
    {
        if (seen == 0)
            list->Add(9);
        ++seen;
    }
    EXPECT_EQ(seen, 3);
    EXPECT_FALSE(it.MoveNext());
}
} // namespace
