// Pipeline states on both OpenGL ES devices, counted in GL calls: the same state again sends nothing, a
// changed part sends only its own calls, and each context record keeps its own knowledge of GL.
#include <set>
#include <string>

#include "Runtime/GfxDevice/GLES/VertexAttribStateGLES.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"

namespace
{
// Every GL call since the counter was reset, by name.
std::multiset<std::string> CountedCalls()
{
    std::multiset<std::string> calls;
    for (size_t i = 0; i < kGLFunctionCount; ++i)
        for (uint64_t n = GetGLCallCount(GetGLFunctionName(i)); n > 0; --n)
            calls.insert(GetGLFunctionName(i));
    return calls;
}

struct ChangedPartCase
{
    const char* name;
    void (*change)(GfxPipelineState& state);
    std::set<std::string> allowed;
};

const std::set<std::string> kStencilCalls = {"glEnable",      "glDisable",   "glStencilFuncSeparate",
                                             "glStencilOpSeparate", "glStencilFunc", "glStencilOp",
                                             "glStencilMask"};

const ChangedPartCase kChangedParts[] = {
    {"colour mask", [](GfxPipelineState& s) { s.blend.renderTargetWriteMask = 7; }, {"glColorMask"}},
    {"blend factors",
     [](GfxPipelineState& s) {
         s.blend.srcBlend = s.blend.srcBlendAlpha = 5;
         s.blend.dstBlend = s.blend.dstBlendAlpha = 10;
     },
     {"glBlendFuncSeparate", "glBlendEquationSeparate", "glEnable"}},
    {"depth write", [](GfxPipelineState& s) { s.depth.depthWrite = 0; }, {"glDepthMask"}},
    {"depth compare", [](GfxPipelineState& s) { s.depth.depthFunc = 2; }, {"glDepthFunc"}},
    {"depth test off", [](GfxPipelineState& s) { s.depth.depthFunc = 0; }, {"glDisable"}},
    {"cull off", [](GfxPipelineState& s) { s.raster.cullMode = 0; }, {"glDisable"}},
    {"cull front", [](GfxPipelineState& s) { s.raster.cullMode = 1; }, {"glCullFace", "glEnable"}},
    {"depth bias", [](GfxPipelineState& s) { s.raster.depthBias = 2; }, {"glPolygonOffset", "glEnable"}},
    {"stencil", [](GfxPipelineState& s) {
         s.stencil.enabled = 1;
         s.stencil.funcFront = s.stencil.funcBack = 3;
     },
     kStencilCalls},
};
} // namespace

TEST_P(GLESDeviceTest, AnUnchangedPipelineStateSendsNoCalls)
{
    GfxPipelineState description;
    description.blend.srcBlend = description.blend.srcBlendAlpha = 5;
    description.blend.dstBlend = description.blend.dstBlendAlpha = 10;
    description.stencil.enabled = 1;
    const DevicePipelineState* state = Device().GetPipelineState(description);
    EXPECT_EQ(state, Device().GetPipelineState(description));
    EXPECT_EQ(state->blend, Device().GetBlendState(description.blend)); // its parts are the interned objects
    Device().SetPipelineState(state, 0.5f, 3, true);
    CountGLCalls counting;
    for (int i = 0; i < 3; ++i)
        Device().SetPipelineState(state, 0.5f, 3, true);
    Device().SetPipelineState(state, 0.5f, 9, false); // stencil left alone
    EXPECT_TRUE(CountedCalls().empty());
}

TEST_P(GLESDeviceTest, AChangedPartSendsOnlyItsOwnCalls)
{
    const DevicePipelineState* base = Device().GetPipelineState(GfxPipelineState());
    for (const ChangedPartCase& c : kChangedParts)
    {
        GfxPipelineState description;
        c.change(description);
        const DevicePipelineState* changed = Device().GetPipelineState(description);
        ASSERT_NE(changed, base) << c.name;
        // Both known to GL once, then back and forth: the second switch shows the steady cost.
        Device().SetPipelineState(changed, 0, 1, true);
        Device().SetPipelineState(base, 0, 1, true);
        SetGLCallCounting(true);
        ResetGLCallCounts();
        Device().SetPipelineState(changed, 0, 1, true);
        const std::multiset<std::string> calls = CountedCalls();
        SetGLCallCounting(false);
        EXPECT_FALSE(calls.empty()) << c.name;
        for (const std::string& call : calls)
            EXPECT_EQ(c.allowed.count(call), 1u) << c.name << " sent " << call;
        Device().SetPipelineState(base, 0, 1, true);
    }
    // Only the stencil reference changes: only stencil calls.
    Device().SetPipelineState(base, 0, 1, true);
    CountGLCalls counting;
    Device().SetPipelineState(base, 0, 2, true);
    for (const std::string& call : CountedCalls())
        EXPECT_EQ(kStencilCalls.count(call), 1u) << "stencil reference sent " << call;
    EXPECT_GT(counting.Sum({"glStencilFuncSeparate", "glStencilFunc"}), 0u);
}

TEST_P(GLESDeviceTest, TheSinglePartSettersAndClearsInvalidateTheAppliedPipeline)
{
    GfxPipelineState description;
    description.depth.depthWrite = 0;
    const DevicePipelineState* state = Device().GetPipelineState(description);
    Device().SetPipelineState(state, 0, 0, true);
    // Another depth state through its own setter: the pipeline is no longer what GL holds.
    Device().SetDepthState(Device().GetDepthState(GfxDepthState()));
    {
        CountGLCalls calls;
        Device().SetPipelineState(state, 0, 0, true);
        EXPECT_EQ(calls["glDepthMask"], 1u);
    }
    // A depth clear writes depth: the same pipeline turns writes off again.
    const float black[4] = {0, 0, 0, 1};
    Device().Clear(kClearDepth, black, 1, 0);
    CountGLCalls calls;
    Device().SetPipelineState(state, 0, 0, true);
    EXPECT_EQ(calls["glDepthMask"], 1u);
}

TEST_P(GLESDeviceTest, ADepthTestThatAlwaysPassesAndWritesNothingIsOff)
{
    const GLFunctions& gl = GetGL();
    const auto depthTest = [&](uint8_t write, uint8_t func) {
        GfxPipelineState description;
        description.depth.depthWrite = write;
        description.depth.depthFunc = func;
        Device().SetPipelineState(Device().GetPipelineState(description), 0, 0, true);
        return gl.glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    };
    const auto depthFunc = [&] {
        GLint func = 0;
        gl.glGetIntegerv(GL_DEPTH_FUNC, &func);
        return func;
    };
    // Off: such a test changes no pixel and no depth, and the rasteriser need not read the depth buffer.
    EXPECT_TRUE(depthTest(1, 4));
    EXPECT_FALSE(depthTest(0, 8));
    // Writing depth needs the test on, even one that always passes.
    EXPECT_TRUE(depthTest(1, 8));
    EXPECT_EQ(depthFunc(), GL_ALWAYS);
    EXPECT_FALSE(depthTest(0, 8));
    // Back to a real compare: on again, with its function.
    EXPECT_TRUE(depthTest(0, 4));
    EXPECT_EQ(depthFunc(), GL_LEQUAL);
}

TEST_P(GLESDeviceTest, EachContextRecordKeepsItsOwnStateCache)
{
    // Two context records on one GL context: what one applied says nothing about the other.
    GfxPipelineState description;
    description.raster.cullMode = 1;
    description.depth.depthWrite = 0;
    const DevicePipelineState* state = Device().GetPipelineState(description);
    DeviceStateGLES first, second;
    for (DeviceStateGLES* record : {&first, &second})
    {
        CountGLCalls calls;
        record->renderStates.ApplyPipeline(*state, 0, 0, false, BoundTargetGLES(), record->alphaTestFunc);
        SetEnabledVertexAttribsGLES(*record, 3u, 8);
        EXPECT_EQ(calls["glCullFace"], 1u);
        EXPECT_EQ(calls["glDepthMask"], 1u);
        EXPECT_EQ(calls["glEnableVertexAttribArray"], 2u);
    }
    CountGLCalls calls;
    first.renderStates.ApplyPipeline(*state, 0, 0, false, BoundTargetGLES(), first.alphaTestFunc);
    SetEnabledVertexAttribsGLES(first, 3u, 8);
    EXPECT_TRUE(CountedCalls().empty());
    DisableVertexAttribsGLES(first);
    DisableVertexAttribsGLES(second);
}

TEST_P(GLESDeviceTest, BlendingStatesSendTheirFactorsOnlyWhereTheFactorsGLHoldsDiffer)
{
    // Additive and alpha blending, and alpha blending again with a narrower colour mask.
    GfxPipelineState additive, alpha, alphaMasked;
    additive.blend.srcBlend = additive.blend.srcBlendAlpha = 1;
    additive.blend.dstBlend = additive.blend.dstBlendAlpha = 1;
    alpha.blend.srcBlend = alpha.blend.srcBlendAlpha = 5;
    alpha.blend.dstBlend = alpha.blend.dstBlendAlpha = 10;
    alphaMasked = alpha;
    alphaMasked.blend.renderTargetWriteMask = 14;
    const DevicePipelineState* states[3] = {Device().GetPipelineState(additive), Device().GetPipelineState(alpha),
                                            Device().GetPipelineState(alphaMasked)};
    const DevicePipelineState* opaque = Device().GetPipelineState(GfxPipelineState());
    for (const DevicePipelineState* state : states)
        Device().SetPipelineState(state, 0, 0, true);
    struct Step
    {
        int state;
        uint64_t factorCalls, maskCalls;
    };
    // From alpha masked: alpha keeps the factors, additive sends them, the masked one sends them back.
    const Step steps[] = {{1, 0, 1}, {0, 1, 0}, {2, 1, 1}, {1, 0, 1}, {0, 1, 0}};
    for (const Step& step : steps)
    {
        CountGLCalls calls;
        Device().SetPipelineState(states[step.state], 0, 0, true);
        EXPECT_EQ(calls["glBlendFuncSeparate"], step.factorCalls) << "to state " << step.state;
        EXPECT_EQ(calls["glColorMask"], step.maskCalls) << "to state " << step.state;
        EXPECT_EQ(calls["glEnable"] + calls["glDisable"], 0u) << "to state " << step.state;
    }
    // Opaque turns blending off and leaves the factors; additive after it turns blending on and sends no factors.
    {
        CountGLCalls calls;
        Device().SetPipelineState(opaque, 0, 0, true);
        EXPECT_EQ(calls["glDisable"], 1u);
        EXPECT_EQ(calls["glBlendFuncSeparate"], 0u);
    }
    CountGLCalls calls;
    Device().SetPipelineState(states[0], 0, 0, true);
    EXPECT_EQ(calls["glEnable"], 1u);
    EXPECT_EQ(calls["glBlendFuncSeparate"], 0u);
}
