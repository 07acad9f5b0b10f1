// The managed language's everyday idioms that reference counting with borrowed pointers makes
// easy to get wrong. Each row is run under the address sanitizer: a use after free, a deadlock
// or a terminate fails it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Collector.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Invoke.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/ScriptFrames.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Threads.h"
#include "Tests/Platform/Bcl/Raised.h"

using managed::Ref;
using System::String;
using System::Collections::Generic::List;

namespace IdiomScripts
{
// Destroys itself from its engine message: the last reference is the static registry's.
class SelfDestroyer : public System::Object
{
    ORVEL_CLASS(SelfDestroyer)
public:
    ORVEL_DECLARE_FIELD(m_Frames, int32_t);
    ORVEL_DECLARE_STATIC_FIELD(s_Live, Ref<SelfDestroyer>);
    void Update()
    {
        s_Live = nullptr;  // Destroy(gameObject) on the last handle
        ++m_Frames;        // the method goes on with its own object
    }
    ORVEL_EXPOSE(Update);
};
ORVEL_DEFINE_CLASS(SelfDestroyer, System::Object, "Assembly-CSharp.dll", "Idioms", "SelfDestroyer")
{
}

// Holds a one-shot callback that clears itself, and a lock object that the locked code replaces.
class Loader : public System::Object
{
    ORVEL_CLASS(Loader)
public:
    ORVEL_DECLARE_FIELD(m_OnDone, Ref<managed::Delegate<void()>>);
    ORVEL_DECLARE_FIELD(m_Gate, Ref<System::Object>);
    ORVEL_DECLARE_FIELD(m_Names, Ref<List<String>>);

    ORVEL_DECLARE_METHOD(Follow, managed::Enumerator(Ref<String> name, int32_t steps));
    ORVEL_DECLARE_METHOD(Outer, managed::Enumerator());
    ORVEL_DECLARE_METHOD(Inner, managed::Enumerator());
};
ORVEL_DEFINE_CLASS(Loader, System::Object, "Assembly-CSharp.dll", "Idioms", "Loader")
{
}

std::atomic<size_t> g_DepthInStep{0};

managed::Enumerator Loader::Follow(Ref<String> name, int32_t steps)
{
    ORVEL_SCRIPT_FRAME("Follow");
    for (int32_t i = 0; i < steps; ++i)
    {
        g_DepthInStep = managed::ScriptFrameDepth();
        m_Names->Add(name);  // the parameter is read after the caller let go of it
        co_yield nullptr;
    }
}

managed::Enumerator Loader::Inner()
{
    co_yield nullptr;
}

managed::Enumerator Loader::Outer()
{
    co_yield Inner();  // yield return Inner();
}

// An override that changes a parameter's C++ form: refused at registration. (The compiler refuses it
// when it can see the base's method; here that method is private.)
class Greeter : public System::Object
{
    ORVEL_CLASS(Greeter)
public:
    int32_t Greet(String* name) { return ORVEL_VIRTUAL_CALL(Greet, name); }

private:
    int32_t Greet_Impl(String*) { return 1; }
    ORVEL_EXPOSE_OVERRIDE(Greet);
};
class LoudGreeter : public Greeter
{
    ORVEL_CLASS(LoudGreeter)
public:
    int32_t Greet_Impl(Ref<String>) { return 2; }
    ORVEL_EXPOSE_OVERRIDE(Greet);
};
ORVEL_DEFINE_CLASS(Greeter, System::Object, "Assembly-CSharp.dll", "Idioms", "Greeter")
{
}
ORVEL_DEFINE_CLASS(LoudGreeter, Greeter, "Assembly-CSharp.dll", "Idioms", "LoudGreeter")
{
}

int32_t NativeTwice(int32_t value)
{
    return value * 2;
}
int64_t CallNativeTwiceWrongly(int32_t value)
{
    return ORVEL_ICALL(int64_t (*)(int32_t), "Idioms.Native::Twice(System.Int32)")(value);
}
} // namespace IdiomScripts

// `String* name = String::New(...)` would keep a pointer past the temporary; the coroutine
// promise refuses raw managed pointers (the trait it checks):
static_assert(managed::IsManagedPointer<String*> && managed::IsManagedPointer<IdiomScripts::Loader* const&>);
static_assert(!managed::IsManagedPointer<Ref<String>> && !managed::IsManagedPointer<int32_t*>);
// `String* name = String::New(...)`: only a named Ref gives up its pointer; a temporary's
// would dangle, and Cast/As of a temporary give a Ref.
static_assert(std::is_convertible_v<Ref<String>&, String*> && std::is_convertible_v<const Ref<String>&, String*>);
static_assert(!std::is_convertible_v<Ref<String>, String*> && !std::is_convertible_v<Ref<String>&&, String*>);
template <typename S>
concept IdiomPassesTemporary = requires(void (*take)(S*)) { take(S::New("x")); };
template <typename S>
concept IdiomBorrowsTemporary = requires(void (*take)(S*)) { take(S::New("x").Borrow()); };
static_assert(!IdiomPassesTemporary<String> && IdiomBorrowsTemporary<String>);
static_assert(std::is_same_v<decltype(managed::Cast<String>(std::declval<Ref<System::Object>>())), Ref<String>>);
static_assert(std::is_same_v<decltype(managed::As<String>(std::declval<Ref<System::Object>>())), Ref<String>>);
static_assert(std::is_same_v<decltype(managed::Cast<String>(std::declval<Ref<System::Object>&>())), String*>);

using namespace IdiomScripts;

namespace
{
struct Idiom
{
    const char* name;
    std::function<void()> run;
};

// Waits (collecting meanwhile) until the process is back to a number of attached threads.
void CollectUntilAttached(size_t count)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (managed::AttachedThreadCount() > count && std::chrono::steady_clock::now() < deadline)
        managed::CollectGarbage();
    EXPECT_EQ(managed::AttachedThreadCount(), count);
}

const std::vector<Idiom>& Idioms()
{
    static const std::vector<Idiom> idioms = {
        {"self-destroy in Update",
         [] {
             SelfDestroyer::s_Live = managed::New<SelfDestroyer>();
             const managed::MethodRecord* update = SelfDestroyer::Class()->FindMethod("Update", 0, 0);
             Ref<System::Object> exception;
             managed::InvokeMethod(update, reinterpret_cast<System::Object*>(SelfDestroyer::s_Live.Get()), nullptr,
                                   &exception);
             EXPECT_EQ(exception, nullptr);
             EXPECT_EQ(SelfDestroyer::s_Live, nullptr);
         }},
        {"one-shot callback that clears itself",
         [] {
             Ref<Loader> loader = managed::New<Loader>();
             std::string seen;
             Loader* raw = loader.Get();
             loader->m_OnDone = managed::Delegate<void()>::Create([raw, &seen, label = std::string(64, 'x')] {
                 raw->m_OnDone = nullptr;  // m_OnDone = null; inside the call
                 seen = label;             // the closure's own state is still there
             });
             Ref<managed::Delegate<void()>> done = loader->m_OnDone;
             done = nullptr;  // only the field holds it now
             loader->m_OnDone->Invoke();
             EXPECT_EQ(seen.size(), 64u);
             EXPECT_EQ(loader->m_OnDone, nullptr);
         }},
        {"foreach over a list while adding to it",
         [] {
             Ref<List<String>> names = managed::New<List<String>>(1);  // full: the next Add grows it
             names->Add(String::New("first"));
             std::string raised = RaisedText([&] {
                 for (Ref<String> name : *names)
                     names->Add(String::Concat(name, String::New("!").Borrow()));
             });
             EXPECT_EQ(raised, "InvalidOperationException: Collection was modified; enumeration operation may not "
                               "execute.");
             EXPECT_EQ(names->get_Count(), 2);
         }},
        {"Sort with an inconsistent comparer",
         [] {
             Ref<List<int32_t>> numbers = managed::New<List<int32_t>>(64);
             for (int32_t i = 0; i < 64; ++i)
                 numbers->Add(i % 5);
             numbers->Sort([](int32_t a, int32_t b) { return a >= b ? -1 : 1; });
             std::vector<int32_t> items;
             for (int32_t value : *numbers)
                 items.push_back(value);
             std::sort(items.begin(), items.end());
             EXPECT_EQ(std::count(items.begin(), items.end(), 4), 12);
             EXPECT_EQ(items.front(), 0);
         }},
        {"coroutine parameter outliving its caller, with a frame marker in the body",
         [] {
             Ref<Loader> loader = managed::New<Loader>();
             loader->m_Names = managed::New<List<String>>();
             size_t depth = managed::ScriptFrameDepth();
             Ref<System::Collections::IEnumerator> walk = loader->Follow(String::New("carp"), 2);
             managed::CollectGarbage();
             auto* enumerator = reinterpret_cast<managed::CoroutineEnumerator*>(walk.Get());
             EXPECT_TRUE(enumerator->MoveNext());
             EXPECT_EQ(g_DepthInStep.load(), depth + 1);  // the body's frame is there during the step
             EXPECT_EQ(managed::ScriptFrameDepth(), depth);  // and gone between steps
             EXPECT_TRUE(enumerator->MoveNext());
             EXPECT_EQ(g_DepthInStep.load(), depth + 1);
             enumerator->Dispose();  // ends the body while suspended: its frame scope pops nothing else
             EXPECT_EQ(managed::ScriptFrameDepth(), depth);
             ASSERT_EQ(loader->m_Names->get_Count(), 2);
             EXPECT_EQ((*loader->m_Names)[1]->ToUtf8(), "carp");
         }},
        {"co_yield of a nested coroutine",
         [] {
             Ref<Loader> loader = managed::New<Loader>();
             Ref<System::Collections::IEnumerator> outer = loader->Outer();
             auto* enumerator = reinterpret_cast<managed::CoroutineEnumerator*>(outer.Get());
             ASSERT_TRUE(enumerator->MoveNext());
             Ref<System::Object> current = enumerator->get_Current();
             ASSERT_NE(current, nullptr);
             EXPECT_EQ(current->GetClass(), managed::CoroutineEnumerator::Class());
             EXPECT_FALSE(enumerator->MoveNext());
         }},
        {"lock on a field that the locked code replaces",
         [] {
             Ref<Loader> loader = managed::New<Loader>();
             loader->m_Gate = managed::New<System::Object>();
             ORVEL_LOCK(loader->m_Gate)
             {
                 loader->m_Gate = nullptr;  // the lock keeps the object it entered
             }
             EXPECT_EQ(loader->m_Gate, nullptr);
         }},
        {"fire-and-forget thread ending during a collection",
         [] {
             size_t before = managed::AttachedThreadCount();
             for (int round = 0; round < 8; ++round)
             {
                 // A cycle the body keeps: it is dropped as the thread ends, while collections run.
                 Ref<Loader> cycle = managed::New<Loader>();
                 cycle->m_Gate = cycle;
                 managed::New<System::Threading::Thread>(std::function<void()>([cycle] {
                     Ref<List<String>> names = managed::New<List<String>>();
                     names->Add(String::New("worker"));
                     cycle->m_Names = names;
                 }))->Start();
             }
             CollectUntilAttached(before);
         }},
        {"allocation under a lock while another thread asks for a stop",
         [] {
             size_t before = managed::AttachedThreadCount();
             managed::RuntimeMutex mutex;
             Ref<List<String>> shared = managed::New<List<String>>();
             std::atomic<int> running{0};
             std::vector<std::thread> workers;
             for (int t = 0; t < 3; ++t)
             {
                 workers.emplace_back([&, t] {
                     managed::ThreadAttachScope attach;
                     ++running;
                     for (int i = 0; i < 200; ++i)
                     {
                         // Interning and list growth allocate; the holder may park with the lock.
                         String* literal = managed::InternLiteral("idiom literal " + std::to_string(t * 1000 + i));
                         std::lock_guard<managed::RuntimeMutex> lock(mutex);
                         shared->Add(Ref<String>(literal));
                     }
                 });
             }
             while (running.load() < 3)
                 std::this_thread::yield();
             for (int i = 0; i < 20; ++i)
                 managed::CollectGarbage();  // each stops the world
             for (std::thread& worker : workers)
                 worker.join();
             EXPECT_EQ(shared->get_Count(), 600);
             // The workers detached before their joins returned; a thread of an earlier row may still have been
             // attached when `before` was read and detach meanwhile, so the count can only have dropped.
             EXPECT_LE(managed::AttachedThreadCount(), before);
         }},
        {"override with another C++ signature",
         [] {
             Ref<LoudGreeter> greeter = managed::New<LoudGreeter>();
             EXPECT_EQ(greeter->Greet(String::Empty()), 1);  // the base's method: the override is refused
             bool named = false;
             for (const std::string& error : managed::ClassRegistrationErrors())
                 named = named || error.find("Idioms.LoudGreeter::Greet") != std::string::npos;
             EXPECT_TRUE(named);
         }},
        {"delegates of one managed type and two C++ signatures",
         [] {
             auto byPointer = managed::Delegate<void(String*)>::Create([](String*) {});
             auto byRef = managed::Delegate<void(Ref<String>)>::Create([](Ref<String>) {});
             ASSERT_EQ(byPointer->GetClass(), byRef->GetClass());  // Action<string> both
             EXPECT_EQ(RaisedText([&] {
                           managed::CombineDelegates(byPointer.Get(), byRef.Get());
                       }),
                       "ArgumentException: Delegates must be of the same type.");
             auto* wrong = reinterpret_cast<managed::Delegate<void(String*)>*>(byRef.Get());
             EXPECT_NE(RaisedText([&] { wrong->Invoke(nullptr); }).find("InvalidCastException"), std::string::npos);
         }},
        {"internal call bound with another C++ signature",
         [] {
             managed::RegisterInternalCallTyped("Idioms.Native::Twice", &NativeTwice);
             EXPECT_EQ(RaisedText([] { CallNativeTwiceWrongly(4); }),
                       "MissingMethodException: Method not found: 'Idioms.Native::Twice(System.Int32)'.");
         }},
    };
    return idioms;
}
} // namespace

TEST(ManagedSafeIdioms, EachIdiomStaysSafe)
{
    for (const Idiom& idiom : Idioms())
    {
        SCOPED_TRACE(idiom.name);
        idiom.run();
        managed::CollectGarbage();
    }
}
