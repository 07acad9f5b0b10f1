// Procedural textures on the upload-recording device: the placeholder, baked data (and its checks), generated
// outputs with their upload modes, level counts and skipped levels, and the settings read at load.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Substance/SubstanceTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class ProceduralTextureTest : public SubstanceFixture
{
protected:
    // An output record with pixels from the Substance label, as the kit's allocation callback gives them.
    static SubstanceOutputTexture Output(int width, int height, int mipCount)
    {
        SubstanceOutputTexture output = {};
        const int levels = mipCount == 0 ? CalculateMipCount(width, height, 1) : mipCount;
        const size_t bytes = MipChainByteSize(width, height, kTexFormatRGBA32, levels);
        output.pixels = MallocWithLabel(bytes, 16, kMemSubstance, 0, __FILE__, __LINE__);
        std::memset(output.pixels, 0x7F, bytes);
        output.width = static_cast<uint16_t>(width);
        output.height = static_cast<uint16_t>(height);
        output.mipCount = static_cast<uint8_t>(mipCount);
        return output;
    }
    static void Upload(ProceduralTexture& texture, SubstanceOutputTexture output)
    {
        texture.UploadSubstanceOutput(output);
        FreeSubstancePixels(output.pixels);
    }
};

TEST_F(ProceduralTextureTest, WithoutBakedBytesTheBluePlaceholderIsShownAndTheTextureCountsAsUngenerated)
{
    ProceduralTexture* texture = Make<ProceduralTexture>();
    texture->FinishLoad(0);
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    const UploadRecordingDevice::Upload& upload = m_Device.uploads[0];
    EXPECT_EQ(upload.width, 1);
    EXPECT_EQ(upload.format, kTexFormatARGB32);
    EXPECT_EQ(upload.bytes, (std::vector<uint8_t>{0xFF, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(texture->GetContentState(), ProceduralTexture::kContentPlaceholder);
    EXPECT_EQ(texture->GetDataWidth(), 0);
    EXPECT_TRUE(texture->HasMipMap()) << "no level uploaded yet counts as a chain";
}

// Shown at once; a texture its file can give again drops the bytes, one no file can (a level's, or made at run time)
// keeps them for a lost context.
TEST_F(ProceduralTextureTest, BakedBytesAreShownAtOnceAndDroppedWhenTheirFileCanGiveThemAgain)
{
    for (bool persistent : {true, false})
    {
        m_Device.uploads.clear();
        ProceduralTexture* texture = Make<ProceduralTexture>();
        texture->SetIsPersistent(persistent);
        texture->SetBakedData(std::vector<uint8_t>(64, 0x40), {4, 4, 1, kTexFormatRGBA32});
        texture->FinishLoad(0);
        ASSERT_EQ(m_Device.uploads.size(), 1u);
        EXPECT_EQ(m_Device.uploads[0].width, 4);
        EXPECT_EQ(m_Device.uploads[0].format, kTexFormatRGBA32);
        EXPECT_EQ(m_Device.uploads[0].dataSize, 64);
        EXPECT_EQ(texture->GetContentState(), ProceduralTexture::kContentBaked);
        EXPECT_EQ(texture->GetBakedData().empty(), persistent);
        EXPECT_EQ(texture->GetDataWidth(), 4);
    }
}

TEST_F(ProceduralTextureTest, BakedBytesThatDoNotMatchTheirParametersShowThePlaceholderWithAnError)
{
    struct Case
    {
        const char* what;
        size_t bytes;
        ProceduralTextureParameters parameters;
    };
    const Case cases[] = {
        {"short array", 63, {4, 4, 1, kTexFormatRGBA32}},
        {"hostile size", 64, {100000, 100000, 1, kTexFormatRGBA32}},
        {"levels past the chain", 1024, {4, 4, 5, kTexFormatRGBA32}},
        {"whole chain from one level", 64, {4, 4, 3, kTexFormatRGBA32}},
        {"unknown format", 64, {4, 4, 1, 77}},
        {"negative height", 64, {4, -4, 1, kTexFormatRGBA32}},
    };
    for (const Case& c : cases)
    {
        ProceduralTexture* texture = Make<ProceduralTexture>();
        texture->SetName("Broken");
        texture->SetBakedData(std::vector<uint8_t>(c.bytes, 1), c.parameters);
        m_Device.uploads.clear();
        LogCapture log;
        texture->FinishLoad(0);
        ASSERT_EQ(m_Device.uploads.size(), 1u) << c.what;
        EXPECT_EQ(m_Device.uploads[0].width, 1) << c.what;
        EXPECT_EQ(texture->GetContentState(), ProceduralTexture::kContentPlaceholder) << c.what;
        EXPECT_TRUE(log.Contains("ProceduralTexture 'Broken': the baked data does not match")) << c.what;
    }
}

TEST_F(ProceduralTextureTest, GeneratedOutputsReuseTheDeviceTextureUntilTheirShapeChanges)
{
    ProceduralTexture* texture = Make<ProceduralTexture>();
    texture->SetFormatSetting(1);
    texture->FinishLoad(0);
    m_Device.uploads.clear();
    m_Device.deletedIds.clear();

    Upload(*texture, Output(256, 128, 0));
    ASSERT_EQ(m_Device.uploads.size(), 1u);
    EXPECT_EQ(m_Device.uploads[0].mipCount, 9) << "mip count 0 is a full chain";
    EXPECT_EQ(m_Device.uploads[0].flags, 1u);
    EXPECT_EQ(m_Device.uploads[0].dataSize, int(MipChainByteSize(256, 128, kTexFormatRGBA32, 9)));
    EXPECT_EQ(texture->GetContentState(), ProceduralTexture::kContentGenerated);
    EXPECT_EQ(texture->CountMipLevels(), 9);

    Upload(*texture, Output(256, 128, 0));
    EXPECT_EQ(m_Device.uploads.back().flags, 0u) << "same size, levels and format replace the levels";
    const size_t deleted = m_Device.deletedIds.size();
    Upload(*texture, Output(64, 64, 1));
    EXPECT_EQ(m_Device.uploads.back().flags, 1u);
    EXPECT_EQ(m_Device.deletedIds.size(), deleted + 1);
    EXPECT_FALSE(texture->HasMipMap());
}

TEST_F(ProceduralTextureTest, TheMasterLimitSkipsLevelsButNeverTheLast)
{
    ProceduralTexture* texture = Make<ProceduralTexture>();
    texture->SetFormatSetting(1);
    texture->FinishLoad(0);
    Texture::SetMasterTextureLimit(2, false);
    Upload(*texture, Output(16, 16, 3));
    EXPECT_EQ(m_Device.uploads.back().skipMips, 2);
    Upload(*texture, Output(16, 16, 1));
    EXPECT_EQ(m_Device.uploads.back().skipMips, 0);
}

TEST_F(ProceduralTextureTest, StoredSettingsAreNormalisedAtLoad)
{
    ProceduralTexture* source = Make<ProceduralTexture>();
    source->SetFormatSetting(7);
    source->SetLightmapFormat(3);
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*source, bytes, 0);
    ProceduralTexture* read = Make<ProceduralTexture>();
    ReadObjectFromMemory(*read, bytes, 0);
    read->FinishLoad(2);
    EXPECT_EQ(read->GetFormatSetting(), 0);
    EXPECT_EQ(read->GetDeviceFormat(), kTexFormatPVRTC_RGBA4);
    EXPECT_EQ(read->GetLightmapFormat(), 4);
    const int32_t formats[][2] = {{0, kTexFormatPVRTC_RGBA4}, {1, kTexFormatRGBA32}, {2, kTexFormatPVRTC_RGB4},
                                  {3, kTexFormatRGBA32}, {9, kTexFormatRGBA32}};
    for (const auto& [setting, format] : formats)
        EXPECT_EQ(GetProceduralTextureFormat(setting), format) << setting;
}
} // namespace
