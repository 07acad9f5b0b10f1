#include <gtest/gtest.h>

#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Invoke.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/ScriptFrames.h"
#include "Platform/Managed/TypedCall.h"
#include "Tests/Platform/Managed/TestClasses.h"

using managed::Ref;
using namespace TestScripts;

namespace HeldCallScripts
{
// Its holder lets go of it inside its own method, as a behaviour destroyed from its Update does; deeper
// frames make the frame block grow during the call.
class Dropped : public System::Object
{
    ORVEL_CLASS(Dropped)
public:
    static inline int s_Alive = 0;
    static inline bool s_Throw = false;
    static inline bool s_TakenOver = false;
    static inline bool s_TakenTwice = true;
    void Ctor() { ++s_Alive; }
    ~Dropped() { --s_Alive; }
    ORVEL_DECLARE_METHOD(Drop, void());
};
ORVEL_DEFINE_CLASS(Dropped, System::Object, "Assembly-CSharp.dll", "HeldCallScripts", "Dropped") {}
void Dropped::Drop()
{
    for (int i = 0; i < 200; ++i)
        managed::PushScriptFrame(Class(), "Deeper", nullptr);
    System::Object* self = reinterpret_cast<System::Object*>(this);
    s_TakenOver = managed::HandOverToHeldFrame(self);
    s_TakenTwice = managed::HandOverToHeldFrame(self);
    if (s_TakenOver)
        managed::ReleaseObject(self);  // the holder's count, now the frame's
    for (int i = 0; i < 200; ++i)
        managed::PopScriptFrame();
    if (s_Throw)
        managed::RaiseInvalidOperation("dropped");
}

// Reads the frame its own call pushed.
class FrameReader : public System::Object
{
    ORVEL_CLASS(FrameReader)
public:
    static inline managed::ScriptFrame s_Frame{};
    ORVEL_DECLARE_METHOD(Read, void());
};
ORVEL_DEFINE_CLASS(FrameReader, System::Object, "Assembly-CSharp.dll", "HeldCallScripts", "FrameReader") {}
void FrameReader::Read()
{
    s_Frame = managed::CaptureScriptFrames().front();
}
} // namespace HeldCallScripts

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

// A call by name and a call through a kept record raise the same exception with the same trace, and a
// missing class or method names what was asked for.
TEST(Invoke, ByNameAndByRecordRaiseAlikeAndNameWhatIsMissing)
{
    Ref<Behaviour> behaviour = managed::New<Behaviour>();
    const size_t depth = managed::ScriptFrameDepth();
    auto describe = [](const Ref<System::Object>& exception) {
        auto* raised = reinterpret_cast<System::Exception*>(exception.Get());
        return exception->m_Class->fullName + ": " + raised->get_Message()->ToUtf8() + "\n" +
               raised->get_StackTrace()->ToUtf8();
    };
    Ref<System::Object> byName, byRecord;
    for (int call = 0; call < 2; ++call)  // the second call by name finds what the first one looked up
        EXPECT_EQ(managed::InvokeByName("TestScripts.Behaviour", "Throw", AsObject(behaviour), nullptr, 0, &byName),
                  nullptr);
    managed::InvokeMethod(Behaviour::Class()->FindMethod("Throw", 0, 0), AsObject(behaviour), nullptr, &byRecord);
    ASSERT_NE(byName, nullptr);
    ASSERT_NE(byRecord, nullptr);
    EXPECT_EQ(describe(byName), describe(byRecord));
    EXPECT_NE(describe(byName).find("System.InvalidOperationException: the behaviour refused"), std::string::npos);
    EXPECT_NE(describe(byName).find("TestScripts.Behaviour.ThrowInner"), std::string::npos);
    EXPECT_NE(describe(byName).find("TestScripts.Behaviour.Throw"), std::string::npos);
    EXPECT_EQ(managed::ScriptFrameDepth(), depth);
    EXPECT_EQ(Behaviour::Class()->FindMethod(nullptr, 0, 0), nullptr);  // no name finds nothing (no crash)

    struct Missing
    {
        const char* klass;
        const char* method;
        int32_t count;
        const char* text;
    };
    const Missing cases[] = {
        {"TestScripts.Nothing", "Throw", 0, "TestScripts.Nothing::Throw"},
        {"TestScripts.Behaviour", "NoSuchMethod", 0, "TestScripts.Behaviour::NoSuchMethod"},
        {"TestScripts.Behaviour", "Throw", 1, "TestScripts.Behaviour::Throw"},  // no overload of that count
        {"TestScripts.Behaviou", "Throw", 0, "TestScripts.Behaviou::Throw"},    // a prefix of a class name
    };
    for (const Missing& missing : cases)
    {
        for (int call = 0; call < 2; ++call)
        {
            Ref<System::Object> exception;
            EXPECT_EQ(managed::InvokeByName(missing.klass, missing.method, AsObject(behaviour), nullptr, missing.count,
                                            &exception),
                      nullptr);
            ASSERT_NE(exception, nullptr) << missing.text;
            EXPECT_EQ(exception->m_Class, System::MissingMethodException::Class()) << missing.text;
            EXPECT_NE(describe(exception).find(missing.text), std::string::npos) << describe(exception);
        }
    }
    // A null target of an instance method is a null reference, by name as by record.
    Ref<System::Object> exception;
    int32_t a = 1, b = 2;
    void* args[] = {&a, &b};
    managed::InvokeByName("TestScripts.Behaviour", "Add", nullptr, args, 2, &exception, 0);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->m_Class, System::NullReferenceException::Class());
    EXPECT_EQ(managed::Unbox<int32_t>(
                  managed::InvokeByName("TestScripts.Behaviour", "Add", AsObject(behaviour), args, 2, &exception, 0)),
              3);
    EXPECT_EQ(exception, nullptr);
}

// A call on a target its caller holds without a count: a release of the target during the call hands the
// count to the call's frame, which gives it back to the caller (also when the method throws); a plain held
// call's frame takes nothing over.
TEST(Invoke, AHeldCallKeepsATargetItsHolderDropsUntilTheCallReturns)
{
    using HeldCallScripts::Dropped;
    const managed::TypedMethod<void> drop(Dropped::Class()->FindMethod("Drop", 0, 0));
    ASSERT_TRUE(drop);
    for (bool throws : {false, true})
    {
        Dropped::s_Throw = throws;
        System::Object* held = reinterpret_cast<System::Object*>(managed::New<Dropped>().Detach());
        ASSERT_EQ(Dropped::s_Alive, 1);
        const size_t depth = managed::ScriptFrameDepth();
        Ref<System::Object> exception;
        System::Object* handedOver = nullptr;
        drop.InvokeHeldNoted(held, &exception, &handedOver);
        EXPECT_TRUE(Dropped::s_TakenOver) << throws;
        EXPECT_FALSE(Dropped::s_TakenTwice) << throws;
        EXPECT_EQ(handedOver, held) << throws;
        EXPECT_EQ(exception != nullptr, throws);
        EXPECT_EQ(managed::ScriptFrameDepth(), depth);
        EXPECT_EQ(Dropped::s_Alive, 1) << "the handed-over count keeps the object until the caller drops it";
        Ref<System::Object>(handedOver, managed::kAdopt);
        EXPECT_EQ(Dropped::s_Alive, 0) << throws;
    }

    Dropped::s_Throw = false;
    Ref<Dropped> kept = managed::New<Dropped>();
    System::Object* target = reinterpret_cast<System::Object*>(kept.Get());
    managed::RetainObject(target);  // what Drop lets go of, were it taken over
    drop.InvokeHeld(target, nullptr);
    EXPECT_FALSE(Dropped::s_TakenOver) << "a plain call's frame holds nothing";
    managed::ReleaseObject(target);
    EXPECT_FALSE(managed::HandOverToHeldFrame(target)) << "no frame runs on it";
}

// A typed call's frame is written whole: a slot last used by a frame with a place in the source that took a
// count over reads as the call's own frame with no source place and nothing handed over.
TEST(Invoke, ATypedCallsFrameOverwritesEveryFieldOfItsSlot)
{
    using HeldCallScripts::FrameReader;
    const managed::MethodRecord* record = FrameReader::Class()->FindMethod("Read", 0, 0);
    const managed::TypedMethod<void> read(record);
    ASSERT_TRUE(read);
    Ref<FrameReader> reader = managed::New<FrameReader>();
    System::Object* target = reinterpret_cast<System::Object*>(reader.Get());
    for (bool noted : {false, true})
    {
        // Leaves the slot the call takes next filled with other values.
        managed::PushScriptFrame(nullptr, "Stale", nullptr, "Stale.cpp", 42, target);
        ASSERT_TRUE(managed::HandOverToHeldFrame(target));
        managed::PopScriptFrame();
        managed::ReleaseObject(target);  // the count the frame took over
        Ref<System::Object> exception;
        System::Object* handedOver = nullptr;
        if (noted)
            read.InvokeHeldNoted(target, &exception, &handedOver);
        else
            read.InvokeHeld(target, &exception);
        ASSERT_EQ(exception, nullptr) << noted;
        const managed::ScriptFrame& frame = FrameReader::s_Frame;
        EXPECT_EQ(frame.klass, FrameReader::Class()) << noted;
        EXPECT_STREQ(frame.methodName, "Read") << noted;
        EXPECT_EQ(frame.method, record) << noted;
        EXPECT_EQ(frame.file, nullptr) << noted;
        EXPECT_EQ(frame.line, 0) << noted;
        EXPECT_FALSE(frame.handedOver) << noted;
        EXPECT_EQ(frame.held, noted ? target : nullptr) << noted;
        EXPECT_EQ(handedOver, nullptr) << noted;
    }
}
