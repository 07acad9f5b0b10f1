#pragma once
// A pool of reusable instances: one stock per prefab, spawning the idle instance that waited longest (or a
// new copy), despawning by deactivating, registered by name in the pool table from start-up to teardown.
// Seen from outside, its live instances are a read-only list.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Enumerable.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Pools/PrefabStock.h"
#include "Toolkits/Pools/TemplateLookup.h"

namespace PoolKit
{
class SpawnPool : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SpawnPool)
public:
    using Instances = PrefabStock::Instances;
    using StockList = System::Collections::Generic::List<PrefabStock>;
    using StockMap = System::Collections::Generic::Dictionary<System::String, PrefabStock>;

    ORVEL_DECLARE_FIELD(Name, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(ResetScale, bool);
    ORVEL_DECLARE_FIELD(InheritLayer, bool);
    ORVEL_DECLARE_FIELD(KeepParent, bool);
    ORVEL_DECLARE_FIELD(PersistAcrossScenes, bool);
    ORVEL_DECLARE_FIELD(Verbose, bool);
    ORVEL_DECLARE_FIELD(ConfiguredStocks, managed::Ref<StockList>);
    ORVEL_DECLARE_FIELD(ParticleWaitLimit, float);
    ORVEL_DECLARE_FIELD_WITH(Templates, (.NotSerialized()), managed::Ref<TemplateLookup>);
    ORVEL_DECLARE_FIELD_WITH(Stocks, (.NotSerialized()), managed::Ref<StockList>);
    ORVEL_DECLARE_FIELD_WITH(Live, (.NotSerialized()), managed::Ref<Instances>);
    ORVEL_DECLARE_FIELD_WITH(Root, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());

    ORVEL_DECLARE_METHOD(get_PersistAcrossScenes, bool());
    // Marks the root's object to survive scene loads when the root exists; clearing undoes nothing.
    ORVEL_DECLARE_METHOD(set_PersistAcrossScenes, void(bool value));
    ORVEL_DECLARE_METHOD(get_Root, managed::Ref<OrvelEngine::Transform>());
    ORVEL_DECLARE_METHOD(set_Root, void(OrvelEngine::Transform* value));

    // Spawning: by prefab or by a name of Templates (a missing name raises KeyNotFoundException). Null
    // when the stock is at its cap without recycling.
    ORVEL_DECLARE_METHOD(Spawn, managed::Ref<OrvelEngine::Transform>(OrvelEngine::Transform* prefab, OrvelEngine::Vector3 position,
                                                                     OrvelEngine::Quaternion rotation,
                                                                     OrvelEngine::Transform* parent));
    ORVEL_DECLARE_METHOD(Spawn, managed::Ref<OrvelEngine::Transform>(OrvelEngine::Transform* prefab, OrvelEngine::Vector3 position,
                                                                     OrvelEngine::Quaternion rotation));
    ORVEL_DECLARE_METHOD(Spawn, managed::Ref<OrvelEngine::Transform>(OrvelEngine::Transform* prefab));
    ORVEL_DECLARE_METHOD(Spawn, managed::Ref<OrvelEngine::Transform>(OrvelEngine::Transform* prefab, OrvelEngine::Transform* parent));
    ORVEL_DECLARE_METHOD(Spawn, managed::Ref<OrvelEngine::Transform>(System::String* prefabName, OrvelEngine::Vector3 position,
                                                                     OrvelEngine::Quaternion rotation,
                                                                     OrvelEngine::Transform* parent));
    ORVEL_DECLARE_METHOD(Spawn, managed::Ref<OrvelEngine::Transform>(System::String* prefabName, OrvelEngine::Vector3 position,
                                                                     OrvelEngine::Quaternion rotation));
    ORVEL_DECLARE_METHOD(Spawn, managed::Ref<OrvelEngine::Transform>(System::String* prefabName));
    ORVEL_DECLARE_METHOD(Spawn, managed::Ref<OrvelEngine::Transform>(System::String* prefabName, OrvelEngine::Transform* parent));

    // Despawning: a second despawn, or an object of no stock, only reports an error.
    ORVEL_DECLARE_METHOD(Despawn, void(OrvelEngine::Transform* instance));
    ORVEL_DECLARE_METHOD(Despawn, void(OrvelEngine::Transform* instance, OrvelEngine::Transform* parent));
    ORVEL_DECLARE_METHOD(DespawnAll, void());

    // The instance leaves its stock and the live list, untouched (for objects destroyed instead of pooled).
    ORVEL_DECLARE_METHOD(ForgetStockOf, void(OrvelEngine::Transform* instance));
    ORVEL_DECLARE_METHOD(IsLive, bool(OrvelEngine::Transform* instance));
    ORVEL_DECLARE_METHOD(AddStock, void(PrefabStock* stock));
    ORVEL_DECLARE_METHOD(FindStock, managed::Ref<PrefabStock>(OrvelEngine::Transform* prefab));
    ORVEL_DECLARE_METHOD(FindStock, managed::Ref<PrefabStock>(OrvelEngine::GameObject* prefabObject));
    ORVEL_DECLARE_METHOD(FindTemplate, managed::Ref<OrvelEngine::Transform>(OrvelEngine::Transform* instance));
    ORVEL_DECLARE_METHOD(FindTemplate, managed::Ref<OrvelEngine::GameObject>(OrvelEngine::GameObject* instance));
    ORVEL_DECLARE_METHOD(StocksByName, managed::Ref<StockMap>());
    // Takes an object the pool did not create into the stock of that prefab name.
    ORVEL_DECLARE_METHOD(Adopt, void(OrvelEngine::Transform* instance, System::String* prefabName, bool despawn, bool reparent));

    // The read-only list of live instances.
    ORVEL_DECLARE_METHOD(get_Count, int32_t());
    ORVEL_DECLARE_METHOD(get_Item, managed::Ref<OrvelEngine::Transform>(int32_t index));
    ORVEL_DECLARE_METHOD(Contains, bool(OrvelEngine::Transform* instance));
    ORVEL_DECLARE_METHOD(IndexOf, int32_t(OrvelEngine::Transform* instance));
    ORVEL_DECLARE_METHOD(CopyTo, void(managed::Array<OrvelEngine::Transform>* array, int32_t arrayIndex));
    ORVEL_DECLARE_METHOD(get_IsReadOnly, bool());
    // Each step reads the current count and element: changes while enumerating are not detected.
    managed::Generator<OrvelEngine::Transform> GetEnumerator();
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
    ORVEL_DECLARE_METHOD(Add, void(OrvelEngine::Transform* instance));
    ORVEL_DECLARE_METHOD(Insert, void(int32_t index, OrvelEngine::Transform* instance));
    ORVEL_DECLARE_METHOD(Remove, bool(OrvelEngine::Transform* instance));
    ORVEL_DECLARE_METHOD(RemoveAt, void(int32_t index));
    ORVEL_DECLARE_METHOD(set_Item, void(int32_t index, OrvelEngine::Transform* instance));
    ORVEL_DECLARE_METHOD(Clear, void());

private:
    void LogPool(std::string_view format, System::Object* a = nullptr, System::Object* b = nullptr);
    void ErrorPool(std::string_view format, System::Object* a = nullptr);
    void SendTaken(OrvelEngine::Transform* instance);
};
} // namespace PoolKit
