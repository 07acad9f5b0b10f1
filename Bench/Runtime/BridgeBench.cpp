// The scripting bridge's call into a script method against its C++ floor: a script method
// looked up by name once and kept (as the script method cache keeps it), invoked through a
// ScriptingInvocation with two int arguments (the int result is boxed), against a virtual call;
// a per-frame message without arguments; and the same invocation with the lookup by name on
// every call.
#include <benchmark/benchmark.h>

#include <memory>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Runtime.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjectServices.h"

namespace BridgeBenchScripts
{
class Mover : public System::Object
{
    ORVEL_CLASS(Mover)
public:
    int32_t m_Total;
    int32_t Step(int32_t a, int32_t b)
    {
        m_Total += a + b;
        return m_Total;
    }
    void Update() { ++m_Total; }
};
ORVEL_DEFINE_CLASS(Mover, System::Object, "Assembly-CSharp.dll", "BridgeBenchScripts", "Mover")
{
    ORVEL_FIELD(m_Total);
    ORVEL_METHOD(Step);
    ORVEL_METHOD(Update);
}
} // namespace BridgeBenchScripts

namespace
{
struct VirtualMoverBase
{
    virtual ~VirtualMoverBase() = default;
    virtual int32_t Step(int32_t a, int32_t b) = 0;
};
struct VirtualMover : VirtualMoverBase
{
    int32_t total = 0;
    __attribute__((noinline)) int32_t Step(int32_t a, int32_t b) override
    {
        total += a + b;
        return total;
    }
};

void BM_VirtualCall(benchmark::State& state)
{
    std::unique_ptr<VirtualMoverBase> mover = std::make_unique<VirtualMover>();
    VirtualMoverBase* target = mover.get();
    benchmark::DoNotOptimize(target);
    for (auto _ : state)
        benchmark::DoNotOptimize(target->Step(1, 2));
}
BENCHMARK(BM_VirtualCall);

void BM_InvokeScriptMethodThroughTheCache(benchmark::State& state)
{
    managed::Ref<BridgeBenchScripts::Mover> mover = managed::New<BridgeBenchScripts::Mover>();
    // Looked up by name once, as the script method cache does for each message.
    const ScriptingMethodRef step = FindMethodByName(BridgeBenchScripts::Mover::Class(), "Step", 0);
    for (auto _ : state)
    {
        ScriptingInvocation invocation(step);
        invocation.object = reinterpret_cast<ScriptingObjectPtr>(mover.Get());
        invocation.Arguments().AddInt(1);
        invocation.Arguments().AddInt(2);
        benchmark::DoNotOptimize(invocation.Invoke());
    }
}
BENCHMARK(BM_InvokeScriptMethodThroughTheCache);

// A per-frame message: no arguments, no result to box.
void BM_InvokeUpdateThroughTheCache(benchmark::State& state)
{
    managed::Ref<BridgeBenchScripts::Mover> mover = managed::New<BridgeBenchScripts::Mover>();
    const ScriptingMethodRef update = FindMethodByName(BridgeBenchScripts::Mover::Class(), "Update", 0);
    for (auto _ : state)
    {
        ScriptingInvocationNoArgs invocation(update);
        invocation.object = reinterpret_cast<ScriptingObjectPtr>(mover.Get());
        benchmark::DoNotOptimize(invocation.Invoke());
    }
}
BENCHMARK(BM_InvokeUpdateThroughTheCache);

void BM_InvokeScriptMethodLookingUpByNameEachCall(benchmark::State& state)
{
    managed::Ref<BridgeBenchScripts::Mover> mover = managed::New<BridgeBenchScripts::Mover>();
    for (auto _ : state)
    {
        ScriptingInvocation invocation(FindMethodByName(BridgeBenchScripts::Mover::Class(), "Step", 0));
        invocation.object = reinterpret_cast<ScriptingObjectPtr>(mover.Get());
        invocation.Arguments().AddInt(1);
        invocation.Arguments().AddInt(2);
        benchmark::DoNotOptimize(invocation.Invoke());
    }
}
BENCHMARK(BM_InvokeScriptMethodLookingUpByNameEachCall);
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
