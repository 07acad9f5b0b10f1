#pragma once
// The instances of one prefab in one pool: those in use (live) and those waiting to be reused (idle),
// with the preload, the cap and the trimming of surplus idle instances.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

namespace PoolKit
{
class SpawnPool;

class PrefabStock : public System::Object
{
    ORVEL_CLASS(PrefabStock)
public:
    using Instances = System::Collections::Generic::List<OrvelEngine::Transform>;

    ORVEL_DECLARE_FIELD(Template, managed::Ref<OrvelEngine::Transform>);
    // Stocks and instances are matched by this game object; set from the template by Prepare.
    ORVEL_DECLARE_FIELD_WITH(TemplateObject, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(PreloadCount, int32_t);
    ORVEL_DECLARE_FIELD(PreloadSpread, bool);
    ORVEL_DECLARE_FIELD(PreloadBatches, int32_t);
    ORVEL_DECLARE_FIELD(PreloadWaitSeconds, float);
    ORVEL_DECLARE_FIELD(CapEnabled, bool);
    ORVEL_DECLARE_FIELD(CapCount, int32_t);
    ORVEL_DECLARE_FIELD(CapRecycleOldest, bool);
    ORVEL_DECLARE_FIELD(TrimEnabled, bool);
    ORVEL_DECLARE_FIELD(TrimAbove, int32_t);
    ORVEL_DECLARE_FIELD(TrimIntervalSeconds, int32_t);
    ORVEL_DECLARE_FIELD(TrimPerPass, int32_t);
    ORVEL_DECLARE_FIELD(Verbose, bool);
    ORVEL_DECLARE_FIELD_WITH(Quiet, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(Owner, (.NotSerialized()), managed::Ref<SpawnPool>);
    ORVEL_DECLARE_FIELD_WITH(TrimRunning, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(Live, (.NotSerialized()), managed::Ref<Instances>);
    ORVEL_DECLARE_FIELD_WITH(Idle, (.NotSerialized()), managed::Ref<Instances>);
    ORVEL_DECLARE_FIELD(AlreadyPreloaded, bool);

    // Without a prefab: the scene data fills it; with one: the template object is taken from it.
    void Ctor();
    ORVEL_DECLARE_CONSTRUCTOR(void(OrvelEngine::Transform* prefab));

    ORVEL_DECLARE_METHOD(Prepare, void());
    ORVEL_DECLARE_METHOD(LiveInstances, managed::Ref<Instances>());
    ORVEL_DECLARE_METHOD(IdleInstances, managed::Ref<Instances>());
    ORVEL_DECLARE_METHOD(get_TotalCount, int32_t());
    ORVEL_DECLARE_METHOD(get_LogEnabled, bool());
    ORVEL_DECLARE_METHOD(get_AlreadyPreloaded, bool());
    ORVEL_DECLARE_METHOD(set_AlreadyPreloaded, void(bool value));

    // An instance for a spawn: the oldest idle one moved to the given pose, or a new one; null at the cap.
    ORVEL_DECLARE_METHOD(TakeInstance, managed::Ref<OrvelEngine::Transform>(OrvelEngine::Vector3 position,
                                                                            OrvelEngine::Quaternion rotation));
    ORVEL_DECLARE_METHOD(ReturnInstance, bool(OrvelEngine::Transform* instance, bool notify));
    bool ReturnInstance(OrvelEngine::Transform* instance) { return ReturnInstance(instance, true); }
    ORVEL_DECLARE_METHOD(CreateInstance, managed::Ref<OrvelEngine::Transform>(OrvelEngine::Vector3 position,
                                                                              OrvelEngine::Quaternion rotation));
    managed::Ref<OrvelEngine::Transform> CreateInstance();
    ORVEL_DECLARE_METHOD(AdoptInstance, void(OrvelEngine::Transform* instance, bool despawn));
    ORVEL_DECLARE_METHOD(Preload, void());
    ORVEL_DECLARE_METHOD(Holds, bool(OrvelEngine::Transform* instance));
    ORVEL_DECLARE_METHOD(Teardown, void());

    // The routines the owner runs: the gradual preload and the trimming of surplus idle instances.
    ORVEL_DECLARE_METHOD(PreloadOverFrames, managed::Enumerator());
    ORVEL_DECLARE_METHOD(TrimSurplus, managed::Enumerator());

    // The template's name as the logs and the lookup show it (empty once the template is gone).
    managed::Ref<System::String> TemplateName();

private:
    void Log(std::string_view format, System::Object* a = nullptr, System::Object* b = nullptr);
    managed::Ref<System::String> OwnerName();
    void NameWithSerial(OrvelEngine::Transform* instance);
};
} // namespace PoolKit
