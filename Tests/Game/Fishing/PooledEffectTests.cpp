// A pooled effect's despawn routine: off the table back to the net pool in the frame it starts, on the table
// after at least its delay and then only once its particles have stopped (at once when it has none).
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Fishing/BulletTestSupport.h"

namespace bullettest
{
namespace
{
using managed::Ref;
using OrvelEngine::Vector3;

class PooledEffectTest : public BulletTest
{
protected:
    Ref<PooledEffect> SpawnEffect(float x, float z)
    {
        Ref<OrvelEngine::Transform> body = netPool->Spawn(netPrefab.Get());
        body->set_position(Vector3(x, 0.0f, z));
        body->GetComponent<OrvelEngine::ParticleSystem>()->Play();
        return body->GetComponent<PooledEffect>();
    }
    bool IsLive(PooledEffect* effect) { return netPool->IsLive(effect->get_transform().Get()); }
};

TEST_F(PooledEffectTest, OffTheTableItGoesBackInTheFrameItStarts)
{
    for (float x : {53.35f, -60.0f})
    {
        Ref<PooledEffect> effect = SpawnEffect(x, 0.0f);
        effect->StartCoroutine(effect->CreateDespawnRoutine(0.6f));
        EXPECT_FALSE(IsLive(effect.Get())) << x;
    }
}

TEST_F(PooledEffectTest, OnTheTableItWaitsItsDelayAndThenItsParticles)
{
    Ref<PooledEffect> effect = SpawnEffect(53.34f, 30.0f);  // the corner is on the table
    Ref<OrvelEngine::ParticleSystem> particles = effect->GetComponent<OrvelEngine::ParticleSystem>();
    effect->StartCoroutine(effect->CreateDespawnRoutine(0.6f));
    for (int i = 0; i < 5; ++i)
        RunFrame(0.1);
    EXPECT_TRUE(IsLive(effect.Get()));
    particles->Stop();  // stopped before the delay ends: it still waits out the delay
    RunFrame(0.05);
    EXPECT_TRUE(IsLive(effect.Get()));
    RunFrame(0.1);
    RunFrame(0.02);
    EXPECT_FALSE(IsLive(effect.Get()));

    Ref<PooledEffect> playing = SpawnEffect(0.0f, 0.0f);
    playing->StartCoroutine(playing->CreateDespawnRoutine(0.6f));
    for (int i = 0; i < 20; ++i)
        RunFrame(0.1);
    EXPECT_TRUE(IsLive(playing.Get()));
    playing->GetComponent<OrvelEngine::ParticleSystem>()->Stop();
    RunFrame(0.02);
    EXPECT_FALSE(IsLive(playing.Get()));

    // Without particles (a plain flash) it goes back once its delay is over, without an error.
    Ref<PooledEffect> plain = SpawnEffect(0.0f, 0.0f);
    OrvelEngine::Object::DestroyImmediate(plain->GetComponent<OrvelEngine::ParticleSystem>().Get());
    plain->StartCoroutine(plain->CreateDespawnRoutine(0.6f));
    for (int i = 0; i < 5; ++i)
        RunFrame(0.1);
    EXPECT_TRUE(IsLive(plain.Get()));
    RunFrame(0.15);
    EXPECT_FALSE(IsLive(plain.Get()));
}
} // namespace
} // namespace bullettest
