// Costs of the managed runtime's hot paths against their plain C++ floors:
//   bound internal call vs direct call; resolving an internal call among 700 names;
//   invoking a script method by name (record lookup + invoker) vs a virtual call, and the same
//   through the typed call path (the method's typed entry, no boxed result), by name and cached;
//   Ref copy vs std::shared_ptr copy.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Invoke.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/TypedCall.h"

namespace BenchScripts
{
class Target : public System::Object
{
    ORVEL_CLASS(Target)
public:
    int32_t m_Total;
    int32_t Add(int32_t a, int32_t b)
    {
        m_Total += a + b;
        return m_Total;
    }
};
ORVEL_DEFINE_CLASS(Target, System::Object, "Assembly-CSharp.dll", "BenchScripts", "Target")
{
    ORVEL_FIELD(m_Total);
    ORVEL_METHOD(Add);
}
} // namespace BenchScripts

namespace
{
__attribute__((noinline)) int32_t NativeAdd(int32_t a, int32_t b)
{
    benchmark::ClobberMemory();
    return a + b;
}

int32_t BoundAdd(int32_t a, int32_t b)
{
    return ORVEL_ICALL(int32_t (*)(int32_t, int32_t), "BenchScripts.Native::Add(System.Int32,System.Int32)")(a, b);
}

void BM_DirectCall(benchmark::State& state)
{
    int32_t total = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(total = NativeAdd(total, 1));
}
BENCHMARK(BM_DirectCall);

void BM_BoundInternalCall(benchmark::State& state)
{
    managed::RegisterInternalCallTyped("BenchScripts.Native::Add", &NativeAdd);
    int32_t total = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(total = BoundAdd(total, 1));
}
BENCHMARK(BM_BoundInternalCall);

void BM_ResolveInternalCallAmong700(benchmark::State& state)
{
    std::vector<std::string> requests;
    for (int c = 0; c < 35; ++c)
    {
        for (int m = 0; m < 20; ++m)
        {
            std::string name = "OrvelEngine.Class" + std::to_string(c) + "::INTERNAL_get_member" + std::to_string(m);
            managed::RegisterInternalCallTyped(name.c_str(), &NativeAdd);
            requests.push_back(name + "(OrvelEngine.Vector3&)");
        }
    }
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(managed::ResolveInternalCall(requests[i].c_str()));
        i = (i + 1) % requests.size();
    }
}
BENCHMARK(BM_ResolveInternalCallAmong700);

struct VirtualBase
{
    virtual ~VirtualBase() = default;
    virtual int32_t Add(int32_t a, int32_t b) = 0;
};
struct VirtualTarget : VirtualBase
{
    int32_t total = 0;
    int32_t Add(int32_t a, int32_t b) override
    {
        total += a + b;
        return total;
    }
};

void BM_VirtualCall(benchmark::State& state)
{
    std::unique_ptr<VirtualBase> target = std::make_unique<VirtualTarget>();
    VirtualBase* base = target.get();
    benchmark::DoNotOptimize(base);
    for (auto _ : state)
        benchmark::DoNotOptimize(base->Add(1, 2));
}
BENCHMARK(BM_VirtualCall);

void BM_InvokeScriptMethodByName(benchmark::State& state)
{
    managed::Ref<BenchScripts::Target> target = managed::New<BenchScripts::Target>();
    int32_t a = 1, b = 2;
    void* args[] = {&a, &b};
    managed::Ref<System::Object> exception;
    for (auto _ : state)
    {
        const managed::ClassRecord* klass = managed::ClassFromFullName("BenchScripts.Target");
        const managed::MethodRecord* method = klass->FindMethod("Add", 2, 0);
        benchmark::DoNotOptimize(managed::InvokeMethod(method, target, args, &exception));
    }
}
BENCHMARK(BM_InvokeScriptMethodByName);

void BM_InvokeCachedScriptMethod(benchmark::State& state)
{
    managed::Ref<BenchScripts::Target> target = managed::New<BenchScripts::Target>();
    const managed::MethodRecord* method = BenchScripts::Target::Class()->FindMethod("Add", 2, 0);
    int32_t a = 1, b = 2;
    void* args[] = {&a, &b};
    managed::Ref<System::Object> exception;
    for (auto _ : state)
        benchmark::DoNotOptimize(managed::InvokeMethod(method, target, args, &exception));
}
BENCHMARK(BM_InvokeCachedScriptMethod);

// The typed call path: the lookups by name on every call, then the typed entry.
void BM_InvokeScriptMethodByNameTyped(benchmark::State& state)
{
    managed::Ref<BenchScripts::Target> target = managed::New<BenchScripts::Target>();
    managed::Ref<System::Object> exception;
    for (auto _ : state)
    {
        const managed::ClassRecord* klass = managed::ClassFromFullName("BenchScripts.Target");
        const managed::TypedMethod<int32_t, int32_t, int32_t> add(klass->FindMethod("Add", 2, 0));
        benchmark::DoNotOptimize(add.Invoke(target, 1, 2, &exception));
    }
}
BENCHMARK(BM_InvokeScriptMethodByNameTyped);

// The typed entry resolved once, as a cache keeps it.
void BM_InvokeCachedScriptMethodTyped(benchmark::State& state)
{
    managed::Ref<BenchScripts::Target> target = managed::New<BenchScripts::Target>();
    const managed::TypedMethod<int32_t, int32_t, int32_t> add(BenchScripts::Target::Class()->FindMethod("Add", 2, 0));
    if (!add)
    {
        state.SkipWithError("Add has no typed entry");
        return;
    }
    managed::Ref<System::Object> exception;
    for (auto _ : state)
        benchmark::DoNotOptimize(add.Invoke(target, 1, 2, &exception));
}
BENCHMARK(BM_InvokeCachedScriptMethodTyped);

void BM_RefCopy(benchmark::State& state)
{
    managed::Ref<BenchScripts::Target> source = managed::New<BenchScripts::Target>();
    for (auto _ : state)
    {
        managed::Ref<BenchScripts::Target> copy = source;
        benchmark::DoNotOptimize(copy.Get());
    }
}
BENCHMARK(BM_RefCopy);

void BM_SharedPtrCopy(benchmark::State& state)
{
    auto source = std::make_shared<VirtualTarget>();
    for (auto _ : state)
    {
        std::shared_ptr<VirtualTarget> copy = source;
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_SharedPtrCopy);

// Once a second thread has existed, both counts are atomic for the rest of the process:
// these two run last.
void StartSecondThread()
{
    static bool started = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)started;
}

void BM_RefCopyMultiThreaded(benchmark::State& state)
{
    StartSecondThread();
    BM_RefCopy(state);
}
BENCHMARK(BM_RefCopyMultiThreaded);

void BM_SharedPtrCopyMultiThreaded(benchmark::State& state)
{
    StartSecondThread();
    BM_SharedPtrCopy(state);
}
BENCHMARK(BM_SharedPtrCopyMultiThreaded);
} // namespace

BENCHMARK_MAIN();
