// Object allocation and lifetime: the count in the lock word, death at zero (weak references
// cleared, finalizer run here or queued for the main thread, fields released, memory freed),
// and deep release chains flattened so that a long list does not overflow the stack.
#include "Platform/Managed/Object.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <thread>
#include <unordered_map>
#include <vector>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Collector.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/ObjectBlockCache.h"
#include "Platform/Managed/ObjectLifetime.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Threads.h"

namespace managed
{
// ---- Log hook ----

namespace
{
std::atomic<LogHook> g_LogHook{nullptr};

void DefaultLog(int level, const char* message)
{
    static const char* const kPrefixes[] = {"error", "warning", "info"};
    const char* prefix = (level >= 0 && level <= 2) ? kPrefixes[level] : "log";
    std::fprintf(stderr, "[managed %s] %s\n", prefix, message);
}
} // namespace

void SetLogHook(LogHook hook)
{
    g_LogHook.store(hook, std::memory_order_release);
}

void LogRuntimeMessage(int level, const char* format, ...)
{
    char buffer[kRaiseMessageBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    LogHook hook = g_LogHook.load(std::memory_order_acquire);
    (hook ? hook : DefaultLog)(level, buffer);
}

// ---- Main thread ----

namespace
{
std::atomic<bool> g_HasMainThread{false};
std::thread::id g_MainThread;
} // namespace

void SetMainThreadId()
{
    g_MainThread = std::this_thread::get_id();
    g_HasMainThread.store(true, std::memory_order_release);
}
void ClearMainThreadId()
{
    g_HasMainThread.store(false, std::memory_order_release);
}
void SetMainThreadForTests(bool calling)
{
    if (calling)
        SetMainThreadId();
    else
        ClearMainThreadId();
}

bool IsMainThread()
{
    return !g_HasMainThread.load(std::memory_order_acquire) || std::this_thread::get_id() == g_MainThread;
}

// ---- Allocation ----

namespace
{
std::atomic<size_t> g_TrackedCount{0};
std::atomic<uint64_t> g_AllocationCount{0};

// While the process has one thread the counts need no locked operation (as the reference counts).
template <typename T>
void AddToCount(std::atomic<T>& count, T delta)
{
    if (__libc_single_threaded)
        count.store(count.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
    else
        count.fetch_add(delta, std::memory_order_relaxed);
}
}

uint64_t AllocationCount()
{
    return g_AllocationCount.load(std::memory_order_relaxed);
}

size_t TrackedObjectCount()
{
    return g_TrackedCount.load(std::memory_order_relaxed);
}

System::Object* AllocateObject(const ClassRecord* klass, size_t size)
{
    Safepoint();
    AddToCount<uint64_t>(g_AllocationCount, 1);
    bool tracked = klass->holdsReferences;
    size_t prefix = tracked ? sizeof(TrackedHeader) : 0;
    // The block comes from the thread's block cache; a clear of the few bytes follows (calloc would
    // skip the C library's per-thread cache). The empty asm keeps the compiler from folding an
    // allocation and its clear back into calloc.
    void* block = TakeObjectBlock(prefix + size);
    if (block == nullptr)
        throw std::bad_alloc();
    asm volatile("" : "+r"(block));
    std::memset(block, 0, prefix + size);
    auto* object = reinterpret_cast<System::Object*>(static_cast<unsigned char*>(block) + prefix);
    object->m_Class = klass;
    object->m_LockWord = kLockCountOne | (tracked ? uintptr_t(kLockFlagTracked) : uintptr_t(0));
    if (tracked)
    {
        static_cast<TrackedHeader*>(block)->candidateIndex = kNotCandidate;
        AddToCount<size_t>(g_TrackedCount, 1);
    }
    return object;
}

static void FreeObjectMemory(System::Object* object)
{
    void* block = object;
    uintptr_t flags = object->LockWord().load(std::memory_order_acquire);
    if (flags & kLockFlagTracked)
    {
        if (flags & kLockFlagCandidate)
            ForgetCycleCandidate(object);
        AddToCount<size_t>(g_TrackedCount, size_t(-1));
        block = TrackedHeaderOf(object);
    }
    GiveBackObjectBlock(block);
}

Ref<System::Object> NewObject(const ClassRecord* klass)
{
    if (klass == nullptr)
        return nullptr;
    if (klass->isInterface || klass->IsAbstract() || klass->isVariableSize || klass->isGenericDefinition ||
        klass->ops.construct == nullptr)
    {
        LogRuntimeMessage(kLogError, "Cannot create an instance of '%s'", klass->fullName.c_str());
        return nullptr;
    }
    System::Object* object = AllocateObject(klass, klass->instanceSize);
    klass->ops.construct(object);
    return Ref<System::Object>(object, kAdopt);
}

// ---- Weak references ----

class WeakControl
{
public:
    std::atomic<int32_t> references{1};
    System::Object* target = nullptr;  // guarded by WeakMutex
};

namespace
{
std::mutex& WeakMutex()
{
    static std::mutex* const mutex = new std::mutex();
    return *mutex;
}
std::unordered_map<const System::Object*, WeakControl*>& WeakTable()
{
    static auto* const table = new std::unordered_map<const System::Object*, WeakControl*>();
    return *table;
}
} // namespace

WeakControl* AcquireWeakControl(System::Object* object)
{
    std::lock_guard<std::mutex> lock(WeakMutex());
    auto& table = WeakTable();
    auto found = table.find(object);
    WeakControl* control;
    if (found == table.end())
    {
        control = new WeakControl();  // the table's count
        control->target = object;
        table.emplace(object, control);
        object->LockWord().fetch_or(kLockFlagHasWeak, std::memory_order_relaxed);
    }
    else
        control = found->second;
    control->references.fetch_add(1, std::memory_order_relaxed);
    return control;
}

void RetainWeakControl(WeakControl* control)
{
    control->references.fetch_add(1, std::memory_order_relaxed);
}

void ReleaseWeakControl(WeakControl* control)
{
    if (control->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete control;
}

System::Object* LockWeakControl(WeakControl* control)
{
    std::lock_guard<std::mutex> lock(WeakMutex());
    System::Object* target = control->target;
    if (target == nullptr)
        return nullptr;
    // Take a count only while the object is still alive (its count above zero).
    std::atomic_ref<uintptr_t> word = target->LockWord();
    uintptr_t current = word.load(std::memory_order_relaxed);
    while ((current >> kLockCountShift) != 0)
    {
        if (word.compare_exchange_weak(current, current + kLockCountOne, std::memory_order_acquire))
            return target;
    }
    return nullptr;
}

void ClearWeakReferences(System::Object* object)
{
    WeakControl* control = nullptr;
    {
        std::lock_guard<std::mutex> lock(WeakMutex());
        auto& table = WeakTable();
        auto found = table.find(object);
        if (found == table.end())
            return;
        control = found->second;
        control->target = nullptr;
        table.erase(found);
        object->LockWord().fetch_and(~uintptr_t(kLockFlagHasWeak), std::memory_order_relaxed);
    }
    ReleaseWeakControl(control);
}

// ---- Finalizers ----

namespace
{
std::mutex& FinalizerMutex()
{
    static std::mutex* const mutex = new std::mutex();
    return *mutex;
}
std::deque<System::Object*>& FinalizerQueue()
{
    static auto* const queue = new std::deque<System::Object*>();
    return *queue;
}
} // namespace

static void RunFinalizer(System::Object* object)
{
    object->LockWord().fetch_or(kLockFlagFinalized, std::memory_order_relaxed);
    Ref<System::Object> exception;
    CatchManaged([&] { object->m_Class->ops.finalize(object); }, &exception);
    if (exception)
    {
        auto* managedException = reinterpret_cast<System::Exception*>(exception.Get());
        Ref<System::String> message = managedException->get_Message();
        LogRuntimeMessage(kLogError, "Exception in the finalizer of '%s': %s", object->m_Class->fullName.c_str(),
                          message ? message->ToUtf8().c_str() : "");
    }
}

void RunPendingFinalizers()
{
    for (;;)
    {
        System::Object* object;
        {
            std::lock_guard<std::mutex> lock(FinalizerMutex());
            if (FinalizerQueue().empty())
                return;
            object = FinalizerQueue().front();
            FinalizerQueue().pop_front();
        }
        object->LockWord().fetch_and(~uintptr_t(kLockFlagQueued), std::memory_order_relaxed);
        RunFinalizer(object);
        object->Release();  // the queue's count
    }
}

size_t PendingFinalizerCount()
{
    std::lock_guard<std::mutex> lock(FinalizerMutex());
    return FinalizerQueue().size();
}

// ---- Death ----

namespace
{
thread_local int t_ReleaseDepth = 0;
thread_local std::vector<System::Object*>* t_DeferredDeaths = nullptr;
constexpr int kMaxReleaseDepth = 64;
} // namespace

void DestroyDeadObject(System::Object* object)
{
    std::atomic_ref<uintptr_t> word = object->LockWord();
    uintptr_t flags = word.load(std::memory_order_acquire);
    if (flags & kLockFlagHasWeak)
    {
        ClearWeakReferences(object);
        flags = word.load(std::memory_order_acquire);
    }
    const ClassRecord* klass = object->m_Class;
    if (klass->ops.finalize && (flags & kLockFlagFinalized) == 0)
    {
        // Revive for the finalizer; the object dies for good when that count goes.
        word.fetch_add(kLockCountOne, std::memory_order_relaxed);
        if (klass->finalizeOnMainThread && !IsMainThread())
        {
            word.fetch_or(kLockFlagQueued, std::memory_order_relaxed);
            std::lock_guard<std::mutex> lock(FinalizerMutex());
            FinalizerQueue().push_back(object);
            return;
        }
        RunFinalizer(object);
        object->Release();
        return;
    }
    if (flags & kLockFlagHasMonitor)
        ForgetMonitor(object);
    if (klass->ops.destroy)
        klass->ops.destroy(object);
    FreeObjectMemory(object);
}

static void DieOrDefer(System::Object* object)
{
    if (t_ReleaseDepth >= kMaxReleaseDepth)
    {
        if (t_DeferredDeaths == nullptr)
            t_DeferredDeaths = new std::vector<System::Object*>();
        t_DeferredDeaths->push_back(object);
        return;
    }
    ++t_ReleaseDepth;
    DestroyDeadObject(object);
    --t_ReleaseDepth;
    if (t_ReleaseDepth == 0 && t_DeferredDeaths != nullptr)
    {
        while (!t_DeferredDeaths->empty())
        {
            System::Object* next = t_DeferredDeaths->back();
            t_DeferredDeaths->pop_back();
            ++t_ReleaseDepth;
            DestroyDeadObject(next);
            --t_ReleaseDepth;
        }
        delete t_DeferredDeaths;
        t_DeferredDeaths = nullptr;
    }
}

void ObjectCountReachedZero(const System::Object* object)
{
    DieOrDefer(const_cast<System::Object*>(object));
}

void ReleaseCollectorCount(System::Object* object)
{
    if (object->LockWord().fetch_sub(kLockCountOne, std::memory_order_acq_rel) >> kLockCountShift == 1)
        DieOrDefer(object);
}
} // namespace managed

namespace System
{
bool Object::Equals(Object* other)
{
    if (m_Class->ops.equals)
        return m_Class->ops.equals(this, other);
    return this == other;
}

int32_t Object::GetHashCode()
{
    if (m_Class->ops.getHashCode)
        return m_Class->ops.getHashCode(this);
    uintptr_t address = reinterpret_cast<uintptr_t>(this);
    return static_cast<int32_t>((address >> 4) ^ (address >> 36));
}

managed::Ref<String> Object::ToString()
{
    if (m_Class->ops.toString)
    {
        managed::Ref<Object> text = m_Class->ops.toString(this);
        return managed::Ref<String>(reinterpret_cast<String*>(text.Detach()), managed::kAdopt);
    }
    return String::New(managed::GetTypeName(&m_Class->byValue));
}
} // namespace System
