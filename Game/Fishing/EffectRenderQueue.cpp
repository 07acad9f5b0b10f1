#include "Game/Fishing/EffectRenderQueue.h"

#include "Game/Shell/BeamEffect.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/Pools/PoolTable.h"

using managed::Ref;
using OrvelEngine::Renderer;

ORVEL_DEFINE_CLASS(EffectRenderQueue, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "EffectRenderQueue") {}

namespace
{
void EffectSetQueueOf(Renderer* renderer, int32_t queue)
{
    if (!OrvelEngine::Object::op_Implicit(renderer))
        return;
    Ref<OrvelEngine::Material> material = renderer->get_sharedMaterial();
    managed::NullCheck(material.Get())->set_renderQueue(queue);
}
} // namespace

void EffectRenderQueue::Start()
{
    ApplyRenderQueue(RenderQueue);
}

void EffectRenderQueue::ApplyRenderQueue(int32_t queue)
{
    Ref<Renderer> own = GetComponent<Renderer>();
    EffectSetQueueOf(own.Get(), queue);
    Ref<OrvelEngine::Transform> transform = get_transform();
    const int32_t count = transform->get_childCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<Renderer> renderer = transform->GetChild(i)->GetComponent<Renderer>();
        EffectSetQueueOf(renderer.Get(), queue);
    }
}

void EffectRenderQueue::DespawnAfter(float delay)
{
    StartCoroutine(DespawnRoutine(delay));
}

managed::Enumerator EffectRenderQueue::DespawnRoutine(float delay)
{
    co_yield managed::New<OrvelEngine::WaitForSeconds>(delay);
    for (;;)
    {
        Ref<OrvelEngine::ParticleSystem> particles = GetComponent<OrvelEngine::ParticleSystem>();
        if (!managed::NullCheck(particles.Get())->get_isPlaying())
            break;
        co_yield nullptr;
    }
    Ref<EffectRenderQueue> keep(this);
    Ref<PoolKit::SpawnPool> pool = PoolKit::PoolRegistry::get_Table()->get_Item(System::String::New(BeamEffect::kEffectPoolName).Get());
    pool->Despawn(get_transform().Get());
}
