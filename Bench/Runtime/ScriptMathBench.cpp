// The script math values against glm on the SSE2 baseline, over 1 M values each: Vector3 add, dot,
// cross and normalise, and rotating a Vector3 by a Quaternion. The script side evaluates in the
// written order without fused multiply-adds and calls its members out of line; glm is the floor.
// Also 1 M Color to Color32 conversions, with the thread's allocation-request counter around them
// reported (it must stay 0: the conversion is arithmetic only). And Transform.position read and written
// from a script through its stub and binding, against the engine's GetPosition/SetPosition (the floor).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Managed/Runtime.h"
#include "Runtime/Memory/AllocationCounter.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
using OrvelEngine::Color;
using OrvelEngine::Color32;
using OrvelEngine::Quaternion;
using OrvelEngine::Vector3;

constexpr size_t kCount = 1 << 20;

struct Inputs
{
    std::vector<Vector3> a, b;
    std::vector<Quaternion> rotations;
    std::vector<glm::vec3> glmA, glmB;
    std::vector<glm::quat> glmRotations;
    std::vector<Color> colours;

    Inputs()
    {
        std::mt19937 random(7u);
        std::uniform_real_distribution<float> value(-100.0f, 100.0f), unit(-1.0f, 1.0f), channel(-0.2f, 1.2f);
        for (size_t i = 0; i < kCount; ++i)
        {
            a.emplace_back(value(random), value(random), value(random));
            b.emplace_back(value(random), value(random), value(random));
            glm::quat q = glm::normalize(glm::quat(unit(random), unit(random), unit(random), unit(random) + 2.0f));
            rotations.emplace_back(q.x, q.y, q.z, q.w);
            glmA.emplace_back(a.back().x, a.back().y, a.back().z);
            glmB.emplace_back(b.back().x, b.back().y, b.back().z);
            glmRotations.push_back(q);
            colours.emplace_back(channel(random), channel(random), channel(random), channel(random));
        }
    }
};

const Inputs& GetInputs()
{
    static const Inputs inputs;
    return inputs;
}

template <typename Step>
void RunOverAll(benchmark::State& state, Step step)
{
    for (auto _ : state)
        for (size_t i = 0; i < kCount; ++i)
            step(i);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kCount));
}

void BM_ScriptVector3Add(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<Vector3> out(kCount);
    RunOverAll(state, [&](size_t i) { out[i] = in.a[i] + in.b[i]; });
    benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_ScriptVector3Add);

void BM_GlmVec3Add(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<glm::vec3> out(kCount);
    RunOverAll(state, [&](size_t i) { out[i] = in.glmA[i] + in.glmB[i]; });
    benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_GlmVec3Add);

void BM_ScriptVector3Dot(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    float sum = 0.0f;
    RunOverAll(state, [&](size_t i) { sum += Vector3::Dot(in.a[i], in.b[i]); });
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ScriptVector3Dot);

void BM_GlmVec3Dot(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    float sum = 0.0f;
    RunOverAll(state, [&](size_t i) { sum += glm::dot(in.glmA[i], in.glmB[i]); });
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GlmVec3Dot);

void BM_ScriptVector3Cross(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<Vector3> out(kCount);
    RunOverAll(state, [&](size_t i) { out[i] = Vector3::Cross(in.a[i], in.b[i]); });
    benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_ScriptVector3Cross);

void BM_GlmVec3Cross(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<glm::vec3> out(kCount);
    RunOverAll(state, [&](size_t i) { out[i] = glm::cross(in.glmA[i], in.glmB[i]); });
    benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_GlmVec3Cross);

void BM_ScriptVector3Normalize(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<Vector3> out(kCount);
    RunOverAll(state, [&](size_t i) { out[i] = Vector3::Normalize(in.a[i]); });
    benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_ScriptVector3Normalize);

void BM_GlmVec3Normalize(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<glm::vec3> out(kCount);
    RunOverAll(state, [&](size_t i) { out[i] = glm::normalize(in.glmA[i]); });
    benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_GlmVec3Normalize);

void BM_ScriptQuaternionTimesVector3(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<Vector3> out(kCount);
    RunOverAll(state, [&](size_t i) { out[i] = in.rotations[i] * in.a[i]; });
    benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_ScriptQuaternionTimesVector3);

void BM_GlmQuatTimesVec3(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<glm::vec3> out(kCount);
    RunOverAll(state, [&](size_t i) { out[i] = in.glmRotations[i] * in.glmA[i]; });
    benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_GlmQuatTimesVec3);

void BM_ScriptColorToColor32(benchmark::State& state)
{
    const Inputs& in = GetInputs();
    std::vector<Color32> out(kCount);
    uint64_t requests = 0;
    for (auto _ : state)
    {
        const uint64_t before = GetThreadAllocationRequestCount();
        for (size_t i = 0; i < kCount; ++i)
            out[i] = in.colours[i];
        requests += GetThreadAllocationRequestCount() - before;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kCount));
    state.counters["allocations"] = static_cast<double>(requests);
}
BENCHMARK(BM_ScriptColorToColor32);

// One game object with its transform, made once for the position benchmarks.
Orvel::Transform* BenchTransform()
{
    static Orvel::Transform* const transform = [] {
        auto* gameObject = static_cast<Orvel::GameObject*>(
            Object::CreateObjectByClassID(Orvel::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        auto* native = static_cast<Orvel::Transform*>(
            Object::CreateObjectByClassID(Orvel::Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->AttachComponent(*native);
        gameObject->SetActive(true);
        return native;
    }();
    return transform;
}

void BM_NativeTransformPosition(benchmark::State& state)
{
    Orvel::Transform* transform = BenchTransform();
    benchmark::DoNotOptimize(transform);
    Vector3f step(0.5f, 0.0f, 0.0f);
    for (auto _ : state)
    {
        transform->SetPosition(transform->GetPosition() + step);
        step = -step;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NativeTransformPosition);

void BM_ScriptTransformPositionThroughItsStub(benchmark::State& state)
{
    // A bound wrapper, as the scripting layer makes it: instance ID and cached native pointer.
    managed::Ref<OrvelEngine::Transform> transform = managed::New<OrvelEngine::Transform>();
    auto* raw = reinterpret_cast<ScriptingObjectPtr>(transform.Get());
    SetInstanceIDOnScriptingWrapper(raw, BenchTransform()->GetInstanceID());
    SetCachedPtrOnScriptingWrapper(raw, BenchTransform());
    Vector3 step(0.5f, 0.0f, 0.0f);
    for (auto _ : state)
    {
        transform->set_position(transform->get_position() + step);
        step = -step;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScriptTransformPositionThroughItsStub);
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    StartEngineForTests();
    RegisterAllInternalCalls();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopEngineForTests();
    return 0;
}
