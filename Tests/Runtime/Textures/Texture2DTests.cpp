// 2D textures: the pixel store, device sizes, what each upload hands the device, and the binary read.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Textures/Texture2DTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class Texture2DTest : public Texture2DFixture
{
};

void FillPattern(Texture2D& texture)
{
    const size_t size = static_cast<size_t>(texture.GetCompleteImageSize()) * texture.GetImageCount();
    for (size_t i = 0; i < size; ++i)
        texture.GetRawImageData()[i] = static_cast<uint8_t>(i * 7 + 1);
}

TEST_F(Texture2DTest, InitTextureChecksSizeAndFormat)
{
    struct Case
    {
        int width, height;
        TextureFormat format;
        bool accepted;
        const char* message;
    };
    const Case cases[] = {
        {10000, 10000, kTexFormatAlpha8, true, nullptr},
        {0, 4, kTexFormatRGBA32, true, nullptr},
        {10001, 4, kTexFormatRGBA32, false, "Texture has out of range width / height"},
        {4, -1, kTexFormatRGBA32, false, "Texture has out of range width / height"},
        {-5, 4, kTexFormatRGBA32, false, "Texture has out of range width / height"},
        {4, 4, 37, false, "TextureFormat is invalid!"},
        {4, 4, 0, false, "TextureFormat is invalid!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " format " << c.format);
        Texture2D* texture = Make();
        ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatRGB24));
        LogCapture log;
        EXPECT_EQ(texture->InitTexture(c.width, c.height, c.format), c.accepted);
        if (c.accepted)
        {
            EXPECT_EQ(texture->GetDataWidth(), c.width);
            EXPECT_EQ(texture->GetCompleteImageSize(), static_cast<int32_t>(ImageByteSize(c.width, c.height, c.format)));
            EXPECT_EQ(texture->GetDimension(), kTexDim2D);
        }
        else
        {
            EXPECT_TRUE(log.Contains(c.message)) << log.Text();
            // A refusal leaves the texture as it was.
            EXPECT_EQ(texture->GetDataWidth(), 2);
            EXPECT_EQ(texture->GetTextureFormat(), kTexFormatRGB24);
        }
    }
}

TEST_F(Texture2DTest, FreshPixelsAndSpareBytes)
{
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(4, 2, kTexFormatRGBA32, Texture2D::kMipMapOption, 2));
    // Levels 4x2, 2x1, 1x1: 32 + 8 + 4 bytes per image.
    EXPECT_EQ(texture->GetCompleteImageSize(), 44);
    EXPECT_EQ(texture->CountDataMipLevels(), 3);
    for (int i = 0; i < 2 * 44 + 4; ++i)
        ASSERT_EQ(texture->GetRawImageData()[i], 0xCD) << i;
}

TEST_F(Texture2DTest, RestrictedNonPowerOfTwoWithoutMipsUploadsTheStoredPixels)
{
    SetNonPowerOfTwoLevel(1);
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(100, 60, kTexFormatRGBA32));
    EXPECT_EQ(texture->GetGLWidth(), 100);
    EXPECT_EQ(texture->GetGLHeight(), 60);
    EXPECT_EQ(texture->GetWrapMode(), kTexWrapClamp);
    FillPattern(*texture);
    texture->UploadTexture(false);

    ASSERT_EQ(m_Device.uploads.size(), 1u);
    const UploadRecordingDevice::Upload& upload = m_Device.uploads[0];
    EXPECT_EQ(upload.id, texture->GetTextureID());
    EXPECT_EQ(upload.width, 100);
    EXPECT_EQ(upload.height, 60);
    EXPECT_EQ(upload.mipCount, 1);
    EXPECT_EQ(upload.flags, static_cast<uint32_t>(Texture2D::kUploadFull));
    EXPECT_EQ(0, memcmp(upload.bytes.data(), texture->GetRawImageData(), 100 * 60 * 4));
    EXPECT_FALSE(texture->IsUnscaledUploaded());
    EXPECT_EQ(texture->GetUnscaledTextureID(), texture->GetTextureID());

    // A second upload is no longer a full one.
    texture->UploadTexture(false);
    EXPECT_EQ(m_Device.uploads.back().flags, 0u);
}

TEST_F(Texture2DTest, RestrictedNonPowerOfTwoWithMipsUploadsScaledAndPaddedCopies)
{
    SetNonPowerOfTwoLevel(1);
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(100, 60, kTexFormatRGBA32, Texture2D::kMipMapOption));
    EXPECT_EQ(texture->GetGLWidth(), 128);
    EXPECT_EQ(texture->GetGLHeight(), 64);
    EXPECT_EQ(texture->CountMipLevels(), 8);
    FillPattern(*texture);
    texture->UploadTexture(false);

    ASSERT_EQ(m_Device.uploads.size(), 2u);
    const UploadRecordingDevice::Upload& scaled = m_Device.uploads[0];
    const UploadRecordingDevice::Upload& padded = m_Device.uploads[1];
    EXPECT_EQ(scaled.id, texture->GetTextureID());
    EXPECT_EQ(padded.id, texture->GetUnscaledTextureIDRaw());
    EXPECT_NE(scaled.id, padded.id);
    for (const UploadRecordingDevice::Upload* upload : {&scaled, &padded})
    {
        EXPECT_EQ(upload->width, 128);
        EXPECT_EQ(upload->height, 64);
        EXPECT_EQ(upload->mipCount, 8);
        EXPECT_EQ(upload->format, static_cast<int>(kTexFormatRGBA32));
        EXPECT_GE(upload->bytes.size(), static_cast<size_t>(128 * 64 * 4));
    }
    EXPECT_EQ(texture->GetUnscaledTextureID(), texture->GetUnscaledTextureIDRaw());

    // The padded copy keeps the pixels at their place and repeats the last column and row.
    const uint8_t* source = texture->GetRawImageData();
    const uint8_t* copy = padded.bytes.data();
    EXPECT_EQ(0, memcmp(copy, source, 100 * 4));
    EXPECT_EQ(0, memcmp(copy + 59 * 128 * 4, source + 59 * 100 * 4, 100 * 4));
    EXPECT_EQ(0, memcmp(copy + 127 * 4, source + 99 * 4, 4));
    EXPECT_EQ(0, memcmp(copy + 63 * 128 * 4, copy + 59 * 128 * 4, 128 * 4));
    // The scaled copy spans the whole device image: its corners are the source's corners.
    EXPECT_EQ(0, memcmp(scaled.bytes.data(), source, 4));
}

// The device statistics count what uploads place on the device, both copies of a padded texture, once however
// often it is uploaded, and none after the device copies go.
TEST_F(Texture2DTest, TheDeviceStatisticsCountTheBytesOfUploadedCopies)
{
    SetNonPowerOfTwoLevel(1);
    const int64_t before = m_Device.GetLiveStats().textureBytes;
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(100, 60, kTexFormatRGBA32, Texture2D::kMipMapOption));
    texture->UploadTexture(false);
    ASSERT_EQ(m_Device.uploads.size(), 2u);
    const int64_t uploaded = int64_t(m_Device.uploads[0].bytes.size() + m_Device.uploads[1].bytes.size());
    EXPECT_EQ(m_Device.GetLiveStats().textureBytes - before, uploaded);
    texture->UploadTexture(true);
    EXPECT_EQ(m_Device.GetLiveStats().textureBytes - before, uploaded);
    texture->ReleaseDeviceTexture(true);
    EXPECT_EQ(m_Device.GetLiveStats().textureBytes, before);
}

TEST_F(Texture2DTest, BlockAlignedDeviceSizeAndFillOfUndecodableCopies)
{
    SetNonPowerOfTwoLevel(2);
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(30, 30, kTexFormatDXT1));
    EXPECT_EQ(texture->GetGLWidth(), 32);
    EXPECT_EQ(texture->GetGLHeight(), 32);
    texture->UploadTexture(false);

    ASSERT_EQ(m_Device.uploads.size(), 2u);
    // The decoded copy is RGBA32 at the data size; DXT has no software decoder, so it is the fill colour.
    EXPECT_EQ(m_Device.uploads[0].format, static_cast<int>(kTexFormatRGBA32));
    EXPECT_EQ(m_Device.uploads[0].width, 30);
    for (int i = 0; i < 30 * 30 * 4; ++i)
        ASSERT_EQ(m_Device.uploads[0].bytes[i], 255) << i;
    // The padded copy keeps the blocks in the block-aligned size.
    EXPECT_EQ(m_Device.uploads[1].format, static_cast<int>(kTexFormatDXT1));
    EXPECT_EQ(m_Device.uploads[1].width, 32);
}

TEST_F(Texture2DTest, MasterTextureLimitSkipsTopLevels)
{
    struct Case
    {
        int limit, skipped;
    };
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{5, 3}})
    {
        Texture::SetMasterTextureLimit(c.limit, false);
        Texture2D* texture = Make();
        ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatRGBA32, Texture2D::kMipMapOption));
        ASSERT_EQ(texture->CountMipLevels(), 4);
        texture->UploadTexture(false);
        EXPECT_EQ(m_Device.uploads.back().skipMips, c.skipped) << c.limit;
        EXPECT_EQ(m_Device.uploads.back().mipCount, 4);
    }
}

TEST_F(Texture2DTest, NonReadableTextureDropsItsPixelsAfterUpload)
{
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32));
    texture->SetIsReadable(false);
    texture->FinishLoad(3);
    EXPECT_TRUE(texture->IsUploaded());
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    EXPECT_EQ(texture->GetCompleteImageSize(), 0);
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    // Already uploaded: a later integration pass does not upload again.
    texture->FinishLoad(3);
    EXPECT_EQ(m_Device.uploads.size(), 1u);

    // The binary form then holds no pixels.
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*texture, bytes, kNoTransferInstructionFlags);
    Texture2D* copy = Make();
    ReadObjectFromMemory(*copy, bytes, kNoTransferInstructionFlags);
    EXPECT_EQ(copy->GetRawImageData(), nullptr);
    EXPECT_EQ(copy->GetDataWidth(), 4);
}

TEST_F(Texture2DTest, ReleaseAndRecreate)
{
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32));
    texture->UploadTexture(false);
    texture->ReleaseDeviceTexture(false);
    EXPECT_FALSE(texture->IsUploaded());
    EXPECT_EQ(m_Device.deletedIds, std::vector<TextureID>{texture->GetTextureID()});
    texture->RecreateDeviceTexture();
    EXPECT_TRUE(texture->IsUploaded());
    EXPECT_EQ(m_Device.uploads.back().flags, static_cast<uint32_t>(Texture2D::kUploadFull));

    // Made unreadable by a script: only a forced release deletes. The pixels exist in no file, so the texture
    // keeps a copy for the device (a lost context) while scripts still cannot read them.
    for (uint8_t i = 0; i < 64; ++i)
        texture->GetRawImageData()[i] = uint8_t(i * 3 + 1);
    texture->Apply(false, true);
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    const std::vector<uint8_t> applied = m_Device.uploads.back().bytes;
    ASSERT_EQ(applied.size(), 64u);
    EXPECT_EQ(applied[63], uint8_t(63 * 3 + 1));
    texture->ReleaseDeviceTexture(false);
    EXPECT_TRUE(texture->IsUploaded());
    texture->ReleaseDeviceTexture(true);
    EXPECT_FALSE(texture->IsUploaded());
    const size_t uploads = m_Device.uploads.size();
    texture->RecreateDeviceTexture();
    ASSERT_EQ(m_Device.uploads.size(), uploads + 1);
    EXPECT_EQ(m_Device.uploads.back().flags, static_cast<uint32_t>(Texture2D::kUploadFull));
    EXPECT_EQ(m_Device.uploads.back().bytes, applied);
    EXPECT_TRUE(texture->IsUploaded());
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    EXPECT_FALSE(texture->IsReadable());

    // New pixels replace the kept copy, uploaded or not yet: the next re-creation uploads those.
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32));
    texture->RecreateDeviceTexture();
    EXPECT_EQ(m_Device.uploads.back().width, 2);
    EXPECT_EQ(m_Device.uploads.back().bytes.size(), 16u);
}

TEST_F(Texture2DTest, UploadWithoutPixelsIsRefused)
{
    Texture2D* texture = Make();
    LogCapture log;
    texture->UploadTexture(false);
    EXPECT_TRUE(log.Contains("No Texture memory available to upload"));
    EXPECT_TRUE(m_Device.uploads.empty());
}

TEST_F(Texture2DTest, RegenerateMipLevelsRefusesCompressedFormats)
{
    Texture2D* texture = Make();
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatDXT5, Texture2D::kMipMapOption));
    LogCapture log;
    texture->RegenerateMipLevels();
    EXPECT_TRUE(log.Contains("Rebuilding mipmaps of compressed textures is not supported"));
}

// Offsets of the binary form of a texture with an empty name.
enum
{
    kWidthOffset = 4,
    kHeightOffset = 8,
    kCompleteSizeOffset = 12,
    kFormatOffset = 16,
    kImageCountOffset = 24,
    kByteCountOffset = 56,
    kPixelsOffset = 60,
};

void PutInt(std::vector<UInt8>& bytes, size_t offset, int32_t value) { memcpy(bytes.data() + offset, &value, 4); }

TEST_F(Texture2DTest, BinaryReadRoundTripsAndRefusesInconsistentLayouts)
{
    Texture2D* source = Make();
    ASSERT_TRUE(source->InitTexture(4, 4, kTexFormatRGBA32));
    FillPattern(*source);
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*source, bytes, kNoTransferInstructionFlags);
    int32_t width = 0, count = 0;
    memcpy(&width, bytes.data() + kWidthOffset, 4);
    memcpy(&count, bytes.data() + kByteCountOffset, 4);
    ASSERT_EQ(width, 4);
    ASSERT_EQ(count, 64);

    Texture2D* copy = Make();
    ReadObjectFromMemory(*copy, bytes, kNoTransferInstructionFlags);
    ASSERT_NE(copy->GetRawImageData(), nullptr);
    EXPECT_EQ(0, memcmp(copy->GetRawImageData(), source->GetRawImageData(), 64));
    EXPECT_EQ(copy->GetGLWidth(), 4);

    struct Case
    {
        const char* name;
        size_t offset;
        int32_t value;
        int32_t format = 0; // a block-compressed format rounds the edges up to whole blocks
    };
    const Case cases[] = {
        {"image size larger than the layout", kCompleteSizeOffset, 1 << 30},
        {"image size smaller than the layout", kCompleteSizeOffset, 16},
        {"unknown format", kFormatOffset, 99},
        {"edge beyond 10000", kWidthOffset, 20000},
        {"negative edge", kWidthOffset, -4},
        {"block-compressed edge near the 32-bit limit", kWidthOffset, INT32_MAX, kTexFormatDXT1},
        {"block-compressed negative height", kHeightOffset, INT32_MIN, kTexFormatDXT1},
        {"more images than bytes", kImageCountOffset, 1000},
        {"negative image count", kImageCountOffset, -1},
        {"byte count short of the images", kByteCountOffset, 32},
        {"byte count beyond the data", kByteCountOffset, 1 << 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<UInt8> bad = bytes;
        PutInt(bad, c.offset, c.value);
        if (c.format != 0)
            PutInt(bad, kFormatOffset, c.format);
        Texture2D* target = Make();
        LogCapture log;
        ReadObjectFromMemory(*target, bad, kNoTransferInstructionFlags);
        EXPECT_EQ(target->GetRawImageData(), nullptr);
        EXPECT_NE(log.Text(), ""); // refused with a logged error
        // Edges outside the limits are not kept.
        EXPECT_GE(target->GetDataWidth(), 0);
        EXPECT_LE(target->GetDataWidth(), Texture2D::kMaxTextureEdge);
        EXPECT_GE(target->GetDataHeight(), 0);
        EXPECT_LE(target->GetDataHeight(), Texture2D::kMaxTextureEdge);
        // Uploading or reading pixels of the refused texture is refused in turn.
        target->UploadTexture(false);
        EXPECT_TRUE(m_Device.uploads.empty());
    }
}
} // namespace
