// A pass applied on the device client records a display list the first time in a state and calls it after:
// the call carries the current global values, a change of the material's own values records anew, and a
// state whose recording failed is applied directly from then on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDisplayList.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Pass.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderProgram.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Runtime/GfxDevice/Threaded/ClientTestHarness.h"

using namespace Vitrail;

namespace
{
class InertGpuProgram : public GpuProgram
{
public:
    void ApplyParameters(ProgramParameters&, const uint8_t*) override {}
};

// A vertex program with one 2D texture parameter.
Program* MakeProgramReading(const char* texture)
{
    SubProgram* sub = ORVEL_NEW(SubProgram, kMemShader)(ORVEL_NEW(InertGpuProgram, kMemShader)());
    sub->AllocateParameterTables(false);
    sub->GetParameters(0)->AddTexture(0, 0, texture, 2, nullptr);
    Program* program = new Program(1, Program::kVertex);
    program->AddVariant(sub, 0);
    return program;
}

// A pass of literal render states whose colour is bound to a global property, drawn with a material sheet, on
// a client over the recording device (serializing or not) that is the current device.
class PassDisplayListTest : public testing::Test
{
protected:
    void SetUp() override { InitializeShaderSystem(); }
    void Start(bool serializing)
    {
        m_Harness.reset(new ClientOverRecording(serializing));
        SetGfxDevice(m_Harness->client);
        m_Pass = ORVEL_NEW(Pass, kMemShader)(kPassNormal);
        PassState& state = m_Pass->GetState();
        state.blendSrcRGB = state.blendSrcAlpha = {1, -1};
        state.colorMask = {15, -1};
        state.zTest = {4, -1};
        state.EditFixedFields([&](PassFixedFields& fields) { fields.color.colorPropertyId = m_Tint; });
        SetTint(0.25f);
        m_Sheet = ORVEL_NEW(PropertySheet, kMemShader)();
        m_Sheet->SetFloat(FastPropertyName("_PassListOwnValue").index, 1);
    }
    void TearDown() override
    {
        // No worker reads a serializing client's stream: the programs are deleted on the real device.
        if (m_Harness != nullptr)
            SetGfxDevice(m_Harness->real);
        if (m_Pass != nullptr)
            m_Pass->Release();
        if (m_Sheet != nullptr)
            m_Sheet->Release(kMemShader);
        SetGfxDevice(nullptr);
        m_Harness.reset();
    }
    void UseProgramReading(const char* texture)
    {
        Program* program = MakeProgramReading(texture);
        m_Pass->SetProgram(Program::kVertex, program);
        program->Release();
    }
    void SetTint(float red) { GetGlobalProperties()->SetVector(m_Tint, Vector4f(red, 0.5f, 0, 1)); }
    void Apply() { m_Pass->ApplyPass(0, m_Sheet, nullptr); }
    const GfxDeviceClient::DisplayListCounters& Counters() const
    {
        return m_Harness->client->GetDisplayListCounters();
    }
    size_t RealCalls(const char* name) const
    {
        return size_t(std::count(m_Harness->real->calls.begin(), m_Harness->real->calls.end(), name));
    }

    const int m_Tint = FastPropertyName("_PassListTint").index;
    std::unique_ptr<ClientOverRecording> m_Harness;
    Pass* m_Pass = nullptr;
    PropertySheet* m_Sheet = nullptr;
};
} // namespace

TEST_F(PassDisplayListTest, TheSecondApplyCallsTheListWithTheGlobalValueOfItsTime)
{
    Start(false);
    Apply();
    EXPECT_EQ(Counters().recorded, 1u);
    EXPECT_EQ(Counters().called, 0u);
    EXPECT_EQ(m_Harness->real->lastColor[0], 0.25f);

    SetTint(0.75f);
    Apply();
    EXPECT_EQ(Counters().recorded, 1u) << "the same state is not recorded again";
    EXPECT_EQ(Counters().called, 1u);
    EXPECT_EQ(m_Harness->real->lastColor[0], 0.75f) << "the call refreshed the global colour";
    EXPECT_EQ(m_Harness->real->lastColor[1], 0.5f);
    EXPECT_EQ(RealCalls("SetFixedColor"), 2u);

    // The material's own values are fixed in a list: a change of them records another one.
    m_Sheet->SetFloat(FastPropertyName("_PassListOwnValue").index, 2);
    Apply();
    EXPECT_EQ(Counters().recorded, 2u);
    EXPECT_EQ(Counters().called, 1u);
    EXPECT_EQ(m_Pass->GetState().GetDisplayListCount(), 2u);
    m_Pass->ReleaseGpuResources();
    EXPECT_EQ(m_Pass->GetState().GetDisplayListCount(), 0u) << "the lists go with the device's resources";
}

// A material changed before every apply would only make lists nobody calls: after two such, it is applied
// directly, and recorded again once it shows the same values twice in a row.
TEST_F(PassDisplayListTest, ASheetChangedBeforeEveryApplyStopsRecordingUntilItStandsStill)
{
    Start(false);
    for (int apply = 0; apply < 6; ++apply)
    {
        m_Sheet->SetFloat(FastPropertyName("_PassListOwnValue").index, float(apply));
        Apply();
    }
    EXPECT_EQ(Counters().recorded, 2u);
    EXPECT_EQ(RealCalls("SetFixedColor"), 6u) << "every apply reached the device";
    Apply();
    EXPECT_EQ(Counters().recorded, 3u) << "the sheet stood still";
    Apply();
    EXPECT_EQ(Counters().called, 1u);
}

// Serializing, the call command carries the list's address and then the current colour, for the worker to
// patch in before it replays the list.
TEST_F(PassDisplayListTest, TheCallCommandCarriesTheChangedGlobalValue)
{
    Start(true);
    Apply();
    SetTint(0.75f);
    const uint32_t callAt = m_Harness->Position();
    Apply();
    ASSERT_EQ(Counters().called, 1u);
    EXPECT_EQ(m_Harness->At<uint32_t>(callAt), uint32_t(kGfxCmdCallDisplayList));
    const uint32_t valuesAt = ((callAt + 4 + 7) & ~7u) + 8;
    float colour[4];
    memcpy(colour, m_Harness->Bytes() + valuesAt, sizeof(colour));
    EXPECT_EQ(colour[0], 0.75f);
    EXPECT_EQ(colour[1], 0.5f);
    EXPECT_EQ(colour[3], 1.0f);
    EXPECT_EQ(m_Harness->Position(), valuesAt + 16u) << "one patch: the colour";
    // No worker reads this stream: the references of the two calls written (the recording's play and this one)
    // are dropped here, as the worker drops them at the list's end.
    ThreadedDisplayList* list =
        reinterpret_cast<ThreadedDisplayList*>(uintptr_t(m_Harness->At<uint64_t>((callAt + 4 + 7) & ~7u)));
    list->Release();
    list->Release();
}

// The material names the texture without one of its own, and its declared default is a global texture: the
// recording binds that one, and so does every call, though the global sheet holds another texture of the name.
TEST_F(PassDisplayListTest, ACallBindsTheGlobalTextureTheMaterialFellBackTo)
{
    Start(true);
    ParserTextureDefault declaration;
    declaration.defaultTextureName = "_PassListGlobalTex";
    declaration.dimension = 2;
    m_Sheet->GetOrCreateTexEnv(FastPropertyName("_PassListOwnTex").index).InitFromDeclaration(declaration);
    GetGlobalProperties()->SetTextureWithSize(FastPropertyName("_PassListGlobalTex").index, 41, 1, 1, 1, 1, 1, 1);
    GetGlobalProperties()->SetTextureWithSize(FastPropertyName("_PassListOwnTex").index, 42, 1, 1, 1, 1, 1, 1);
    UseProgramReading("_PassListOwnTex");
    Apply();
    const uint32_t callAt = m_Harness->Position();
    Apply();
    ASSERT_EQ(Counters().recorded, 1u);
    ASSERT_EQ(Counters().called, 1u);
    ASSERT_EQ(m_Harness->At<uint32_t>(callAt), uint32_t(kGfxCmdCallDisplayList));
    // The colour's 16 bytes, then the texture binding (8-aligned, the texture id first).
    const uint32_t addressAt = (callAt + 4 + 7) & ~7u, textureAt = addressAt + 8 + 16;
    EXPECT_EQ(m_Harness->At<uint64_t>(textureAt), 41u);
    EXPECT_EQ(m_Harness->Position(), textureAt + 24u);
    ThreadedDisplayList* list = reinterpret_cast<ThreadedDisplayList*>(uintptr_t(m_Harness->At<uint64_t>(addressAt)));
    list->Release();
    list->Release();
}

TEST_F(PassDisplayListTest, AFailedRecordingLeavesThePassOnTheDirectPathWithoutRetrying)
{
    Start(false);
    // No sheet holds the program's texture.
    UseProgramReading("_PassListMissingTex");
    for (int apply = 0; apply < 3; ++apply)
    {
        SetTint(0.25f * float(apply + 1));
        Apply();
        EXPECT_EQ(m_Harness->real->lastColor[0], 0.25f * float(apply + 1)) << "apply " << apply;
    }
    EXPECT_EQ(Counters().failed, 1u);
    EXPECT_EQ(Counters().recorded, 0u);
    EXPECT_EQ(Counters().called, 0u);
    EXPECT_EQ(RealCalls("SetFixedColor"), 3u) << "every apply reached the device";
}
