// Spawning and despawning: by prefab or by template name, with the parenting rule and the notifications.
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/Pools/PoolTexts.h"
#include "Toolkits/Pools/SpawnPool.h"

namespace PoolKit
{
using managed::Ref;
using OrvelEngine::Quaternion;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace texts = PoolTexts;

void SpawnPool::SendTaken(Transform* instance)
{
    Ref<OrvelEngine::GameObject> object = instance->get_gameObject();
    object->BroadcastMessage(PoolText(texts::kTakenFromPoolMessage), this,
                             OrvelEngine::SendMessageOptions::DontRequireReceiver);
}

Ref<Transform> SpawnPool::Spawn(Transform* prefab, Vector3 position, Quaternion rotation, Transform* parent)
{
    Ref<SpawnPool> keep(this);
    Ref<OrvelEngine::GameObject> prefabObject = managed::NullCheck(prefab)->get_gameObject();
    const bool hasParent = OrvelEngine::Object::op_Implicit(parent);
    Ref<Transform> instance;
    Ref<PrefabStock> stock;
    for (Ref<PrefabStock> candidate : *Stocks)
        if (OrvelEngine::Object::op_Equality(candidate->TemplateObject.Get(), prefabObject.Get()))
        {
            stock = candidate;
            break;
        }
    if (stock != nullptr)
    {
        instance = stock->TakeInstance(position, rotation);
        if (instance == nullptr)
            return nullptr;
        if (hasParent)
        {
            instance->set_parent(parent);
        }
        else if (!KeepParent)
        {
            Ref<Transform> current = instance->get_parent();
            if (OrvelEngine::Object::op_Inequality(current.Get(), Root.Get()))
                instance->set_parent(Root.Get());
        }
    }
    else
    {
        // A prefab met for the first time gets a stock of its own with the defaults (one preloaded).
        stock = managed::New<PrefabStock>(prefab);
        AddStock(stock.Get());
        instance = stock->TakeInstance(position, rotation);
        if (instance == nullptr)
            return nullptr;
        instance->set_parent(hasParent ? parent : Root.Get());
    }
    Live->Add(instance);
    SpawnNumbers->set_Item(instance.Get(), ++LastSpawnNumber);
    SendTaken(instance.Get());
    return instance;
}

Ref<Transform> SpawnPool::Spawn(Transform* prefab, Vector3 position, Quaternion rotation)
{
    return Spawn(prefab, position, rotation, static_cast<Transform*>(nullptr));
}

Ref<Transform> SpawnPool::Spawn(Transform* prefab)
{
    return Spawn(prefab, Vector3::get_zero(), Quaternion::get_identity(), static_cast<Transform*>(nullptr));
}

Ref<Transform> SpawnPool::Spawn(Transform* prefab, Transform* parent)
{
    return Spawn(prefab, Vector3::get_zero(), Quaternion::get_identity(), parent);
}

Ref<Transform> SpawnPool::Spawn(String* prefabName, Vector3 position, Quaternion rotation, Transform* parent)
{
    Ref<Transform> prefab = Templates->get_Item(prefabName);
    return Spawn(prefab.Get(), position, rotation, parent);
}

Ref<Transform> SpawnPool::Spawn(String* prefabName, Vector3 position, Quaternion rotation)
{
    return Spawn(prefabName, position, rotation, static_cast<Transform*>(nullptr));
}

Ref<Transform> SpawnPool::Spawn(String* prefabName)
{
    return Spawn(prefabName, Vector3::get_zero(), Quaternion::get_identity(), static_cast<Transform*>(nullptr));
}

Ref<Transform> SpawnPool::Spawn(String* prefabName, Transform* parent)
{
    return Spawn(prefabName, Vector3::get_zero(), Quaternion::get_identity(), parent);
}

// The pool's own moves keep a live instance in exactly one list. So for a live instance the live lists, which
// are short, are searched first: a walk of every earlier stock's idle list (a full pool of idle coins after a
// kill) would only find it absent. A destroyed instance equals every destroyed item of any list, so it keeps the
// walk in stock order, each stock's live list before its idle one.
void SpawnPool::Despawn(Transform* instance)
{
    Ref<SpawnPool> keep(this);
    Ref<Transform> held(instance);
    const bool alive = OrvelEngine::Object::op_Implicit(instance);
    for (Ref<PrefabStock> stock : *Stocks)
    {
        if (stock->Live->Contains(held))
        {
            stock->ReturnInstance(instance, true);
            Live->Remove(held);
            SpawnNumbers->Remove(instance);
            return;
        }
        if (!alive && stock->Idle->Contains(held))
        {
            ReportAlreadyDespawned(instance);
            return;
        }
    }
    if (alive)
        for (Ref<PrefabStock> stock : *Stocks)
            if (stock->Idle->Contains(held))
            {
                ReportAlreadyDespawned(instance);
                return;
            }
    Ref<String> name = managed::NullCheck(instance)->get_name();
    ErrorPool(texts::kNotInPool, name.Get());
}

void SpawnPool::ReportAlreadyDespawned(Transform* instance)
{
    Ref<String> name = managed::NullCheck(instance)->get_name();
    ErrorPool(texts::kAlreadyDespawned, name.Get());
}

void SpawnPool::Despawn(Transform* instance, Transform* parent)
{
    managed::NullCheck(instance)->set_parent(parent);
    Despawn(instance);
}

void SpawnPool::DespawnAll()
{
    Ref<SpawnPool> keep(this);
    Ref<Instances> copy = managed::New<Instances>();
    copy->AddRange(Live.Get());
    for (int32_t i = 0; i < copy->get_Count(); ++i)
    {
        Ref<Transform> instance = copy->get_Item(i);
        Despawn(instance.Get());
    }
}

void SpawnPool::ForgetStockOf(Transform* instance)
{
    Ref<Transform> held(instance);
    for (Ref<PrefabStock> stock : *Stocks)
        if (stock->Holds(instance))
        {
            // Only this instance leaves: the stock's other instances stay pooled.
            stock->Live->Remove(held);
            stock->Idle->Remove(held);
            break;
        }
    Live->Remove(held);
    SpawnNumbers->Remove(instance);
}

// The spawn numbers hold exactly the live instances (each enters and leaves them with the live list), so one
// lookup answers what a walk of the live list would: the timed routines ask every frame.
int32_t SpawnPool::SpawnNumberOf(Transform* instance)
{
    int32_t number = 0;
    return instance != nullptr && SpawnNumbers->TryGetValue(Ref<Transform>(instance), number) ? number : 0;
}

bool SpawnPool::IsLive(Transform* instance)
{
    return instance != nullptr && SpawnNumbers->ContainsKey(Ref<Transform>(instance));
}
} // namespace PoolKit
