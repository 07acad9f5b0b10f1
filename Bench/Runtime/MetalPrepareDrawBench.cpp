// The Metal device's per-draw preparation of a pass program reading the mvp, model-view and object matrices and
// eight vectors (the block carried forward, the state and pipeline checked, the moved object's matrices computed
// and written, the block bound), against copying the block's bytes with memcpy, alone and with the two binding
// records the layer stores for it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Runtime/MetalBenchDevice.h"
#include "Bench/MemcpyFloor.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalHostEntries.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/VertexChannels.h"
#include "Tests/Runtime/GfxDevice/Metal/MetalPassPrograms.h"

namespace
{
const int kDrawsPerFrame = 1000;
const int kVectors = 8;
const int kBlockBytes = 3 * 64 + kVectors * 16;

const char* const kVertexText =
    "metal_vs\n"
    "#include <metal_stdlib>\nusing namespace metal;\n"
    "struct xlatMtlShaderInput { float4 _glesVertex [[attribute(0)]]; };\n"
    "struct xlatMtlShaderOutput { float4 gl_Position [[position]]; float4 xlv_COLOR; };\n"
    "struct xlatMtlShaderUniform { float4x4 glstate_matrix_mvp; float4x4 glstate_matrix_modelview0;\n"
    "  float4x4 _Object2World; float4 _V0; float4 _V1; float4 _V2; float4 _V3; float4 _V4; float4 _V5; float4 _V6;\n"
    "  float4 _V7; };\n"
    "vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]], constant xlatMtlShaderUniform& "
    "_mtl_u [[buffer(0)]])\n"
    "{ xlatMtlShaderOutput _mtl_o;\n"
    "  _mtl_o.gl_Position = _mtl_u.glstate_matrix_mvp * (_mtl_u.glstate_matrix_modelview0 * (_mtl_u._Object2World * "
    "_mtl_i._glesVertex));\n"
    "  _mtl_o.xlv_COLOR = _mtl_u._V0 + _mtl_u._V1 + _mtl_u._V2 + _mtl_u._V3 + _mtl_u._V4 + _mtl_u._V5 + _mtl_u._V6 + "
    "_mtl_u._V7;\n"
    "  return _mtl_o; }\n";
const char* const kFragmentText =
    "metal_fs\n"
    "#include <metal_stdlib>\nusing namespace metal;\n"
    "struct xlatMtlShaderInput { float4 xlv_COLOR; };\n"
    "struct xlatMtlShaderOutput { half4 _glesFragData_0 [[color(0)]]; };\n"
    "fragment xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]])\n"
    "{ xlatMtlShaderOutput _mtl_o; _mtl_o._glesFragData_0 = half4(_mtl_i.xlv_COLOR); return _mtl_o; }\n";


void BM_MetalPrepareDraw_MatricesAndEightVectors(benchmark::State& state)
{
    MetalBenchDevice bench;
    std::unique_ptr<GfxDeviceMetal>& device = bench.device;
    MetalRenderSurface &color = bench.color, &depth = bench.depth;
    MetalPassPrograms programs(*device, kVertexText, kFragmentText);
    if (!programs.Usable())
        state.SkipWithError("the programs were not made");
    ProgramParameters& table = programs.vertexTable;
    const int buffer = table.AddConstantBuffer(0, kBlockBytes);
    table.AddMatrix(0, kShaderParamFloat, "glstate_matrix_mvp", 4, 4, buffer, nullptr);
    table.AddMatrix(64, kShaderParamFloat, "glstate_matrix_modelview0", 4, 4, buffer, nullptr);
    table.AddMatrix(128, kShaderParamFloat, "_Object2World", 4, 4, buffer, nullptr);
    for (int i = 0; i < kVectors; ++i)
        table.AddVector(192 + 16 * i, kShaderParamFloat, 4, ("_V" + std::to_string(i)).c_str(), buffer, nullptr);
    table.Finalize();
    float vectors[kVectors * 4];
    for (int i = 0; i < kVectors * 4; ++i)
        vectors[i] = float(i) / 32.0f;
    programs.pass.values[1] = reinterpret_cast<const uint8_t*>(vectors);
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);

    GfxDepthState always;
    always.depthFunc = 8;
    float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const MetalVertexLayoutEntry* layout = nullptr;
    uint32_t frame = 0;
    int draws = kDrawsPerFrame;
    for (auto _ : state)
    {
        if (++draws >= kDrawsPerFrame)
        {
            // A new frame's command buffer; the old one is dropped unrun and reported complete, so the constant
            // buffers are reused as in a steady run (the GPU is not measured).
            state.PauseTiming();
            draws = 0;
            if (frame > 0)
            {
                // The frame's pass ends with it, so each frame records into its own encoder.
                device->EndFrame();
                device->PresentFrame();
            }
            MetalTakeCommandBuffer();
            if (frame > 0)
                MetalFrameCompleted(frame);
            MetalBeginFrame(&color, &depth, ++frame);
            device->BeginFrame();
            device->SetDepthState(device->GetDepthState(always));
            device->SetBlendState(device->GetBlendState(GfxBlendState()), 0.0f);
            device->SetPassPrograms(&programs.pass);
            layout = device->GetImmediateVertexDescriptor(0, 1);
            state.ResumeTiming();
        }
        // Each draw is another object.
        world[12] = float(draws) * 0.001f;
        device->SetWorldMatrix(world);
        if (!device->PrepareDrawState(layout, binding))
            state.SkipWithError("the draw was refused");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBlockBytes);
    if (metal::RenderCommandEncoder* encoder = device->GetDrawEncoder())
        state.counters["records_per_draw"] = double(encoder->GetCalls().size()) / std::max(draws, 1);
    MetalTakeCommandBuffer();
    device.reset();
    SetMetalHostHooks(MetalHostHooks());
}
BENCHMARK(BM_MetalPrepareDraw_MatricesAndEightVectors);

void BM_MetalPrepareDraw_MemcpyFloor(benchmark::State& state) { RunMemcpyFloor(state, kBlockBytes); }
BENCHMARK(BM_MetalPrepareDraw_MemcpyFloor);

// The floor with the layer's share: the block's bytes copied and the two constant bindings a draw leaves stored
// on an encoder, a new encoder every frame as the device opens one.
void BM_MetalPrepareDraw_MemcpyAndBindingRecords(benchmark::State& state)
{
    metal::Device device;
    std::shared_ptr<metal::Buffer> constants = device.NewBuffer(size_t(kDrawsPerFrame) * kBlockBytes * 2, 0);
    std::vector<uint8_t> block(kBlockBytes, 1);
    std::unique_ptr<metal::RenderCommandEncoder> encoder;
    int draws = kDrawsPerFrame;
    for (auto _ : state)
    {
        if (++draws >= kDrawsPerFrame)
        {
            state.PauseTiming();
            draws = 0;
            encoder.reset(new metal::RenderCommandEncoder());
            state.ResumeTiming();
        }
        const size_t offset = size_t(draws) * kBlockBytes;
        std::memcpy(constants->GetContents() + offset, block.data(), kBlockBytes);
        encoder->SetVertexBuffer(constants, offset, 0);
        encoder->SetFragmentBuffer(constants, offset, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kBlockBytes);
}
BENCHMARK(BM_MetalPrepareDraw_MemcpyAndBindingRecords);
} // namespace

ORVEL_BENCHMARK_MAIN();
