#include <gtest/gtest.h>

#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Tests/Runtime/Shaders/MaterialTestSupport.h"
#include "Tests/Runtime/Textures/RenderTextureTestSupport.h"

namespace
{
bool TempPoolCamera(float rect[4])
{
    rect[0] = 0;
    rect[1] = 0;
    rect[2] = 960;
    rect[3] = 640;
    return true;
}

class TempPoolTest : public RenderTextureFixture
{
protected:
    void SetUp() override
    {
        RenderTextureFixture::SetUp();
        m_SavedSlots = GetRenderManagerSlots();
        GetRenderManagerSlots().getCurrentCameraPixelRect = &TempPoolCamera;
    }
    void TearDown() override
    {
        m_Pool.DestroyAll();
        GetRenderManagerSlots() = m_SavedSlots;
        RenderTextureFixture::TearDown();
    }
    RenderTexture* Get(int width, int height, uint32_t flags = 0, int mode = 0, int aa = 1)
    {
        return m_Pool.GetTempBuffer(width, height, 2, 0, flags, mode, aa);
    }

    TempRenderTexturePool m_Pool;
    RenderManagerSlots m_SavedSlots;
};
} // namespace

TEST_F(TempPoolTest, CameraSizedAndInvalidRequests)
{
    RenderTexture* half = Get(-2, -2);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->GetWidth(), 480);
    EXPECT_EQ(half->GetHeight(), 320);
    RenderTexture* whole = Get(0, 100);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetWidth(), 960);
    EXPECT_EQ(whole->GetHeight(), 640);
    EXPECT_FALSE(whole->IsCreated()); // surfaces come with the first activation

    EXPECT_EQ(Get(0, 0, TempRenderTexturePool::kCube), nullptr);
    EXPECT_EQ(Get(64, 32, TempRenderTexturePool::kCube), nullptr);
    EXPECT_EQ(Get(64, 64, 0, 0, 3), nullptr);
    EXPECT_EQ(Get(-2147483647 - 1, 8), nullptr); // -2^31 cannot be negated in 32 bits
    EXPECT_EQ(Get(-1000, -1), nullptr);           // an edge below 1 could never be created
    ASSERT_NE(Get(64, 64, TempRenderTexturePool::kCube), nullptr);

    GetRenderManagerSlots().getCurrentCameraPixelRect = nullptr;
    EXPECT_EQ(Get(-1, -1), nullptr);
}

TEST_F(TempPoolTest, ReuseNamesAndCollection)
{
    RenderTexture* a = Get(64, 64);
    RenderTexture* b = Get(64, 64);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, a);
    EXPECT_STREQ(a->GetName(), "TempBuffer 1");
    EXPECT_STREQ(b->GetName(), "TempBuffer 2");
    EXPECT_EQ(a->GetHideFlags(), 4u);

    // Released in frame n, asked for in frame n + 3: the same object with its surfaces.
    ASSERT_TRUE(RenderTexture::SetActive(a));
    RenderTexture::SetActive(nullptr);
    RenderSurfaceHandle surface = a->GetColorSurface();
    m_Pool.ReleaseTempBuffer(a);
    for (int frame = 0; frame < 3; ++frame)
        m_Pool.GarbageCollect(15);
    EXPECT_EQ(Get(64, 64, TempRenderTexturePool::kDiscardOnReuse), a);
    EXPECT_EQ(a->GetColorSurface(), surface);
    EXPECT_TRUE(a->GetDiscardOnReuse());
    EXPECT_EQ(m_Device.discards, 2);

    // Waiting for 15 collections survives, the 16th destroys it; with age 0 the first does.
    const int32_t id = a->GetInstanceID();
    m_Pool.ReleaseTempBuffer(a);
    for (int frame = 0; frame < 15; ++frame)
        m_Pool.GarbageCollect(15);
    EXPECT_NE(Object::FindLoadedObject(id), nullptr);
    m_Pool.GarbageCollect(15);
    EXPECT_EQ(Object::FindLoadedObject(id), nullptr);
    const int32_t other = b->GetInstanceID();
    m_Pool.ReleaseTempBuffer(b);
    m_Pool.GarbageCollect(0);
    EXPECT_EQ(Object::FindLoadedObject(other), nullptr);
}

TEST_F(TempPoolTest, DoubleReleaseIsReportedAndSRGBModesDoNotShare)
{
    RenderTexture* texture = Get(32, 32);
    m_Pool.ReleaseTempBuffer(texture);
    {
        LogCapture log;
        m_Pool.ReleaseTempBuffer(texture);
        EXPECT_NE(log.Text().find("Attempting to release RenderTexture that were not gotten as a temp buffer"),
                  std::string::npos);
    }
    m_Pool.ReleaseTempBuffer(nullptr);

    // Without a linear colour space no texture is sRGB: a request for sRGB reads and writes takes the same
    // render texture back instead of making a new one each time.
    RenderTexture* sRGB = Get(16, 16, 0, TempRenderTexturePool::kReadWriteSRGB);
    ASSERT_NE(sRGB, nullptr);
    EXPECT_FALSE(sRGB->GetSRGB());
    m_Pool.ReleaseTempBuffer(sRGB);
    EXPECT_EQ(Get(16, 16, 0, TempRenderTexturePool::kReadWriteSRGB), sRGB);
}

// In a linear colour space the default mode asks for sRGB like the sRGB mode (they share), the linear mode never
// takes an sRGB texture back, and a high-range format is never sRGB whatever the mode.
TEST_F(TempPoolTest, SRGBModesInLinearColorSpace)
{
    const ColorSpaceScope linearSpace(1);
    ASSERT_TRUE(linearSpace.IsInstalled());

    RenderTexture* byDefault = Get(16, 16, 0, TempRenderTexturePool::kReadWriteDefault);
    ASSERT_NE(byDefault, nullptr);
    EXPECT_TRUE(byDefault->GetSRGB());
    m_Pool.ReleaseTempBuffer(byDefault);
    RenderTexture* linear = Get(16, 16, 0, TempRenderTexturePool::kReadWriteLinear);
    ASSERT_NE(linear, nullptr);
    EXPECT_NE(linear, byDefault);
    EXPECT_FALSE(linear->GetSRGB());
    EXPECT_EQ(Get(16, 16, 0, TempRenderTexturePool::kReadWriteSRGB), byDefault);
    m_Pool.ReleaseTempBuffer(linear);
    m_Pool.ReleaseTempBuffer(byDefault);

    RenderTexture* highRange = m_Pool.GetTempBuffer(16, 16, 2, kRTFormatDefaultHDR, 0,
                                                    TempRenderTexturePool::kReadWriteSRGB, 1);
    ASSERT_NE(highRange, nullptr);
    EXPECT_FALSE(highRange->GetSRGB());
    EXPECT_EQ(m_Pool.GetCreationCount(), 3);
    m_Pool.DestroyAll();
}
