// Scene-graph costs: the world matrix of the leaf of a 40-deep chain read from its cache and
// computed cold, against 40 plain glm matrix multiplies; a full update of a 10,000-node hierarchy
// after its root moved (reported per node); the root of a chain 250, 500 and 1,000 deep moved between
// two parents, against the floor of the two messages a parent change sends to every transform it moves;
// welding 65,536 vertices against a weld through std::unordered_map.
#include <benchmark/benchmark.h>

#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <unordered_map>
#include <vector>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/WeldVertices.h"

namespace
{
using namespace Orvel;

constexpr int kChainDepth = 40;
constexpr int kHierarchyNodes = 10000;
constexpr int kWeldVertices = 65536;

void StartEngine()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    RunInitializeCallbacks();
    RegisterAllClasses();
    InitializeAllClasses();
    CreateMessageHandlerTable();
    CallInitializeClassCallbacks();
    CallPostInitializeClassCallbacks();
    BuildMessageHandlerTable();
}

Transform* NewNode(Transform* parent, int i)
{
    GameObject* gameObject =
        static_cast<GameObject*>(Object::CreateObjectByClassID(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetActive(true);
    Transform* transform = static_cast<Transform*>(
        Object::CreateObjectByClassID(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->AttachComponent(*transform);
    transform->Reset();
    if (parent != nullptr)
        transform->SetParent(parent, Transform::kNoSpecialTreatment);
    const float f = float(i % 17);
    transform->SetLocalTRS(Vector3f(0.5F + f * 0.01F, 1.0F, -0.25F),
                           AxisAngleToQuaternion(Vector3f(0.0F, 1.0F, 0.0F), 0.05F + f * 0.001F),
                           Vector3f(1.01F, 0.99F, 1.0F));
    return transform;
}

struct Chain
{
    std::vector<Transform*> nodes;
    Chain()
    {
        StartEngine();
        Transform* parent = nullptr;
        for (int i = 0; i < kChainDepth; i++)
            nodes.push_back(parent = NewNode(parent, i));
    }
};

Chain& TheChain()
{
    static Chain chain;
    return chain;
}

void BM_ChainWorldMatrixCached(benchmark::State& state)
{
    Transform* leaf = TheChain().nodes.back();
    Matrix4x4f m;
    leaf->CalculateLocalToWorld(m);
    for (auto _ : state)
    {
        leaf->CalculateLocalToWorld(m);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_ChainWorldMatrixCached);

// Invalidating the chain alone, to be taken off the cold figure.
void BM_ChainInvalidateOnly(benchmark::State& state)
{
    Transform* root = TheChain().nodes.front();
    for (auto _ : state)
    {
        root->InvalidateCachedMatrices();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ChainInvalidateOnly);

void BM_ChainWorldMatrixCold(benchmark::State& state)
{
    Transform* root = TheChain().nodes.front();
    Transform* leaf = TheChain().nodes.back();
    Matrix4x4f m;
    for (auto _ : state)
    {
        root->InvalidateCachedMatrices();
        leaf->CalculateLocalToWorld(m);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_ChainWorldMatrixCold);

void BM_Glm40Multiplies(benchmark::State& state)
{
    std::vector<glm::mat4> locals;
    for (int i = 0; i < kChainDepth; i++)
    {
        const float f = float(i % 17);
        glm::mat4 m = glm::mat4_cast(glm::angleAxis(0.05F + f * 0.001F, glm::vec3(0.0F, 1.0F, 0.0F)));
        m = glm::scale(glm::translate(glm::mat4(1.0F), glm::vec3(0.5F + f * 0.01F, 1.0F, -0.25F)) * m,
                       glm::vec3(1.01F, 0.99F, 1.0F));
        locals.push_back(m);
    }
    for (auto _ : state)
    {
        glm::mat4 world = locals[0];
        for (int i = 1; i < kChainDepth; i++)
            world = world * locals[size_t(i)];
        benchmark::DoNotOptimize(world);
    }
}
BENCHMARK(BM_Glm40Multiplies);

// A root with 100 children of 99 children each.
void BM_HierarchyUpdateAfterRootMoved(benchmark::State& state)
{
    StartEngine();
    std::vector<Transform*> nodes;
    nodes.push_back(NewNode(nullptr, 0));
    for (int i = 0; i < 100 && int(nodes.size()) < kHierarchyNodes; i++)
    {
        Transform* branch = NewNode(nodes[0], i);
        nodes.push_back(branch);
        for (int j = 0; j < 99 && int(nodes.size()) < kHierarchyNodes; j++)
            nodes.push_back(NewNode(branch, j));
    }
    float x = 0.0F;
    Matrix4x4f m;
    for (auto _ : state)
    {
        x += 0.001F;
        nodes[0]->SetLocalPosition(Vector3f(x, 0.0F, 0.0F));
        for (Transform* node : nodes)
            node->CalculateLocalToWorld(m);
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(nodes.size()));
    // Seconds per node.
    state.counters["per_node"] = benchmark::Counter(double(state.iterations()) * double(nodes.size()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HierarchyUpdateAfterRootMoved)->Unit(benchmark::kMicrosecond);

// Two roots and a chain of the benchmark's depth under the first.
struct ParentedChain
{
    Transform* roots[2];
    Transform* top;
    explicit ParentedChain(int depth)
    {
        StartEngine();
        roots[0] = NewNode(nullptr, 0);
        roots[1] = NewNode(nullptr, 1);
        top = NewNode(roots[0], 2);
        Transform* parent = top;
        for (int i = 1; i < depth; i++)
            parent = NewNode(parent, i);
    }
};

// The chain's top moves from one root to the other: every transform below hears of it, and the active
// state of the moved hierarchy is checked.
void BM_ReparentDeepChain(benchmark::State& state)
{
    ParentedChain chain(int(state.range(0)));
    int side = 1;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(chain.top->SetParent(chain.roots[side]));
        side ^= 1;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReparentDeepChain)->Arg(250)->Arg(500)->Arg(1000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// The floor: the two messages a parent change must send to each transform of the moved hierarchy.
void BM_DeepChainParentMessagesOnly(benchmark::State& state)
{
    ParentedChain chain(int(state.range(0)));
    MessageData data;
    for (auto _ : state)
    {
        chain.top->BroadcastMessage(kOnBeforeTransformParentChanged, data);
        chain.top->BroadcastMessage(kOnTransformParentChanged, data);
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DeepChainParentMessagesOnly)->Arg(250)->Arg(500)->Arg(1000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// A triangle soup over a 128 x 128 grid: every position used by about four vertices.
struct WeldInput
{
    std::vector<Vector3f> positions;
    std::vector<uint16_t> indices;
    WeldInput()
    {
        std::mt19937 random(7);
        for (int i = 0; i < kWeldVertices; i++)
        {
            const int cell = int(random() % (128 * 128));
            positions.emplace_back(float(cell % 128) * 0.1F, float(cell % 7) * 0.037F, float(cell / 128) * 0.1F);
        }
        for (int i = 0; i < kWeldVertices - 1; i++)
            indices.push_back(uint16_t(i));
    }
};

void BM_WeldVertices(benchmark::State& state)
{
    const WeldInput input;
    DynamicArray<Vector3f> positions;
    DynamicArray<uint16_t> indices, remap;
    for (auto _ : state)
    {
        positions.Assign(input.positions.data(), input.positions.data() + input.positions.size());
        indices.Assign(input.indices.data(), input.indices.data() + input.indices.size());
        benchmark::DoNotOptimize(WeldVertices(positions, indices, remap));
    }
    state.SetItemsProcessed(state.iterations() * kWeldVertices);
}
BENCHMARK(BM_WeldVertices)->Unit(benchmark::kMicrosecond);

struct PositionKey
{
    uint32_t x, y, z;
    bool operator==(const PositionKey&) const = default;
};
struct PositionKeyHash
{
    size_t operator()(const PositionKey& k) const { return (size_t(k.x) * 73856093u) ^ (size_t(k.y) * 19349663u) ^ (size_t(k.z) * 83492791u); }
};

// The same weld (merging equal bit patterns) through std::unordered_map.
void BM_WeldUnorderedMap(benchmark::State& state)
{
    const WeldInput input;
    std::vector<Vector3f> positions;
    std::vector<uint16_t> indices, remap;
    for (auto _ : state)
    {
        positions = input.positions;
        indices = input.indices;
        std::unordered_map<PositionKey, uint16_t, PositionKeyHash> kept;
        kept.reserve(positions.size());
        remap.resize(positions.size());
        size_t j = 0;
        for (size_t i = 0; i < positions.size(); i++)
        {
            PositionKey key;
            std::memcpy(&key, &positions[i], sizeof(key));
            auto [it, inserted] = kept.emplace(key, uint16_t(j));
            if (inserted)
                positions[j++] = positions[i];
            remap[i] = it->second;
        }
        positions.resize(j);
        for (uint16_t& index : indices)
            index = remap[index];
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetItemsProcessed(state.iterations() * kWeldVertices);
}
BENCHMARK(BM_WeldUnorderedMap)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
