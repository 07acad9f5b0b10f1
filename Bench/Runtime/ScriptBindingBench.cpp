// A bound internal call from the script side against its floor. The stub of Object.hideFlags converts
// the script object to its native object: from the cached native pointer (every live, bound wrapper),
// against the direct C++ call, and through the instance-ID map and the class test (a wrapper whose
// pointer is not set).
#include <benchmark/benchmark.h>

#include "Platform/Managed/Runtime.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Scene/GameObject.h"
#include "ScriptAPI/Object.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
Orvel::GameObject* ScriptBindingBenchObject()
{
    static Orvel::GameObject* const object = static_cast<Orvel::GameObject*>(
        Object::CreateObjectByClassID(Orvel::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    return object;
}

managed::Ref<OrvelEngine::Object> ScriptBindingBenchWrapper(bool cachePointer)
{
    managed::Ref<OrvelEngine::Object> wrapper = managed::New<OrvelEngine::Object>();
    auto* raw = reinterpret_cast<ScriptingObjectPtr>(wrapper.Get());
    SetInstanceIDOnScriptingWrapper(raw, ScriptBindingBenchObject()->GetInstanceID());
    SetCachedPtrOnScriptingWrapper(raw, cachePointer ? ScriptBindingBenchObject() : nullptr);
    return wrapper;
}

void BM_DirectNativeCall(benchmark::State& state)
{
    Object* object = ScriptBindingBenchObject();
    benchmark::DoNotOptimize(object);
    for (auto _ : state)
    {
        object->SetHideFlags(0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectNativeCall);

void BM_StubWithCachedNativePointer(benchmark::State& state)
{
    managed::Ref<OrvelEngine::Object> wrapper = ScriptBindingBenchWrapper(true);
    for (auto _ : state)
    {
        wrapper->set_hideFlags(0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StubWithCachedNativePointer);

void BM_StubThroughInstanceID(benchmark::State& state)
{
    managed::Ref<OrvelEngine::Object> wrapper = ScriptBindingBenchWrapper(false);
    for (auto _ : state)
    {
        wrapper->set_hideFlags(0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StubThroughInstanceID);
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    StartEngineForTests();
    RegisterAllInternalCalls();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopEngineForTests();
    return 0;
}
