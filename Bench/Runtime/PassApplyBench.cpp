// Pass application per draw: ApplyPass allocates nothing (the thread's allocation-request counter around the
// draws is reported as allocations per draw); the keyword cache against a full variant search over 16
// variants; ApplyPass of two alternating two-program passes on llvmpipe against the bare OpenGL ES calls
// those applies cause; the same with a sheet value changed before each apply; and the device's part of it, the
// pipeline state, unchanged and alternating; and a draw under the pass's program with a renderer's property block
// laid over the pass's values against the same draw without one.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"
#include "Bench/StaticPositionMesh.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Memory/AllocationCounter.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RendererPropertyBlock.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/ShaderSystem.h"

using namespace Vitrail;

namespace
{
const int kDraws = 1000;
const int kVariants = 16;

const char* const kVertexText =
    "!!GLES\n#ifdef VERTEX\nattribute highp vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
    "#ifdef FRAGMENT\nuniform lowp vec4 _Color;\nvoid main() { gl_FragColor = _Color; }\n#endif\n";

class PlainGpuProgram : public GpuProgram
{
public:
    void ApplyParameters(ProgramParameters&, const uint8_t*) override {}
};

// The OpenGL ES 2.0 device made current, the shader system, and two passes (opaque and alpha-blended) each
// with a vertex and a fragment program.
struct PassScene
{
    std::unique_ptr<GfxDeviceGLES20> device;
    Pass* passes[2] = {};
    PropertySheet* sheet = nullptr;

    bool Make()
    {
        device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 64, 64));
        if (device == nullptr)
            return false;
        SetGfxDevice(device.get());
        InitializeShaderSystem();
        sheet = ORVEL_NEW(PropertySheet, kMemShader)();
        for (int i = 0; i < 2; ++i)
        {
            Pass* pass = ORVEL_NEW(Pass, kMemShader)(kPassNormal);
            PassState& state = pass->GetState();
            state.blendSrcRGB = state.blendSrcAlpha = {i == 0 ? 1.0f : 5.0f, -1};
            state.blendDstRGB = state.blendDstAlpha = {i == 0 ? 0.0f : 10.0f, -1};
            state.colorMask = {15, -1};
            state.zWrite = {i == 0 ? 1.0f : 0.0f, -1};
            state.zTest = {4, -1};
            state.cull = {2, -1};
            Program* vertex = new Program(1, Program::kVertex);
            vertex->AddVariant(ORVEL_NEW(SubProgram, kMemShader)(kVertexText, nullptr), 0);
            Program* fragment = new Program(1, Program::kFragment);
            fragment->AddVariant(ORVEL_NEW(SubProgram, kMemShader)("!!GLES", nullptr), 0);
            pass->SetProgram(Program::kVertex, vertex);
            pass->SetProgram(Program::kFragment, fragment);
            vertex->Release();
            fragment->Release();
            state.MakeDeviceStates(0, GetGlobalProperties());
            passes[i] = pass;
        }
        return true;
    }
    ~PassScene()
    {
        for (Pass* pass : passes)
            if (pass != nullptr)
                pass->Release();
        if (sheet != nullptr)
            sheet->Release(kMemShader);
        if (device != nullptr)
            SetGfxDevice(nullptr);
    }
};

// The OpenGL ES calls counted since the counts were reset, each listed when ORVEL_PASS_BENCH_LIST_CALLS is set.
uint64_t CountedGLCalls()
{
    uint64_t calls = 0;
    for (size_t i = 0; i < kGLFunctionCount; ++i)
    {
        const uint64_t count = GetGLCallCount(GetGLFunctionName(i));
        if (count != 0 && getenv("ORVEL_PASS_BENCH_LIST_CALLS") != nullptr)
            fprintf(stderr, "%s %llu\n", GetGLFunctionName(i), static_cast<unsigned long long>(count));
        calls += count;
    }
    return calls;
}

// The OpenGL ES calls of one alternating pair of applies after the first (counted once, outside the timing).
double CountGLCallsPerApply(PassScene& scene)
{
    scene.passes[0]->ApplyPass(0, scene.sheet, nullptr);
    scene.passes[1]->ApplyPass(0, scene.sheet, nullptr);
    SetGLCallCounting(true);
    ResetGLCallCounts();
    scene.passes[0]->ApplyPass(0, scene.sheet, nullptr);
    scene.passes[1]->ApplyPass(0, scene.sheet, nullptr);
    const uint64_t calls = CountedGLCalls();
    SetGLCallCounting(false);
    return double(calls) / 2.0;
}

void BM_ApplyPass_Allocations(benchmark::State& state)
{
    PassScene scene;
    if (!scene.Make())
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    state.counters["gl_calls_per_draw"] = benchmark::Counter(CountGLCallsPerApply(scene));
    uint64_t requests = 0;
    for (auto _ : state)
    {
        const uint64_t before = GetThreadAllocationRequestCount();
        for (int i = 0; i < kDraws; ++i)
            benchmark::DoNotOptimize(scene.passes[i & 1]->ApplyPass(0, scene.sheet, nullptr));
        requests += GetThreadAllocationRequestCount() - before;
    }
    state.counters["allocations_per_draw"] =
        benchmark::Counter(double(requests) / double(state.iterations() * kDraws));
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_ApplyPass_Allocations);

// The same applies on OpenGL ES directly: what the device sends when the two passes alternate (counted above:
// blending switched on and off and the depth mask, four calls a pair).
void BM_ApplyPass_BareGL(benchmark::State& state)
{
    PassScene scene; // for the context only
    if (!scene.Make())
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    // The blend factors stay in the driver once set: the device's cache sends them once too.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (auto _ : state)
        for (int i = 0; i < kDraws; ++i)
        {
            if ((i & 1) != 0)
            {
                glEnable(GL_BLEND);
                glDepthMask(GL_FALSE);
            }
            else
            {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_ApplyPass_BareGL);

// One pass applied draw after draw: nothing of its state changes, so the device sends nothing for it.
void BM_ApplyPass_Unchanged(benchmark::State& state)
{
    PassScene scene;
    if (!scene.Make())
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    // Warm: llvmpipe compiles at the first draw, the state entries are made at the first apply.
    scene.passes[0]->ApplyPass(0, scene.sheet, nullptr);
    for (auto _ : state)
        for (int i = 0; i < kDraws; ++i)
            benchmark::DoNotOptimize(scene.passes[0]->ApplyPass(0, scene.sheet, nullptr));
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_ApplyPass_Unchanged);

// The two passes alternating with a sheet value changed before every apply: nothing resolved before can be
// reused, every apply looks all of it up again (the cost of an apply whose inputs changed).
void BM_ApplyPass_SheetChangedEachApply(benchmark::State& state)
{
    PassScene scene;
    if (!scene.Make())
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    const int changed = FastPropertyName("_PassBenchChanged").index;
    float value = 0;
    for (auto _ : state)
        for (int i = 0; i < kDraws; ++i)
        {
            scene.sheet->SetFloat(changed, value += 1.0f);
            benchmark::DoNotOptimize(scene.passes[i & 1]->ApplyPass(0, scene.sheet, nullptr));
        }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_ApplyPass_SheetChangedEachApply);

// The same sheet writes alone: what the benchmark above spends outside the applies.
void BM_SheetSetFloat(benchmark::State& state)
{
    PropertySheet* sheet = ORVEL_NEW(PropertySheet, kMemShader)();
    const int changed = FastPropertyName("_PassBenchChanged").index;
    float value = 0;
    for (auto _ : state)
        for (int i = 0; i < kDraws; ++i)
            sheet->SetFloat(changed, value += 1.0f);
    sheet->Release(kMemShader);
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_SheetSetFloat);

// The device's part of an apply: the pass's pipeline state handle, the same one draw after draw.
void BM_PipelineState_Unchanged(benchmark::State& state)
{
    PassScene scene;
    if (!scene.Make())
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    const DevicePipelineState* pipeline = scene.passes[0]->GetState().FindCacheEntry(0)->pipeline;
    GfxDevice& device = *scene.device;
    device.SetPipelineState(pipeline, 0, 0, true);
    for (auto _ : state)
        for (int i = 0; i < kDraws; ++i)
        {
            benchmark::DoNotOptimize(pipeline);
            device.SetPipelineState(pipeline, 0, 0, true);
        }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_PipelineState_Unchanged);

// The two passes' pipeline states alternating: blending and the depth mask change every draw (the same GL
// calls as BM_ApplyPass_BareGL).
void BM_PipelineState_Alternating(benchmark::State& state)
{
    PassScene scene;
    if (!scene.Make())
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    const DevicePipelineState* pipelines[2] = {scene.passes[0]->GetState().FindCacheEntry(0)->pipeline,
                                               scene.passes[1]->GetState().FindCacheEntry(0)->pipeline};
    GfxDevice& device = *scene.device;
    device.SetPipelineState(pipelines[1], 0, 0, true);
    device.SetPipelineState(pipelines[0], 0, 0, true);
    for (auto _ : state)
        for (int i = 0; i < kDraws; ++i)
            device.SetPipelineState(pipelines[i & 1], 0, 0, true);
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_PipelineState_Alternating);

// A quad drawn kDraws times under the opaque pass's program, with or without a property block naming the
// program's colour before each draw (as a renderer with a block sets it); the sheet holds the pass's colour.
void DrawQuadsUnderThePass(benchmark::State& state, bool withBlock)
{
    PassScene scene;
    if (!scene.Make())
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    // A few pixels around the middle: the draw path, not the fill, is measured.
    static const float kCorners[4][3] = {
        {-0.05f, -0.05f, 0}, {0.05f, -0.05f, 0}, {0.05f, 0.05f, 0}, {-0.05f, 0.05f, 0}};
    // Clockwise: the device's front faces, the pass culls the back ones.
    static const uint16_t kIndices[6] = {0, 2, 1, 0, 3, 2};
    VBO* quad = NewStaticPositionMesh(*scene.device, kCorners, 4, kIndices, 6);
    const int color = FastPropertyName("_Color").index;
    scene.sheet->SetVector(color, Vector4f(1, 0, 0, 1));
    RendererPropertyBlock block;
    const float blockColor[4] = {0, 1, 0, 1};
    block.AddVector(color, blockColor);
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    scene.device->SetProjectionMatrix(kIdentity);
    scene.device->SetViewMatrix(kIdentity);
    scene.device->SetWorldMatrix(kIdentity);
    const VertexChannelBinding* binding = scene.passes[0]->ApplyPass(0, scene.sheet, nullptr);
    if (binding == nullptr)
    {
        scene.device->DeleteVertexBuffer(quad);
        state.SkipWithError("the pass has no program");
        return;
    }
    uint64_t requests = 0;
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const uint64_t before = GetThreadAllocationRequestCount();
        for (int i = 0; i < kDraws; ++i)
        {
            if (withBlock)
                scene.device->SetPerRendererProperties(block.GetView());
            quad->DrawRange(*binding, 0, 6, kPrimitiveTriangles, 0, 4);
        }
        requests += GetThreadAllocationRequestCount() - before;
        glFinish();
    }
    state.counters["allocations_per_draw"] = double(requests) / double(state.iterations() * kDraws);
    // The calls of one more draw, and the colour it left (green: the block's, red: the pass's).
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetGLCallCounting(true);
    ResetGLCallCounts();
    if (withBlock)
        scene.device->SetPerRendererProperties(block.GetView());
    quad->DrawRange(*binding, 0, 6, kPrimitiveTriangles, 0, 4);
    const uint64_t calls = CountedGLCalls();
    SetGLCallCounting(false);
    uint8_t pixel[4] = {};
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    state.counters["gl_calls_per_draw"] = double(calls);
    state.counters["red"] = pixel[0];
    state.counters["green"] = pixel[1];
    scene.device->DeleteVertexBuffer(quad);
    state.SetItemsProcessed(state.iterations() * kDraws);
}

void BM_DrawUnderPass_NoPropertyBlock(benchmark::State& state) { DrawQuadsUnderThePass(state, false); }
BENCHMARK(BM_DrawUnderPass_NoPropertyBlock);

void BM_DrawUnderPass_PropertyBlock(benchmark::State& state) { DrawQuadsUnderThePass(state, true); }
BENCHMARK(BM_DrawUnderPass_PropertyBlock);

Program* MakeSixteenVariants()
{
    Program* program = new Program(kVariants, Program::kVertex);
    for (int i = 0; i < kVariants; ++i)
    {
        ShaderKeywordMask mask = 0;
        EnableKeyword(mask, i);
        EnableKeyword(mask, 20 + (i & 3));
        program->AddVariant(ORVEL_NEW(SubProgram, kMemShader)(ORVEL_NEW(PlainGpuProgram, kMemShader)()), mask);
    }
    return program;
}

void BM_GetSubProgram_CacheHit(benchmark::State& state)
{
    Program* program = MakeSixteenVariants();
    ShaderKeywordMask wanted = 0;
    EnableKeyword(wanted, 15);
    EnableKeyword(wanted, 23);
    program->GetSubProgram(wanted);
    for (auto _ : state)
        benchmark::DoNotOptimize(program->GetSubProgram(wanted));
    program->Release();
}
BENCHMARK(BM_GetSubProgram_CacheHit);

void BM_FindBestVariant_Sixteen(benchmark::State& state)
{
    Program* program = MakeSixteenVariants();
    ShaderKeywordMask wanted = 0;
    EnableKeyword(wanted, 15);
    EnableKeyword(wanted, 23);
    for (auto _ : state)
        benchmark::DoNotOptimize(program->FindBestVariant(wanted));
    program->Release();
}
BENCHMARK(BM_FindBestVariant_Sixteen);
} // namespace

ORVEL_BENCHMARK_MAIN()
