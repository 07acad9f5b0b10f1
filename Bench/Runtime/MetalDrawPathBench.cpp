// A steady immediate-mode triangle through the Metal device into the layer's encoder (state applied, pipeline
// looked up, constants carried forward, vertices into the ring, the changed bindings and the draw encoded),
// against a bare loop that copies the same vertices and stores the same encoder records.
#include <benchmark/benchmark.h>

#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Runtime/MetalBenchDevice.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalHostEntries.h"
#include "Runtime/GfxDevice/Metal/MetalImmediateVertices.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Tests/Runtime/GfxDevice/Metal/MetalPassPrograms.h"

namespace
{
const int kDrawsPerFrame = 1000;

const char* const kVertexText = "metal_vs\n"
                                "#include <metal_stdlib>\nusing namespace metal;\n"
                                "struct xlatMtlShaderInput { float4 _glesVertex [[attribute(0)]]; };\n"
                                "struct xlatMtlShaderOutput { float4 gl_Position [[position]]; };\n"
                                "vertex xlatMtlShaderOutput xlatMtlMain (xlatMtlShaderInput _mtl_i [[stage_in]])\n"
                                "{ xlatMtlShaderOutput _mtl_o; _mtl_o.gl_Position = _mtl_i._glesVertex; return _mtl_o; }\n";
const char* const kFragmentText = "metal_fs\n"
                                  "#include <metal_stdlib>\nusing namespace metal;\n"
                                  "struct xlatMtlShaderOutput { half4 _glesFragData_0 [[color(0)]]; };\n"
                                  "fragment xlatMtlShaderOutput xlatMtlMain ()\n"
                                  "{ xlatMtlShaderOutput _mtl_o; _mtl_o._glesFragData_0 = half4(0.0, 1.0, 0.0, 1.0); return _mtl_o; }\n";


void BM_MetalDrawPath_ImmediateTriangle(benchmark::State& state)
{
    MetalBenchDevice bench;
    std::unique_ptr<GfxDeviceMetal>& device = bench.device;
    MetalRenderSurface &color = bench.color, &depth = bench.depth;
    MetalPassPrograms programs(*device, kVertexText, kFragmentText);
    if (!programs.Usable())
        state.SkipWithError("the programs were not made");
    GfxDepthState always;
    always.depthFunc = 8;
    uint32_t frame = 0;
    int draws = kDrawsPerFrame;
    for (auto _ : state)
    {
        if (++draws >= kDrawsPerFrame)
        {
            // A new frame's command buffer; the old one is dropped unrun and reported complete, so the rings
            // reuse their buffers as in a steady run (the GPU is not measured).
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
            state.ResumeTiming();
        }
        device->ImmBegin(0);
        device->ImmAddVertex(-1, -1, 0.5f);
        device->ImmAddVertex(1, -1, 0.5f);
        device->ImmAddVertex(-1, 1, 0.5f);
        device->ImmEnd();
    }
    if (device->GetDroppedDraws() != 0)
        state.SkipWithError("draws were dropped");
    MetalTakeCommandBuffer();
    device.reset();
    SetMetalHostHooks(MetalHostHooks());
}
BENCHMARK(BM_MetalDrawPath_ImmediateTriangle);

// The floor: the triangle's vertices copied into a shared buffer and the records the device leaves for it (its
// stream, the two constant bindings and the draw) stored on an encoder; the last frames' encoders are kept, as
// the layer's queue keeps its latest command buffers.
void BM_MetalDrawPath_BareRecords(benchmark::State& state)
{
    metal::Device device;
    std::shared_ptr<metal::Buffer> vertices = device.NewBuffer(size_t(kDrawsPerFrame) * 3 * 76 + 256, 0);
    std::shared_ptr<metal::Buffer> constants = device.NewBuffer(4096, 0);
    MetalImmediateVertex triangle[3] = {};
    int draws = kDrawsPerFrame;
    std::deque<std::unique_ptr<metal::RenderCommandEncoder>> kept;
    metal::RenderCommandEncoder* encoder = nullptr;
    for (auto _ : state)
    {
        if (++draws >= kDrawsPerFrame)
        {
            state.PauseTiming();
            draws = 0;
            kept.emplace_back(new metal::RenderCommandEncoder());
            if (kept.size() > metal::CommandQueue::kKeptCommandBuffers)
                kept.pop_front();
            encoder = kept.back().get();
            state.ResumeTiming();
        }
        const size_t offset = size_t(draws) * sizeof(triangle);
        std::memcpy(vertices->GetContents() + offset, triangle, sizeof(triangle));
        encoder->SetVertexBuffer(vertices, offset, 1);
        encoder->SetVertexBuffer(constants, 0, 0);
        encoder->SetFragmentBuffer(constants, 0, 0);
        encoder->DrawPrimitives(3, 0, 3);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MetalDrawPath_BareRecords);
} // namespace

ORVEL_BENCHMARK_MAIN();
