#include <gtest/gtest.h>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/String.h"
#include "Tests/Platform/Managed/TestClasses.h"

using managed::Array;
using managed::ClassOf;
using managed::Ref;

TEST(ManagedArray, ElementSizesByKind)
{
    struct Case
    {
        const managed::ClassRecord* klass;
        uint32_t size;
    } cases[] = {
        {ClassOf<bool>(), 1},
        {ClassOf<char16_t>(), 2},
        {ClassOf<int32_t>(), 4},
        {ClassOf<double>(), 8},
        {ClassOf<System::String>(), 8},
        {ClassOf<TestScripts::Node>(), 8},
        {ClassOf<Array<int32_t>>(), 8},
        {ClassOf<TestScripts::Point>(), 12},
        {ClassOf<TestScripts::Mood>(), 1},
        {ClassOf<TestScripts::Level>(), 4},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.klass->ElementSize(), c.size) << c.klass->fullName;
        EXPECT_EQ(c.klass->GetArrayClass()->elementClass, c.klass);
    }
    EXPECT_EQ(ClassOf<TestScripts::Point>()->instanceSize - managed::kObjectHeaderSize, 12u);
}

TEST(ManagedArray, LayoutAndBoundsChecks)
{
    Ref<Array<int32_t>> numbers = Array<int32_t>::New(3);
    (*numbers)[2] = 7;
    auto* base = reinterpret_cast<unsigned char*>(numbers.Get());
    EXPECT_EQ(*reinterpret_cast<void**>(base + 16), nullptr);
    EXPECT_EQ(*reinterpret_cast<int32_t*>(base + 24), 3);
    EXPECT_EQ(*reinterpret_cast<int32_t*>(base + 32 + 8), 7);
    EXPECT_EQ(numbers->m_Class->typeCode, managed::kTypeSZArray);
    EXPECT_THROW((*numbers)[3], managed::ManagedException);
    EXPECT_THROW((*numbers)[-1], managed::ManagedException);
}

TEST(ManagedArray, ReferenceElementsAreCountedAndStoreChecked)
{
    Ref<Array<System::String>> texts = Array<System::String>::New(2);
    Ref<System::String> text = System::String::New("x");
    (*texts)[0] = text;
    EXPECT_EQ(text->GetRefCount(), 2u);
    texts = nullptr;
    EXPECT_EQ(text->GetRefCount(), 1u);

    Ref<System::Array> generic = managed::NewArray(System::String::Class(), 1);
    Ref<TestScripts::Node> node = managed::New<TestScripts::Node>();
    EXPECT_THROW(managed::ArraySetReference(generic, 0, reinterpret_cast<System::Object*>(node.Get())),
                 managed::ManagedException);
    managed::ArraySetReference(generic, 0, text);
    EXPECT_EQ(managed::ArrayGetReference(generic, 0), text.Get());
}

TEST(ManagedArray, HostileCountsAreRefused)
{
    EXPECT_THROW(managed::NewArray(ClassOf<int32_t>(), -1), managed::ManagedException);
    EXPECT_THROW(managed::NewArray(ClassOf<double>(), 0x7fffffff), managed::ManagedException);
}

TEST(ManagedArray, ValueElementsWithReferencesAreReleased)
{
    Ref<System::String> label = System::String::New("label");
    {
        Ref<Array<TestScripts::Tagged>> tags = Array<TestScripts::Tagged>::New(2);
        (*tags)[1].label = label;
        EXPECT_EQ(label->GetRefCount(), 2u);
    }
    EXPECT_EQ(label->GetRefCount(), 1u);
}
