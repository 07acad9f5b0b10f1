#include <gtest/gtest.h>

#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Tests/Runtime/Textures/RenderTextureTestSupport.h"

TEST_F(RenderTextureFixture, CreateChecksSizesFormatsAndShapes)
{
    struct Case
    {
        int width, height, maxSize, npot, colorFormat, dimension;
        bool created;
        const char* message; // null: none
        int createdWidth;
    };
    const Case cases[] = {
        {300, 200, 2048, 0, 0, 2, false, "RenderTexture.Create failed: non-power-of-two sizes not supported.", 0},
        {1024, 1024, 512, 1, 0, 2, true, nullptr, 512},
        {3000, 3000, 2048, 1, 0, 2, false, "RenderTexture.Create failed: requested size is too large.", 0},
        {64, 64, 2048, 1, 21, 2, false, "RenderTexture.Create failed: format unsupported.", 0},
        {64, 64, 2048, 1, -3, 2, false, "RenderTexture.Create failed: invalid format or dimension.", 0},
        {64, 64, 2048, 1, 0, 9, false, "RenderTexture.Create failed: invalid format or dimension.", 0},
        {64, 64, 2048, 1, 0, 3, false, "RenderTexture.Create failed: volume texture not supported.", 0},
        {64, 64, 2048, 1, 1, 4, false, "RenderTexture.Create failed: cubemap not supported.", 0},
        {64, 64, 2048, 1, 0, 4, true, nullptr, 64},
    };
    for (const Case& c : cases)
    {
        GetDeviceCapabilities().maxRenderTextureSize = c.maxSize;
        GetDeviceCapabilities().npotRenderTextures = c.npot;
        RenderTexture* texture = Make(c.width, c.height, c.colorFormat);
        texture->SetDimension(c.dimension);
        LogCapture log;
        EXPECT_EQ(texture->Create(), c.created) << c.width << " " << c.colorFormat << " " << c.dimension;
        EXPECT_EQ(texture->IsCreated(), c.created);
        if (c.message != nullptr)
        {
            EXPECT_NE(log.Text().find(c.message), std::string::npos) << log.Text();
        }
        if (c.created)
        {
            EXPECT_EQ(texture->GetWidth(), c.createdWidth);
        }
    }
}

TEST_F(RenderTextureFixture, DepthTargetsGetADepthBufferAndWarning)
{
    RenderTexture* depth = Make(64, 64, 1, 0);
    LogCapture log;
    ASSERT_TRUE(depth->Create());
    EXPECT_NE(log.Text().find("Changing to a 16 bit depth buffer."), std::string::npos);
    EXPECT_EQ(depth->GetDepthFormat(), 1);
    EXPECT_EQ(m_Device.surfaces[0]->flags & 0x40u, 0x40u); // no colour buffer
    EXPECT_EQ(m_Device.surfaces[1]->id, depth->GetTextureID()); // the depth surface is the texture
}

TEST_F(RenderTextureFixture, AntiAliasedTargetsResolveAndGrabIntoTheResolveSurface)
{
    GetDeviceCapabilities().hasMultiSample = true;
    RenderTexture* texture = Make(512, 512);
    {
        LogCapture log;
        texture->SetAntiAliasing(3);
        EXPECT_NE(log.Text().find("Invalid antiAliasing value (must be 1, 2, 4 or 8)"), std::string::npos);
    }
    texture->SetAntiAliasing(4);
    ASSERT_TRUE(texture->Create());
    ASSERT_NE(texture->GetResolveSurface(), nullptr);
    EXPECT_EQ(m_Device.surfaces[0]->samples, 4);
    EXPECT_EQ(m_Device.surfaces[0]->id, 0u);
    EXPECT_EQ(m_Device.surfaces[1]->id, texture->GetTextureID());
    texture->GrabPixels(-10, 0, 600, 100);
    EXPECT_EQ(m_Device.grabbedInto, texture->GetResolveSurface());
    {
        LogCapture log;
        texture->SetAntiAliasing(4); // unchanged: nothing even though created
        EXPECT_EQ(log.Text(), "");
    }

    // Leaving it for the back buffer resolves it and views the window rectangle.
    RenderManagerSlots saved = GetRenderManagerSlots();
    GetRenderManagerSlots().getWindowRect = [](float rect[4]) {
        rect[0] = 0;
        rect[1] = 0;
        rect[2] = 320;
        rect[3] = 240;
        return true;
    };
    EXPECT_TRUE(RenderTexture::SetActive(texture));
    EXPECT_EQ(RenderTexture::GetActive(), texture);
    EXPECT_TRUE(RenderTexture::SetActive(nullptr));
    GetRenderManagerSlots() = saved;
    ASSERT_EQ(m_Device.resolvedInto.size(), 1u);
    EXPECT_EQ(m_Device.resolvedInto[0], texture->GetResolveSurface());
    int viewport[4];
    m_Device.GetViewport(viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 240);
    EXPECT_FALSE(m_Device.GetFlipProjection());
}

TEST_F(RenderTextureFixture, CreatedTexturesRefuseChanges)
{
    RenderTexture* texture = Make(128, 64);
    ASSERT_TRUE(RenderTexture::SetActive(texture));
    LogCapture log;
    texture->SetSRGB(false); // refused even though unchanged
    texture->SetWidth(32);
    texture->SetColorFormat(2);
    EXPECT_NE(log.Text().find("Changing srgb mode of render texture that is loaded not supported!"), std::string::npos);
    EXPECT_NE(log.Text().find("Resizing of render texture that is loaded not supported!"), std::string::npos);
    EXPECT_NE(log.Text().find("Changing format of render texture that is loaded not supported!"), std::string::npos);
    EXPECT_EQ(texture->GetWidth(), 128);

    // The second activation of the same target changes nothing.
    int viewport[4];
    m_Device.GetViewport(viewport);
    EXPECT_EQ(viewport[2], 128);
    EXPECT_EQ(viewport[3], 64);
    m_Device.SetViewport(1, 2, 3, 4);
    EXPECT_FALSE(RenderTexture::SetActive(texture));
    m_Device.GetViewport(viewport);
    EXPECT_EQ(viewport[0], 1);
}

TEST_F(RenderTextureFixture, ReleasingAnActiveTextureClearsEveryEntryNamingIt)
{
    GetDeviceCapabilities().hasMultiSample = true;
    RenderTexture* first = Make(64, 64);
    RenderTexture* second = Make(64, 64);
    second->SetAntiAliasing(4);
    ASSERT_TRUE(first->Create());
    ASSERT_TRUE(second->Create());
    RenderSurfaceHandle colors[2] = {first->GetColorSurface(), second->GetColorSurface()};
    RenderTexture* textures[2] = {first, second};
    ASSERT_TRUE(RenderTexture::SetActiveSurfaces(2, colors, first->GetDepthSurface(), textures, 0, -1, 0));
    // The texture in entry 1 goes away while bound: the next activation must not read it.
    m_Objects.pop_back();
    DeleteObjectImmediately(second);
    RenderTexture* third = Make(32, 32);
    EXPECT_TRUE(RenderTexture::SetActive(third));
    EXPECT_TRUE(m_Device.resolvedInto.empty());

    LogCapture log;
    third->Release();
    EXPECT_NE(log.Text().find("Releasing render texture that is set to be RenderTexture.active!"), std::string::npos);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
}

TEST_F(RenderTextureFixture, ReleaseAllDropsSurfacesUntilTheNextActivation)
{
    RenderTexture* texture = Make(64, 64);
    ASSERT_TRUE(RenderTexture::SetActive(texture));
    RenderTexture::ReleaseAll();
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_TRUE(RenderTexture::SetActive(texture));
    EXPECT_TRUE(texture->IsCreated());
}

TEST(RenderTextureMemory, SizesCountIn64BitsAndSaturate)
{
    EXPECT_EQ(RenderTextureMemorySize(256, 256, 1, 0, 2, 4, false), 1835008);
    EXPECT_EQ(RenderTextureMemorySize(256, 256, 1, 0, 0, 2, true), 262144 * 4 / 3);
    EXPECT_EQ(RenderTextureMemorySize(16384, 16384, 1, 11, 2, 4, false), INT32_MAX);
    EXPECT_EQ(RenderTextureMemorySize(64, 64, 1, 25, 0, 2, false), 0);
    // Edges from a damaged file overflow even 64 bits before the volume depth or mips are counted.
    EXPECT_EQ(RenderTextureMemorySize(INT32_MAX, INT32_MAX, 127, 11, 2, 3, true), INT32_MAX);
    EXPECT_EQ(RenderTextureMemorySize(INT32_MAX, INT32_MAX, 1, 11, 2, 4, false), INT32_MAX);
}
