// Instantiation of a 50-object prefab (a root, 7 children, 42 grandchildren, each a game object with
// its transform): objects copied per second, the copy destroyed again outside the timing.
#include <benchmark/benchmark.h>

#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Instantiate.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
using namespace Orvel;

constexpr int kChildren = 7;
constexpr int kGrandchildren = 6;
constexpr int kPrefabObjects = 1 + kChildren + kChildren * kGrandchildren;
static_assert(kPrefabObjects == 50, "the prefab has 50 game objects");

Transform* NewNode(const char* name, Transform* parent)
{
    GameObject* gameObject =
        static_cast<GameObject*>(Object::CreateObjectByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    Transform* transform = static_cast<Transform*>(
        Object::CreateObjectByClassID(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->AttachComponent(*transform);
    transform->Reset();
    gameObject->SetActive(true);
    if (parent != nullptr)
        transform->SetParent(parent, Transform::kNoSpecialTreatment);
    return transform;
}

struct Prefab
{
    GameObject* root;

    Prefab()
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        InitializeAllClasses();
        CreateMessageHandlerTable();
        CallInitializeClassCallbacks();
        CallPostInitializeClassCallbacks();
        BuildMessageHandlerTable();

        Transform* rootTransform = NewNode("Prefab", nullptr);
        for (int i = 0; i < kChildren; ++i)
        {
            Transform* child = NewNode("Child", rootTransform);
            child->SetLocalPosition(Vector3f(float(i), 0.0f, 0.0f));
            for (int j = 0; j < kGrandchildren; ++j)
                NewNode("Grandchild", child);
        }
        root = rootTransform->GetGameObjectPtr();
    }
};

Prefab& GetPrefab()
{
    static Prefab prefab;
    return prefab;
}

void BM_InstantiatePrefab(benchmark::State& state)
{
    GameObject& root = *GetPrefab().root;
    for (auto _ : state)
    {
        // The copy is used by the destroy, so nothing is optimised away.
        GameObject* copy = static_cast<GameObject*>(Instantiate(root));
        state.PauseTiming();
        if (copy != nullptr)
            DestroyGameObjectHierarchy(*copy);
        state.ResumeTiming();
    }
    state.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kPrefabObjects, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InstantiatePrefab);
} // namespace

BENCHMARK_MAIN();
