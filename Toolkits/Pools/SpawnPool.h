#pragma once
// A pool of reusable instances: one stock per prefab, spawning the idle instance that waited longest (or a
// new copy), despawning by deactivating, registered by name in the pool table from start-up to teardown.
// Seen from outside, its live instances are a read-only list.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Enumerable.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/ParticleEmitter.h"
#include "ScriptAPI/ParticleSystem.h"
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
    using SpawnNumberMap = System::Collections::Generic::Dictionary<OrvelEngine::Transform, int32_t>;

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
    // Each live instance's spawn number: a timed routine ends quietly once its spawn is over.
    ORVEL_DECLARE_FIELD_WITH(SpawnNumbers, (.NotSerialized()), managed::Ref<SpawnNumberMap>);
    ORVEL_DECLARE_FIELD_WITH(LastSpawnNumber, (.NotSerialized()), int32_t);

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

    // Spawns that give the instance back by themselves: once the sound has played, the particles have died
    // out or the emitter is empty. Null when nothing was spawned.
    ORVEL_DECLARE_METHOD(SpawnAudio, managed::Ref<OrvelEngine::AudioSource>(OrvelEngine::AudioSource* prefab, OrvelEngine::Vector3 position,
                                                                            OrvelEngine::Quaternion rotation, OrvelEngine::Transform* parent));
    ORVEL_DECLARE_METHOD(SpawnAudio, managed::Ref<OrvelEngine::AudioSource>(OrvelEngine::AudioSource* prefab, OrvelEngine::Vector3 position,
                                                                            OrvelEngine::Quaternion rotation));
    ORVEL_DECLARE_METHOD(SpawnAudio, managed::Ref<OrvelEngine::AudioSource>(OrvelEngine::AudioSource* prefab));
    ORVEL_DECLARE_METHOD(SpawnAudio, managed::Ref<OrvelEngine::AudioSource>(OrvelEngine::AudioSource* prefab, OrvelEngine::Transform* parent));
    ORVEL_DECLARE_METHOD(SpawnParticles, managed::Ref<OrvelEngine::ParticleSystem>(OrvelEngine::ParticleSystem* prefab, OrvelEngine::Vector3 position,
                                                                                   OrvelEngine::Quaternion rotation, OrvelEngine::Transform* parent));
    ORVEL_DECLARE_METHOD(SpawnParticles, managed::Ref<OrvelEngine::ParticleSystem>(OrvelEngine::ParticleSystem* prefab, OrvelEngine::Vector3 position,
                                                                                   OrvelEngine::Quaternion rotation));
    ORVEL_DECLARE_METHOD(SpawnEmitter, managed::Ref<OrvelEngine::ParticleEmitter>(OrvelEngine::ParticleEmitter* prefab, OrvelEngine::Vector3 position,
                                                                                  OrvelEngine::Quaternion rotation));
    // Sets the colour property on the material of the emitter's renderer before emission starts.
    ORVEL_DECLARE_METHOD(SpawnEmitter, managed::Ref<OrvelEngine::ParticleEmitter>(OrvelEngine::ParticleEmitter* prefab, OrvelEngine::Vector3 position,
                                                                                  OrvelEngine::Quaternion rotation, System::String* colourProperty,
                                                                                  OrvelEngine::Color colour));
    // Despawns after the seconds of frame time (0 or less: now), optionally setting a parent first.
    ORVEL_DECLARE_METHOD(Despawn, void(OrvelEngine::Transform* instance, float seconds));
    ORVEL_DECLARE_METHOD(Despawn, void(OrvelEngine::Transform* instance, OrvelEngine::Transform* parent, float seconds));
    ORVEL_DECLARE_METHOD(DespawnAfterDelay, managed::Enumerator(managed::Ref<OrvelEngine::Transform> instance,
                                                                managed::Ref<OrvelEngine::Transform> parent, bool setParent,
                                                                float seconds, int32_t spawn));
    ORVEL_DECLARE_METHOD(DespawnWhenAudioEnds, managed::Enumerator(managed::Ref<OrvelEngine::AudioSource> source, int32_t spawn));
    ORVEL_DECLARE_METHOD(DespawnWhenParticlesEnd, managed::Enumerator(managed::Ref<OrvelEngine::ParticleSystem> system, int32_t spawn));
    ORVEL_DECLARE_METHOD(DespawnWhenEmitterEmpty, managed::Enumerator(managed::Ref<OrvelEngine::ParticleEmitter> emitter, int32_t spawn));
    // The live instance's spawn number, or 0 when it is not live.
    ORVEL_DECLARE_METHOD(SpawnNumberOf, int32_t(OrvelEngine::Transform* instance));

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
    void ReportAlreadyDespawned(OrvelEngine::Transform* instance);
    void WarnWaitLimit();
};
} // namespace PoolKit
