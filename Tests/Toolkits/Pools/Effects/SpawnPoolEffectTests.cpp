// The pool's self-returning spawns and timed despawns on the real frame: a tone on the loopback audio device,
// particle systems, and plain objects given back after a delay, with the spawn each routine belongs to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "ScriptAPI/Audio/AudioClip.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Support/LoopbackAudio.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Toolkits/Pools/SpawnPool.h"
#include "Tools/AudioSynth/AudioSynth.h"

namespace
{
using managed::Ref;
using OrvelEngine::Transform;
constexpr int32_t kEffectTestRate = 48000;

class SpawnPoolEffectTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        time->SetMaximumDeltaTime(100.0f);
        loopback.Start();
        audioManager = loopback.manager;
        Orvel::GameObject* native = NewGameObject("EffectPool", false);
        Ref<OrvelEngine::GameObject> holder(reinterpret_cast<OrvelEngine::GameObject*>(ScriptingWrapperFor(native)));
        pool = holder->AddComponent<PoolKit::SpawnPool>();
        pool->Name = System::String::New("Effects");
        holder->SetActive(true);
    }
    void TearDown() override
    {
        if (pool != nullptr)
            OrvelEngine::Object::DestroyImmediate(pool->get_gameObject().Get());
        pool = nullptr;
        ScriptComponentTest::TearDown();
        if (clip != nullptr)
            DeleteObjectImmediately(clip);
        loopback.Stop();
    }
    static Ref<OrvelEngine::GameObject> Prefab(const char* name)
    {
        Orvel::GameObject* native = NewGameObject(name, true);
        return Ref<OrvelEngine::GameObject>(reinterpret_cast<OrvelEngine::GameObject*>(ScriptingWrapperFor(native)));
    }
    // A prefab whose particle system waits the delay before it plays, or plays at once and loops for ever.
    static Ref<OrvelEngine::ParticleSystem> ParticlePrefab(float startDelay, bool playOnAwake)
    {
        Ref<OrvelEngine::GameObject> prefab = Prefab("Sparks");
        Ref<OrvelEngine::ParticleSystem> system = prefab->AddComponent<OrvelEngine::ParticleSystem>();
        ::ParticleSystem* native = ScriptingObjectToNative<::ParticleSystem>(reinterpret_cast<ScriptingObjectPtr>(system.Get()));
        native->GetSettings().startDelay = startDelay;
        native->GetSettings().playOnAwake = playOnAwake;
        return system;
    }
    // Frames of the seconds, the loopback mixer rendering each one.
    void Frames(int count, double seconds)
    {
        std::vector<float> out(static_cast<size_t>(seconds * kEffectTestRate) * 2);
        for (int i = 0; i < count; ++i)
        {
            audioManager->GetKitSystem()->RenderLoopback(out.data(), static_cast<int32_t>(out.size() / 2));
            RunFrame(seconds);
        }
    }

    LoopbackAudio loopback;
    AudioManager* audioManager = nullptr;
    AudioClip* clip = nullptr;
    Ref<PoolKit::SpawnPool> pool;
};

TEST_F(SpawnPoolEffectTest, ATimedDespawnWaitsItsSecondsOfFrameTimeUnlessItsSpawnEndsFirst)
{
    Ref<OrvelEngine::GameObject> prefab = Prefab("Coin");
    Ref<Transform> now = pool->Spawn(prefab->get_transform().Get());
    pool->Despawn(now.Get(), 0.0f);
    EXPECT_FALSE(pool->IsLive(now.Get())) << "no delay: at once";

    Ref<Transform> later = pool->Spawn(prefab->get_transform().Get());
    pool->Despawn(later.Get(), 2.0f);
    Frames(3, 0.5);
    EXPECT_TRUE(pool->IsLive(later.Get())) << "1.5 s";
    RunFrame(0.5);
    EXPECT_FALSE(pool->IsLive(later.Get())) << "2 s";

    // Despawned directly and taken again by someone else: the old timer leaves the new spawn alone.
    Ref<Transform> reused = pool->Spawn(prefab->get_transform().Get());
    pool->Despawn(reused.Get(), 1.0f);
    pool->Despawn(reused.Get());
    Ref<Transform> again = pool->Spawn(prefab->get_transform().Get());
    ASSERT_EQ(again, reused) << "the idle instance is taken again";
    Frames(4, 0.5);
    EXPECT_TRUE(pool->IsLive(again.Get()));
    EXPECT_EQ(log.Count("already despawned"), 0u);

    // Switched off by other code meanwhile: the routine ends and the instance stays live.
    again->get_gameObject()->SetActive(false);
    pool->Despawn(again.Get(), again.Get(), 0.5f);
    Frames(3, 0.5);
    EXPECT_TRUE(pool->IsLive(again.Get()));
}

TEST_F(SpawnPoolEffectTest, ASoundGoesBackOnceItsClipHasPlayed)
{
    clip = static_cast<AudioClip*>(Object::CreateObjectByClassID(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    const std::vector<uint8_t> bytes = synth::EncodeWav(synth::Tone(440.0f, 0.25f, kEffectTestRate, 1, kEffectTestRate / 2),
                                                        1, kEffectTestRate, synth::kWavFloat32);
    clip->SetDataFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), false, false, 0, false, audio::kTypeWav, 0);
    Ref<OrvelEngine::GameObject> prefab = Prefab("Tone");
    Ref<OrvelEngine::AudioSource> source = prefab->AddComponent<OrvelEngine::AudioSource>();
    source->set_clip(reinterpret_cast<OrvelEngine::AudioClip*>(ScriptingWrapperFor(clip)));
    Ref<OrvelEngine::AudioSource> played = pool->SpawnAudio(source.Get());
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(played->get_isPlaying()) << "at once";
    Ref<Transform> instance = played->get_transform();
    Frames(3, 0.1);
    EXPECT_TRUE(pool->IsLive(instance.Get())) << "a half-second tone after 0.3 s";
    for (int i = 0; i < 40 && pool->IsLive(instance.Get()); ++i)
        Frames(1, 0.1);
    EXPECT_FALSE(pool->IsLive(instance.Get()));
    EXPECT_FALSE(played->get_isPlaying());

    // Taken again from the idle stock, it plays its clip again and goes back again.
    Ref<OrvelEngine::AudioSource> again = pool->SpawnAudio(source.Get());
    ASSERT_EQ(again, played) << "the idle instance";
    EXPECT_TRUE(again->get_isPlaying());
    for (int i = 0; i < 40 && pool->IsLive(instance.Get()); ++i)
        Frames(1, 0.1);
    EXPECT_FALSE(pool->IsLive(instance.Get())) << "the second play ends too";
}

TEST_F(SpawnPoolEffectTest, ParticlesAreFirstLookedAtAfterTheirDelayAndAQuarterSecond)
{
    Ref<OrvelEngine::ParticleSystem> prefab = ParticlePrefab(1.0f, false);
    Ref<OrvelEngine::ParticleSystem> system = pool->SpawnParticles(prefab.Get(), OrvelEngine::Vector3(0, 0, 0),
                                                                   OrvelEngine::Quaternion::get_identity());
    ASSERT_NE(system, nullptr);
    Ref<Transform> instance = system->get_transform();
    Frames(4, 0.25);
    EXPECT_TRUE(pool->IsLive(instance.Get())) << "1 s";
    RunFrame(0.25);
    RunFrame(0.25);
    EXPECT_FALSE(pool->IsLive(instance.Get())) << "nothing alive once looked at";
}

TEST_F(SpawnPoolEffectTest, ParticlesSwitchedOffWhileAliveAreClearedAndStayLive)
{
    pool->ParticleWaitLimit = 0.5f;
    Ref<OrvelEngine::ParticleSystem> prefab = ParticlePrefab(0.0f, true);
    Ref<OrvelEngine::ParticleSystem> system = pool->SpawnParticles(prefab.Get(), OrvelEngine::Vector3(0, 0, 0),
                                                                   OrvelEngine::Quaternion::get_identity());
    ASSERT_NE(system, nullptr);
    system->Play();
    Ref<Transform> instance = system->get_transform();
    Frames(8, 0.25);
    EXPECT_TRUE(pool->IsLive(instance.Get())) << "a looping system never dies";
    EXPECT_GE(log.Count("wait limit"), 4u) << "warned every frame past the limit";
    instance->get_gameObject()->SetActive(false);
    Frames(4, 0.25);
    EXPECT_TRUE(pool->IsLive(instance.Get()));
    EXPECT_FALSE(system->IsAlive(true));
}
} // namespace
