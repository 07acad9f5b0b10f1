// The packed values buffer, its bookkeeping, the recorded bindings and binding pass programs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsHelper.h"
#include "Runtime/GfxDevice/ProgramParameters.h"
#include "Runtime/GfxDevice/PropertySheetAccess.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Tests/Runtime/Shaders/ShaderTestHelpers.h"
#include "Tests/Support/RecordingGfxDevice.h"

using Vitrail::PropertySheet;
using shadertests::Id;

namespace
{
template <class T>
T Read(const std::vector<uint8_t>& buffer, size_t offset)
{
    T value;
    std::memcpy(&value, buffer.data() + offset, sizeof(T));
    return value;
}

// Keeps what the device was handed for the pass.
class PassRecordingDevice : public RecordingGfxDevice
{
public:
    void SetPassPrograms(const void* programs) override
    {
        RecordingGfxDevice::SetPassPrograms(programs);
        const auto& pass = *static_cast<const PassProgramsDescription*>(programs);
        for (int i = 0; i < kShaderStageCount; ++i)
        {
            passPrograms[i] = pass.programs[i];
            values[i].assign(pass.values[i], pass.values[i] + pass.valueSizes[i]);
        }
    }
    void ApplyFogToProgram(void* request) override
    {
        RecordingGfxDevice::ApplyFogToProgram(request);
        auto& fog = *static_cast<FogProgramRequest*>(request);
        fogIndices.push_back(fog.fogIndex);
        ProgramParameters*& table = fog.table->parameters[fog.fogIndex];
        if (table == nullptr)
            table = fogTable;
        else
            table->Finalize();
    }
    void SetRendererForTests(int renderer) { m_Renderer = renderer; }

    GpuProgram* passPrograms[kShaderStageCount] = {};
    std::vector<uint8_t> values[kShaderStageCount];
    std::vector<int> fogIndices;
    ProgramParameters* fogTable = nullptr;
};

class ProgramValuesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        Vitrail::InitializeShaderSystem();
    }
    void TearDown() override { SetGfxDevice(nullptr); }

    PassRecordingDevice m_Device;
    PropertySheet m_Sheet;
};
} // namespace

TEST_F(ProgramValuesTest, PackedValuesFollowTheTable)
{
    ProgramParameters table;
    // Added in this order; finalising sorts by name id, and the ids are interned in this order.
    const int32_t vectorId = Id("_PVVector"), floatId = Id("_PVFloat"), matrixId = Id("_PVMatrix");
    table.AddVector(0, kShaderParamFloat, 4, "_PVVector", -1, nullptr);
    table.AddVector(1, kShaderParamFloat, 1, "_PVFloat", -1, nullptr);
    table.AddMatrix(2, kShaderParamFloat, "_PVMatrix", 4, 4, -1, nullptr);
    table.AddTexture(0, 0, "_PVTex", Vitrail::kTexEnvDim2D, nullptr);
    table.AddBuffer(0, "_PVBuffer", nullptr);
    table.AddVector(9, kShaderParamFloat, 4, "orvel_Scale", -1, nullptr);
    table.AddMatrix(9, kShaderParamFloat, "glstate_matrix_mvp", 4, 4, -1, nullptr);
    ASSERT_EQ(table.GetValuesSize(), 16 + 16 + 68 + 88 + 8); // the built-in per-object entries take no bytes
    ASSERT_LT(vectorId, floatId);
    ASSERT_LT(floatId, matrixId);

    m_Sheet.SetVector(vectorId, Vector4f(1, 2, 3, 4));
    m_Sheet.SetFloat(floatId, 5);
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i);
    m_Sheet.SetFloatArray(matrixId, 16, matrix);
    m_Sheet.GetOrCreateTexEnv(Id("_PVTex")).SetTexture(31, Vitrail::kTexEnvDim2D, nullptr, nullptr);
    m_Sheet.SetBuffer(Id("_PVBuffer"), 0xABCDEFull);

    std::vector<uint8_t> buffer(size_t(table.GetValuesSize()), 0xEE);
    uint8_t* end = table.PrepareValues(&m_Sheet, buffer.data(), buffer.data(), nullptr, nullptr);
    ASSERT_EQ(end - buffer.data(), table.GetValuesSize());
    EXPECT_EQ(Read<float>(buffer, 0), 1.0f);
    EXPECT_EQ(Read<float>(buffer, 12), 4.0f);
    EXPECT_EQ(Read<float>(buffer, 16), 5.0f);
    EXPECT_EQ(Read<uint32_t>(buffer, 20), 0u); // a float is followed by three zero words
    EXPECT_EQ(Read<uint32_t>(buffer, 32), 16u);
    EXPECT_EQ(Read<float>(buffer, 36 + 4 * 15), 15.0f);
    const auto state = Read<Vitrail::TextureStateRecord>(buffer, 100);
    EXPECT_EQ(state.texture, 31u);
    EXPECT_EQ(state.propertyId, Id("_PVTex"));
    EXPECT_EQ(state.flags & 0xF, uint32_t(Vitrail::kTexEnvDim2D));
    EXPECT_EQ(Read<uint64_t>(buffer, 188), 0xABCDEFull);

    // An empty table: an empty buffer and an empty lookup list.
    ProgramParameters empty;
    uint8_t nothing = 0;
    EXPECT_EQ(empty.PrepareValues(&m_Sheet, &nothing, &nothing, nullptr, nullptr), &nothing);
    EXPECT_EQ(empty.FindValue(vectorId, nullptr), nullptr);
    EXPECT_EQ(empty.GetState(), 0);
}

TEST_F(ProgramValuesTest, MatricesLargerThanSixteenFloatsAreBookedAsWritten)
{
    // "Matrix 0 [m] 8": eight rows of four columns need 32 floats, more than a 4x4 matrix.
    EXPECT_EQ(ValueParameterBytes(1, 4, 4), 68);
    EXPECT_EQ(ValueParameterBytes(1, 3, 3), 68);
    EXPECT_EQ(ValueParameterBytes(1, 8, 4), 4 + 4 * 32);
    EXPECT_EQ(ValueParameterBytes(1, 1, 4), 16);
    ProgramParameters table;
    table.AddMatrix(0, kShaderParamFloat, "_PVBig", 8, 4, -1, nullptr);
    ASSERT_EQ(table.GetValuesSize(), 132);
    std::vector<float> big(32);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = float(i + 1);
    m_Sheet.SetFloatArray(Id("_PVBig"), 32, big.data());

    std::vector<uint8_t> buffer(132 + 16, 0xEE); // a guard after the booked bytes
    uint8_t* end = table.PrepareValues(&m_Sheet, buffer.data(), buffer.data(), nullptr, nullptr);
    EXPECT_EQ(end - buffer.data(), 132);
    EXPECT_EQ(Read<uint32_t>(buffer, 0), 32u);
    EXPECT_EQ(Read<float>(buffer, 4 + 4 * 31), 32.0f);
    EXPECT_EQ(buffer[132], 0xEE);
    // Missing: the identity's 16 floats, inside the booking.
    PropertySheet empty;
    end = table.PrepareValues(&empty, buffer.data(), buffer.data(), nullptr, nullptr);
    EXPECT_EQ(end - buffer.data(), 4 + 64);
    EXPECT_EQ(Read<uint32_t>(buffer, 0), 16u);
}

TEST_F(ProgramValuesTest, RecordingKeepsOnlyValuesFromOutsideTheMaterial)
{
    ProgramParameters table;
    table.AddVector(0, kShaderParamFloat, 4, "_PVOwn", -1, nullptr);
    table.AddVector(1, kShaderParamFloat, 4, "_PVFromGlobal", -1, nullptr);
    table.AddVector(2, kShaderParamFloat, 4, "_PVMissing", -1, nullptr);
    table.AddTexture(0, 0, "_PVNoTexture", Vitrail::kTexEnvDim2D, nullptr);
    m_Sheet.SetVector(Id("_PVOwn"), Vector4f(1, 1, 1, 1));
    Vitrail::GetGlobalProperties()->SetVector(Id("_PVFromGlobal"), Vector4f(2, 2, 2, 2));

    std::vector<uint8_t> buffer(size_t(table.GetValuesSize()));
    RecordedBindingSet recorded;
    bool missing = false;
    table.PrepareValues(&m_Sheet, buffer.data(), buffer.data(), &recorded, &missing);
    EXPECT_TRUE(missing);
    ASSERT_EQ(recorded.vectors.size(), 2u);
    const Vector4f* global = Vitrail::GetGlobalProperties()->GetVectorPointer(Id("_PVFromGlobal"));
    for (const RecordedValueBinding& binding : recorded.vectors)
    {
        ASSERT_LT(binding.offset + 16, buffer.size());
        if (binding.nameId == Id("_PVFromGlobal"))
            EXPECT_EQ(binding.source, global);
        else
        {
            EXPECT_EQ(binding.nameId, Id("_PVMissing"));
            EXPECT_EQ(binding.source, nullptr);
        }
    }
    ASSERT_EQ(recorded.textures.size(), 1u);
    EXPECT_EQ(recorded.textures[0].offset, 48u);
    EXPECT_EQ(recorded.textures[0].source, nullptr);

    // Fixed-function values: a constant, or a property recorded when it came from outside the material.
    float out[4] = {};
    const FloatOrProperty pairs[4] = {{0.25f, -1}, {0, Id("_PVOwnFloat")}, {0, Id("_PVNoFloat")}, {1, -1}};
    m_Sheet.SetFloat(Id("_PVOwnFloat"), 3);
    RecordedBindingSet fixed;
    RecordVectorValue(&fixed, -1, pairs, out, reinterpret_cast<const uint8_t*>(out), &m_Sheet);
    EXPECT_EQ(out[0], 0.25f);
    EXPECT_EQ(out[1], 3.0f);
    EXPECT_EQ(out[3], 1.0f);
    ASSERT_EQ(fixed.floats.size(), 1u);
    EXPECT_EQ(fixed.floats[0].offset, 8u);
    RecordVectorValue(&fixed, Id("_PVFromGlobal"), pairs, out, reinterpret_cast<const uint8_t*>(out), &m_Sheet);
    EXPECT_EQ(out[2], 2.0f);
    ASSERT_EQ(fixed.vectors.size(), 1u);

    Vitrail::TextureStateRecord state;
    EXPECT_FALSE(RecordTextureBinding(&fixed, Id("_PVNoTexture"), -1, 3, state,
                                      reinterpret_cast<const uint8_t*>(&state), &m_Sheet));
    ASSERT_EQ(fixed.textures.size(), 1u);
    EXPECT_EQ(fixed.textures[0].unit, 3);
    m_Sheet.GetOrCreateTexEnv(Id("_PVOwnTexture")).SetTexture(4, Vitrail::kTexEnvDim2D, nullptr, nullptr);
    EXPECT_TRUE(RecordTextureBinding(&fixed, Id("_PVOwnTexture"), Id("_PVOwnTexture_ST"), 0, state,
                                     reinterpret_cast<const uint8_t*>(&state), &m_Sheet));
    EXPECT_EQ(fixed.textures.size(), 1u); // the texture and its _ST both came from the material
    EXPECT_EQ(state.texture, 4u);
}

TEST_F(ProgramValuesTest, SetShadersBindsTheFogVariantWithItsValues)
{
    ProgramParameters plain, fogged;
    plain.AddVector(0, kShaderParamFloat, 4, "_PVTint", -1, nullptr);
    fogged.AddVector(0, kShaderParamFloat, 4, "_PVTint", -1, nullptr);
    fogged.Finalize();
    m_Sheet.SetVector(Id("_PVTint"), Vector4f(0.5f, 0.25f, 0, 1));
    GpuProgram* const programA = reinterpret_cast<GpuProgram*>(0x10);
    GpuProgram* const programB = reinterpret_cast<GpuProgram*>(0x20);
    StageProgramTable vertex;
    vertex.programs[0] = programA;
    vertex.programs[2] = programB;
    vertex.parameters[0] = &plain;
    StageProgramTable* stages[kShaderStageCount] = {&vertex};

    struct Case
    {
        const char* what;
        int renderer, baseFog;
        GpuProgram* expected;
        int fogCalls;
    };
    const Case cases[] = {
        {"no fog: the plain program, made ready once", kGfxRendererOpenGLES20, 0, programA, 1},
        {"fog 2 on OpenGL ES: the fog variant is made", kGfxRendererOpenGLES20, 2, programB, 1},
        {"fog on Metal: no fog variants", kGfxRendererMetal, 2, programA, 0},
        {"negative fog counts as none", kGfxRendererOpenGLES30, -1, programA, 0},
    };
    for (const Case& c : cases)
    {
        m_Device.SetRendererForTests(c.renderer);
        m_Device.SetBaseFogMode(c.baseFog);
        m_Device.fogIndices.clear();
        m_Device.fogTable = &fogged;
        GraphicsHelper::SetShaders(m_Device, stages, &m_Sheet);
        EXPECT_EQ(int(m_Device.fogIndices.size()), c.fogCalls) << c.what;
        EXPECT_EQ(m_Device.passPrograms[0], c.expected) << c.what;
        ASSERT_EQ(m_Device.values[0].size(), 16u) << c.what;
        EXPECT_EQ(Read<float>(m_Device.values[0], 0), 0.5f) << c.what;
        EXPECT_EQ(m_Device.passPrograms[1], nullptr) << c.what;
    }
    EXPECT_GE(m_Device.CountOf("SetPassPrograms"), 4);
}

// The device reads sheets only through the shader system's slots: unset, every value reads as missing and nothing
// from the sheet reaches the buffer; set again, the sheet answers.
TEST_F(ProgramValuesTest, UnsetSheetLookupsAnswerMissingValues)
{
    ProgramParameters table;
    table.AddVector(0, kShaderParamFloat, 4, "_PVSlotVector", -1, nullptr);
    table.AddMatrix(1, kShaderParamFloat, "_PVSlotMatrix", 4, 4, -1, nullptr);
    table.AddTexture(0, 0, "_PVSlotTex", Vitrail::kTexEnvDim2D, nullptr);
    table.AddBuffer(0, "_PVSlotBuffer", nullptr);
    m_Sheet.SetVector(Id("_PVSlotVector"), Vector4f(7, 7, 7, 7));
    m_Sheet.GetOrCreateTexEnv(Id("_PVSlotTex")).SetTexture(41, Vitrail::kTexEnvDim2D, nullptr, nullptr);
    m_Sheet.SetBuffer(Id("_PVSlotBuffer"), 0x1234ull);

    const PropertySheetLookups* installed = &GetPropertySheetLookups();
    SetPropertySheetLookups(nullptr);
    std::vector<uint8_t> buffer(size_t(table.GetValuesSize()), 0xEE);
    RecordedBindingSet recorded;
    bool missing = false;
    uint8_t* end = table.PrepareValues(&m_Sheet, buffer.data(), buffer.data(), &recorded, &missing);
    SetPropertySheetLookups(installed);

    EXPECT_EQ(end - buffer.data(), 16 + 68 + 88 + 8);
    EXPECT_EQ(Read<float>(buffer, 0), 0.0f);
    EXPECT_EQ(Read<uint32_t>(buffer, 16), 16u); // the identity's 16 floats
    EXPECT_EQ(Read<float>(buffer, 20), 1.0f);
    EXPECT_EQ(Read<float>(buffer, 24), 0.0f);
    const auto state = Read<Vitrail::TextureStateRecord>(buffer, 84);
    EXPECT_EQ(state.texture, 0u);
    EXPECT_EQ(state.propertyId, Id("_PVSlotTex"));
    EXPECT_NE(state.flags & Vitrail::TextureStateRecord::kFlagIdentity, 0u);
    EXPECT_EQ(Read<uint64_t>(buffer, 172), 0u);
    EXPECT_TRUE(missing);
    EXPECT_EQ(recorded.vectors.size(), 1u);
    ASSERT_EQ(recorded.textures.size(), 1u);
    EXPECT_EQ(recorded.textures[0].source, nullptr);

    // The shader system's lookups are back: the sheet's values.
    table.PrepareValues(&m_Sheet, buffer.data(), buffer.data(), nullptr, nullptr);
    EXPECT_EQ(Read<float>(buffer, 0), 7.0f);
    EXPECT_EQ(Read<Vitrail::TextureStateRecord>(buffer, 84).texture, 41u);
    EXPECT_EQ(Read<uint64_t>(buffer, 172), 0x1234ull);
}
