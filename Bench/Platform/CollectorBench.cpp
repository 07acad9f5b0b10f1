// Costs of the managed runtime's object lifetime against their floors:
//   a cycle collection of 100,000 live tracked objects from 1,000 candidate roots, beside the same
//   collection with every object a candidate (a walk of the whole heap);
//   allocating and dropping a small object with references vs malloc + free of the same size;
//   a Ref copy under contention from 4 threads vs std::shared_ptr;
//   an Update call cached by message index (typed entry, then the generic invoker) vs a virtual call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Collector.h"
#include "Platform/Managed/Invoke.h"
#include "Platform/Managed/Runtime.h"

namespace BenchScripts
{
class Cell : public System::Object
{
    ORVEL_CLASS(Cell)
public:
    ORVEL_DECLARE_FIELD(m_Next, managed::Ref<Cell>);
    ORVEL_DECLARE_FIELD(m_Payload, managed::Ref<System::Object>);
    ORVEL_DECLARE_FIELD(m_Ticks, int32_t);
    void Update() { ++m_Ticks; }
    ORVEL_EXPOSE(Update);
};
ORVEL_DEFINE_CLASS(Cell, System::Object, "Assembly-CSharp.dll", "BenchScripts", "Cell")
{
}
} // namespace BenchScripts

namespace
{
using BenchScripts::Cell;
using managed::Ref;

constexpr int kLiveObjects = 100000;
constexpr int kGroup = 4;  // the live heap is made of rings of four cells, each held from outside

std::vector<Ref<Cell>> MakeLiveHeap()
{
    std::vector<Ref<Cell>> heads;
    heads.reserve(kLiveObjects / kGroup);
    for (int i = 0; i < kLiveObjects / kGroup; ++i)
    {
        Ref<Cell> head = managed::New<Cell>();
        Cell* tail = head;
        for (int j = 1; j < kGroup; ++j)
        {
            tail->m_Next = managed::New<Cell>();
            tail = tail->m_Next;
        }
        tail->m_Next = head;
        heads.push_back(head);
    }
    managed::CollectGarbage();  // starts with an empty candidate buffer
    return heads;
}

// Makes a candidate of an object: its count drops to a value above zero.
void Touch(Cell* cell)
{
    Ref<Cell> copy = cell;
}

void CollectTimed(benchmark::State& state, std::vector<Ref<Cell>>& heads, size_t candidates)
{
    const size_t step = heads.size() / candidates;
    for (auto _ : state)
    {
        for (size_t i = 0; i < candidates; ++i)
            Touch(heads[i * step]);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(managed::CollectGarbage());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_CollectGarbage_100kLive_1000Candidates(benchmark::State& state)
{
    std::vector<Ref<Cell>> heads = MakeLiveHeap();
    CollectTimed(state, heads, 1000);
    state.counters["tracked"] = static_cast<double>(managed::TrackedObjectCount());
}
BENCHMARK(BM_CollectGarbage_100kLive_1000Candidates)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every cell a candidate: the search walks the whole heap, as a collector without candidates would.
void BM_CollectGarbage_100kLive_WholeHeap(benchmark::State& state)
{
    std::vector<Ref<Cell>> heads = MakeLiveHeap();
    for (auto _ : state)
    {
        for (Ref<Cell>& head : heads)
        {
            Cell* cell = head;
            for (int j = 0; j < kGroup; ++j, cell = cell->m_Next)
                Touch(cell);
        }
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(managed::CollectGarbage());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_CollectGarbage_100kLive_WholeHeap)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same 1,000 candidates, each the last outside holder of a garbage ring that is freed.
void BM_CollectGarbage_100kLive_1000GarbageRings(benchmark::State& state)
{
    std::vector<Ref<Cell>> heads = MakeLiveHeap();
    for (auto _ : state)
    {
        for (int i = 0; i < 1000; ++i)
        {
            Ref<Cell> a = managed::New<Cell>();
            a->m_Next = managed::New<Cell>();
            a->m_Next->m_Next = a;
        }
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(managed::CollectGarbage());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_CollectGarbage_100kLive_1000GarbageRings)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AllocateSmallObjectWithReferences(benchmark::State& state)
{
    for (auto _ : state)
    {
        Ref<Cell> cell = managed::New<Cell>();
        benchmark::DoNotOptimize(cell.Get());
    }
}
BENCHMARK(BM_AllocateSmallObjectWithReferences);

// The floor: the same block (hidden block, header and fields) from the C allocator, zeroed.
void BM_CallocFreeSameSize(benchmark::State& state)
{
    const size_t size = 16 + sizeof(Cell);
    for (auto _ : state)
    {
        void* block = std::calloc(1, size);
        benchmark::DoNotOptimize(block);
        std::free(block);
    }
}
BENCHMARK(BM_CallocFreeSameSize);

Ref<Cell>& SharedCell()
{
    static Ref<Cell> cell = managed::New<Cell>();
    return cell;
}
std::shared_ptr<int>& SharedPointer()
{
    static std::shared_ptr<int> pointer = std::make_shared<int>(1);
    return pointer;
}

void BM_RefCopyContended(benchmark::State& state)
{
    const Ref<Cell>& source = SharedCell();
    for (auto _ : state)
    {
        Ref<Cell> copy = source;
        benchmark::DoNotOptimize(copy.Get());
    }
}
BENCHMARK(BM_RefCopyContended)->Threads(4)->UseRealTime();

void BM_SharedPtrCopyContended(benchmark::State& state)
{
    const std::shared_ptr<int>& source = SharedPointer();
    for (auto _ : state)
    {
        std::shared_ptr<int> copy = source;
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(BM_SharedPtrCopyContended)->Threads(4)->UseRealTime();

// The engine keeps one method per message and script class, found once by name.
enum Message
{
    kMessageAwake,
    kMessageStart,
    kMessageUpdate,
    kMessageCount
};
struct MessageCache
{
    const managed::MethodRecord* methods[kMessageCount] = {};
};

void BM_CachedUpdateByIndex_TypedEntry(benchmark::State& state)
{
    MessageCache cache;
    cache.methods[kMessageUpdate] = Cell::Class()->FindMethod("Update", 0, 0);
    Ref<Cell> cell = managed::New<Cell>();
    System::Object* target = reinterpret_cast<System::Object*>(cell.Get());
    benchmark::DoNotOptimize(target);
    for (auto _ : state)
    {
        auto entry = reinterpret_cast<void (*)(System::Object*)>(cache.methods[kMessageUpdate]->thunk);
        entry(target);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(cell->m_Ticks);
}
BENCHMARK(BM_CachedUpdateByIndex_TypedEntry);

void BM_CachedUpdateByIndex_Invoker(benchmark::State& state)
{
    MessageCache cache;
    cache.methods[kMessageUpdate] = Cell::Class()->FindMethod("Update", 0, 0);
    Ref<Cell> cell = managed::New<Cell>();
    Ref<System::Object> exception;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            managed::InvokeMethod(cache.methods[kMessageUpdate], reinterpret_cast<System::Object*>(cell.Get()), nullptr,
                                  &exception));
}
BENCHMARK(BM_CachedUpdateByIndex_Invoker);

struct NativeBehaviour
{
    virtual ~NativeBehaviour() = default;
    virtual void Update() = 0;
};
struct NativeCell : NativeBehaviour
{
    int32_t ticks = 0;
    void Update() override { ++ticks; }
};

void BM_VirtualUpdate(benchmark::State& state)
{
    std::unique_ptr<NativeBehaviour> cell = std::make_unique<NativeCell>();
    NativeBehaviour* base = cell.get();
    benchmark::DoNotOptimize(base);
    for (auto _ : state)
    {
        base->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VirtualUpdate);
} // namespace

BENCHMARK_MAIN();
