// The binding cache and the evaluation data set: building the cache of 40 clips of 150 bindings each
// against a std::map union of the same keys (the standard library's ordered set of them); and making and
// freeing one fish's full data set against as many malloc/free pairs as it makes blocks (the floor).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

#include "Bench/BenchMain.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorBindingCache.h"
#include "Runtime/Animation/Torsade/ControllerEvaluation.h"
#include "Tests/Runtime/Animation/BindingFixtureClips.h"
#include "Tests/Runtime/Animation/ControllerBuilder.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
using namespace Torsade;

// Counts the blocks a data set asks for, passing them on.
class CountingAllocator final : public memory::Allocator
{
public:
    void* Allocate(size_t size, size_t alignment) override
    {
        ++count;
        return inner.Allocate(size, alignment);
    }
    void Deallocate(void* block) override { inner.Deallocate(block); }
    memory::TorsadeAllocator inner{kMemAnimation};
    size_t count = 0;
};

struct Fixture
{
    std::vector<AnimationClip*> clips;
    AnimatorBindings::ClipList list;
    animtest::ControllerBuilder fish;
    AvatarConstant* avatar = nullptr;
    AnimatorBindingCache* fishCache = nullptr;
    memory::TorsadeAllocator allocator{kMemAnimation};

    Fixture()
    {
        StartEngineForTests();
        clips = animtest::NewFixtureClipSet(40, 150);
        list.assign(clips.begin(), clips.end());
        animtest::TreeNode leaf;
        leaf.leaf = true;
        fish.AddMachine({{leaf}, {leaf}, {leaf}});
        fish.AddLayer(0);
        fish.SetParameters({{1, kBoolType}, {2, kBoolType}, {3, kBoolType}}, {1, 0, 0});
        fish.Finish();
        avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), allocator);
        AnimatorBindings::ClipList three(list.begin(), list.begin() + 3);
        fishCache = AnimatorBindings::BuildBindingCache(three, fish.constant, allocator);
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_BuildBindingCache(benchmark::State& state)
{
    Fixture& fixture = Shared();
    for (auto _ : state)
    {
        AnimatorBindingCache* cache = AnimatorBindings::BuildBindingCache(fixture.list, fixture.fish.constant, fixture.allocator);
        benchmark::DoNotOptimize(cache);
        AnimatorBindings::DestroyBindingCache(cache, fixture.allocator);
    }
}

void BM_StdMapUnionOfTheSameKeys(benchmark::State& state)
{
    Fixture& fixture = Shared();
    for (auto _ : state)
    {
        std::map<GenericBinding, uint8_t, GenericBindingLess> keys;
        for (AnimationClip* clip : fixture.clips)
            for (const GenericBinding& binding : clip->GetBindingConstant().genericBindings)
                keys.emplace(binding, uint8_t(0));
        benchmark::DoNotOptimize(keys.size());
    }
}

struct FishDataSet
{
    AnimationSetBindings* set;
    ControllerMemory* memory;
    ControllerEvalScratch* scratch;
    ClipEvaluationSet* sampling;
    AvatarEvalInput* input;
    AvatarEvalMemory* avatarMemory;
    AvatarEvalScratch* avatarScratch;
    AvatarEvalOutput* output;
};

FishDataSet MakeFish(Fixture& fixture, memory::Allocator& allocator)
{
    const AnimationSetBindings& set = *fixture.fishCache->animationSet;
    FishDataSet data{};
    data.input = CreateAvatarEvalInput(*fixture.avatar, allocator);
    data.avatarMemory = CreateAvatarEvalMemory(*fixture.avatar, allocator);
    data.avatarScratch = CreateAvatarEvalScratch(*fixture.avatar, allocator);
    data.output = CreateAvatarEvalOutput(*fixture.avatar, true, allocator);
    data.memory = CreateControllerMemory(*fixture.fish.constant, *fixture.avatar, set, set.valueConstant, allocator);
    data.sampling = CreateClipEvaluationSet(set, true, allocator);
    data.scratch = CreateControllerEvalScratch(*fixture.fish.constant, *fixture.avatar, set, set.valueConstant, allocator);
    data.output->values = CreateValueArray(set.valueConstant, allocator);
    return data;
}

void FreeFish(FishDataSet& data, memory::Allocator& allocator)
{
    DestroyClipEvaluationSet(data.sampling, allocator);
    DestroyControllerEvalScratch(data.scratch, allocator);
    DestroyAvatarEvalOutput(data.output, allocator);
    DestroyAvatarEvalInput(data.input, allocator);
    DestroyControllerMemory(data.memory, allocator);
    DestroyAvatarEvalMemory(data.avatarMemory, allocator);
    DestroyAvatarEvalScratch(data.avatarScratch, allocator);
}

void BM_CreateAndDestroyFishDataSet(benchmark::State& state)
{
    Fixture& fixture = Shared();
    memory::TorsadeAllocator allocator(kMemAnimation);
    for (auto _ : state)
    {
        FishDataSet data = MakeFish(fixture, allocator);
        benchmark::DoNotOptimize(data.scratch);
        FreeFish(data, allocator);
    }
}

void BM_MallocFreePairsOfAFishDataSet(benchmark::State& state)
{
    Fixture& fixture = Shared();
    CountingAllocator counting;
    FishDataSet data = MakeFish(fixture, counting);
    FreeFish(data, counting);
    std::vector<void*> blocks(counting.count);
    state.counters["blocks"] = double(counting.count);
    for (auto _ : state)
    {
        for (void*& block : blocks)
            block = std::malloc(64);
        benchmark::DoNotOptimize(blocks.data());
        for (void* block : blocks)
            std::free(block);
    }
}

BENCHMARK(BM_BuildBindingCache);
BENCHMARK(BM_StdMapUnionOfTheSameKeys);
BENCHMARK(BM_CreateAndDestroyFishDataSet);
BENCHMARK(BM_MallocFreePairsOfAFishDataSet);
} // namespace
ORVEL_BENCHMARK_MAIN();
