#pragma once
// The peer of the toolkits' press benchmarks: the press point's ray (from the camera plane along +z) through the
// physics world's Bullet collision world, `count` times an iteration.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace bench
{
inline void BareBulletRays(benchmark::State& state, float x, float y, float farZ, int32_t count)
{
    btCollisionWorld* bullet = GetDynamicsScene()->GetBulletWorld();
    const btVector3 from(x, y, 0.5f), to(x, y, farZ);
    for (auto _ : state)
        for (int32_t i = 0; i < count; ++i)
        {
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            bullet->rayTest(from, to, result);
            benchmark::DoNotOptimize(result.m_collisionObject);
        }
}
} // namespace bench
