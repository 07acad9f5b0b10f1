#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/GrabPasses.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PassHashing.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/Hash.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace Vitrail;

namespace
{
class PlainGpuProgram : public GpuProgram
{
public:
    void ApplyParameters(ProgramParameters&, const uint8_t*) override {}
};

Program* MakePlainProgram(int kind)
{
    Program* program = new Program(1, kind);
    program->AddVariant(ORVEL_NEW(SubProgram, kMemShader)(ORVEL_NEW(PlainGpuProgram, kMemShader)()), 0);
    return program;
}

class PassTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        InitializeShaderSystem();
        m_SavedCaps = GetDeviceCapabilities();
        m_Sheet = ORVEL_NEW(PropertySheet, kMemShader)();
        m_Pass = ORVEL_NEW(Pass, kMemShader)(kPassNormal);
        m_Pass->SetName("P");
    }
    void TearDown() override
    {
        ReleaseGrabTextures();
        // The grab textures' surfaces belong to this test's device.
        GetTempRenderTexturePool().DestroyAll();
        m_Pass->Release();
        m_Sheet->Release(kMemShader);
        GetDeviceCapabilities() = m_SavedCaps;
        SetGfxDevice(nullptr);
    }
    void Tag(Pass& pass, const char* name, const char* value)
    {
        pass.GetTags()[GetShaderTagID(name)] = GetShaderTagID(value);
    }
    Pass* Grab(int name)
    {
        Pass* pass = ORVEL_NEW(Pass, kMemShader)(kPassGrab);
        pass->SetGrabTextureName(name);
        return pass;
    }

    RecordingGfxDevice m_Device;
    DeviceCapabilities m_SavedCaps;
    PropertySheet* m_Sheet = nullptr;
    Pass* m_Pass = nullptr;
};
} // namespace

TEST_F(PassTest, LightModesIgnoreLetterCaseAndRejectUnknownNames)
{
    struct Case
    {
        const char* value; // null: no LIGHTMODE tag
        uint8_t lighting;
        int mode;
        bool logged;
    };
    const Case cases[] = {
        {"forwardbase", 0, kLightModeForwardBase, false},
        {"ShadowCollector", 0, kLightModeShadowCollector, false},
        {"Sideways", 0, kLightModeAlways, true},
        {nullptr, 1, kLightModeVertex, false},
        {nullptr, 0, kLightModeAlways, false},
    };
    for (const Case& c : cases)
    {
        Pass pass(kPassNormal);
        pass.GetState().EditFixedFields([&](PassFixedFields& f) { f.lighting = c.lighting; });
        if (c.value != nullptr)
            Tag(pass, "LightMode", c.value);
        LogCapture log;
        EXPECT_EQ(pass.GetLightMode(), c.mode) << (c.value ? c.value : "none");
        EXPECT_EQ(log.Contains(std::string("Invalid lightMode: ") + (c.value ? c.value : "")), c.logged);
        EXPECT_EQ(pass.GetLightModeInfo(), uint32_t(c.mode) << 16);
    }
    Pass soft(kPassNormal);
    Tag(soft, "RequireOptions", "SoftVegetation");
    EXPECT_EQ(soft.GetLightMode(), kLightModeAlways);
    EXPECT_TRUE(soft.RequiresSoftVegetation());
}

// The light mode is kept between requests: a change of the tags or of the lighting switch is seen.
TEST_F(PassTest, TheKeptLightModeFollowsItsTagsAndLighting)
{
    Pass pass(kPassNormal);
    EXPECT_EQ(pass.GetLightMode(), kLightModeAlways);
    pass.GetState().EditFixedFields([&](PassFixedFields& f) { f.lighting = 1; });
    EXPECT_EQ(pass.GetLightMode(), kLightModeVertex);
    Tag(pass, "LightMode", "ForwardAdd");
    EXPECT_EQ(pass.GetLightMode(), kLightModeForwardAdd);
    Tag(pass, "LightMode", "ShadowCaster");
    Tag(pass, "RequireOptions", "SoftVegetation");
    EXPECT_EQ(pass.GetLightMode(), kLightModeShadowCaster);
    EXPECT_TRUE(pass.RequiresSoftVegetation());
}

TEST_F(PassTest, FixedFunctionChannelsFollowTheStagesTexGen)
{
    const int normalMap = FastPropertyName("_PTNormalMap").index;
    const int plain = FastPropertyName("_PTPlain").index;
    m_Sheet->GetOrCreateTexEnv(normalMap).SetTexGenMode(4);
    m_Sheet->GetOrCreateTexEnv(plain).SetTexGenMode(0);

    // The only stage uses texgen 4: the normal, no texture coordinate.
    TextureStage stage;
    stage.textureId = normalMap;
    m_Pass->SetTextureStages(&stage, 1);
    const uint32_t mask = m_Pass->ComputeChannels(m_Sheet);
    const VertexChannelBinding& binding = m_Pass->GetChannels();
    EXPECT_EQ(mask, (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal));
    EXPECT_EQ(binding.sourceForTarget[3], kShaderChannelNormal);
    EXPECT_EQ(binding.targetMask >> 5 & 1u, 0u);

    // Stages past the last input bind nothing (no write past the 29 targets or the 32-bit masks).
    TextureStage many[30];
    for (TextureStage& s : many)
        s.textureId = plain;
    Pass wide(kPassNormal);
    wide.GetState().EditFixedFields([&](PassFixedFields& f) { f.colorMaterial = 1; });
    wide.SetTextureStages(many, 30);
    LogCapture log;
    wide.ComputeChannels(m_Sheet);
    EXPECT_EQ(wide.GetChannels().targetMask, (0xFFFFFFu << 5) | (1u << 1) | (1u << 2));
    EXPECT_EQ(wide.GetChannels().sourceForTarget[28], kShaderChannelTexCoord0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PassTest, BoundChannelsExpandTheStagePlaceholder)
{
    const int plain = FastPropertyName("_PTStage").index;
    m_Sheet->GetOrCreateTexEnv(plain);
    TextureStage stages[2];
    stages[0].textureId = plain;
    stages[1].textureId = FastPropertyName("_PTNotInSheet").index;
    m_Pass->SetTextureStages(stages, 2);
    m_Pass->GetChannels().Bind(kShaderChannelTexCoord1, 4);
    m_Pass->ComputeChannels(m_Sheet);
    const VertexChannelBinding& binding = m_Pass->GetChannels();
    EXPECT_EQ(binding.sourceForTarget[5], kShaderChannelTexCoord1);
    EXPECT_EQ(binding.targetMask, (1u << 1) | (1u << 5));

    // With a vertex program only the placeholder goes.
    Pass programmed(kPassNormal);
    Program* vertex = MakePlainProgram(Program::kVertex);
    programmed.SetProgram(Program::kVertex, vertex);
    programmed.GetChannels().Bind(kShaderChannelTexCoord1, 4);
    programmed.GetChannels().Bind(kShaderChannelNormal, 3);
    programmed.ComputeChannels(m_Sheet);
    EXPECT_EQ(programmed.GetChannels().targetMask, 1u << 3);
    vertex->Release();
}

TEST_F(PassTest, SupportChecksPrintTheirWarnings)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    EXPECT_FALSE(Pass(kPassUse).IsSupported(m_Sheet));

    caps.runsPassesWithoutPrograms = false;
    {
        LogCapture log;
        EXPECT_FALSE(m_Pass->IsSupported(m_Sheet));
        EXPECT_TRUE(log.Contains("WARNING: Shader "));
        EXPECT_TRUE(log.Contains("Pass 'P' has no shader programs (Fixed-Function not supported)\n"));
    }
    caps.runsPassesWithoutPrograms = true;
    m_Pass->GetState().unsupported = 1;
    {
        LogCapture log;
        EXPECT_FALSE(m_Pass->IsSupported(m_Sheet));
        EXPECT_TRUE(log.Contains("Pass 'P' shader state not supported\n"));
    }
    m_Pass->GetState().unsupported = 0;
    m_Device.refuseCombiners = true;
    {
        LogCapture log;
        EXPECT_FALSE(m_Pass->IsSupported(m_Sheet));
        EXPECT_TRUE(log.Contains("Invalid texture combiner\n"));
    }
    m_Device.refuseCombiners = false;
    EXPECT_TRUE(m_Pass->IsSupported(m_Sheet));
    EXPECT_TRUE(m_Pass->IsSupported(m_Sheet));
    EXPECT_EQ(m_Device.liveCombiners, 1); // made once
    m_Pass->ReleaseGpuResources();
    EXPECT_EQ(m_Device.liveCombiners, 0);

    Pass* grab = Grab(-1);
    caps.hasRenderToTexture = true;
    caps.npotRenderTextures = 1;
    EXPECT_TRUE(grab->IsSupported(m_Sheet));
    caps.npotRenderTextures = 0;
    EXPECT_FALSE(grab->IsSupported(m_Sheet));
    grab->Release();
}

TEST_F(PassTest, ApplyPassDrawsWithTheFixedBindingAndTheCombiner)
{
    m_Pass->GetState().MakeDeviceStates(0, m_Sheet);
    m_Pass->ComputeChannels(m_Sheet);
    ASSERT_TRUE(m_Pass->IsSupported(m_Sheet));
    m_Device.calls.clear();
    EXPECT_EQ(m_Pass->ApplyPass(0, m_Sheet, nullptr), &m_Pass->GetChannels());
    EXPECT_EQ(m_Device.CountOf("ApplyCombinerProgram"), 1);
    m_Device.programBound = true;
    m_Pass->ApplyPass(0, m_Sheet, nullptr);
    EXPECT_EQ(m_Device.CountOf("ApplyCombinerProgram"), 1);

    Pass* grab = Grab(-1);
    EXPECT_EQ(grab->ApplyPass(0, m_Sheet, nullptr), nullptr); // nothing to draw (and no camera: no copy)
    EXPECT_EQ(m_Device.CountOf("GrabIntoRenderTexture"), 0);
    grab->Release();
    EXPECT_EQ(Pass(kPassUse).ApplyPass(0, m_Sheet, nullptr), nullptr);
}

namespace
{
// Grab textures are render textures: the device must render into power-of-two and other sizes.
void PassTestsAllowRenderTextures()
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    caps.hasRenderToTexture = true;
    caps.npotRenderTextures = 1;
    caps.maxRenderTextureSize = 1024;
    caps.supportsRenderTextureFormat[0] = true;
}
} // namespace

TEST_F(PassTest, NamedGrabsCopyOncePerCameraRenderAndUnnamedOnesEveryTime)
{
    CurrentCameraState camera;
    camera.pixelRect[2] = 64.4f;
    camera.pixelRect[3] = 31.6f;
    RenderLoopState loop;
    loop.camera = &camera;
    PassTestsAllowRenderTextures();
    TempRenderTexturePool& pool = GetTempRenderTexturePool();
    const size_t liveBefore = pool.GetLentCount();

    const int name = FastPropertyName("_PTGrabbed").index;
    Pass* named = Grab(name);
    Pass* unnamed = Grab(-1);
    named->ApplyPass(0, m_Sheet, nullptr, loop);
    named->ApplyPass(0, m_Sheet, nullptr, loop);
    EXPECT_EQ(m_Device.CountOf("GrabIntoRenderTexture"), 1);
    EXPECT_EQ(m_Device.lastGrab[2], 64);
    EXPECT_EQ(m_Device.lastGrab[3], 32);
    unnamed->ApplyPass(0, m_Sheet, nullptr, loop);
    unnamed->ApplyPass(0, m_Sheet, nullptr, loop);
    EXPECT_EQ(m_Device.CountOf("GrabIntoRenderTexture"), 3);
    EXPECT_EQ(pool.GetLentCount(), liveBefore + 2); // the first unnamed texture went back

    // Published in the global sheet, bilinear, with texgen 3 and the scale-bias projection matrix.
    const TexEnvEntry* entry = GetGlobalProperties()->FindTexEnv(name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->texEnv->GetTexGenMode(), 3);
    EXPECT_EQ(entry->texEnv->GetMatrix()[0], 0.5f);
    EXPECT_EQ(entry->texEnv->GetMatrix()[5], -0.5f); // this device's rendered textures need a vertical flip
    EXPECT_EQ(entry->texEnv->GetMatrix()[12], 0.5f);
    EXPECT_EQ(m_Device.lastFilter, 1);
    ASSERT_NE(GetGlobalProperties()->FindTexEnv(GetDefaultGrabTextureName()), nullptr);

    ReleaseGrabTextures();
    EXPECT_EQ(pool.GetLentCount(), liveBefore);
    named->ApplyPass(0, m_Sheet, nullptr); // outside a camera: no copy
    EXPECT_EQ(m_Device.CountOf("GrabIntoRenderTexture"), 3);
    named->ApplyPass(0, m_Sheet, nullptr, loop);
    EXPECT_EQ(m_Device.CountOf("GrabIntoRenderTexture"), 4); // a new camera render copies again
    named->Release();
    unnamed->Release();
}

TEST_F(PassTest, ANamedGrabWithoutATextureTriesAgain)
{
    PassTestsAllowRenderTextures();
    CurrentCameraState camera; // an empty rectangle: no texture can be made
    RenderLoopState loop;
    loop.camera = &camera;
    Pass* named = Grab(FastPropertyName("_PTRetry").index);
    named->ApplyPass(0, m_Sheet, nullptr, loop);
    EXPECT_EQ(m_Device.CountOf("GrabIntoRenderTexture"), 0);
    camera.pixelRect[2] = camera.pixelRect[3] = 8;
    named->ApplyPass(0, m_Sheet, nullptr, loop);
    EXPECT_EQ(m_Device.CountOf("GrabIntoRenderTexture"), 1);
    named->Release();
}

namespace
{
bool PassTestsRenderingCamera(CurrentCameraState& state)
{
    state = CurrentCameraState();
    state.pixelRect[0] = 4;
    state.pixelRect[2] = 40;
    state.pixelRect[3] = 20;
    return true;
}
bool PassTestsNoCamera(CurrentCameraState&) { return false; }
} // namespace

// A material applies its passes with the default context, which names no camera: the grab copies what the render
// manager's current camera shows, and nothing without one or without the render manager.
TEST_F(PassTest, AGrabAppliedWithoutACameraCopiesTheRenderManagersCurrentCamera)
{
    PassTestsAllowRenderTextures();
    RenderManagerSlots& slots = GetRenderManagerSlots();
    const RenderManagerSlots saved = slots;
    Pass* unnamed = Grab(-1);
    slots.getCurrentCameraState = nullptr;
    unnamed->ApplyPass(0, m_Sheet, nullptr);
    slots.getCurrentCameraState = &PassTestsNoCamera;
    unnamed->ApplyPass(0, m_Sheet, nullptr);
    EXPECT_EQ(m_Device.CountOf("GrabIntoRenderTexture"), 0);
    slots.getCurrentCameraState = &PassTestsRenderingCamera;
    unnamed->ApplyPass(0, m_Sheet, nullptr);
    EXPECT_EQ(m_Device.CountOf("GrabIntoRenderTexture"), 1);
    EXPECT_EQ(m_Device.lastGrab[0], 4);
    EXPECT_EQ(m_Device.lastGrab[2], 40);
    EXPECT_EQ(m_Device.lastGrab[3], 20);
    slots = saved;
    ReleaseGrabTextures();
    unnamed->Release();
}

TEST_F(PassTest, ProgramValuesHashChoosesByTheGlobalMaskAndHashesTheGivenOne)
{
    const Pass* self = m_Pass;
    uint8_t expected[16] = {};
    const ShaderKeywordMask mask = 0x30;
    memcpy(expected, &self, sizeof(self));
    memcpy(expected + 8, &mask, sizeof(mask));
    EXPECT_EQ(m_Pass->ComputeProgramValuesHash(mask, m_Sheet, nullptr),
              MurmurHash2(expected, sizeof(expected), kPassHashSeed));

    Program* vertex = MakePlainProgram(Program::kVertex);
    m_Pass->SetProgram(Program::kVertex, vertex);
    const int searches = vertex->GetSearchCount();
    const ShaderKeywordMask saved = GetGlobalKeywordMask();
    GetGlobalKeywordMask() = 0x5;
    m_Pass->ComputeProgramValuesHash(0x30, m_Sheet, nullptr);
    m_Pass->ComputeProgramValuesHash(0x40, m_Sheet, nullptr);
    EXPECT_EQ(vertex->GetSearchCount(), searches + 1); // one choice, for the global mask, then cached
    EXPECT_NE(m_Pass->ComputeProgramValuesHash(0x30, m_Sheet, nullptr),
              m_Pass->ComputeProgramValuesHash(0x40, m_Sheet, nullptr));
    GetGlobalKeywordMask() = saved;
    vertex->Release();
}

TEST_F(PassTest, ReferencesKeepThePassAlive)
{
    Pass* pass = ORVEL_NEW(Pass, kMemShader)(kPassNormal);
    Program* fragment = MakePlainProgram(Program::kFragment);
    pass->SetProgram(Program::kFragment, fragment);
    pass->Retain();
    pass->Release();
    EXPECT_EQ(pass->GetReferenceCount(), 1);
    EXPECT_EQ(fragment->GetRefCount(), 2);
    pass->Release(); // destroys the pass and drops its program reference
    EXPECT_EQ(fragment->GetRefCount(), 1);
    fragment->Release();

    m_Pass->AddReferencedProperty(7);
    m_Pass->AddReferencedProperty(3);
    m_Pass->AddReferencedProperty(7);
    EXPECT_EQ(m_Pass->GetReferencedProperties().size(), 2u);
    EXPECT_TRUE(m_Pass->HasReferencedProperty(3));
    EXPECT_FALSE(m_Pass->HasReferencedProperty(5));
}
