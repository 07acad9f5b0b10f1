// Spawns of sounds, particle systems and legacy emitters that give their instance back once they are done,
// and despawns after a delay. Each is a routine on the pool, stopped by its teardown; a routine remembers the
// spawn it belongs to and ends quietly once that spawn is over (despawned, or taken again by someone else).
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/Pools/PoolTexts.h"
#include "Toolkits/Pools/SpawnPool.h"

namespace PoolKit
{
using managed::Ref;
using OrvelEngine::AudioSource;
using OrvelEngine::ParticleEmitter;
using OrvelEngine::ParticleSystem;
using OrvelEngine::Quaternion;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace texts = PoolTexts;

namespace
{
constexpr float kSpawnParticleLookDelay = 0.25f;

template <typename T>
Ref<T> SpawnedComponentOf(Transform* instance)
{
    if (instance == nullptr)
        return nullptr;
    return managed::NullCheck(instance->GetComponent<T>().Get());
}
} // namespace

void SpawnPool::WarnWaitLimit()
{
    Ref<String> line = bcl::Format(PoolText(texts::kParticleWaitLimit), Name, ParticleWaitLimit);
    OrvelEngine::Debug::LogWarning(line.Get());
}

Ref<AudioSource> SpawnPool::SpawnAudio(AudioSource* prefab, Vector3 position, Quaternion rotation, Transform* parent)
{
    Ref<SpawnPool> keep(this);
    Ref<Transform> instance = Spawn(managed::NullCheck(prefab)->get_transform().Get(), position, rotation, parent);
    Ref<AudioSource> source = SpawnedComponentOf<AudioSource>(instance.Get());
    if (source == nullptr)
        return nullptr;
    source->Play();
    StartCoroutine(DespawnWhenAudioEnds(source, SpawnNumberOf(instance.Get())));
    return source;
}

Ref<AudioSource> SpawnPool::SpawnAudio(AudioSource* prefab, Vector3 position, Quaternion rotation)
{
    return SpawnAudio(prefab, position, rotation, static_cast<Transform*>(nullptr));
}

Ref<AudioSource> SpawnPool::SpawnAudio(AudioSource* prefab)
{
    return SpawnAudio(prefab, Vector3::get_zero(), Quaternion::get_identity(), static_cast<Transform*>(nullptr));
}

Ref<AudioSource> SpawnPool::SpawnAudio(AudioSource* prefab, Transform* parent)
{
    return SpawnAudio(prefab, Vector3::get_zero(), Quaternion::get_identity(), parent);
}

Ref<ParticleSystem> SpawnPool::SpawnParticles(ParticleSystem* prefab, Vector3 position, Quaternion rotation, Transform* parent)
{
    Ref<SpawnPool> keep(this);
    Ref<Transform> instance = Spawn(managed::NullCheck(prefab)->get_transform().Get(), position, rotation, parent);
    Ref<ParticleSystem> system = SpawnedComponentOf<ParticleSystem>(instance.Get());
    if (system == nullptr)
        return nullptr;
    StartCoroutine(DespawnWhenParticlesEnd(system, SpawnNumberOf(instance.Get())));
    return system;
}

Ref<ParticleSystem> SpawnPool::SpawnParticles(ParticleSystem* prefab, Vector3 position, Quaternion rotation)
{
    return SpawnParticles(prefab, position, rotation, static_cast<Transform*>(nullptr));
}

Ref<ParticleEmitter> SpawnPool::SpawnEmitter(ParticleEmitter* prefab, Vector3 position, Quaternion rotation)
{
    return SpawnEmitter(prefab, position, rotation, nullptr, OrvelEngine::Color());
}

Ref<ParticleEmitter> SpawnPool::SpawnEmitter(ParticleEmitter* prefab, Vector3 position, Quaternion rotation,
                                             String* colourProperty, OrvelEngine::Color colour)
{
    Ref<SpawnPool> keep(this);
    Ref<Transform> instance = Spawn(managed::NullCheck(prefab)->get_transform().Get(), position, rotation);
    Ref<ParticleEmitter> emitter = SpawnedComponentOf<ParticleEmitter>(instance.Get());
    if (emitter == nullptr)
        return nullptr;
    Ref<OrvelEngine::ParticleAnimator> animator = instance->GetComponent<OrvelEngine::ParticleAnimator>();
    if (OrvelEngine::Object::op_Implicit(animator.Get()))
        animator->set_autodestruct(false);
    if (colourProperty != nullptr)
    {
        Ref<OrvelEngine::Renderer> renderer = managed::As<OrvelEngine::Renderer>(emitter->get_renderer().Get());
        Ref<OrvelEngine::Material> material = managed::NullCheck(renderer.Get())->get_material();
        managed::NullCheck(material.Get())->SetColor(colourProperty, colour);
    }
    emitter->set_emit(true);
    StartCoroutine(DespawnWhenEmitterEmpty(emitter, SpawnNumberOf(instance.Get())));
    return emitter;
}

void SpawnPool::Despawn(Transform* instance, float seconds)
{
    Ref<SpawnPool> keep(this);
    if (seconds <= 0.0f)
    {
        Despawn(instance);
        return;
    }
    StartCoroutine(DespawnAfterDelay(instance, nullptr, false, seconds, SpawnNumberOf(instance)));
}

void SpawnPool::Despawn(Transform* instance, Transform* parent, float seconds)
{
    Ref<SpawnPool> keep(this);
    if (seconds <= 0.0f)
    {
        Despawn(instance, parent);
        return;
    }
    StartCoroutine(DespawnAfterDelay(instance, parent, true, seconds, SpawnNumberOf(instance)));
}

managed::Enumerator SpawnPool::DespawnAfterDelay(Ref<Transform> instance, Ref<Transform> parent, bool setParent, float seconds,
                                                 int32_t spawn)
{
    Ref<OrvelEngine::GameObject> object = managed::NullCheck(instance.Get())->get_gameObject();
    while (seconds > 0.0f)
    {
        co_yield nullptr;
        if (!object->get_activeInHierarchy() || SpawnNumberOf(instance.Get()) != spawn)
            co_return;
        seconds -= OrvelEngine::Time::get_deltaTime();
    }
    if (SpawnNumberOf(instance.Get()) != spawn)
        co_return;
    if (setParent)
        Despawn(instance.Get(), parent.Get());
    else
        Despawn(instance.Get());
}

managed::Enumerator SpawnPool::DespawnWhenAudioEnds(Ref<AudioSource> source, int32_t spawn)
{
    Ref<Transform> instance = source->get_transform();
    co_yield nullptr;
    while (SpawnNumberOf(instance.Get()) == spawn && source->get_isPlaying())
        co_yield nullptr;
    // Despawned elsewhere meanwhile (it stopped playing as it went idle): that despawn stands.
    if (SpawnNumberOf(instance.Get()) == spawn)
        Despawn(instance.Get());
}

managed::Enumerator SpawnPool::DespawnWhenParticlesEnd(Ref<ParticleSystem> system, int32_t spawn)
{
    Ref<Transform> instance = system->get_transform();
    co_yield managed::New<OrvelEngine::WaitForSeconds>(system->get_startDelay() + kSpawnParticleLookDelay);
    float elapsed = 0.0f;
    for (;;)
    {
        if (SpawnNumberOf(instance.Get()) != spawn)
            co_return;
        // Switched off by other code: its particles go, the instance stays live. Looked at before the
        // particles, because switching a system off stops it.
        if (!system->get_gameObject()->get_activeInHierarchy())
        {
            system->Clear(true);
            co_return;
        }
        if (!system->IsAlive(true))
            break;
        elapsed += OrvelEngine::Time::get_deltaTime();
        if (elapsed > ParticleWaitLimit)
            WarnWaitLimit();
        co_yield nullptr;
    }
    if (SpawnNumberOf(instance.Get()) == spawn)
        Despawn(instance.Get());
}

managed::Enumerator SpawnPool::DespawnWhenEmitterEmpty(Ref<ParticleEmitter> emitter, int32_t spawn)
{
    Ref<Transform> instance = emitter->get_transform();
    co_yield nullptr;
    co_yield managed::New<OrvelEngine::WaitForEndOfFrame>();
    float elapsed = 0.0f;
    while (emitter->get_particleCount() > 0)
    {
        if (SpawnNumberOf(instance.Get()) != spawn)
            co_return;
        elapsed += OrvelEngine::Time::get_deltaTime();
        if (elapsed > ParticleWaitLimit)
            WarnWaitLimit();
        co_yield nullptr;
    }
    if (SpawnNumberOf(instance.Get()) != spawn)
        co_return;
    emitter->set_emit(false);
    Despawn(instance.Get());
}
} // namespace PoolKit
