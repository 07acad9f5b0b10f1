// A bound internal call from the script side against its floor. The stub of Object.hideFlags converts
// the script object to its native object: from the cached native pointer (every live, bound wrapper),
// against the direct C++ call, and through the instance-ID map and the class test (a wrapper whose
// pointer is not set). And Random.Range from a script (its stub into the native body and the script
// random generator) against a bare xorshift128 loop making the same floats, and against std::mt19937 with a
// uniform float distribution. And Input.GetAxis over the default axes (its stub, the name's conversion and the
// manager's scan of the axes) against a look-up in a std::unordered_map of the same names. And Camera.main,
// which searches the objects tagged "MainCamera" on every read (here sixteen of them, the camera on the
// last), against the reference a script keeps.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>

#include "Platform/Managed/Runtime.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/ScriptRandom.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Random.h"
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

void BM_RandomRangeThroughItsStub(benchmark::State& state)
{
    float min = -1.0f;
    float max = 1.0f;
    benchmark::DoNotOptimize(min);
    benchmark::DoNotOptimize(max);
    for (auto _ : state)
        benchmark::DoNotOptimize(OrvelEngine::Random::Range(min, max));
}
BENCHMARK(BM_RandomRangeThroughItsStub);

void BM_RandomRangeBareXorshift128(benchmark::State& state)
{
    uint32_t x = 12345u;
    uint32_t y = 1812433253u * x + 1u;
    uint32_t z = 1812433253u * y + 1u;
    uint32_t w = 1812433253u * z + 1u;
    float min = -1.0f;
    float max = 1.0f;
    benchmark::DoNotOptimize(min);
    benchmark::DoNotOptimize(max);
    for (auto _ : state)
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        const float u = static_cast<float>(w & 0x7FFFFFu) * ScriptRandom::kUnitScale;
        benchmark::DoNotOptimize(u * min + (1.0f - u) * max);
    }
}
BENCHMARK(BM_RandomRangeBareXorshift128);

void BM_RandomRangeMt19937(benchmark::State& state)
{
    std::mt19937 engine(12345u);
    std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(distribution(engine));
}
BENCHMARK(BM_RandomRangeMt19937);

InputManager& ScriptBindingBenchInput()
{
    static InputManager* const input = [] {
        auto* manager = static_cast<InputManager*>(
            Object::CreateObjectByClassID(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        manager->Reset();  // the default axes
        SetGlobalManager(kInputManager, manager);
        return manager;
    }();
    return *input;
}

void BM_InputGetAxisThroughItsStub(benchmark::State& state)
{
    ScriptBindingBenchInput();
    managed::Ref<System::String> name = System::String::New("Vertical");
    for (auto _ : state)
        benchmark::DoNotOptimize(OrvelEngine::Input::GetAxis(name.Get()));
}
BENCHMARK(BM_InputGetAxisThroughItsStub);

void BM_InputGetAxisUnorderedMap(benchmark::State& state)
{
    std::unordered_map<std::string, float> axes;
    for (const InputAxis& axis : ScriptBindingBenchInput().GetAxes())
        axes[axis.m_Name] = axis.value;
    const std::string name = "Vertical";
    for (auto _ : state)
    {
        auto found = axes.find(name);
        benchmark::DoNotOptimize(found != axes.end() ? found->second : 0.0f);
    }
}
BENCHMARK(BM_InputGetAxisUnorderedMap);

// Fifteen tagged objects without a camera, then one with an enabled camera.
void ScriptBindingBenchMainCamera()
{
    static const bool made = [] {
        for (int i = 0; i < 16; ++i)
        {
            auto* gameObject = static_cast<Orvel::GameObject*>(
                Object::CreateObjectByClassID(Orvel::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            auto* transform = static_cast<Orvel::Component*>(
                Object::CreateObjectByClassID(Orvel::Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            gameObject->AttachComponent(*transform);
            if (i == 15)
            {
                auto* camera = static_cast<Camera*>(
                    Object::CreateObjectByClassID(Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
                camera->Reset();
                gameObject->AttachComponent(*camera);
            }
            gameObject->SetActive(true);
            gameObject->SetTag(Orvel::GameObject::kMainCameraTag);
        }
        return true;
    }();
    benchmark::DoNotOptimize(made);
}

void BM_CameraMainEveryRead(benchmark::State& state)
{
    ScriptBindingBenchMainCamera();
    for (auto _ : state)
        benchmark::DoNotOptimize(OrvelEngine::Camera::get_main());
}
BENCHMARK(BM_CameraMainEveryRead);

void BM_CameraMainKept(benchmark::State& state)
{
    ScriptBindingBenchMainCamera();
    const managed::Ref<OrvelEngine::Camera> kept = OrvelEngine::Camera::get_main();
    for (auto _ : state)
    {
        managed::Ref<OrvelEngine::Camera> camera = kept;
        benchmark::DoNotOptimize(camera);
    }
}
BENCHMARK(BM_CameraMainKept);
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
