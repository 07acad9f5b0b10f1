// The state cache of both OpenGL ES devices, counted in GL calls, and their immediate-mode batching.
#include <functional>

#include "Runtime/GfxDevice/CombinerWord.h"
#include "Runtime/GfxDevice/GLES/DeviceCapsGLES.h"
#include "Runtime/GfxDevice/GLES20/CapsGLES20.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"

namespace
{
// OpenGL ES 3.0 always has separate stencil faces; OpenGL ES 2.0 has them with packed depth-stencil.
bool HasTwoSidedStencil(bool es3) { return es3 || GetCapsGLES20().hasTwoSidedStencil; }

const std::initializer_list<const char*> kBlendCalls = {"glColorMask", "glBlendFuncSeparate", "glBlendEquationSeparate",
                                                        "glEnable", "glDisable"};
}

TEST_P(GLESDeviceTest, BlendStatesAreInternedAndCached)
{
    GfxBlendState a, b;
    b.srcBlend = 5;
    b.dstBlend = 10;
    EXPECT_EQ(Device().GetBlendState(a), Device().GetBlendState(GfxBlendState()));
    EXPECT_NE(Device().GetBlendState(a), Device().GetBlendState(b));
    const DeviceBlendState* alpha = Device().GetBlendState(b);
    Device().SetBlendState(alpha, 0.5f);
    {
        CountGLCalls calls;
        Device().SetBlendState(alpha, 0.5f);
        EXPECT_EQ(calls.Sum(kBlendCalls), 0u);
    }
    {
        // Only the reference changed: the whole apply runs, but every GL value is cached.
        CountGLCalls calls;
        Device().SetBlendState(alpha, 0.25f);
        EXPECT_EQ(calls.Sum(kBlendCalls), 0u);
    }

    // A colour clear resets the mask, so the same state applies its mask again.
    GfxBlendState masked = b;
    masked.renderTargetWriteMask = 7;
    const DeviceBlendState* maskedState = Device().GetBlendState(masked);
    Device().SetBlendState(maskedState, 0);
    const float black[4] = {0, 0, 0, 1};
    Device().Clear(kClearColor, black, 1, 0);
    {
        CountGLCalls calls;
        Device().SetBlendState(maskedState, 0);
        EXPECT_EQ(calls["glColorMask"], 1u);
        EXPECT_EQ(calls["glBlendFuncSeparate"], 0u);
    }
}

TEST_P(GLESDeviceTest, OneZeroFactorsDisableBlendingButSetTheMask)
{
    GfxBlendState opaque;
    opaque.renderTargetWriteMask = 8;
    CountGLCalls calls;
    Device().SetBlendState(Device().GetBlendState(opaque), 0);
    EXPECT_EQ(calls["glDisable"], 1u);
    EXPECT_EQ(calls["glColorMask"], 1u);
    EXPECT_EQ(calls["glBlendFuncSeparate"], 0u);
    EXPECT_EQ(calls["glEnable"], 0u);
}

TEST_P(GLESDeviceTest, MinMaxEquationsNeedTheCapability)
{
    // OpenGL ES 3.0 has the equations in its core; OpenGL ES 2.0 follows its extension flag.
    CapsGLES20& caps = GetCapsGLES20();
    bool saved = caps.hasBlendMinMax;
    for (bool capable : {false, true})
    {
        caps.hasBlendMinMax = capable;
        const bool sent = capable || IsES3();
        Device().ResetCachedState();
        GfxBlendState minimum;
        minimum.srcBlend = 5;
        minimum.dstBlend = 10;
        minimum.blendOp = 3;
        minimum.renderTargetWriteMask = uint8_t(capable ? 14 : 13); // a distinct state each round
        CountGLCalls calls;
        Device().SetBlendState(Device().GetBlendState(minimum), 0);
        EXPECT_EQ(calls["glBlendFuncSeparate"], 1u) << capable;
        EXPECT_EQ(calls["glBlendEquationSeparate"], sent ? 1u : 0u) << capable;
        EXPECT_EQ(calls["glEnable"], 1u) << capable;
    }
    caps.hasBlendMinMax = saved;
}

TEST_P(GLESDeviceTest, TrivialAlphaTestCountsAsOffOnlyOnOpenGLES2)
{
    // OpenGL ES 2.0 under the forced vendor flag (on under Mesa) drops a greater-than test against a reference
    // of 0.01 or less; OpenGL ES 3.0 keeps every test as asked.
    if (!IsES3())
    {
        ASSERT_TRUE(GetCapsGLES20().skipTrivialAlphaTest);
    }
    GfxBlendState greater;
    greater.alphaTest = 5;
    const DeviceBlendState* state = Device().GetBlendState(greater);
    const struct { float reference; int es2Function, es3Function; } cases[] = {
        {0.005f, 0, 5}, {0.01f, 0, 5}, {0.5f, 5, 5}};
    for (const auto& c : cases)
    {
        Device().SetBlendState(state, c.reference);
        EXPECT_EQ(Device().GetState().alphaTestFunc, IsES3() ? c.es3Function : c.es2Function) << c.reference;
    }
}

TEST_P(GLESDeviceTest, RasterAndDepthStates)
{
    GfxRasterState flat;
    flat.cullMode = 0;
    const DeviceRasterState* state = Device().GetRasterState(flat);
    {
        CountGLCalls calls;
        Device().SetRasterState(state);
        EXPECT_EQ(calls["glPolygonOffset"], 1u);
        EXPECT_EQ(calls["glDisable"], 2u); // culling and the polygon offset
        EXPECT_EQ(calls["glEnable"], 0u);
    }
    {
        CountGLCalls calls;
        Device().SetRasterState(state);
        EXPECT_EQ(calls.Sum({"glPolygonOffset", "glDisable", "glEnable", "glCullFace"}), 0u);
    }
    GfxRasterState biased;
    biased.depthBias = 2;
    {
        CountGLCalls calls;
        Device().SetRasterState(Device().GetRasterState(biased));
        EXPECT_EQ(calls["glCullFace"], 1u);
        EXPECT_EQ(calls["glEnable"], 2u);
    }

    GfxDepthState test;
    const DeviceDepthState* depth = Device().GetDepthState(test);
    {
        CountGLCalls calls;
        Device().SetDepthState(depth);
        EXPECT_EQ(calls["glEnable"], 1u);
        EXPECT_EQ(calls["glDepthFunc"], 1u);
        EXPECT_EQ(calls["glDepthMask"], 1u);
        Device().SetDepthState(depth);
        EXPECT_EQ(calls["glDepthFunc"], 1u);
    }
}

TEST_P(GLESDeviceTest, ImmediateModeBatchLimits)
{
    struct Case
    {
        int kind;
        int fitting;
        const char* draw;
    };
    for (const Case& c : {Case{0, 2046, "glDrawArrays"}, Case{2, 2044, "glDrawElements"}, Case{3, 2044, "glDrawArrays"}})
    {
        CountGLCalls calls;
        Device().ImmBegin(c.kind);
        for (int i = 0; i < c.fitting; ++i)
            Device().ImmAddVertex(0, 0, 0);
        EXPECT_EQ(calls[c.draw], 0u) << c.kind;
        Device().ImmAddVertex(0, 0, 0);
        EXPECT_EQ(calls[c.draw], 1u) << c.kind;
        EXPECT_EQ(Device().GetImmVertexCount(), 1u) << c.kind;
        Device().ImmEnd();
        EXPECT_EQ(Device().GetImmVertexCount(), 0u) << c.kind;
    }

    // A partial quad is left out; nothing is drawn for zero vertices or unknown kinds.
    GfxDeviceStats& stats = Device().GetLiveStats();
    stats.ResetCounters();
    CountGLCalls calls;
    Device().ImmBegin(2);
    for (int i = 0; i < 6; ++i)
        Device().ImmAddVertex(0, 0, 0);
    Device().ImmEnd();
    EXPECT_EQ(stats.triangles, 2);
    EXPECT_EQ(stats.vertices, 6);
    Device().ImmBegin(0);
    Device().ImmEnd();
    Device().ImmBegin(4);
    Device().ImmAddVertex(0, 0, 0);
    Device().ImmEnd();
    EXPECT_EQ(calls["glDrawElements"], 1u);
    EXPECT_EQ(calls["glDrawArrays"], 0u);
    EXPECT_EQ(stats.drawCalls, 1);

    LogCapture log;
    Device().ImmSetTexCoord(8, 0, 0, 0);
    EXPECT_NE(log.Text().find("Invalid unit for texcoord"), std::string::npos);
}

TEST_P(GLESDeviceTest, LightsUnitsAndSamplers)
{
    Device().DisableLightsFrom(6);
    EXPECT_EQ(Device().GetState().lightCount, 4);
    Device().DisableLightsFrom(-3);
    EXPECT_EQ(Device().GetState().lightCount, 0);
    DeviceLight light;
    light.type = 2;
    Device().SetFixedLight(5, light);
    {
        LogCapture log;
        Device().SetFixedLight(-1, light);
        EXPECT_FALSE(log.Text().empty());
    }
    EXPECT_EQ(Device().GetState().lightTypes[1], 1);

    DeviceStateGLES& state = Device().GetState();
    const uint8_t white[4] = {255, 255, 255, 255};
    TextureID known = SolidTexture(white);
    Device().BindTexture(1, 1, 1, known, 2, 0);
    EXPECT_EQ(state.activeTextureUnits, 2);
    // An id without a GL name: OpenGL ES 2.0 binds no texture on the unit, OpenGL ES 3.0 leaves it untouched.
    Device().BindTexture(1, 5, 5, 0, 2, 0);
    EXPECT_EQ(state.activeTextureUnits, IsES3() ? 2 : 6);
    Device().BindTexture(1, 5, 5, known, 2, 0);
    EXPECT_EQ(state.activeTextureUnits, 6);
    {
        LogCapture log;
        Device().BindTexture(1, 32, 0, 0, 2, 0);
        Device().BindTexture(1, -1, 0, 0, 2, 0);
        Device().SetTexCoordTransform(40, 2, 0, true, nullptr);
        EXPECT_NE(log.Text().find("Texture unit out of range"), std::string::npos);
    }
    EXPECT_EQ(state.activeTextureUnits, 6);

    // Trilinear filtering without mipmaps samples bilinearly.
    TextureID id = Device().NewTextureId();
    Device().SetSamplerParams(id, 2, 2, 0, 1, false, 0);
    GLuint name = GLuint(Device().GetNativeTextureName(id));
    ASSERT_NE(name, 0u);
    const GLFunctions& gl = GetGL();
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, name);
    GLint minFilter = 0, magFilter = 0;
    gl.glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    gl.glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
    gl.glBindTexture(GL_TEXTURE_2D, 0);

    // Releasing a texture bound on unit 3 records that GL holds none there, so the next bind reaches GL.
    Device().BindTexture(1, 3, 3, id, 2, 0);
    Device().DeleteTexture(id);
    EXPECT_EQ(state.textureUnits[3].cachedInt, 0);
    EXPECT_EQ(Device().GetNativeTextureName(id), 0);
    Device().DeleteTexture(known);
}

TEST_P(GLESDeviceTest, GeneratedProgramsAreMadeOncePerKey)
{
    const float black[4] = {0, 0, 0, 1};
    Device().Clear(kClearColor, black, 1, 0);
    CountGLCalls calls;
    for (int i = 0; i < 3; ++i)
        FullQuad();
    EXPECT_EQ(calls["glLinkProgram"], 1u);
    EXPECT_EQ(calls["glUseProgram"], 1u);
    EXPECT_EQ(calls["glDrawElements"], 3u);
}

TEST_P(GLESDeviceTest, TransformsAndTheirDirtyWord)
{
    float world[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
    Device().SetViewMatrix(view);
    Device().SetWorldMatrix(world);
    float worldView[16];
    Device().ComputeWorldViewMatrix(worldView);
    EXPECT_EQ(worldView[0], 2);
    EXPECT_EQ(worldView[12], 1);
    EXPECT_EQ(worldView[14], -2);
    // A new view resets the world matrix to identity.
    Device().SetViewMatrix(view);
    EXPECT_EQ(Device().GetWorldMatrix()[0], 1);
    Device().ComputeWorldViewMatrix(worldView);
    EXPECT_EQ(worldView[14], -5);
}

TEST_P(GLESDeviceTest, StencilScissorAndWinding)
{
    GfxStencilState stencil;
    stencil.enabled = 1;
    const DeviceStencilState* state = Device().GetStencilState(stencil);
    {
        CountGLCalls calls;
        Device().SetStencilState(state, 3);
        Device().SetStencilState(state, 3);
        EXPECT_EQ(calls["glStencilMask"], 1u);
        EXPECT_EQ(calls.Sum({"glStencilFuncSeparate", "glStencilFunc"}), HasTwoSidedStencil(IsES3()) ? 2u : 1u);
    }
    const float black[4] = {0, 0, 0, 1};
    Device().Clear(kClearStencil, black, 1, 0);
    {
        // A stencil clear forgets the state: the same state and reference apply again.
        CountGLCalls calls;
        Device().SetStencilState(state, 3);
        EXPECT_EQ(calls["glStencilMask"], 1u);
    }
    {
        CountGLCalls calls;
        Device().SetScissorRect(1, 2, 3, 4);
        Device().SetScissorRect(2, 2, 3, 4);
        Device().DisableScissor();
        Device().DisableScissor();
        EXPECT_EQ(calls["glEnable"], 1u);
        EXPECT_EQ(calls["glDisable"], 1u);
        EXPECT_EQ(calls["glScissor"], 2u);
    }
    int rect[4];
    Device().GetScissorRect(rect);
    EXPECT_EQ(rect[0], 2);
    EXPECT_FALSE(Device().IsScissorEnabled());
    {
        // The front face follows the two winding flags; unchanged flags issue nothing.
        CountGLCalls calls;
        Device().SetUserFrontFaceFlip(true);
        Device().SetUserFrontFaceFlip(true);
        Device().SetNormalizeAndWinding(1, true);
        EXPECT_EQ(calls["glFrontFace"], 2u);
    }
    GLint face = 0;
    GetGL().glGetIntegerv(GL_FRONT_FACE, &face);
    EXPECT_EQ(face, GL_CW);
}

TEST_P(GLESDeviceTest, StencilFacesApplySeparately)
{
    GfxStencilState stencil;
    stencil.enabled = 1;
    stencil.funcFront = 8; // Always, Keep
    stencil.funcBack = 3;  // Equal
    stencil.passBack = 2;  // Replace
    Device().SetStencilState(Device().GetStencilState(stencil), 1);
    GLint frontFunc = 0, backFunc = 0, backPass = 0, frontPass = 0;
    const GLFunctions& gl = GetGL();
    gl.glGetIntegerv(GL_STENCIL_FUNC, &frontFunc);
    gl.glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &frontPass);
    gl.glGetIntegerv(GL_STENCIL_BACK_FUNC, &backFunc);
    gl.glGetIntegerv(GL_STENCIL_BACK_PASS_DEPTH_PASS, &backPass);
    EXPECT_EQ(frontFunc, GL_ALWAYS);
    EXPECT_EQ(frontPass, GL_KEEP);
    if (HasTwoSidedStencil(IsES3()))
    {
        EXPECT_EQ(backFunc, GL_EQUAL);
        EXPECT_EQ(backPass, GL_REPLACE);
    }
    else
    {
        // One face for both: the back face takes the front settings.
        EXPECT_EQ(backFunc, GL_ALWAYS);
    }
}

// Whatever may change the state a pass set moves the device's stamp; a draw does not (a pass applied again
// after its draw has nothing to send).
TEST_P(GLESDeviceTest, StateChangesMoveTheStampAndDrawsDoNot)
{
    GfxDeviceGLES& device = Device();
    ASSERT_NE(device.GetStateStamp(), 0u);
    GfxBlendState blend;
    blend.srcBlend = 5;
    const DeviceBlendState* blendState = device.GetBlendState(blend);
    const float color[4] = {1, 0, 0, 1};
    const uint8_t white[4] = {255, 255, 255, 255};
    const TextureID texture = SolidTexture(white);
    TextureID spare = SolidTexture(white);
    struct Change
    {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"blend", [&] { device.SetBlendState(blendState, 0); }},
        {"depth", [&] { device.SetDepthState(device.GetDepthState(GfxDepthState())); }},
        {"raster", [&] { device.SetRasterState(device.GetRasterState(GfxRasterState())); }},
        {"stencil", [&] { device.SetStencilState(device.GetStencilState(GfxStencilState()), 1); }},
        {"colour", [&] { device.SetFixedColor(color); }},
        {"immediate colour", [&] { device.ImmSetColor(0, 1, 0, 1); }},
        {"material", [&] { device.SetFixedMaterial(color, color, color, color, 0.5f); }},
        {"lighting", [&] { device.SetFixedLighting(true, false, 0); }},
        {"fog", [&] {
             FogParams fog;
             fog.mode = 1;
             device.EnableFog(fog);
         }},
        {"fog off", [&] { device.DisableFog(); }},
        {"base fog mode", [&] { device.SetBaseFogMode(2); }},
        {"programs", [&] { device.SetPassPrograms(nullptr); }},
        {"texture", [&] { device.BindTexture(1, 0, 0, texture, 2, 0); }},
        {"texture stages", [&] { device.ApplyTextureStages(nullptr, 0); }},
        // A unit's requested name is resolved when a pass binds it: a name deleted or registered anew under an id
        // needs the pass's bind again.
        {"texture deleted", [&] { device.DeleteTexture(spare); }},
        {"texture made", [&] { spare = SolidTexture(white); }},
        {"target", [&] {
             RenderSurfaceHandle back = device.GetBackBufferColor();
             device.BindSurfaces(1, &back, device.GetBackBufferDepth(), 0, 0);
         }},
        {"clear", [&] { ClearTo(0, 0, 0, 1); }},
        {"gl state forgotten", [&] { device.ForgetGLState(); }},
        {"reset", [&] { device.ResetCachedState(); }},
    };
    for (const Change& change : changes)
    {
        const uint64_t before = device.GetStateStamp();
        change.apply();
        EXPECT_NE(device.GetStateStamp(), before) << change.name;
    }
    // Quads draw without moving it, a textured one (its texture bound at the draw) included.
    TextureStageGLES stage = GLESStage(texture, CombinerWord(0, 1, 0));
    device.ApplyTextureStages(&stage, 1);
    const uint64_t drawn = device.GetStateStamp();
    FullQuad();
    FullQuad();
    EXPECT_EQ(device.GetStateStamp(), drawn);
    device.ApplyTextureStages(nullptr, 0);
    device.DeleteTexture(texture);
    device.DeleteTexture(spare);
}

// A pass applied again sends only the parts changed since it left them: each setter moves its own part alone and
// only on a real change, and a change kept with no part (a clear) moves every part.
TEST_P(GLESDeviceTest, EachStatePartMovesAloneAndOnlyWhenItChanges)
{
    GfxDeviceGLES& device = Device();
    using Part = GfxDevice::StatePart;
    const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1};
    GfxPipelineState opaque, blended;
    blended.blend.srcBlend = blended.blend.srcBlendAlpha = 5;
    blended.blend.dstBlend = blended.blend.dstBlendAlpha = 10;
    const DevicePipelineState* pipelines[2] = {device.GetPipelineState(opaque), device.GetPipelineState(blended)};
    FogParams fog;
    fog.mode = 1;
    struct Change
    {
        const char* name;
        Part part;
        std::function<void(int)> apply; // with 0 or 1: two different values
    };
    const Change changes[] = {
        {"colour", GfxDevice::kStatePartColor, [&](int i) { device.SetFixedColor(i == 0 ? red : green); }},
        {"immediate colour", GfxDevice::kStatePartColor, [&](int i) { device.ImmSetColor(0, 0, float(i), 1); }},
        {"material", GfxDevice::kStatePartMaterial,
         [&](int i) { device.SetFixedMaterial(red, red, red, i == 0 ? red : green, 0.5f); }},
        {"shininess", GfxDevice::kStatePartMaterial,
         [&](int i) { device.SetFixedMaterial(red, red, red, red, i == 0 ? 0.25f : 0.75f); }},
        {"lighting", GfxDevice::kStatePartLighting, [&](int i) { device.SetFixedLighting(i == 1, false, 0); }},
        {"colour material", GfxDevice::kStatePartLighting,
         [&](int i) { device.SetFixedLighting(true, false, i + 1); }},
        {"base fog mode", GfxDevice::kStatePartFog, [&](int i) { device.SetBaseFogMode(i + 1); }},
        {"fog", GfxDevice::kStatePartFog, [&](int i) {
             if (i == 0)
                 device.DisableFog();
             else
                 device.EnableFog(fog);
         }},
        {"pipeline", GfxDevice::kStatePartPipeline,
         [&](int i) { device.SetPipelineState(pipelines[i], 0, 0, true); }},
    };
    for (const Change& change : changes)
    {
        change.apply(0);
        const uint64_t before = device.GetStateStamp();
        change.apply(1);
        const uint64_t changed = device.GetStateStamp();
        EXPECT_FALSE(device.IsStatePartUnchangedSince(change.part, before)) << change.name;
        for (int other = 0; other < GfxDevice::kStatePartCount; ++other)
            if (other != change.part)
                EXPECT_TRUE(device.IsStatePartUnchangedSince(Part(other), before)) << change.name << " " << other;
        change.apply(1);
        EXPECT_TRUE(device.IsStatePartUnchangedSince(change.part, changed)) << change.name << " again";
    }
    // Sending no programs always moves their part (a program with its values is compared: GfxDeviceGLESDrawTests).
    uint64_t before = device.GetStateStamp();
    device.SetPassPrograms(nullptr);
    EXPECT_FALSE(device.IsStatePartUnchangedSince(GfxDevice::kStatePartPrograms, before));
    EXPECT_TRUE(device.IsStatePartUnchangedSince(GfxDevice::kStatePartColor, before));

    before = device.GetStateStamp();
    ClearTo(0, 0, 0, 1);
    for (int part = 0; part < GfxDevice::kStatePartCount; ++part)
        EXPECT_FALSE(device.IsStatePartUnchangedSince(Part(part), before)) << "clear " << part;
    // No stamp noted: nothing is taken as held.
    EXPECT_FALSE(device.IsStatePartUnchangedSince(GfxDevice::kStatePartColor, 0));
}
