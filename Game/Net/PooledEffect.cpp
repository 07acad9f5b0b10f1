#include "Game/Net/PooledEffect.h"

#include "Game/Data/GameState.h"
#include "Game/Fishing/TableNames.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/Pools/PoolTable.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(PooledEffect, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PooledEffect") {}

void PooledEffect::Ctor()
{
}

managed::Enumerator PooledEffect::CreateDespawnRoutine(float delay)
{
    // Off the table nobody sees it play: back at once, whatever the delay.
    if (!GameState::IsInPlayArea(get_transform()->get_position()))
    {
        ReturnToPool();
        co_return;
    }
    co_yield managed::New<OrvelEngine::WaitForSeconds>(delay);
    for (;;)
    {
        // An effect without particles (a plain flash) has nothing more to wait for.
        Ref<OrvelEngine::ParticleSystem> particles = GetComponent<OrvelEngine::ParticleSystem>();
        if (!OrvelEngine::Object::op_Implicit(particles.Get()) || !particles->get_isPlaying())
            break;
        co_yield nullptr;
    }
    ReturnToPool();
}

void PooledEffect::ReturnToPool()
{
    Ref<PooledEffect> keep(this);
    Ref<PoolKit::SpawnPool> pool = PoolKit::PoolRegistry::get_Table()->get_Item(ORVEL_STR(TableNames::kNetPool));
    pool->Despawn(get_transform().Get());
}
