// The particle modules' hot loops.
// - Colour over lifetime of 10,000 particles in fixed point (the integer gradient loop) against a plain float
//   loop that blends the same two colours by age and multiplies them in (the peer).
// - World collision of 5,000 particles falling onto a static box: quality 1 (a budget of 500 rays, the rest
//   from the hit cache) against quality 0 (a ray each), and quality 0 against Bullet's own closest-hit ray test
//   over the same rays (the floor of the batch query).
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Bench/BenchMain.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Particles/Modules/CollisionModule.h"
#include "Runtime/Particles/Modules/LookModules.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Support/EngineTestStart.h"

using namespace Orvel;

namespace
{
constexpr size_t kColorParticles = 10000;
constexpr size_t kRainParticles = 5000;
constexpr float kRainStep = 0.02f;

template <class T>
T* Create()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}

void StartOnce()
{
    static const bool started = [] {
        StartEngineForTests();
        SetGlobalManager(kTimeManager, Create<TimeManager>());
        SetGlobalManager(kPhysicsManager, Create<PhysicsManager>());
        // A static box 40 wide whose top is y = 0.
        GameObject* ground = Create<GameObject>();
        ground->AttachComponent(*Create<Transform>());
        ground->SetActive(true);
        ground->GetTransform()->SetPosition(Vector3f(0.0f, -0.5f, 0.0f));
        ground->GetTransform()->SetLocalScale(Vector3f(40.0f, 1.0f, 40.0f));
        ground->AttachComponent(*Create<BoxCollider>());
        return true;
    }();
    (void)started;
}

void FillParticles(ParticleBuffer& buffer, size_t count)
{
    buffer.SetParticleCount(count);
    for (size_t i = 0; i < count; ++i)
    {
        buffer.position[i] = Vector3f(float(i % 100) * 0.3f - 15.0f, -0.005f, float(i / 100) * 0.3f - 7.5f);
        buffer.velocity[i] = Vector3f(0.0f, -1.0f, 0.0f);
        buffer.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        buffer.startLifetime[i] = 4.0f;
        buffer.lifetime[i] = 4.0f - 4.0f * float(i) / float(count);
        buffer.size[i] = 0.1f;
        buffer.color[i] = ColorRGBA32(200, 180, 160, 255);
        buffer.randomSeed[i] = uint32_t(i) * 2654435761u;
    }
}

ParticleSystem* RainSystem(int quality)
{
    StartOnce();
    ParticleSystem* system = Create<ParticleSystem>();
    system->GetSettings().moveWithTransform = false;
    CollisionModule& collision = system->GetCollisionModule();
    collision.enabled = true;
    collision.type = kCollisionWorld;
    collision.quality = quality;
    return system;
}

void RunRain(benchmark::State& state, int quality, int64_t budget)
{
    ParticleSystem* system = RainSystem(quality);
    ParticleBuffer& buffer = system->GetParticles();
    for (auto _ : state)
    {
        state.PauseTiming();
        FillParticles(buffer, kRainParticles);
        state.ResumeTiming();
        system->GetState().rayBudget = budget;
        system->GetCollisionModule().Update(*system, buffer, 0, kRainStep);
        benchmark::DoNotOptimize(buffer.velocity.Data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kRainParticles));
    DeleteObjectImmediately(system);
}

void BM_ColorOverLifetimeInteger(benchmark::State& state)
{
    ParticleBuffer buffer;
    FillParticles(buffer, kColorParticles);
    ColorModule module;
    module.gradient.minMaxState = kMinMaxGradientGradient;
    module.gradient.maxGradient.m_Keys[1] = ColorRGBA32(20, 60, 255, 0);
    std::vector<uint32_t> colors(kColorParticles);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kColorParticles; ++i)
            colors[i] = buffer.color[i].GetUInt32();
        module.UpdateColors(buffer, colors.data(), 0, kColorParticles);
        benchmark::DoNotOptimize(colors.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kColorParticles));
}
BENCHMARK(BM_ColorOverLifetimeInteger);

void BM_ColorOverLifetimeFloatPeer(benchmark::State& state)
{
    ParticleBuffer buffer;
    FillParticles(buffer, kColorParticles);
    const float from[4] = {1.0f, 1.0f, 1.0f, 1.0f}, to[4] = {20 / 255.0f, 60 / 255.0f, 1.0f, 0.0f};
    std::vector<uint32_t> colors(kColorParticles);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kColorParticles; ++i)
        {
            const float start = buffer.startLifetime[i];
            const float t = std::clamp((start - buffer.lifetime[i]) / start, 0.0f, 1.0f);
            const ColorRGBA32 c = buffer.color[i];
            const float channels[4] = {float(c.r), float(c.g), float(c.b), float(c.a)};
            uint32_t packed = 0;
            for (int k = 0; k < 4; ++k)
            {
                const float g = from[k] + (to[k] - from[k]) * t;
                packed |= uint32_t(channels[k] * g + 0.5f) << (8 * k);
            }
            colors[i] = packed;
        }
        benchmark::DoNotOptimize(colors.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kColorParticles));
}
BENCHMARK(BM_ColorOverLifetimeFloatPeer);

void BM_WorldCollisionQuality1(benchmark::State& state) { RunRain(state, 1, 500); }
BENCHMARK(BM_WorldCollisionQuality1);

void BM_WorldCollisionQuality0(benchmark::State& state) { RunRain(state, 0, int64_t(kRainParticles)); }
BENCHMARK(BM_WorldCollisionQuality0);

// The same 5,000 rays as quality 0 casts, straight to Bullet's closest-hit test.
void BM_WorldCollisionBareBulletRays(benchmark::State& state)
{
    StartOnce();
    ParticleBuffer buffer;
    FillParticles(buffer, kRainParticles);
    btCollisionWorld* world = GetDynamicsScene()->GetBulletWorld();
    size_t hits = 0;
    for (auto _ : state)
    {
        hits = 0;
        for (size_t i = 0; i < kRainParticles; ++i)
        {
            const Vector3f to = buffer.position[i];
            const Vector3f from = to - buffer.velocity[i] * kRainStep;
            const btVector3 a(from.x, from.y, from.z), b(to.x, to.y, to.z);
            btCollisionWorld::ClosestRayResultCallback result(a, b);
            world->rayTest(a, b, result);
            hits += result.hasHit() ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
    state.SetItemsProcessed(state.iterations() * int64_t(kRainParticles));
}
BENCHMARK(BM_WorldCollisionBareBulletRays);
} // namespace

ORVEL_BENCHMARK_MAIN();
