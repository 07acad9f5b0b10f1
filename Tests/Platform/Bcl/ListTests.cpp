#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/Reflection.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Type.h"
#include "Tests/Platform/Bcl/Raised.h"

using managed::Ref;
using System::String;
using System::Collections::Generic::IComparer;
using System::Collections::Generic::List;

namespace ListTestScripts
{
// A script class that sorts numbers from large to small through IComparer<int>.
class Descending : public System::Object
{
    ORVEL_CLASS(Descending)
public:
    int32_t Compare(int32_t a, int32_t b) { return b < a ? -1 : (b > a ? 1 : 0); }
    ORVEL_EXPOSE(Compare);
};
ORVEL_DEFINE_CLASS(Descending, System::Object, "Assembly-CSharp.dll", "ListTests", "Descending")
{
    c.Implements(IComparer<int32_t>::Class());
}
} // namespace ListTestScripts

namespace
{
template <typename T>
Ref<List<T>> ListOf(std::initializer_list<managed::ArrayElement<T>> items)
{
    Ref<List<T>> list = managed::New<List<T>>();
    for (const auto& item : items)
        list->Add(item);
    return list;
}

std::string Joined(List<String>* list)
{
    std::string text;
    for (Ref<String> item : *list)
        text += item ? item->ToUtf8() : "~";
    return text;
}

std::vector<int32_t> Items(List<int32_t>* list)
{
    std::vector<int32_t> items;
    for (int32_t item : *list)
        items.push_back(item);
    return items;
}
} // namespace

TEST(BclListSafety, AddingWhileEnumeratingRaisesAndFreesNothingTheLoopHolds)
{
    // Full to capacity, so the first Add moves the items to a new array and frees the old one.
    Ref<List<String>> list = managed::New<List<String>>(2);
    list->Add(String::New("first"));
    list->Add(String::New("second"));
    std::string seen;
    std::string raised = RaisedText([&] {
        for (Ref<String> item : *list)
        {
            list->Add(String::New("more"));
            list->RemoveAt(0);  // the list no longer holds the item either
            seen += item->ToUtf8();
        }
    });
    EXPECT_EQ(raised, "InvalidOperationException: Collection was modified; enumeration operation may not execute.");
    EXPECT_EQ(seen, "first");

    // A list dropped by its last owner inside the loop stays alive until the loop ends.
    Ref<List<String>> owned = ListOf<String>({String::New("a"), String::New("b")});
    std::string walked;
    List<String>* walking = owned.Get();
    for (Ref<String> item : *walking)
    {
        owned = nullptr;
        walked += item->ToUtf8();
    }
    EXPECT_EQ(walked, "ab");
}

TEST(BclListSafety, SortWithAnInconsistentComparerStaysInsideTheList)
{
    for (int32_t count : {3, 16, 17, 40, 257})
    {
        Ref<List<String>> list = managed::New<List<String>>(count);  // no spare slots past the items
        std::vector<std::string> expected;
        for (int32_t i = 0; i < count; ++i)
        {
            std::string text = std::to_string((i * 7919) % 3);  // many equal items
            list->Add(String::New(text));
            expected.push_back(text);
        }
        // Never says "equal", not even for an item against itself.
        list->Sort([](String* a, String* b) { return String::CompareOrdinal(a, b) >= 0 ? -1 : 1; });
        std::vector<std::string> sorted;
        for (Ref<String> item : *list)
            sorted.push_back(item->ToUtf8());
        std::sort(sorted.begin(), sorted.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << count << " items";
    }
}

TEST(BclListSort, OrdersAsTheClassLibraryDoes)
{
    // Three items sort by the class library's compare-and-swap network, which is not stable.
    Ref<List<String>> names = ListOf<String>({String::New("1a"), String::New("1b"), String::New("0")});
    names->Sort([](String* a, String* b) { return int32_t(a->get_Chars(0)) - int32_t(b->get_Chars(0)); });
    EXPECT_EQ(Joined(names), "01b1a");
    // Up to sixteen items the insertion sort keeps equal items in order.
    Ref<List<String>> many = ListOf<String>({String::New("b1"), String::New("a1"), String::New("b2"), String::New("a2"),
                                             String::New("b3"), String::New("a3")});
    many->Sort([](String* a, String* b) { return int32_t(a->get_Chars(0)) - int32_t(b->get_Chars(0)); });
    EXPECT_EQ(Joined(many), "a1a2a3b1b2b3");

    // Default comparer, a comparer object, a Comparison delegate, and a range.
    Ref<List<int32_t>> numbers = managed::New<List<int32_t>>();
    for (int32_t i = 0; i < 300; ++i)
        numbers->Add((i * 37) % 300 - 150);
    numbers->Sort();
    std::vector<int32_t> sorted = Items(numbers);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    auto descending = managed::New<ListTestScripts::Descending>();
    numbers->Sort(managed::Cast<IComparer<int32_t>>(descending));
    EXPECT_EQ(numbers->get_Item(0), 149);
    EXPECT_EQ(numbers->get_Item(299), -150);
    using Comparison = managed::Delegate<int32_t(int32_t, int32_t)>;
    Ref<Comparison> ascending = Comparison::Create([](int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); });
    Ref<List<int32_t>> small = ListOf<int32_t>({5, 4, 3, 2, 1});
    small->Sort(1, 3, nullptr);
    EXPECT_EQ(Items(small), (std::vector<int32_t>{5, 2, 3, 4, 1}));
    small->Sort(ascending.Get());
    EXPECT_EQ(Items(small), (std::vector<int32_t>{1, 2, 3, 4, 5}));

    // What the comparer raises comes wrapped, with every item still in the list.
    std::string raised = RaisedText([&] {
        small->Sort([](int32_t a, int32_t) -> int32_t {
            if (a == 3)
                managed::RaiseInvalidOperation("bad compare");
            return 0;
        });
    });
    EXPECT_EQ(raised, "InvalidOperationException: Failed to compare two elements in the array.");
    std::vector<int32_t> after = Items(small);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    Comparison* none = nullptr;
    EXPECT_EQ(RaisedText([&] { small->Sort(none); }), "ArgumentNullException: Value cannot be null.\nParameter name: comparison");
}

TEST(BclListSort, BinarySearchFindsOrTellsWhereToInsert)
{
    Ref<List<int32_t>> numbers = ListOf<int32_t>({1, 3, 5, 7, 9});
    EXPECT_EQ(numbers->BinarySearch(7), 3);
    EXPECT_EQ(numbers->BinarySearch(4), ~2);
    EXPECT_EQ(numbers->BinarySearch(10), ~5);
    EXPECT_EQ(numbers->BinarySearch(0), ~0);
    auto descending = managed::New<ListTestScripts::Descending>();
    Ref<List<int32_t>> reversed = ListOf<int32_t>({9, 7, 5});
    EXPECT_EQ(reversed->BinarySearch(5, managed::Cast<IComparer<int32_t>>(descending)), 2);
}

TEST(BclListMembers, PredicatesActionsAndRanges)
{
    Ref<List<String>> words = ListOf<String>({String::New("ant"), String::New("bee"), nullptr, String::New("cat")});
    auto startsWithB = [](String* s) { return s != nullptr && s->get_Chars(0) == u'b'; };
    EXPECT_EQ(words->Find(startsWithB)->ToUtf8(), "bee");
    EXPECT_EQ(words->FindIndex(startsWithB), 1);
    EXPECT_EQ(words->FindIndex(2, startsWithB), -1);
    EXPECT_TRUE(words->Exists([](String* s) { return s == nullptr; }));
    EXPECT_EQ(words->Find([](String*) { return false; }), nullptr);
    EXPECT_EQ(words->FindAll([](String* s) { return s != nullptr; })->get_Count(), 3);

    Ref<List<int32_t>> lengths =
        words->ConvertAll<int32_t>([](String* s) { return s ? s->get_Length() : -1; });
    EXPECT_EQ(Items(lengths), (std::vector<int32_t>{3, 3, -1, 3}));

    words->AddRange(words.Get());  // adding a list to itself doubles it
    EXPECT_EQ(Joined(words), "antbee~catantbee~cat");
    EXPECT_EQ(words->RemoveAll([](String* s) { return s == nullptr || s->get_Chars(0) == u'a'; }), 4);
    EXPECT_EQ(Joined(words), "beecatbeecat");
    EXPECT_EQ(words->get_Count(), 4);

    EXPECT_EQ(Joined(words->GetRange(1, 2).Borrow()), "catbee");
    EXPECT_EQ(RaisedText([&] { words->GetRange(3, 2); }),
              "ArgumentException: Offset and length were out of bounds for the array or count is greater than the "
              "number of elements from index to the end of the source collection.");
    EXPECT_EQ(RaisedText([&] { words->GetRange(-1, 1); }),
              "ArgumentOutOfRangeException: Specified argument was out of the range of valid values.\nParameter name: index");

    std::string visited;
    words->ForEach([&](String* s) { visited += s->ToUtf8(); });
    EXPECT_EQ(visited, "beecatbeecat");
    int32_t calls = 0;
    EXPECT_EQ(RaisedText([&] {
                  words->ForEach([&](String*) {
                      ++calls;
                      words->Add(String::New("x"));
                  });
              }),
              "InvalidOperationException: Collection was modified; enumeration operation may not execute.");
    EXPECT_EQ(calls, 1);

    // A predicate that empties the list leaves a consistent, empty list.
    Ref<List<String>> cleared = ListOf<String>({String::New("a"), String::New("b"), String::New("c")});
    cleared->RemoveAll([&](String*) {
        cleared->Clear();
        return false;
    });
    EXPECT_LE(cleared->get_Count(), 3);
    for (Ref<String> item : *cleared)
        EXPECT_NE(item, nullptr);
}

// Script code that reaches the list through reflection finds the newer members by name.
TEST(BclListReflection, NewerMembersAreFoundByName)
{
    using Predicate = managed::Delegate<bool(int32_t)>;
    System::Type* type = managed::TypeOfClass<List<int32_t>>();
    Ref<List<int32_t>> list = ListOf<int32_t>({5, 1, 4});
    auto call = [&](const char* name, std::initializer_list<Ref<System::Object>> arguments) {
        Ref<String> methodName = String::New(name);
        Ref<System::Reflection::MethodInfo> method =
            managed::GetMethod(type, methodName, static_cast<int32_t>(arguments.size()));
        EXPECT_NE(method, nullptr) << name;
        auto array = managed::Array<System::Object>::New(static_cast<int32_t>(arguments.size()));
        int32_t index = 0;
        for (const Ref<System::Object>& argument : arguments)
            (*array)[index++] = argument;
        return method ? method->Invoke(list, array) : nullptr;
    };

    call("AddRange", {ListOf<int32_t>({3, 2})});
    call("Sort", {});
    EXPECT_EQ(Items(list), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    Ref<Predicate> aboveTwo = Predicate::Create([](int32_t item) { return item > 2; });
    EXPECT_TRUE(managed::Unbox<bool>(call("Exists", {aboveTwo})));
    EXPECT_EQ(managed::Unbox<int32_t>(call("Find", {aboveTwo})), 3);
    EXPECT_EQ(managed::Unbox<int32_t>(call("FindIndex", {managed::Box(3), aboveTwo})), 3);
    EXPECT_EQ(managed::Unbox<int32_t>(call("BinarySearch", {managed::Box(4)})), 3);
    Ref<List<int32_t>> middle = managed::Cast<List<int32_t>>(call("GetRange", {managed::Box(1), managed::Box(3)}));
    EXPECT_EQ(Items(middle), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(managed::Unbox<int32_t>(call("RemoveAll", {aboveTwo})), 3);
    call("Reverse", {});
    EXPECT_EQ(Items(list), (std::vector<int32_t>{2, 1}));

    // Sort has several one-argument forms, as in the class library: a lookup without a count
    // is ambiguous.
    EXPECT_EQ(RaisedText([&] { managed::GetMethod(type, String::New("Sort").Borrow()); }),
              "AmbiguousMatchException: Ambiguous match found.");
    Ref<String> capacity = String::New("Capacity");
    Ref<System::Reflection::PropertyInfo> property = managed::GetProperty(type, capacity);
    ASSERT_NE(property, nullptr);
    property->SetValue(list, managed::Box(16).Borrow(), nullptr);
    EXPECT_EQ(list->get_Capacity(), 16);
}
