#include <gtest/gtest.h>

#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Invoke.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/ScriptFrames.h"
#include "Tests/Platform/Managed/TestClasses.h"

using managed::Ref;
using namespace TestScripts;

namespace
{
template <typename T>
System::Object* AsObject(const Ref<T>& o)
{
    return reinterpret_cast<System::Object*>(o.Get());
}
} // namespace

TEST(Invoke, RawAndBoxedArguments)
{
    Ref<Behaviour> behaviour = managed::New<Behaviour>();
    const managed::MethodRecord* add = Behaviour::Class()->FindMethod("Add", 2, 0);
    int32_t a = 2, b = 3;
    void* raw[] = {&a, &b};
    Ref<System::Object> exception;
    Ref<System::Object> result = managed::InvokeMethod(add, AsObject(behaviour), raw, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(managed::Unbox<int32_t>(result), 5);

    Ref<System::Object> boxedA = managed::Box(int32_t(10)), boxedB = managed::Box(int32_t(20));
    void* boxed[] = {boxedA.Get(), boxedB.Get()};
    result = managed::InvokeMethod(add, AsObject(behaviour), boxed, &exception, managed::kInvokeBoxedArguments);
    EXPECT_EQ(managed::Unbox<int32_t>(result), 30);

    // A wrong argument class is an ArgumentException, not a crash.
    Ref<System::Object> text = AsObject(System::String::New("x"));
    void* wrong[] = {text.Get(), boxedB.Get()};
    result = managed::InvokeMethod(add, AsObject(behaviour), wrong, &exception, managed::kInvokeBoxedArguments);
    EXPECT_EQ(result, nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->m_Class, System::ArgumentException::Class());
}

TEST(Invoke, ReferenceArgumentsByReferenceAndStatics)
{
    Ref<Behaviour> behaviour = managed::New<Behaviour>();
    behaviour->m_Title = System::String::New("fish");
    Ref<System::String> prefix = System::String::New("a ");
    void* args[] = {prefix.Get()};
    Ref<System::Object> result =
        managed::InvokeMethod(Behaviour::Class()->FindMethod("Describe", 1, 0), AsObject(behaviour), args, nullptr);
    EXPECT_EQ(reinterpret_cast<System::String*>(result.Get())->ToUtf8(), "a fish");

    int32_t value = 0;
    void* byRef[] = {&value};
    managed::InvokeMethod(Behaviour::Class()->FindMethod("Fill", 1, 0), AsObject(behaviour), byRef, nullptr);
    EXPECT_EQ(value, 42);

    Ref<System::Object> box = managed::Box(int32_t(0));
    void* boxed[] = {box.Get()};
    managed::InvokeMethod(Behaviour::Class()->FindMethod("Fill", 1, 0), AsObject(behaviour), boxed, nullptr,
                          managed::kInvokeBoxedArguments);
    EXPECT_EQ(managed::Unbox<int32_t>(box), 42);

    int32_t seven = 7;
    void* one[] = {&seven};
    result = managed::InvokeMethod(Behaviour::Class()->FindMethod("Twice", 1, 0), nullptr, one, nullptr);
    EXPECT_EQ(managed::Unbox<int32_t>(result), 14);
}

TEST(Invoke, NullTargetAndCountMismatchReturnExceptions)
{
    Ref<System::Object> exception;
    int32_t a = 1, b = 2;
    void* args[] = {&a, &b};
    const managed::MethodRecord* add = Behaviour::Class()->FindMethod("Add", 2, 0);
    EXPECT_EQ(managed::InvokeMethod(add, nullptr, args, &exception), nullptr);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->m_Class, System::NullReferenceException::Class());
    EXPECT_EQ(reinterpret_cast<System::Exception*>(exception.Get())->get_Message()->ToUtf8(),
              "Object reference not set to an instance of an object");
    Ref<Behaviour> behaviour = managed::New<Behaviour>();
    managed::InvokeMethodChecked(add, AsObject(behaviour), args, 1, &exception, 0);
    EXPECT_EQ(exception->m_Class, System::ArgumentException::Class());
}

TEST(Invoke, VirtualDispatchAndInterfaceImplementations)
{
    Ref<Behaviour> plain = managed::New<Behaviour>();
    Ref<Behaviour> fast = managed::New<FastBehaviour>();
    EXPECT_EQ(plain->Score(), 1);
    EXPECT_EQ(fast->Score(), 10);
    const managed::MethodRecord* score = Behaviour::Class()->FindMethod("Score", 0, 0);
    const managed::MethodRecord* resolved = managed::GetVirtualMethod(AsObject(fast), score);
    EXPECT_EQ(resolved->klass, FastBehaviour::Class());
    EXPECT_EQ(managed::Unbox<int32_t>(managed::InvokeMethod(resolved, AsObject(fast), nullptr, nullptr)), 10);

    const managed::MethodRecord* moveNext = System::Collections::IEnumerator::Class()->FindMethod("MoveNext", 0, 0);
    Ref<Spawner> spawner = managed::New<Spawner>();
    Ref<System::Object> enumerator = spawner->Run(1).AsObject();
    EXPECT_EQ(managed::GetVirtualMethod(enumerator, moveNext)->klass, managed::CoroutineEnumerator::Class());
    EXPECT_EQ(managed::GetVirtualMethod(AsObject(plain), moveNext), nullptr);
    // Invoking the interface's own record (no body) is a missing method, not a crash.
    Ref<System::Object> exception;
    managed::InvokeMethod(moveNext, enumerator, nullptr, &exception);
    EXPECT_EQ(exception->m_Class, System::MissingMethodException::Class());
}

TEST(Invoke, ByNameAndFramesArePushedAndPopped)
{
    Ref<Behaviour> behaviour = managed::New<Behaviour>();
    Ref<System::Object> exception;
    size_t depth = managed::ScriptFrameDepth();
    managed::InvokeByName("TestScripts.Behaviour", "Throw", AsObject(behaviour), nullptr, 0, &exception);
    EXPECT_EQ(managed::ScriptFrameDepth(), depth);
    ASSERT_NE(exception, nullptr);
    managed::InvokeByName("TestScripts.Nothing", "Throw", nullptr, nullptr, 0, &exception);
    EXPECT_EQ(exception->m_Class, System::MissingMethodException::Class());
}
