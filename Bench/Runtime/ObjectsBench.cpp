// Instance-ID lookup among 60,000 live objects (the engine's map against two general hash maps)
// and the class derivation test against a C++ dynamic cast.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <google/dense_hash_map>
#include <random>
#include <unordered_map>
#include <vector>

#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/OpenHashMap.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Tests/Runtime/Objects/StandInClass.h"

namespace benchclasses
{
ORVEL_STAND_IN_CLASS(Component, EditorExtension, 2)
ORVEL_STAND_IN_CLASS(Transform, Component, 4)
ORVEL_STAND_IN_CLASS(Behaviour, Component, 8)
ORVEL_STAND_IN_CLASS(Camera, Behaviour, 20)
ORVEL_STAND_IN_CLASS(Renderer, Component, 25)
ORVEL_STAND_IN_CLASS(MeshRenderer, Renderer, 23)
ORVEL_STAND_IN_CLASS(MonoBehaviour, Behaviour, 114)
ORVEL_STAND_IN_CLASS(GameObject, EditorExtension, 1)

IMPLEMENT_OBJECT_CLASS(Component)
IMPLEMENT_OBJECT_CLASS(Transform)
IMPLEMENT_OBJECT_CLASS(Behaviour)
IMPLEMENT_OBJECT_CLASS(Camera)
IMPLEMENT_OBJECT_CLASS(Renderer)
IMPLEMENT_OBJECT_CLASS(MeshRenderer)
IMPLEMENT_OBJECT_CLASS(MonoBehaviour)
IMPLEMENT_OBJECT_CLASS(GameObject)
} // namespace benchclasses

namespace
{
using namespace benchclasses;

constexpr int kLiveObjects = 60000;
constexpr int kLookups = 4096;

struct World
{
    std::vector<Object*> objects;
    std::vector<int32_t> lookupIDs; // random live IDs
    std::unordered_map<int32_t, Object*> unorderedMap;
    google::dense_hash_map<int32_t, Object*> denseMap;
    OpenHashMap<int32_t, Object*> inlineMap{-1, -2, 0x20000}; // the engine's map, called without the Object layer

    World()
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        REGISTER_CLASS_CALLBACKS(Component, nullptr, nullptr, nullptr);
        REGISTER_CLASS_CALLBACKS(Transform, nullptr, nullptr, nullptr);
        REGISTER_CLASS_CALLBACKS(Behaviour, nullptr, nullptr, nullptr);
        REGISTER_CLASS_CALLBACKS(Camera, nullptr, nullptr, nullptr);
        REGISTER_CLASS_CALLBACKS(Renderer, nullptr, nullptr, nullptr);
        REGISTER_CLASS_CALLBACKS(MeshRenderer, nullptr, nullptr, nullptr);
        REGISTER_CLASS_CALLBACKS(MonoBehaviour, nullptr, nullptr, nullptr);
        REGISTER_CLASS_CALLBACKS(GameObject, nullptr, nullptr, nullptr);
        InitializeAllClasses();

        denseMap.set_empty_key(-1);
        denseMap.set_deleted_key(-2);
        const int32_t classes[] = {1, 4, 20, 23, 114, 2};
        for (int i = 0; i < kLiveObjects; i++)
        {
            Object* object = Object::CreateObjectByClassID(classes[i % 6], 0, kMemBaseObject, kCreateObjectDefault);
            objects.push_back(object);
            unorderedMap.emplace(object->GetInstanceID(), object);
            denseMap[object->GetInstanceID()] = object;
            inlineMap.Insert(object->GetInstanceID(), object);
        }
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> pick(0, kLiveObjects - 1);
        for (int i = 0; i < kLookups; i++)
            lookupIDs.push_back(objects[pick(random)]->GetInstanceID());
        // Shuffled objects for the derivation tests, so branch prediction does not learn the pattern.
        std::shuffle(objects.begin(), objects.end(), random);
    }
};

World& GetWorld()
{
    static World world;
    return world;
}

// Looks up random live instance IDs, one per iteration.
template <class Lookup>
void RunLookups(benchmark::State& state, Lookup lookup)
{
    World& world = GetWorld();
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(lookup(world, world.lookupIDs[i]));
        i = (i + 1) & (kLookups - 1);
    }
}

template <class Found, class Map>
Object* ValueOr(const Found& found, Map& map)
{
    return found != map.end() ? found->second : nullptr;
}

void BM_InstanceIDLookup_OpenHashMap(benchmark::State& state)
{
    RunLookups(state, [](World&, int32_t id) { return Object::FindLoadedObjectUnlocked(id); });
}
BENCHMARK(BM_InstanceIDLookup_OpenHashMap);

void BM_InstanceIDLookup_OpenHashMapInline(benchmark::State& state)
{
    RunLookups(state, [](World& world, int32_t id) {
        auto* found = world.inlineMap.FindBucket(id);
        return found != nullptr ? found->value : nullptr;
    });
}
BENCHMARK(BM_InstanceIDLookup_OpenHashMapInline);

void BM_InstanceIDLookup_UnorderedMap(benchmark::State& state)
{
    RunLookups(state, [](World& world, int32_t id) { return ValueOr(world.unorderedMap.find(id), world.unorderedMap); });
}
BENCHMARK(BM_InstanceIDLookup_UnorderedMap);

void BM_InstanceIDLookup_DenseHashMap(benchmark::State& state)
{
    RunLookups(state, [](World& world, int32_t id) { return ValueOr(world.denseMap.find(id), world.denseMap); });
}
BENCHMARK(BM_InstanceIDLookup_DenseHashMap);

// Tests every live object, in shuffled order, for deriving from Behaviour.
template <class Test>
void RunDerivationTests(benchmark::State& state, Test test)
{
    World& world = GetWorld();
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(test(world.objects[i]));
        i = (i + 1) % kLiveObjects;
    }
}

void BM_IsDerivedFrom(benchmark::State& state)
{
    RunDerivationTests(state, [](Object* object) {
        return Object::IsDerivedFrom(object->GetCachedClassID(), Behaviour::kClassID);
    });
}
BENCHMARK(BM_IsDerivedFrom);

void BM_DynamicCast(benchmark::State& state)
{
    RunDerivationTests(state, [](Object* object) { return dynamic_cast<Behaviour*>(object) != nullptr; });
}
BENCHMARK(BM_DynamicCast);
} // namespace

BENCHMARK_MAIN();
