#include "Game/Shell/BeamEffect.h"

#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/Pools/PoolTable.h"
#include "Toolkits/Pools/SpawnPool.h"

using managed::Ref;
using OrvelEngine::Object;
using OrvelEngine::Vector3;
using System::String;

ORVEL_DEFINE_CLASS(BeamEffect, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "BeamEffect") {}

namespace
{
Ref<PoolKit::SpawnPool> BeamEffectPool(const char* name)
{
    Ref<String> key = String::New(name);
    return PoolKit::PoolRegistry::get_Table()->get_Item(key.Get());
}
} // namespace

void BeamEffect::Awake()
{
    Particles = GetComponent<OrvelEngine::ParticleSystem>();
    ParticleRenderer = GetComponent<OrvelEngine::ParticleSystemRenderer>();
}

void BeamEffect::Fire(OrvelEngine::Transform* hitPrefab, Vector3 from, Vector3 to)
{
    Ref<OrvelEngine::ParticleSystem> particles = Particles;
    Ref<OrvelEngine::ParticleSystemRenderer> renderer = ParticleRenderer;
    if (!Object::op_Implicit(particles.Get()) || !Object::op_Implicit(renderer.Get()))
        return;
    if (!Object::op_Implicit(AimPoint.Get()))
    {
        Ref<OrvelEngine::GameObject> aim = managed::New<OrvelEngine::GameObject>();
        aim->SetActive(false);
        AimPoint = aim;
    }
    Ref<OrvelEngine::Transform> aim = AimPoint->get_transform();
    aim->set_position(to);
    particles->set_startSize(Width);
    renderer->set_lengthScale(Vector3::Distance(from, to) / Width);
    Ref<OrvelEngine::Transform> own = get_transform();
    own->set_position(from);
    own->LookAt(aim.Get(), Vector3(0.0f, 1.0f, 0.0f));
    Ref<OrvelEngine::Transform> hit = BeamEffectPool(kEffectPoolName)->Spawn(hitPrefab);
    HitEffect = hit;
    hit->set_position(to);
    Ref<OrvelEngine::ParticleSystem> hitParticles = hit->GetComponent<OrvelEngine::ParticleSystem>();
    if (Object::op_Implicit(hitParticles.Get()))
        hitParticles->Play();
    StartCoroutine(WaitAndRemove());
}

managed::Enumerator BeamEffect::WaitAndRemove()
{
    // Despawning the beam may drop its last reference while the fields below are still read.
    Ref<BeamEffect> keep(this);
    co_yield managed::New<OrvelEngine::WaitForSeconds>(Duration);
    BeamEffectPool(kBeamPoolName)->Despawn(get_transform().Get());
    BeamEffectPool(kEffectPoolName)->Despawn(HitEffect.Get());
    Object::DestroyImmediate(AimPoint.Get(), false);
}
