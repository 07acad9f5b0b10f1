#include "Tests/Toolkits/Pools/PoolTestSupport.h"

#include <cmath>

#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Pools/PoolTable.h"

namespace pooltest
{
using managed::Ref;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(PoolNoteTaker, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PoolNoteTaker") {}

void PoolNoteTaker::OnTakenFromPool(PoolKit::SpawnPool* pool)
{
    scripttest::ScriptCalls().push_back("taken " + PoolTest::NameOf(get_gameObject().Get()) + " from " +
                                        (pool == nullptr ? std::string("null") : pool->Name->ToUtf8()));
}

void PoolNoteTaker::OnReturnedToPool(PoolKit::SpawnPool* pool)
{
    scripttest::ScriptCalls().push_back("returned " + PoolTest::NameOf(get_gameObject().Get()) + " to " +
                                        (pool == nullptr ? std::string("null") : pool->Name->ToUtf8()));
}

void PoolTest::SetUp()
{
    ScriptComponentTest::SetUp();
    PoolKit::PoolRegistry::s_Table = nullptr;
}

void PoolTest::TearDown()
{
    ScriptComponentTest::TearDown();
    PoolKit::PoolRegistry::s_Table = nullptr;
}

Ref<OrvelEngine::GameObject> PoolTest::NewObject(const char* name)
{
    Orvel::GameObject* native = NewGameObject(name, true);
    Ref<OrvelEngine::GameObject> object(reinterpret_cast<OrvelEngine::GameObject*>(ScriptingWrapperFor(native)));
    object->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    return object;
}

Ref<OrvelEngine::Transform> PoolTest::NewPrefab(const char* name)
{
    Ref<OrvelEngine::GameObject> object = NewObject(name);
    object->AddComponent<PoolNoteTaker>();
    return object->get_transform();
}

Ref<PoolKit::SpawnPool> PoolTest::NewPool(const char* objectName, const char* poolName)
{
    // Inactive while its fields are set, as the scene data sets them before the pool wakes.
    Orvel::GameObject* native = NewGameObject(objectName, false);
    Ref<OrvelEngine::GameObject> object(reinterpret_cast<OrvelEngine::GameObject*>(ScriptingWrapperFor(native)));
    object->get_transform()->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    Ref<PoolKit::SpawnPool> pool = object->AddComponent<PoolKit::SpawnPool>();
    pool->Name = System::String::New(poolName);
    object->SetActive(true);
    return pool;
}

Ref<PoolKit::PrefabStock> PoolTest::NewStock(OrvelEngine::Transform* prefab, int32_t preload)
{
    Ref<PoolKit::PrefabStock> stock = managed::New<PoolKit::PrefabStock>(prefab);
    stock->PreloadCount = preload;
    return stock;
}

std::string PoolTest::NameOf(OrvelEngine::Object* object)
{
    Ref<System::String> name = object->get_name();
    return name == nullptr ? std::string("null") : name->ToUtf8();
}

void PoolTest::RunSeconds(double seconds, double frame)
{
    const int frames = static_cast<int>(std::lround(seconds / frame));
    for (int i = 0; i < frames; ++i)
        RunFrame(frame);
}
} // namespace pooltest
