#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/PassHashing.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
#include "Runtime/Utilities/Hash.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace Vitrail;

namespace
{
class PassHashingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetGfxDevice(&m_Device);
        InitializeShaderSystem();
        m_Sheet = ORVEL_NEW(PropertySheet, kMemShader)();
    }
    void TearDown() override
    {
        m_Sheet->Release(kMemShader);
        SetGfxDevice(nullptr);
    }
    RecordingGfxDevice m_Device;
    PropertySheet* m_Sheet = nullptr;
};
} // namespace

TEST_F(PassHashingTest, HashesTheFoundFloatsWithTheSeed)
{
    const int ids[2] = {FastPropertyName("_PHSrc").index, FastPropertyName("_PHMissing").index};
    m_Sheet->SetFloat(ids[0], 5.0f);
    const float expectedValues[2] = {5.0f, 0.0f}; // a missing id reads zero
    const uint32_t first = HashFloatProperties(ids, 2, m_Sheet);
    EXPECT_EQ(first, MurmurHash2(expectedValues, sizeof(expectedValues), 0x9747b28cu));

    m_Sheet->SetFloat(ids[0], 6.0f);
    EXPECT_NE(HashFloatProperties(ids, 2, m_Sheet), first);
    m_Sheet->SetFloat(ids[0], 5.0f);
    EXPECT_EQ(HashFloatProperties(ids, 2, m_Sheet), first);
}

TEST_F(PassHashingTest, LongListsHashTheSameWayFromTheHeap)
{
    const int id = FastPropertyName("_PHLong").index;
    m_Sheet->SetFloat(id, 2.5f);
    std::vector<int> ids(1000, id);
    std::vector<float> values(1000, 2.5f);
    EXPECT_EQ(HashFloatProperties(ids.data(), ids.size(), m_Sheet),
              MurmurHash2(values.data(), values.size() * sizeof(float), 0x9747b28cu));
}
