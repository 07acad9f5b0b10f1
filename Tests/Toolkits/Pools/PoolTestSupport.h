#pragma once
// Shared by the pool kit's tests: the script fixture with the pool table emptied around each case, bare
// objects and prefabs made from scripts, and a receiver that records the pool notifications of its object.
#include <string>

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Toolkits/Pools/SpawnPool.h"

namespace pooltest
{
// Records "taken <object> from <pool>" and "returned <object> to <pool>" in scripttest::ScriptCalls().
class PoolNoteTaker : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PoolNoteTaker)
public:
    ORVEL_DECLARE_METHOD(OnTakenFromPool, void(PoolKit::SpawnPool* pool));
    ORVEL_DECLARE_METHOD(OnReturnedToPool, void(PoolKit::SpawnPool* pool));
};

class PoolTest : public scripttest::ScriptComponentTest
{
public:
    void SetUp() override;
    void TearDown() override;

    static managed::Ref<OrvelEngine::GameObject> NewObject(const char* name);
    // An object with a note taker, to be used as a prefab.
    static managed::Ref<OrvelEngine::Transform> NewPrefab(const char* name);
    // A pool on a new object named `objectName`, registered under `poolName` (empty: derived).
    static managed::Ref<PoolKit::SpawnPool> NewPool(const char* objectName, const char* poolName = "");
    // A stock of the prefab with nothing preloaded unless asked.
    static managed::Ref<PoolKit::PrefabStock> NewStock(OrvelEngine::Transform* prefab, int32_t preload = 0);
    static std::string NameOf(OrvelEngine::Object* object);
    void RunSeconds(double seconds, double frame = 0.25);
};
} // namespace pooltest
