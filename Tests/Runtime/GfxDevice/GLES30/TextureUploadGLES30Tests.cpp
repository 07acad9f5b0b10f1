// Texture upload on the OpenGL ES 3.0 device: the format table's paths, level skipping, the level walk
// against short data, 3D textures.
#include <vector>

#include "Runtime/GfxDevice/GLES30/TextureFormatTableGLES30.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Tests/Runtime/GfxDevice/GLES30/GLES30TestDevice.h"

TEST(TextureLevelWalkGLES30, LevelsHalveAndStopBeforeShortData)
{
    std::vector<TextureLevelGLES30> levels;
    // 256 x 256 RGBA with 9 levels, 2 skipped: 7 levels from 64 x 64.
    uint64_t total = 0;
    for (int i = 0; i < 9; ++i)
        total += uint64_t(std::max(1, 256 >> i)) * uint64_t(std::max(1, 256 >> i)) * 4;
    EXPECT_TRUE(WalkTextureLevelsGLES30(256, 256, 1, 4, 9, 2, total, levels));
    ASSERT_EQ(levels.size(), 7u);
    EXPECT_EQ(levels[0].width, 64);
    EXPECT_EQ(levels[0].level, 0);
    EXPECT_EQ(levels[0].offset, uint64_t(256 * 256 * 4 + 128 * 128 * 4));
    EXPECT_EQ(levels[6].width, 1);
    // One byte short: the last level is not walked.
    EXPECT_FALSE(WalkTextureLevelsGLES30(256, 256, 1, 4, 9, 0, total - 1, levels));
    EXPECT_EQ(levels.size(), 8u);
    // A 3D level counts its depth.
    EXPECT_TRUE(WalkTextureLevelsGLES30(4, 4, 4, 4, 1, 0, 256, levels));
    EXPECT_FALSE(WalkTextureLevelsGLES30(4, 4, 4, 4, 1, 0, 255, levels));
    // Nonsense sizes and counts walk nothing.
    for (int bad : {0, -1, (1 << 16) + 1})
        EXPECT_FALSE(WalkTextureLevelsGLES30(bad, 4, 1, 4, 1, 0, 1000, levels));
    // Edges beyond any device, in a block format whose size grows fastest: refused before any size is counted.
    EXPECT_FALSE(WalkTextureLevelsGLES30(0x6f000040, 0x60606000, 1, 32, 2, 0, ~0ull, levels));
    EXPECT_FALSE(WalkTextureLevelsGLES30(4, 4, 1, 4, 3, 3, 1000, levels));
    EXPECT_FALSE(WalkTextureLevelsGLES30(1 << 30, 1 << 30, 1, 4, 1, 0, ~0ull, levels) && levels.empty());
}

TEST(TextureFormatTableGLES30, RowsFamiliesAndColourSpaces)
{
    EXPECT_EQ(GetTextureFormatGLES30(34).internalFormat, uint32_t(GL_COMPRESSED_RGB8_ETC2));
    EXPECT_EQ(GetTextureFormatGLES30(5).kind, uint32_t(kUploadConvert));
    EXPECT_EQ(GetTextureFormatGLES30(5).convertTo, 4u);
    EXPECT_EQ(GetTextureFormatGLES30(99).kind, 0u);
    EXPECT_EQ(InternalFormatForColorSpaceGLES30(4, 1), uint32_t(GL_SRGB8_ALPHA8));
    EXPECT_EQ(InternalFormatForColorSpaceGLES30(4, 0), uint32_t(GL_RGBA8));
    EXPECT_EQ(InternalFormatForColorSpaceGLES30(7, 2), uint32_t(GL_RGB565));
    const struct
    {
        int format;
        const char* family;
    } families[] = {{10, "DXT"}, {31, "PVRTC"}, {34, "ETC1"}, {35, "ATC"}, {42, "EAC"}, {46, "ETC2"}, {50, "UNKNOWN"}};
    for (const auto& row : families)
        EXPECT_STREQ(CompressedFamilyNameGLES30(row.format), row.family);
}

TEST_F(GLES30DeviceTest, ConvertedFormatsSkippedLevelsAndShortData)
{
    // Format 5 (ARGB) converts to RGBA: blue opaque drawn as blue.
    const uint8_t argb[4] = {255, 0, 0, 255};
    TextureID id = Device().NewTextureId();
    {
        LogCapture log;
        Device().UploadTexture2D(id, 2, argb, 4, 1, 1, 5, 1, 0, 0, 0, 0);
        EXPECT_TRUE(log.Contains("WARNING: no native support for texture format 5, converting to 4!"));
    }
    Device().SetSamplerParams(id, 2, 0, 1, 1, false, 0);
    ClearTo(0, 0, 0, 1);
    TexturedQuad(id);
    EXPECT_EQ(Pixel(16, 16), 0x0000FFFFu);

    // 9 levels of 256 x 256, 2 skipped: 7 uploads, maximum level 6.
    size_t total = 0;
    for (int i = 0; i < 9; ++i)
        total += size_t(std::max(1, 256 >> i)) * size_t(std::max(1, 256 >> i)) * 4;
    std::vector<uint8_t> chain(total, 128);
    TextureID mips = Device().NewTextureId();
    {
        CountGLCalls calls;
        Device().UploadTexture2D(mips, 2, chain.data(), int(chain.size()), 256, 256, 4, 9, 0, 2, 0, 0);
        EXPECT_EQ(calls["glTexImage2D"], 7u);
    }
    GLint maxLevel = 0;
    GetGL().glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(maxLevel, 6);

    // Short data: the upload stops before the level that would read past the end.
    {
        LogCapture log;
        CountGLCalls calls;
        Device().UploadTexture2D(mips, 2, chain.data(), 256 * 256 * 4 + 100, 256, 256, 4, 9, 0, 0, 0, 0);
        EXPECT_EQ(calls["glTexImage2D"], 1u);
        EXPECT_TRUE(log.Contains("too short"));
    }
    for (TextureID texture : {id, mips})
        Device().DeleteTexture(texture);
}

TEST_F(GLES30DeviceTest, ETC1UploadsAsETC2AndMatchesTheSoftwareDecoder)
{
    std::vector<uint8_t> blocks = SeededBytes(8 * 4, 7); // 8 x 8 of ETC1: four 8-byte blocks
    TextureID id = Device().NewTextureId();
    {
        LogCapture log;
        CountGLCalls calls;
        Device().UploadTexture2D(id, 2, blocks.data(), int(blocks.size()), 8, 8, 34, 1, 0, 0, 0, 0);
        EXPECT_EQ(calls["glCompressedTexImage2D"], 1u);
        EXPECT_FALSE(log.Contains("decompressing!")) << log.Text();
    }
    std::vector<uint8_t> decoded(8 * 8 * 4);
    // The software ETC2 decoder reads ETC1 data unchanged.
    ASSERT_TRUE(DecompressTextureBlocks(TextureFormat(45), 8, 8, blocks.data(), blocks.size(), 8, 8, decoded.data()));
    // Sample the texture's pixel (2, 5) across the whole target.
    Device().SetSamplerParams(id, 2, 0, 1, 1, false, 0);
    ClearTo(0, 0, 0, 1);
    TextureStageGLES stage;
    stage.texture = id;
    stage.colorCombiner = stage.alphaCombiner = CombinerWord(0, 1, 0);
    Device().ApplyTextureStages(&stage, 1);
    Device().ImmSetTexCoordAll((2 + 0.5f) / 8, (5 + 0.5f) / 8, 0);
    FullQuad();
    Device().ApplyTextureStages(nullptr, 0);
    const uint32_t pixel = Pixel(10, 10);
    const uint8_t* expected = &decoded[(5 * 8 + 2) * 4];
    EXPECT_NEAR(int(pixel >> 24), expected[0], 2);
    EXPECT_NEAR(int(pixel >> 16 & 255), expected[1], 2);
    EXPECT_NEAR(int(pixel >> 8 & 255), expected[2], 2);
    Device().DeleteTexture(id);
}

TEST_F(GLES30DeviceTest, ThreeDimensionalTexturesUploadAndCompressedOnesAreRefused)
{
    std::vector<uint8_t> volume(4 * 4 * 4 * 4, 200);
    TextureID id = Device().NewTextureId();
    {
        CountGLCalls calls;
        Device().UploadTexture3D(id, volume.data(), int(volume.size()), 4, 4, 4, 4, 1, 0);
        EXPECT_EQ(calls["glTexImage3D"], 1u);
    }
    EXPECT_EQ(GetGL().glGetError(), GLenum(GL_NO_ERROR));
    // The texture is there to sample: a 3D read of it through a framebuffer layer.
    GLuint framebuffer = 0;
    GetGL().glGenFramebuffers(1, &framebuffer);
    GetGL().glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    GetGL().glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GLuint(Device().GetNativeTextureName(id)), 0, 2);
    uint8_t rgba[4] = {};
    GetGL().glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(rgba[0], 200);
    GetGL().glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    GetGL().glDeleteFramebuffers(1, &framebuffer);
    Device().ResetCachedState();

    std::vector<uint8_t> blocks(64, 0);
    LogCapture log;
    CountGLCalls calls;
    Device().UploadTexture3D(id, blocks.data(), int(blocks.size()), 4, 4, 4, 34, 1, 0);
    EXPECT_TRUE(log.Contains("Compressed 3D textures are not supported!"));
    EXPECT_EQ(calls["glTexImage3D"] + calls["glCompressedTexImage3D"], 0u);
    Device().DeleteTexture(id);
}

// Run in a second process with S3TC and ASTC hidden (MESA_EXTENSION_OVERRIDE, see Tests/CMakeLists.txt).
TEST_F(GLES30DeviceTest, HiddenCompressionFamiliesAreDecompressedUnderTheirNames)
{
    const bool* supported = GetDeviceCapabilities().supportsTextureFormat;
    if (supported[12] || supported[48])
        GTEST_SKIP() << "the driver decodes S3TC and ASTC itself";
    struct Case
    {
        int format;
        const char* family;
    };
    for (const Case& c : {Case{12, "DXT"}, Case{48, "UNKNOWN"}})
    {
        std::vector<uint8_t> blocks(16 * 4, 0x5A); // 8 x 8: four 16-byte blocks
        TextureID id = Device().NewTextureId();
        LogCapture log;
        CountGLCalls calls;
        Device().UploadTexture2D(id, 2, blocks.data(), int(blocks.size()), 8, 8, c.format, 1, 0, 0, 0, 0);
        EXPECT_TRUE(log.Contains(std::string("WARNING: ") + c.family +
                                 " compressed texture format not supported, decompressing!"))
            << log.Text();
        EXPECT_EQ(calls["glTexImage2D"], 1u);
        EXPECT_EQ(calls["glCompressedTexImage2D"], 0u);
        Device().DeleteTexture(id);
    }
}
