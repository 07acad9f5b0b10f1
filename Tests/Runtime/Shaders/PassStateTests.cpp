#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/Keywords.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace Vitrail;

namespace
{
class TypedGpuProgram : public GpuProgram
{
public:
    explicit TypedGpuProgram(int type) { m_Type = type; }
    void ApplyParameters(ProgramParameters&, const uint8_t*) override {}
};

// A program with one variant of the given GPU program type (-1 an ordinary one).
Program* MakeProgram(int kind, int type = -1)
{
    Program* program = new Program(1, kind);
    program->AddVariant(ORVEL_NEW(SubProgram, kMemShader)(ORVEL_NEW(TypedGpuProgram, kMemShader)(type)), 0);
    return program;
}

StateValue Literal(float value) { return StateValue{value, -1}; }
StateValue Bound(const char* name) { return StateValue{0, FastPropertyName(name).index}; }

// The literal render state a builder writes for an empty pass: blend One Zero, Add, mask 15, ZWrite On,
// ZTest LEqual, Cull Back.
void SetBuilderDefaults(PassState& state)
{
    state.blendSrcRGB = state.blendSrcAlpha = Literal(1);
    state.blendDstRGB = state.blendDstAlpha = Literal(0);
    state.blendOpRGB = state.blendOpAlpha = Literal(0);
    state.colorMask = Literal(15);
    state.alphaTestFunc = Literal(8);
    state.zWrite = Literal(1);
    state.zTest = Literal(4);
    state.cull = Literal(2);
}

class PassStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        InitializeShaderSystem();
        m_Sheet = ORVEL_NEW(PropertySheet, kMemShader)();
        m_SavedCaps = GetDeviceCapabilities();
        SetBuilderDefaults(m_State);
    }
    void TearDown() override
    {
        SetErrorShaderHooks(nullptr, nullptr);
        GetDeviceCapabilities() = m_SavedCaps;
        m_Sheet->Release(kMemShader);
        SetGfxDevice(nullptr);
    }
    const GfxStencilState& Stencil(int key = 0)
    {
        m_State.MakeDeviceStates(key, m_Sheet);
        return m_State.FindCacheEntry(key)->pipeline->stencil->source;
    }

    RecordingGfxDevice m_Device;
    PropertySheet* m_Sheet = nullptr;
    PassState m_State;
    DeviceCapabilities m_SavedCaps;
};
} // namespace

TEST_F(PassStateTest, BoundValuesAreTruncatedClampedAndSaturated)
{
    m_State.blendSrcRGB = Bound("_PSSrc");
    m_State.blendDstRGB = Bound("_PSDst");
    m_State.offsetUnits = Bound("_PSUnits");
    m_State.stencilReadMask = Bound("_PSMask");
    struct Case
    {
        float src, dst, units, mask;
        int wantSrc, wantDst, wantUnits, wantMask;
    };
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    const Case cases[] = {
        {5.7f, 12.0f, -1.5f, 511.0f, 5, 10, -1, 255},
        {-3.0f, nan, nan, nan, 0, 0, 0, 0},
        {inf, -inf, 1e20f, 1e20f, 10, 0, INT32_MAX, 255},
        {2.0f, 3.0f, -inf, -1.0f, 2, 3, INT32_MIN, 255},
    };
    for (const Case& c : cases)
    {
        m_Sheet->SetFloat(m_State.blendSrcRGB.propertyId, c.src);
        m_Sheet->SetFloat(m_State.blendDstRGB.propertyId, c.dst);
        m_Sheet->SetFloat(m_State.offsetUnits.propertyId, c.units);
        m_Sheet->SetFloat(m_State.stencilReadMask.propertyId, c.mask);
        GfxBlendState blend;
        GfxRasterState raster;
        GfxStencilState stencil;
        m_State.ResolveBlend(m_Sheet, blend);
        m_State.ResolveRaster(m_Sheet, raster);
        m_State.ResolveStencil(m_Sheet, raster, stencil);
        EXPECT_EQ(blend.srcBlend, c.wantSrc) << c.src;
        EXPECT_EQ(blend.dstBlend, c.wantDst) << c.dst;
        EXPECT_EQ(raster.depthBias, c.wantUnits) << c.units;
        EXPECT_EQ(stencil.readMask, c.wantMask) << c.mask;
    }
    // "Offset -1, -1": both biases as they are.
    m_State.offsetUnits = Literal(-1);
    m_State.offsetFactor = Literal(-1);
    GfxRasterState raster;
    m_State.ResolveRaster(m_Sheet, raster);
    EXPECT_EQ(raster.depthBias, -1);
    EXPECT_EQ(raster.slopeDepthBias, -1.0f);
}

TEST_F(PassStateTest, StencilFacesFollowTheCullMode)
{
    const int kEqual = 3, kReplace = 2;
    struct Case
    {
        const char* what;
        float cull;
        int set; // which set holds "Comp Equal Pass Replace"
        bool front, back, enabled;
    };
    const Case cases[] = {
        {"Cull Front: the general set goes to the back face", 1, kStencilSetGeneral, false, true, true},
        {"Cull Off: both faces", 0, kStencilSetGeneral, true, true, true},
        {"Cull Back: the front face", 2, kStencilSetGeneral, true, false, true},
        {"a front set alone", 2, kStencilSetFront, true, false, true},
        {"a back set alone", 1, kStencilSetBack, false, true, true},
    };
    for (const Case& c : cases)
    {
        PassState state;
        SetBuilderDefaults(state);
        state.cull = Literal(c.cull);
        state.EditFixedFields([&](PassFixedFields& f) { f.stencilRef = Literal(1); });
        state.stencilSets[c.set].comp = Literal(float(kEqual));
        state.stencilSets[c.set].pass = Literal(float(kReplace));
        state.MakeDeviceStates(0, m_Sheet);
        const GfxStencilState& s = state.FindCacheEntry(0)->pipeline->stencil->source;
        EXPECT_EQ(s.enabled != 0, c.enabled) << c.what;
        EXPECT_EQ(s.funcFront, c.front ? kEqual : 8) << c.what;
        EXPECT_EQ(s.passFront, c.front ? kReplace : 0) << c.what;
        EXPECT_EQ(s.funcBack, c.back ? kEqual : 8) << c.what;
        EXPECT_EQ(s.passBack, c.back ? kReplace : 0) << c.what;
    }

    // Reference and masks alone leave stencil off; a set bound to a property is never the default set.
    m_State.EditFixedFields([&](PassFixedFields& f) { f.stencilRef = Literal(1); });
    m_State.stencilReadMask = Literal(3);
    m_State.stencilWriteMask = Literal(7);
    const GfxStencilState& off = Stencil();
    EXPECT_EQ(off.enabled, 0);
    EXPECT_EQ(off.readMask, 3);
    EXPECT_EQ(off.writeMask, 7);
    PassState bound;
    SetBuilderDefaults(bound);
    bound.stencilSets[kStencilSetGeneral].comp = Bound("_PSComp");
    m_Sheet->SetFloat(bound.stencilSets[kStencilSetGeneral].comp.propertyId, 8);
    bound.MakeDeviceStates(0, m_Sheet);
    EXPECT_EQ(bound.FindCacheEntry(0)->pipeline->stencil->source.enabled, 1);
}

TEST_F(PassStateTest, SupportFollowsTheBlendCapabilities)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    struct Case
    {
        const char* what;
        float opRGB, opAlpha, src;
        int missingFlag; // the capability switched off, -1 none
        bool supported;
    };
    const Case cases[] = {
        {"plain blending needs nothing", 0, 0, 1, -1, true},
        {"LogicalXor without logical operations", 11, 11, 1, 5, false},
        {"LogicalXor for alpha only is not a logical colour operation", 0, 11, 1, 5, true},
        {"Sub without subtract blending", 1, 1, 1, 3, false},
        {"Max without min/max blending", 4, 4, 1, 4, false},
        {"SrcColor without the blend factors", 0, 0, 3, 1, false},
        {"different alpha operation without separate alpha", 0, 1, 1, 2, false},
    };
    for (const Case& c : cases)
    {
        for (bool& flag : caps.furtherFlags)
            flag = true;
        if (c.missingFlag >= 0)
            caps.furtherFlags[c.missingFlag] = false;
        PassState state;
        SetBuilderDefaults(state);
        state.blendOpRGB = Literal(c.opRGB);
        state.blendOpAlpha = Literal(c.opAlpha);
        state.blendSrcRGB = state.blendSrcAlpha = Literal(c.src);
        state.MakeDeviceStates(0, m_Sheet);
        EXPECT_EQ(state.IsSupported(caps), c.supported) << c.what;
    }
}

TEST_F(PassStateTest, ProgramsAreCountedAndAnInvalidOneMarksTheStateUnsupported)
{
    Program* valid = MakeProgram(Program::kVertex);
    Program* invalid = new Program(1, Program::kFragment); // no variants: not valid
    EXPECT_EQ(m_State.SetProgram(Program::kVertex, nullptr), 0u);
    m_State.SetProgram(Program::kVertex, valid);
    EXPECT_EQ(valid->GetRefCount(), 2);
    EXPECT_EQ(m_State.SetProgram(Program::kFragment, invalid), 0u);
    EXPECT_EQ(m_State.GetProgram(Program::kFragment), nullptr);
    EXPECT_NE(m_State.unsupported, 0);
    EXPECT_FALSE(m_State.IsSupported(GetDeviceCapabilities()));
    m_State.ReleasePrograms();
    EXPECT_EQ(valid->GetRefCount(), 1);
    EXPECT_EQ(m_State.GetProgram(Program::kVertex), nullptr);
    valid->Release();
    invalid->Release();
}

TEST_F(PassStateTest, UndeclaredPropertiesKeyTheCacheByValue)
{
    m_State.blendSrcRGB = Bound("_PSUndeclaredSrc");
    m_State.blendDstRGB = Bound("_PSDeclaredDst");
    m_State.zTest = Bound("_PSUndeclaredSrc"); // read twice, listed once
    m_State.cull = StateValue{0, int(0x40000001)}; // a built-in id is never listed
    PropertySheet* defaults = ORVEL_NEW(PropertySheet, kMemShader)();
    defaults->SetFloat(m_State.blendDstRGB.propertyId, 0);
    DynamicArray<int> subShaderList(kMemDynamicArray);
    subShaderList.PushBack(m_State.blendDstRGB.propertyId);
    m_State.CollectReadProperties(defaults, &subShaderList);
    defaults->Release(kMemShader);
    ASSERT_EQ(m_State.readProperties.Size(), 2u);
    EXPECT_EQ(m_State.readProperties[0], m_State.blendSrcRGB.propertyId);
    EXPECT_NE(m_State.readsUndeclaredProperties, 0);
    EXPECT_EQ(subShaderList.Size(), 2u);

    m_State.MakeDeviceStates(0, GetGlobalProperties());
    PropertySheet* other = ORVEL_NEW(PropertySheet, kMemShader)();
    m_Sheet->SetFloat(m_State.blendSrcRGB.propertyId, 5);
    other->SetFloat(m_State.blendSrcRGB.propertyId, 6);
    m_State.Apply(0, m_Sheet, nullptr);
    m_State.Apply(0, other, nullptr);
    m_State.Apply(0, m_Sheet, nullptr);
    EXPECT_EQ(m_State.stateCache.Size(), 3u);
    EXPECT_EQ(m_Device.lastBlend->source.srcBlend, 5);
    other->Release(kMemShader);
}

TEST_F(PassStateTest, ApplyRunsInOrderAndFallsBackToTheFirstEntry)
{
    m_State.MakeDeviceStates(0, m_Sheet);
    m_State.EditFixedFields([&](PassFixedFields& f) { f.alphaTestRef = Literal(0.25f); });
    m_State.EditFixedFields([&](PassFixedFields& f) { f.stencilRef = Literal(7.9f); });
    m_State.EditFixedFields(
        [&](PassFixedFields& f) { f.color = StateColor{Literal(1), Literal(0.5f), Literal(0), Literal(1), -1}; });
    m_State.EditFixedFields([&](PassFixedFields& f) { f.fogMode = -1; });
    RenderLoopState loop;
    loop.fogMode = 2;
    m_Device.calls.clear();
    EXPECT_EQ(m_State.Apply(42, m_Sheet, nullptr, loop), nullptr); // no vertex program, no binding
    const std::vector<std::string> expected = {"EnableFog",     "SetPassPrograms", "SetFixedLighting",
                                               "SetFixedColor", "SetBlendState",   "SetDepthState",
                                               "SetRasterState", "SetStencilState"};
    EXPECT_EQ(m_Device.calls, expected);
    EXPECT_EQ(m_Device.lastFog.mode, 2);
    EXPECT_EQ(m_Device.lastBlend, m_State.stateCache[0].pipeline->blend);
    EXPECT_EQ(m_Device.lastAlphaRef, 0.25f);
    EXPECT_EQ(m_Device.lastStencilRef, 7);
    EXPECT_EQ(m_Device.lastColor[1], 0.5f);

    // Lighting adds the material; the render loop's switch keeps the stencil state out; fog off disables.
    m_State.EditFixedFields([&](PassFixedFields& f) { f.lighting = 1; });
    m_State.EditFixedFields([&](PassFixedFields& f) { f.fogMode = 0; });
    loop.applyStencil = false;
    m_Device.calls.clear();
    m_State.Apply(0, m_Sheet, nullptr, loop);
    EXPECT_EQ(m_Device.calls.front(), "DisableFog");
    EXPECT_EQ(m_Device.CountOf("SetFixedMaterial"), 1);
    EXPECT_EQ(m_Device.CountOf("SetStencilState"), 0);
}

TEST_F(PassStateTest, AFragmentOnlyCombinedProgramDrawsWithTheErrorPrograms)
{
    static Pass* errorPass = nullptr;
    static std::vector<Shader*> queued;
    errorPass = ORVEL_NEW(Pass, kMemShader)(kPassNormal);
    queued.clear();
    Program* errorVertex = MakeProgram(Program::kVertex);
    errorPass->SetProgram(Program::kVertex, errorVertex);
    SetErrorShaderHooks([] { return errorPass; }, [](Shader* shader) { queued.push_back(shader); });

    Program* combined = MakeProgram(Program::kFragment, 6);
    Program* ordinary = MakeProgram(Program::kFragment);
    Shader* shader = reinterpret_cast<Shader*>(&queued); // an address the hooks only pass on
    SubProgram* chosen[kPassProgramSlotCount];

    m_State.SetProgram(Program::kFragment, ordinary);
    m_State.ChooseSubPrograms(shader, chosen);
    EXPECT_EQ(chosen[Program::kFragment], ordinary->GetVariant(0));
    EXPECT_TRUE(queued.empty());

    m_State.SetProgram(Program::kFragment, combined);
    m_State.ChooseSubPrograms(shader, chosen);
    EXPECT_EQ(chosen[Program::kVertex], errorVertex->GetVariant(0));
    EXPECT_EQ(chosen[Program::kFragment], nullptr);
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0], shader);

    errorPass->Release();
    errorVertex->Release();
    combined->Release();
    ordinary->Release();
}

// A script animating a bound value makes new values every frame: the cache stays bounded, and each value gets
// its own state even when the caller's key is the same.
TEST_F(PassStateTest, ValueKeyedStatesAreBoundedAndNeverSharedBetweenValues)
{
    m_State.blendSrcRGB = Bound("_PSAnimatedSrc");
    const int id = m_State.blendSrcRGB.propertyId;
    PropertySheet* defaults = ORVEL_NEW(PropertySheet, kMemShader)();
    defaults->SetFloat(id, 1);
    for (bool declared : {true, false})
    {
        m_State.CollectReadProperties(declared ? defaults : nullptr, nullptr);
        ASSERT_EQ(m_State.readsUndeclaredProperties != 0, !declared);
        for (int frame = 0; frame < 300; ++frame)
        {
            const int src = frame % 11;
            m_Sheet->SetFloat(id, float(src));
            // The material's key stays while the value moves (its key is made for a whole list of values).
            m_State.Apply(7, m_Sheet, nullptr);
            ASSERT_EQ(m_Device.lastBlend->source.srcBlend, src) << "frame " << frame << " declared " << declared;
        }
        EXPECT_LE(m_State.stateCache.Size(), size_t(kPassStateCacheCapacity));
    }
    for (int value = 0; value < 200; ++value)
    {
        m_Sheet->SetFloat(id, 1000.0f + float(value));
        m_State.Apply(value, m_Sheet, nullptr);
    }
    EXPECT_EQ(m_State.stateCache.Size(), size_t(kPassStateCacheCapacity));
    defaults->Release(kMemShader);
}

// Device objects belong to the device that made them: a new device gets its own, the old ones are not touched.
TEST_F(PassStateTest, StatesOfADestroyedDeviceAreMadeAgainNotUsed)
{
    {
        RecordingGfxDevice first;
        SetGfxDevice(&first);
        m_State.MakeDeviceStates(0, m_Sheet);
        m_State.Apply(0, m_Sheet, nullptr);
        ASSERT_NE(first.lastBlend, nullptr);
        SetGfxDevice(nullptr);
    }
    SetGfxDevice(&m_Device);
    EXPECT_TRUE(m_State.IsSupported(GetDeviceCapabilities()));
    m_State.Apply(0, m_Sheet, nullptr);
    ASSERT_NE(m_Device.lastBlend, nullptr);
    EXPECT_EQ(m_Device.lastBlend->source.srcBlend, 1);
    EXPECT_EQ(m_Device.lastBlend, m_State.FindCacheEntry(0)->pipeline->blend);
}

// A render state read from a built-in value follows the device's value from one apply to the next: no sheet
// changes when it does.
TEST_F(PassStateTest, ARenderStateReadFromABuiltInValueFollowsItAtEveryApply)
{
    const FastPropertyName ambient("glstate_lightmodel_ambient");
    ASSERT_TRUE(ambient.IsBuiltinVector());
    m_State.offsetUnits = StateValue{0, ambient.index};
    m_State.readProperties.PushBack(ambient.index);
    float* value = m_Device.GetBuiltinValues().vectors[uint32_t(ambient.index) & 0x3FFFFFFFu];
    for (const float units : {1.0f, 3.0f, 3.0f, -2.0f})
    {
        value[0] = units;
        m_State.Apply(0, m_Sheet, nullptr);
        ASSERT_NE(m_Device.lastRaster, nullptr);
        EXPECT_EQ(m_Device.lastRaster->source.depthBias, int(units));
    }
}

// Applied again with the same inputs the pass sends what it resolved the first time, in the same order; a
// changed field, sheet value or global value is resolved anew.
TEST_F(PassStateTest, ApplyAgainSendsTheSameAndSeesChanges)
{
    m_State.EditFixedFields([&](PassFixedFields& f) {
        f.color = StateColor{Bound("_PSReapplyR"), Literal(0.5f), Literal(0), Literal(1), -1};
    });
    m_State.MakeDeviceStates(0, m_Sheet);
    m_Sheet->SetFloat(m_State.GetFixedFields().color.r.propertyId, 0.25f);
    m_Device.calls.clear();
    m_State.Apply(0, m_Sheet, nullptr);
    const std::vector<std::string> first = m_Device.calls;
    m_Device.calls.clear();
    m_State.Apply(0, m_Sheet, nullptr);
    EXPECT_EQ(m_Device.calls, first);
    EXPECT_EQ(m_Device.lastColor[0], 0.25f);

    m_Sheet->SetFloat(m_State.GetFixedFields().color.r.propertyId, 0.75f);
    m_State.Apply(0, m_Sheet, nullptr);
    EXPECT_EQ(m_Device.lastColor[0], 0.75f);

    // Read from the global sheet once the material's sheet lacks it.
    const int globalId = FastPropertyName("_PSReapplyGlobal").index;
    m_State.EditFixedFields([&](PassFixedFields& f) { f.color.g = StateValue{0, globalId}; });
    GetGlobalProperties()->SetFloat(globalId, 0.5f);
    m_State.Apply(0, m_Sheet, nullptr);
    EXPECT_EQ(m_Device.lastColor[1], 0.5f);
    GetGlobalProperties()->SetFloat(globalId, 1.0f);
    m_State.Apply(0, m_Sheet, nullptr);
    EXPECT_EQ(m_Device.lastColor[1], 1.0f);

    m_State.EditFixedFields([&](PassFixedFields& f) { f.lighting = 1; });
    m_Device.calls.clear();
    m_State.Apply(0, m_Sheet, nullptr);
    EXPECT_EQ(m_Device.CountOf("SetFixedMaterial"), 1);
}
