#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Bcl/Collections/ArrayList.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/HashSet.h"
#include "Platform/Bcl/Collections/Hashtable.h"
#include "Platform/Bcl/Collections/QueueStack.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Runtime.h"
#include "Tests/Platform/Bcl/Raised.h"

using managed::Ref;
using System::Object;
using System::String;
using System::Collections::ArrayList;
using System::Collections::DictionaryEntry;
using System::Collections::Hashtable;
using namespace System::Collections::Generic;

namespace
{
const char* const kModified = "InvalidOperationException: Collection was modified; enumeration operation may not execute.";

template <typename C>
std::string Shown(C& collection)
{
    std::string text;
    for (auto item : collection)
    {
        if constexpr (managed::IsRefType<decltype(item)>::value)
            text += (item ? item->ToUtf8() : std::string("~")) + " ";
        else
            text += std::to_string(item) + " ";
    }
    return text;
}
} // namespace

TEST(BclDictionaryViews, KeysValuesAndPairsAreLiveAndSafeToChangeUnder)
{
    Ref<Dictionary<String, int32_t>> ages = managed::New<Dictionary<String, int32_t>>();
    ages->Add(String::New("ann"), 31);
    ages->Add(String::New("bob"), 42);
    Ref<DictionaryKeys<String, int32_t>> keys = ages->get_Keys();
    Ref<DictionaryValues<String, int32_t>> values = ages->get_Values();
    ages->Add(String::New("cid"), 7);  // the views see later changes
    EXPECT_EQ(Shown(*keys), "ann bob cid ");
    EXPECT_EQ(Shown(*values), "31 42 7 ");
    EXPECT_EQ(keys->get_Count(), 3);
    EXPECT_EQ(values->ToArray()->get_Length(), 3);
    int32_t age = -1;
    EXPECT_TRUE(ages->TryGetValue(String::New("bob"), age));
    EXPECT_EQ(age, 42);
    EXPECT_FALSE(ages->TryGetValue(String::New("dan"), age));
    EXPECT_EQ(age, 0);

    EXPECT_EQ(RaisedText([&] {
                  for (Ref<String> key : *keys)
                      ages->Remove(key);
              }),
              kModified);
    // Pairs are copies: a pair read after the dictionary grows under the loop is still whole.
    std::string seen;
    EXPECT_EQ(RaisedText([&] {
                  for (auto pair : *ages)
                  {
                      for (int32_t i = 0; i < 20; ++i)
                          ages->set_Item(String::New("k" + std::to_string(i)), i);
                      seen += pair.key->ToUtf8();
                  }
              }),
              kModified);
    EXPECT_EQ(seen, "bob");
}

TEST(BclHashSet, AddsOnceKeepsSlotOrderAndCombinesSets)
{
    Ref<HashSet<String>> set = managed::New<HashSet<String>>();
    EXPECT_TRUE(set->Add(String::New("a")));
    EXPECT_FALSE(set->Add(String::New("a")));
    set->Add(String::New("b"));
    set->Add(String::New("c"));
    EXPECT_TRUE(set->Remove(String::New("b")));
    set->Add(String::New("d"));  // takes the slot "b" left
    EXPECT_EQ(Shown(*set), "a d c ");
    EXPECT_TRUE(set->Add(nullptr));
    EXPECT_TRUE(set->Contains(nullptr));
    EXPECT_EQ(set->get_Count(), 4);
    EXPECT_EQ(Shown(*set), "a d c ~ ");
    EXPECT_TRUE(set->Remove(nullptr));

    Ref<HashSet<int32_t>> odd = managed::New<HashSet<int32_t>>();
    Ref<HashSet<int32_t>> small = managed::New<HashSet<int32_t>>();
    for (int32_t n : {1, 3, 5, 7})
        odd->Add(n);
    for (int32_t n : {1, 2, 3})
        small->Add(n);
    Ref<HashSet<int32_t>> both = managed::New<HashSet<int32_t>>();
    both->UnionWith(odd);
    both->IntersectWith(small);
    EXPECT_EQ(Shown(*both), "1 3 ");
    EXPECT_TRUE(both->IsSubsetOf(odd));
    EXPECT_TRUE(odd->Overlaps(small));
    odd->ExceptWith(small);
    EXPECT_EQ(Shown(*odd), "5 7 ");
    odd->UnionWith(odd);  // with itself: unchanged
    EXPECT_TRUE(odd->SetEquals(odd));
    EXPECT_EQ(RaisedText([&] {
                  for (int32_t n : *small)
                      small->Add(n + 10);
              }),
              kModified);
}

TEST(BclQueueStack, OrderGrowthAndEmptyTexts)
{
    Ref<Queue<String>> queue = managed::New<Queue<String>>();
    for (const char* text : {"a", "b", "c", "d"})
        queue->Enqueue(String::New(text));
    EXPECT_EQ(queue->Dequeue()->ToUtf8(), "a");
    EXPECT_EQ(queue->Dequeue()->ToUtf8(), "b");
    for (const char* text : {"e", "f", "g"})  // wraps around, then grows with the head inside
        queue->Enqueue(String::New(text));
    EXPECT_EQ(Shown(*queue), "c d e f g ");
    EXPECT_EQ(queue->Peek()->ToUtf8(), "c");
    EXPECT_TRUE(queue->Contains(String::New("f")));
    EXPECT_EQ(queue->ToArray()->get_Length(), 5);
    queue->Clear();
    EXPECT_EQ(RaisedText([&] { queue->Dequeue(); }), "InvalidOperationException: Queue empty.");

    Ref<Stack<int32_t>> stack = managed::New<Stack<int32_t>>();
    for (int32_t n = 1; n <= 5; ++n)
        stack->Push(n);
    EXPECT_EQ(Shown(*stack), "5 4 3 2 1 ");
    EXPECT_EQ((*stack->ToArray())[0], 5);
    EXPECT_EQ(stack->Pop(), 5);
    EXPECT_EQ(stack->Peek(), 4);
    EXPECT_EQ(RaisedText([&] {
                  for (int32_t n : *stack)
                      stack->Push(n);
              }),
              kModified);
    stack->Clear();
    EXPECT_EQ(RaisedText([&] { stack->Pop(); }), "InvalidOperationException: Stack empty.");
}

TEST(BclHashtable, DoubleHashingOrderRemovalsAndTexts)
{
    Ref<Hashtable> table = managed::New<Hashtable>();
    for (int32_t key : {1, 2, 3, 10})  // 3 keys fill three buckets; 10 collides with 3 in seven
        table->Add(managed::Box(key).Borrow(), String::New("v" + std::to_string(key)).Borrow());
    auto order = [&] {
        std::string text;
        for (DictionaryEntry entry : *table)
            text += bcl::ObjectToString(entry.get_Key())->ToUtf8() + "=" + entry.get_Value()->ToString()->ToUtf8() + " ";
        return text;
    };
    EXPECT_EQ(order(), "10=v10 3=v3 2=v2 1=v1 ");  // from the last bucket down
    table->Remove(managed::Box(3).Borrow());
    EXPECT_TRUE(table->ContainsKey(managed::Box(10).Borrow()));  // found past the slot 3 left
    table->Add(managed::Box(17).Borrow(), String::New("v17").Borrow());    // reuses that slot
    EXPECT_EQ(order(), "10=v10 17=v17 2=v2 1=v1 ");
    EXPECT_EQ(table->get_Count(), 4);
    EXPECT_EQ(table->get_Item(managed::Box(99).Borrow()), nullptr);
    table->set_Item(managed::Box(2).Borrow(), nullptr);
    EXPECT_EQ(table->get_Item(managed::Box(2).Borrow()), nullptr);
    EXPECT_TRUE(table->ContainsKey(managed::Box(2).Borrow()));
    EXPECT_EQ(table->get_Keys()->get_Count(), 4);

    for (int32_t key = 100; key < 400; ++key)  // grows and rehashes many times
        table->set_Item(managed::Box(key).Borrow(), managed::Box(key).Borrow());
    EXPECT_EQ(table->get_Count(), 304);
    EXPECT_EQ(managed::Unbox<int32_t>(table->get_Item(managed::Box(250).Borrow())), 250);

    EXPECT_EQ(RaisedText([&] { table->Add(managed::Box(1).Borrow(), nullptr); }),
              "ArgumentException: Item has already been added. Key in dictionary: '1'  Key being added: '1'");
    EXPECT_EQ(RaisedText([&] { table->Add(nullptr, nullptr); }),
              "ArgumentNullException: Key cannot be null.\nParameter name: key");
    EXPECT_EQ(RaisedText([&] {
                  for (DictionaryEntry entry : *table)
                      table->Remove(entry.get_Key());
              }),
              kModified);
}

TEST(BclArrayList, AddReturnsTheIndexAndItemsEnumerate)
{
    Ref<ArrayList> list = managed::New<ArrayList>();
    EXPECT_EQ(list->Add(String::New("x").Borrow()), 0);
    EXPECT_EQ(list->Add(managed::Box(2.5f).Borrow()), 1);
    EXPECT_EQ(list->Add(nullptr), 2);
    list->Insert(0, String::New("first").Borrow());
    EXPECT_EQ(list->get_Count(), 4);
    EXPECT_EQ(list->IndexOf(managed::Box(2.5f).Borrow()), 2);
    std::string text;
    for (Ref<Object> item : *list)
        text += item ? bcl::ObjectToString(item)->ToUtf8() + " " : "~ ";
    EXPECT_EQ(text, "first x 2.5 ~ ");
    Ref<ArrayList> numbers = managed::New<ArrayList>();
    for (int32_t n : {3, -1, 2})
        numbers->Add(managed::Box(n).Borrow());
    numbers->Add(nullptr);
    numbers->Sort();
    EXPECT_EQ(numbers->get_Item(0), nullptr);  // null first
    EXPECT_EQ(managed::Unbox<int32_t>(numbers->get_Item(1)), -1);
    EXPECT_EQ(managed::Unbox<int32_t>(numbers->get_Item(3)), 3);
    numbers->Add(String::New("text").Borrow());
    try
    {
        numbers->Sort();
        ADD_FAILURE() << "mixed items sorted";
    }
    catch (const managed::ManagedException& e)
    {
        EXPECT_EQ(e.Object()->get_Message()->ToUtf8(), "Failed to compare two elements in the array.");
        ASSERT_NE(e.Object()->m_InnerException, nullptr);
        EXPECT_EQ(e.Object()->m_InnerException->m_Class, System::ArgumentException::Class());
    }
    EXPECT_EQ(numbers->get_Count(), 5);  // nothing lost

    Ref<ArrayList> copy = managed::New<ArrayList>();
    copy->AddRange(list);
    copy->AddRange(copy);
    EXPECT_EQ(copy->get_Count(), 8);
    EXPECT_EQ(RaisedText([&] { list->get_Item(4); }),
              "ArgumentOutOfRangeException: Index was out of range. Must be non-negative and less than the size of the "
              "collection.\nParameter name: index");
}
