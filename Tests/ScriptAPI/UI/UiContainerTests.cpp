// The canvas UI's pooled containers: a pool's counts and reuse and its top-of-stack release error, the list
// pool's empty lists, and the indexed set's swap-removal, re-tested removal, sorting and refusals.
#include <string>
#include <vector>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/UI/UiIndexedSet.h"
#include "ScriptAPI/UI/UiListPool.h"
#include "ScriptAPI/UI/UiObjectPool.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace
{
using managed::Ref;
using OrvelEngine::UI::UiIndexedSet;
using OrvelEngine::UI::UiListPool;
using OrvelEngine::UI::UiObjectPool;
using StringList = System::Collections::Generic::List<System::String>;
using StringSet = UiIndexedSet<System::String>;

class UiContainerTest : public scripttest::ScriptComponentTest
{
protected:
    static Ref<System::String> S(const char* text) { return System::String::New(text); }
    static std::string Items(StringSet* set)
    {
        std::string text;
        for (int32_t i = 0; i < set->get_Count(); ++i)
            text += set->get_Item(i)->ToUtf8();
        return text;
    }
    static Ref<StringSet> SetOf(const char* letters)
    {
        Ref<StringSet> set = managed::New<StringSet>();
        for (const char* c = letters; *c != '\0'; ++c)
        {
            const char one[2] = {*c, '\0'};
            set->Add(S(one).Get());
        }
        return set;
    }
};

TEST_F(UiContainerTest, APoolCountsWhatItMadeAndReusesWhatCameBack)
{
    Ref<UiObjectPool<StringList>> pool = managed::New<UiObjectPool<StringList>>(nullptr, nullptr);
    EXPECT_EQ(pool->get_createdCount(), 0);
    EXPECT_EQ(pool->get_activeCount(), 0);
    EXPECT_EQ(pool->get_pooledCount(), 0);

    Ref<StringList> first = pool->Get();
    Ref<StringList> second = pool->Get();
    pool->Release(first.Get());
    EXPECT_EQ(pool->get_createdCount(), 2);
    EXPECT_EQ(pool->get_pooledCount(), 1);
    EXPECT_EQ(pool->get_activeCount(), 1);
    EXPECT_EQ(pool->Get().Get(), first.Get());
    EXPECT_EQ(pool->get_createdCount(), 2);

    // The element on top released again: the error, and the release goes on.
    pool->Release(second.Get());
    pool->Release(second.Get());
    EXPECT_EQ(log.Count("The element given back is already in its pool: it was released twice."), 1u);
    EXPECT_EQ(pool->get_pooledCount(), 2);
}

TEST_F(UiContainerTest, APooledListAlwaysComesEmpty)
{
    Ref<StringList> list = UiListPool<System::String>::Get();
    list->Add(S("left over"));
    UiListPool<System::String>::Release(list.Get());
    Ref<StringList> again = UiListPool<System::String>::Get();
    EXPECT_EQ(again.Get(), list.Get());
    EXPECT_EQ(again->get_Count(), 0);
    UiListPool<System::String>::Release(again.Get());
}

TEST_F(UiContainerTest, RemovalMovesTheLastItemIntoTheFreedPlace)
{
    Ref<StringSet> set = SetOf("abcd");
    set->Add(S("c").Get());  // present already (by Equals, not identity): nothing changes
    EXPECT_EQ(Items(set.Get()), "abcd");
    EXPECT_TRUE(set->Remove(S("b").Get()));
    EXPECT_EQ(Items(set.Get()), "adc");
    EXPECT_EQ(set->IndexOf(S("d").Get()), 1);
    EXPECT_TRUE(set->Remove(S("d").Get()));
    EXPECT_EQ(Items(set.Get()), "ac");
    EXPECT_FALSE(set->Remove(S("z").Get()));
    EXPECT_FALSE(set->Contains(S("d").Get()));
    EXPECT_EQ(set->IndexOf(S("c").Get()), 1);
    EXPECT_FALSE(set->get_IsReadOnly());
}

TEST_F(UiContainerTest, RemoveAllTestsTheMovedItemAgain)
{
    Ref<StringSet> set = SetOf("abcd");
    // True for a and d, at positions 0 and 3: d moves into position 0 and is removed in turn.
    Ref<StringSet::Predicate> aOrD = StringSet::Predicate::Create([](System::String* item) {
        const std::string text = item->ToUtf8();
        return text == "a" || text == "d";
    });
    set->RemoveAll(aOrD.Get());
    EXPECT_EQ(Items(set.Get()), "cb");
    EXPECT_EQ(set->IndexOf(S("c").Get()), 0);
    EXPECT_EQ(set->IndexOf(S("b").Get()), 1);
}

TEST_F(UiContainerTest, SortMapsEveryItemToItsNewPlace)
{
    Ref<StringSet> set = SetOf("dbca");
    Ref<StringSet::Comparison> ordinal = StringSet::Comparison::Create(
        [](System::String* a, System::String* b) { return System::String::CompareOrdinal(a, b); });
    set->Sort(ordinal.Get());
    EXPECT_EQ(Items(set.Get()), "abcd");
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(set->IndexOf(set->get_Item(i).Get()), i);
}

TEST_F(UiContainerTest, TheSetRefusesInsertEnumerationAndADuplicateThroughTheIndexer)
{
    using bindingtest::RaisedText;
    Ref<StringSet> set = SetOf("ab");
    EXPECT_EQ(RaisedText([&] { set->Insert(0, S("x").Get()); }).rfind("System.NotSupportedException", 0), 0u);
    EXPECT_EQ(RaisedText([&] { set->GetEnumerator(); }).rfind("System.NotImplementedException", 0), 0u);
    EXPECT_NE(RaisedText([&] { set->RemoveAt(5); }), "(nothing raised)");
    // "b" is at position 1: setting it at 0 is refused by the map.
    EXPECT_EQ(RaisedText([&] { set->set_Item(0, S("b").Get()); }).rfind("System.ArgumentException", 0), 0u);
    set->set_Item(0, S("z").Get());
    EXPECT_EQ(set->IndexOf(S("z").Get()), 0);
    EXPECT_EQ(set->IndexOf(S("a").Get()), -1);

    Ref<managed::Array<System::String>> copy = managed::Array<System::String>::New(3);
    set->CopyTo(copy.Get(), 1);
    EXPECT_EQ((*copy)[1]->ToUtf8(), "z");
    EXPECT_EQ((*copy)[2]->ToUtf8(), "b");
}
} // namespace
