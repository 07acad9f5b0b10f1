// The Metal device's constant blocks: a block laid out (vertex and fragment regions), its values written and
// carried forward to the next draw, against copying the same bytes with memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/MemcpyFloor.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalConstantBuffers.h"

namespace
{
// An mvp and a model-view matrix and eight vectors for the vertex stage, four vectors for the fragment stage.
const int kVertexBytes = 2 * 64 + 8 * 16;
const int kFragmentBytes = 4 * 16;
const int kBlockBytes = kVertexBytes + kFragmentBytes;
const int kDrawsPerFrame = 1000;

void BM_MetalConstants_LayoutWriteCopyForward(benchmark::State& state)
{
    metal::Device device;
    MetalConstantBuffers constants(device);
    std::vector<uint8_t> values(kBlockBytes, 3);
    int frame = 0, draws = 0;
    constants.BeginFrame(frame);
    for (auto _ : state)
    {
        if (++draws == kDrawsPerFrame)
        {
            draws = 0;
            constants.SetCompletedFrame(frame);
            constants.BeginFrame(++frame);
        }
        constants.StartBlock();
        constants.ReserveSlot(1, kVertexBytes);
        constants.ReserveSlot(2, kFragmentBytes);
        if (!constants.FinishLayout())
            state.SkipWithError("layout refused");
        std::memcpy(constants.SlotAddress(1), values.data(), kVertexBytes);
        std::memcpy(constants.SlotAddress(2), values.data() + kVertexBytes, kFragmentBytes);
        constants.CopyForward();
        benchmark::ClobberMemory();
    }
    // Written once and carried forward once: twice the block's bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * kBlockBytes);
}
BENCHMARK(BM_MetalConstants_LayoutWriteCopyForward);

void BM_MetalConstants_MemcpyFloor(benchmark::State& state) { RunMemcpyFloor(state, 2 * kBlockBytes); }
BENCHMARK(BM_MetalConstants_MemcpyFloor);
} // namespace

ORVEL_BENCHMARK_MAIN();
