// A pooled effect's despawn routine: off the table back to the net pool in the frame it starts, on the table
// after at least its delay and then only once its particles have died out (at once when it has none).
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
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
    // The effect's system turned into one burst of the given length whose short-lived particles die soon after.
    static void MakeBurst(PooledEffect* effect, float seconds)
    {
        Ref<OrvelEngine::ParticleSystem> particles = effect->GetComponent<OrvelEngine::ParticleSystem>();
        ::ParticleSystem* native =
            GetNativeOrThrow<::ParticleSystem>(reinterpret_cast<ScriptingObjectPtr>(particles.Get()));
        native->GetSettings().looping = false;
        native->GetSettings().lengthInSec = seconds;
        native->GetInitialModule().startLifetime.scalar = 0.05f;
        native->GetInitialModule().startLifetime.BuildOptimized();
        particles->Play();
    }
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
    MakeBurst(effect.Get(), 0.3f);  // over before the delay ends: it still waits out the delay
    effect->StartCoroutine(effect->CreateDespawnRoutine(0.6f));
    for (int i = 0; i < 5; ++i)
        RunFrame(0.1);
    EXPECT_FALSE(particles->get_isPlaying());
    EXPECT_TRUE(IsLive(effect.Get()));
    RunFrame(0.05);
    EXPECT_TRUE(IsLive(effect.Get()));
    RunFrame(0.1);
    RunFrame(0.02);
    EXPECT_FALSE(IsLive(effect.Get()));

    // Still playing after its delay: back in the frame after its last particle died.
    Ref<PooledEffect> playing = SpawnEffect(0.0f, 0.0f);
    MakeBurst(playing.Get(), 2.0f);
    Ref<OrvelEngine::ParticleSystem> burst = playing->GetComponent<OrvelEngine::ParticleSystem>();
    playing->StartCoroutine(playing->CreateDespawnRoutine(0.6f));
    for (int i = 0; i < 15; ++i)
        RunFrame(0.1);
    EXPECT_TRUE(burst->get_isPlaying());
    int frames = 0;
    while (burst->get_isPlaying() && frames++ < 100)
    {
        EXPECT_TRUE(IsLive(playing.Get()));
        RunFrame(0.02);
    }
    EXPECT_FALSE(burst->get_isPlaying()) << "the burst dies out";
    EXPECT_GT(frames, 20) << "not before its length";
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
