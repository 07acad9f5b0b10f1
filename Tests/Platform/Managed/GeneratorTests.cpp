#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Enumerable.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/String.h"
#include "Tests/Platform/Bcl/Raised.h"

using managed::Ref;
using System::String;
using System::Collections::Generic::IEnumerable;
using System::Collections::Generic::List;

namespace
{
managed::Generator<int32_t> Evens(int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        co_yield i * 2;
}

managed::Generator<String> Words(Ref<String> prefix, int32_t count, int32_t* steps)
{
    for (int32_t i = 0; i < count; ++i)
    {
        ++*steps;
        co_yield String::Concat(prefix, String::New(std::to_string(i)).Borrow());
    }
    if (count > 2)
        managed::RaiseInvalidOperation("too many words");
}

template <typename T>
std::string Shown(IEnumerable<T>* source)
{
    std::string text;
    for (auto item : managed::Each(source))
    {
        if constexpr (managed::IsRefType<decltype(item)>::value)
            text += item->ToUtf8() + " ";
        else
            text += std::to_string(item) + " ";
    }
    return text;
}
} // namespace

TEST(ManagedGenerator, YieldsLazilyAsAnEnumerableObject)
{
    std::vector<int32_t> direct;
    for (int32_t n : Evens(4))
        direct.push_back(n);
    EXPECT_EQ(direct, (std::vector<int32_t>{0, 2, 4, 6}));

    // As an object handed around through the interfaces, the body runs only when asked.
    int32_t steps = 0;
    Ref<IEnumerable<String>> words = Words(String::New("w"), 2, &steps);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(Shown(words.Get()), "w0 w1 ");
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(RaisedText([&] { words->GetEnumerator(); }),
              "NotSupportedException: This generator has already been enumerated; call the generator again for a new "
              "one.");

    // What the body raises reaches the loop; the prefix it holds stays valid across the yields.
    std::string seen;
    EXPECT_EQ(RaisedText([&] {
                  for (Ref<String> word : Words(String::New("x"), 3, &steps))
                      seen += word->ToUtf8();
              }),
              "InvalidOperationException: too many words");
    EXPECT_EQ(seen, "x0x1x2");

    // Stopping early frees the frame with what it holds.
    managed::WeakRef<String> prefix;
    {
        Ref<String> text = String::New("p");
        prefix = text;
        Ref<IEnumerable<String>> partial = Words(text, 5, &steps);
        Ref<System::Collections::Generic::IEnumerator<String>> e = partial->GetEnumerator();
        EXPECT_TRUE(e->MoveNext());
        EXPECT_EQ(e->get_Current()->ToUtf8(), "p0");
    }
    EXPECT_FALSE(prefix.IsAlive());
}

TEST(ManagedGenerator, ListsEnumerateThroughTheInterface)
{
    Ref<List<int32_t>> list = managed::New<List<int32_t>>();
    for (int32_t n : {3, 1, 4})
        list->Add(n);
    IEnumerable<int32_t>* items = managed::Cast<IEnumerable<int32_t>>(list);
    EXPECT_EQ(Shown(items), "3 1 4 ");
    EXPECT_EQ(Shown(items), "3 1 4 ");  // a new enumerator each time
    EXPECT_EQ(RaisedText([&] {
                  for (int32_t n : managed::Each(items))
                      list->Add(n);
              }),
              "InvalidOperationException: Collection was modified; enumeration operation may not execute.");
}
