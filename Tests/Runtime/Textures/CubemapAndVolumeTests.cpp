// Cubemaps, volume textures and sparse textures.
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/SparseTexture.h"
#include "Runtime/Textures/Texture3D.h"
#include "Tests/Runtime/Textures/Texture2DTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class CubemapAndVolumeTest : public Texture2DFixture
{
};

TEST_F(CubemapAndVolumeTest, CubemapFacesMustBeSquarePowersOfTwo)
{
    struct Case
    {
        int width, height;
        const char* message;
    };
    for (const Case& c : {Case{64, 32, "Cubemap faces must be square"},
                          Case{48, 48, "Texture has non-power of two size"}})
    {
        Cubemap* cube = Make<Cubemap>();
        LogCapture log;
        EXPECT_FALSE(cube->InitTexture(c.width, c.height, kTexFormatRGBA32));
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
    }
    Cubemap* cube = Make<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(64, 64, kTexFormatRGBA32, 0, 1));
    EXPECT_EQ(cube->GetImageCount(), 6);
    EXPECT_EQ(cube->GetSourceTextures().size(), 6u);
}

TEST_F(CubemapAndVolumeTest, CubemapUploadsSixFacesClamped)
{
    Cubemap* cube = Make<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(4, 4, kTexFormatRGBA32, Texture2D::kMipMapOption));
    cube->SetIsReadable(false);
    cube->GetSettings().m_WrapMode = kTexWrapRepeat;
    cube->UploadTexture(false);
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    const UploadRecordingDevice::Upload& upload = m_Device.uploads[0];
    EXPECT_EQ(upload.kind, 4);
    EXPECT_EQ(upload.width, 4);
    EXPECT_EQ(upload.mipCount, 3);
    EXPECT_EQ(upload.dataSize, 6 * (64 + 16 + 4));
    EXPECT_EQ(cube->GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(cube->GetRawImageData(), nullptr);
    EXPECT_EQ(cube->GetCompleteImageSize(), 0);
}

TEST_F(CubemapAndVolumeTest, CubemapAboveTheDeviceCubeSizeIsRefused)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    const int saved = caps.maxCubeMapSize;
    caps.maxCubeMapSize = 8;
    Cubemap* cube = Make<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(16, 16, kTexFormatRGBA32));
    {
        LogCapture log;
        cube->UploadTexture(false);
        EXPECT_TRUE(log.Contains("larger than the graphics device supports")) << log.Text();
    }
    EXPECT_TRUE(m_Device.uploads.empty());
    caps.maxCubeMapSize = saved;
}

TEST_F(CubemapAndVolumeTest, CubemapWithFewerFacesUploadsNothing)
{
    Cubemap* cube = Make<Cubemap>();
    ASSERT_TRUE(cube->Texture2D::InitTexture(4, 4, kTexFormatRGBA32, Texture2D::kMipMapOption, 1));
    LogCapture log;
    cube->UploadTexture(false);
    EXPECT_TRUE(log.Contains("GetGLWidth() != GetGLHeight() || m_ImageCount != 6"));
    EXPECT_TRUE(m_Device.uploads.empty());
    cube->RegenerateMipLevels();
    EXPECT_TRUE(log.Contains("Cubemap must have 6 faces"));
}

TEST_F(CubemapAndVolumeTest, VolumeTextureChecksAndSizes)
{
    struct Case
    {
        int width, height, depth;
        TextureFormat format;
        const char* message;
    };
    const Case cases[] = {
        {12, 16, 16, kTexFormatDXT1, "Texture3D has non-power of two size"},
        {32, 32, 32, kTexFormatDXT1, "Invalid texture format for Texture3D"},
        {2048, 1, 1, kTexFormatRGBA32, "Texture3D has out of range width / height / depth"},
        // 1024^3 RGBA32 does not fit the 32-bit data size (it would wrap to 0).
        {1024, 1024, 1024, kTexFormatRGBA32, "Texture3D has out of range width / height / depth"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        Texture3D* volume = Make<Texture3D>();
        LogCapture log;
        EXPECT_FALSE(volume->InitTexture(c.width, c.height, c.depth, c.format, false));
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        EXPECT_EQ(volume->GetImageData(), nullptr);
    }
    Texture3D* volume = Make<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(16, 16, 16, kTexFormatRGBA32, true));
    EXPECT_EQ(volume->GetDataSize(), 16384u + 2048u + 256u + 32u + 4u);
    EXPECT_EQ(volume->CountMipLevels(), 5);
    for (uint32_t i = 0; i < volume->GetDataSize() + 4; ++i)
        ASSERT_EQ(volume->GetImageData()[i], 0xCD);
}

TEST_F(CubemapAndVolumeTest, VolumeUploadNeedsDeviceSupport)
{
    Texture3D* volume = Make<Texture3D>();
    ASSERT_TRUE(volume->InitTexture(4, 4, 4, kTexFormatAlpha8, false));
    GetDeviceCapabilities().hasVolumeTextures = false;
    volume->Apply(false);
    EXPECT_TRUE(m_Device.uploads.empty());
    EXPECT_FALSE(volume->IsUploaded());

    GetDeviceCapabilities().hasVolumeTextures = true;
    volume->Apply(false);
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    EXPECT_EQ(m_Device.uploads[0].kind, 3);
    EXPECT_EQ(m_Device.uploads[0].depth, 4);
    EXPECT_EQ(m_Device.uploads[0].dataSize, 64);
    EXPECT_TRUE(volume->IsUploaded());
}

TEST_F(CubemapAndVolumeTest, VolumeBinaryReadChecksTheDataSize)
{
    Texture3D* source = Make<Texture3D>();
    ASSERT_TRUE(source->InitTexture(2, 2, 2, kTexFormatAlpha8, false));
    for (int i = 0; i < 8; ++i)
        source->GetImageData()[i] = static_cast<uint8_t>(i);
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*source, bytes, kNoTransferInstructionFlags);
    Texture3D* copy = Make<Texture3D>();
    ReadObjectFromMemory(*copy, bytes, kNoTransferInstructionFlags);
    ASSERT_NE(copy->GetImageData(), nullptr);
    EXPECT_EQ(copy->GetImageData()[7], 7);
    EXPECT_EQ(copy->GetDataSize(), 8u);

    // Width 4 with eight bytes: the levels need 16.
    std::vector<UInt8> bad = bytes;
    const int32_t width = 4;
    memcpy(bad.data() + 4, &width, 4);
    Texture3D* target = Make<Texture3D>();
    LogCapture log;
    ReadObjectFromMemory(*target, bad, kNoTransferInstructionFlags);
    EXPECT_EQ(target->GetImageData(), nullptr);
    EXPECT_EQ(target->GetDataSize(), 0u);
    EXPECT_TRUE(log.Contains("does not match")) << log.Text();
}

TEST_F(CubemapAndVolumeTest, SparseTextureIsADescription)
{
    SparseTexture* sparse = Make<SparseTexture>();
    EXPECT_EQ(sparse->CountMipLevels(), 1);
    EXPECT_FALSE(sparse->HasMipMap());
    EXPECT_EQ(sparse->GetFormat(), kTexFormatARGB32);
    sparse->ReleaseDeviceTexture(true);
    sparse->RecreateDeviceTexture();
    EXPECT_FALSE(sparse->IsCreated());
    EXPECT_TRUE(m_Device.uploads.empty());
}
} // namespace
