#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/PassHashing.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderSystem.h"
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

// Expected hashes are fixed values of MurmurHash2 (seed 0x9747b28c) over the little-endian floats, worked
// out apart from the engine's code.
TEST_F(PassHashingTest, HashesTheFoundFloatsWithTheSeed)
{
    const int ids[2] = {FastPropertyName("_PHSrc").index, FastPropertyName("_PHMissing").index};
    m_Sheet->SetFloat(ids[0], 5.0f);
    // {5.0f, 0.0f}: a missing id reads zero.
    EXPECT_EQ(HashFloatProperties(ids, 2, m_Sheet), 0x33f09c12u);
    m_Sheet->SetFloat(ids[0], 6.0f);
    EXPECT_EQ(HashFloatProperties(ids, 2, m_Sheet), 0xd8c5b04cu);
    m_Sheet->SetFloat(ids[0], 5.0f);
    EXPECT_EQ(HashFloatProperties(ids, 2, m_Sheet), 0x33f09c12u);
    // No ids: the hash of no bytes.
    EXPECT_EQ(HashFloatProperties(nullptr, 0, m_Sheet), 0x106e08d9u);
    EXPECT_EQ(HashFloatProperties(ids, 0, m_Sheet), 0x106e08d9u);
}

TEST_F(PassHashingTest, LongListsHashTheSameWayFromTheHeap)
{
    const int id = FastPropertyName("_PHLong").index;
    m_Sheet->SetFloat(id, 2.5f);
    std::vector<int> ids(1000, id); // 4000 bytes: past the stack buffer
    EXPECT_EQ(HashFloatProperties(ids.data(), ids.size(), m_Sheet), 0x61393f38u);
}
