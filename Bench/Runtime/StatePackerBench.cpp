// Delta packing of 1,000 Transform states (position, rotation, scale: 40 bytes each) against the stored
// states of the last exchange, half of them moved, against the floor of copying their 40 bytes each.
#include <cstring>
#include <vector>

#include "Bench/BenchMain.h"
#include "Platform/Net/NetBitStream.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Networking/StatePacker.h"

namespace
{
constexpr int kStates = 1000;

struct TransformState
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale;
};

struct PackFixture
{
    PackFixture() : states(kStates), stored(kStates)
    {
        for (int i = 0; i < kStates; ++i)
        {
            states[i] = {Vector3f(float(i), 1.0f, -float(i)), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), Vector3f(1.0f, 1.0f, 1.0f)};
            NetBitStream stream;
            StatePacker packer(stream, &stored[i], nullptr, 0, false);
            Pack(packer, states[i]);
            if (i % 2 == 0)
                states[i].position.x += 0.5f;
        }
    }
    static void Pack(StatePacker& packer, TransformState& state)
    {
        packer.Serialize(state.position, 0.00001f);
        packer.Serialize(state.rotation, 0.0001f);
        packer.Serialize(state.scale, 0.00001f);
    }
    std::vector<TransformState> states;
    std::vector<std::vector<uint8_t>> stored;
};

void BM_DeltaPackTransforms(benchmark::State& state)
{
    PackFixture fixture;
    NetBitStream stream;
    std::vector<uint8_t> next;
    for (auto _ : state)
    {
        stream.Reset();
        for (int i = 0; i < kStates; ++i)
        {
            next.clear();
            StatePacker packer(stream, &next, fixture.stored[i].data(), static_cast<int32_t>(fixture.stored[i].size()), false);
            PackFixture::Pack(packer, fixture.states[i]);
        }
        benchmark::DoNotOptimize(stream.GetData());
    }
    state.SetItemsProcessed(state.iterations() * kStates);
}
BENCHMARK(BM_DeltaPackTransforms);

void BM_CopyTransformStates(benchmark::State& state)
{
    PackFixture fixture;
    std::vector<uint8_t> out(kStates * 40);
    for (auto _ : state)
    {
        for (int i = 0; i < kStates; ++i)
            std::memcpy(out.data() + i * 40, &fixture.states[i], 40);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kStates);
}
BENCHMARK(BM_CopyTransformStates);
} // namespace

ORVEL_BENCHMARK_MAIN();
