#include <gtest/gtest.h>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Collector.h"
#include "Platform/Managed/Invoke.h"
#include "Platform/Managed/Runtime.h"

using managed::Ref;
using System::String;
using System::Collections::Generic::Dictionary;
using System::Collections::Generic::List;

namespace
{
template <typename Body>
const managed::ClassRecord* RaisedClass(Body&& body)
{
    try
    {
        body();
    }
    catch (const managed::ManagedException& raised)
    {
        return raised.Object()->m_Class;
    }
    return nullptr;
}
} // namespace

TEST(BclList, ClosedTypesRegisterOnFirstUseWithTheSerializerLayout)
{
    const managed::ClassRecord* klass = List<int64_t>::Class();
    EXPECT_EQ(klass->name, "List`1");
    EXPECT_EQ(klass->image, managed::GetCorlibImage());
    EXPECT_TRUE(klass->isGenericInstance);
    EXPECT_EQ(klass->typeCode, managed::kTypeGenericInst);
    EXPECT_EQ(klass->genericArguments[0], managed::core::Int64());
    EXPECT_FALSE(klass->registeredAtStartup);
    EXPECT_EQ(klass->genericDefinition,
              managed::ClassFromImage(managed::GetCorlibImage(), "System.Collections.Generic", "List`1"));
    EXPECT_EQ(managed::GetTypeName(&klass->byValue), "System.Collections.Generic.List`1[System.Int64]");
    // The item array is the second field; the size follows it directly.
    ASSERT_GE(klass->fields.size(), 3u);
    EXPECT_TRUE(klass->fields[0]->attributes & managed::kFieldAttrStatic);
    EXPECT_EQ(klass->fields[1]->type->GetTypeCode(), managed::kTypeSZArray);
    EXPECT_EQ(klass->fields[1]->type->klass->elementClass, managed::core::Int64());
    EXPECT_EQ(klass->fields[2]->offset, klass->fields[1]->offset + 8);
    EXPECT_NE(List<String>::Class(), List<int32_t>::Class());
}

TEST(BclList, ClassLibrarySemantics)
{
    Ref<List<String>> list = managed::New<List<String>>();
    list->Add(String::New("a"));
    list->Add(nullptr);
    list->Add(String::New("c"));
    list->Insert(1, String::New("b"));
    EXPECT_EQ(list->get_Count(), 4);
    EXPECT_EQ(list->IndexOf(String::New("c")), 3);  // Equals, not identity
    EXPECT_EQ(list->IndexOf(nullptr), 2);
    EXPECT_TRUE(list->Remove(nullptr));
    EXPECT_FALSE(list->Remove(String::New("zz")));
    std::string joined;
    for (Ref<String> item : *list)
        joined += item->ToUtf8();
    EXPECT_EQ(joined, "abc");
    EXPECT_EQ(list->ToArray()->get_Length(), 3);

    EXPECT_EQ(RaisedClass([] { managed::New<List<int32_t>>()->get_Item(0); }),
              System::ArgumentOutOfRangeException::Class());
    EXPECT_EQ(RaisedClass([] {
                  Ref<List<int32_t>> numbers = managed::New<List<int32_t>>();
                  numbers->Add(1);
                  numbers->Add(2);
                  for (int32_t n : *numbers)
                      numbers->Add(n);
              }),
              System::InvalidOperationException::Class());

    Ref<List<int32_t>> numbers = managed::New<List<int32_t>>(2);
    for (int32_t n : {5, 3, 9, 1})
        numbers->Add(n);
    numbers->Sort([](const int32_t& a, const int32_t& b) { return a - b; });
    EXPECT_EQ(numbers->get_Item(0), 1);
    EXPECT_EQ(numbers->get_Capacity(), 4);
    numbers->Clear();
    EXPECT_EQ(numbers->get_Count(), 0);
}

TEST(BclList, InvokedThroughItsRecordAndCollected)
{
    Ref<List<int32_t>> list = managed::New<List<int32_t>>();
    const managed::MethodRecord* add = List<int32_t>::Class()->FindMethod("Add", 1, 0);
    int32_t value = 7;
    void* args[] = {&value};
    managed::InvokeMethod(add, list, args, nullptr);
    EXPECT_EQ(list->get_Item(0), 7);

    // A list that holds itself (through an object array) is a cycle the collector frees.
    managed::WeakRef<List<System::Object>> weak;
    {
        Ref<List<System::Object>> cyclic = managed::New<List<System::Object>>();
        cyclic->Add(cyclic.Get());
        weak = cyclic;
    }
    EXPECT_TRUE(weak.IsAlive());
    managed::CollectGarbage();
    EXPECT_FALSE(weak.IsAlive());
}

TEST(BclDictionary, ClassLibrarySemantics)
{
    Ref<Dictionary<String, int32_t>> ages = managed::New<Dictionary<String, int32_t>>();
    ages->Add(String::New("ann"), 31);
    ages->Add(String::New("bob"), 42);
    ages->set_Item(String::New("cid"), 7);
    ages->set_Item(String::New("ann"), 32);
    EXPECT_EQ(ages->get_Count(), 3);
    EXPECT_EQ(ages->get_Item(String::New("ann")), 32);
    int32_t found = 0;
    EXPECT_TRUE(ages->TryGetValue(String::New("bob"), found));
    EXPECT_EQ(found, 42);
    EXPECT_FALSE(ages->TryGetValue(String::New("dan"), found));
    EXPECT_TRUE(ages->Remove(String::New("bob")));
    ages->Add(String::New("dan"), 1);  // takes the freed slot, so it enumerates where bob was
    std::string order;
    for (auto pair : *ages)
        order += pair.key->ToUtf8() + "=" + std::to_string(pair.value) + ";";
    EXPECT_EQ(order, "ann=32;dan=1;cid=7;");
    // The in-place walk gives the same order, and a change during a visit raises before the next pair.
    std::string visited;
    ages->VisitInPlace([&](const Ref<String>& key, int32_t value) {
        visited += key->ToUtf8() + "=" + std::to_string(value) + ";";
    });
    EXPECT_EQ(visited, order);
    int32_t visits = 0;
    EXPECT_EQ(RaisedClass([&] {
                  ages->VisitInPlace([&](const Ref<String>&, int32_t) {
                      ++visits;
                      ages->set_Item(String::New("eve"), 5);
                  });
              }),
              System::InvalidOperationException::Class());
    EXPECT_EQ(visits, 1);

    EXPECT_EQ(RaisedClass([] {
                  Ref<Dictionary<int32_t, int32_t>> d = managed::New<Dictionary<int32_t, int32_t>>();
                  d->Add(1, 1);
                  d->Add(1, 2);
              }),
              System::ArgumentException::Class());
    EXPECT_EQ(RaisedClass([] { managed::New<Dictionary<int32_t, int32_t>>()->get_Item(5); }),
              System::Collections::Generic::KeyNotFoundException::Class());
    EXPECT_EQ(RaisedClass([] { managed::New<Dictionary<String, int32_t>>()->Add(nullptr, 1); }),
              System::ArgumentNullException::Class());

    Ref<Dictionary<int32_t, int32_t>> many = managed::New<Dictionary<int32_t, int32_t>>();
    for (int32_t i = 0; i < 1000; ++i)
        many->Add(i * 7919, i);
    for (int32_t i = 0; i < 1000; i += 2)
        many->Remove(i * 7919);
    EXPECT_EQ(many->get_Count(), 500);
    EXPECT_EQ(many->get_Item(999 * 7919), 999);
    EXPECT_FALSE(many->ContainsKey(998 * 7919));
    using Ages = Dictionary<String, int32_t>;
    EXPECT_EQ(Ages::Class()->name, "Dictionary`2");
}
