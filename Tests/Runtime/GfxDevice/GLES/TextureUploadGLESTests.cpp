// Texture uploads on both OpenGL ES devices, read back from the GL texture through a framebuffer.
#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/TextureUploadGLES20.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"

namespace
{
class GLESTextureUploadTest : public GLESDeviceTest
{
protected:
    void SetUp() override
    {
        GLESDeviceTest::SetUp();
        if (m_Device != nullptr)
            m_SavedCaps = GetDeviceCapabilities();
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
            GetDeviceCapabilities() = m_SavedCaps;
        GLESDeviceTest::TearDown();
    }

    // Level 0 of a texture face as RGBA rows, bottom row first.
    std::vector<uint8_t> ReadLevel0(TextureID id, int width, int height, GLenum target = GL_TEXTURE_2D)
    {
        const GLFunctions& gl = GetGL();
        GLint previous = 0;
        gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GLuint framebuffer = 0;
        gl.glGenFramebuffers(1, &framebuffer);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target,
                                  GLuint(Device().GetNativeTextureName(id)), 0);
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
        if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
            gl.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        else
            ADD_FAILURE() << "texture level 0 cannot be read back";
        gl.glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        gl.glDeleteFramebuffers(1, &framebuffer);
        return pixels;
    }

    DeviceCapabilities m_SavedCaps;
};

// An RGBA32 chain of square levels, each level one solid colour: level i is (i * 40, 255 - i * 40, 7, 255).
std::vector<uint8_t> SolidLevels(int size, int levels)
{
    std::vector<uint8_t> data;
    for (int level = 0; level < levels; ++level, size = size > 1 ? size / 2 : 1)
        for (int i = 0; i < size * size; ++i)
            data.insert(data.end(), {uint8_t(level * 40), uint8_t(255 - level * 40), 7, 255});
    return data;
}

} // namespace

INSTANTIATE_GLES_DEVICE_TESTS(GLESTextureUploadTest);

TEST_P(GLESTextureUploadTest, SkippedAndOversizedLevelsShiftTheGLLevels)
{
    struct Case
    {
        int size, levels, skip, maxTextureSize, firstSource, uploaded;
    };
    const Case cases[] = {
        {8, 4, 1, 4096, 1, 3}, // skip 1: source 1 to 3 as GL 0 to 2
        {8, 4, 5, 4096, 3, 1}, // skip 5 on 4 levels: only the last level
        {8, 4, 0, 4, 1, 3},    // level 0 is wider than the device allows
        {64, 7, 0, 16, 2, 5},  // two levels too large
        {8, 4, 0, 4096, 0, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " skip " << c.skip << " max " << c.maxTextureSize);
        GetDeviceCapabilities().maxTextureSize = c.maxTextureSize;
        std::vector<uint8_t> data = SolidLevels(c.size, c.levels);
        TextureID id = Device().NewTextureId();
        uint64_t uploads;
        {
            CountGLCalls calls;
            Device().UploadTexture2D(id, 2, data.data(), int(data.size()), c.size, c.size, kTexFormatRGBA32, c.levels,
                                     0, c.skip, 0, 0);
            uploads = calls["glTexImage2D"];
        }
        EXPECT_EQ(uploads, uint64_t(c.uploaded));
        int first = std::max(1, c.size >> c.firstSource);
        std::vector<uint8_t> level0 = ReadLevel0(id, first, first);
        EXPECT_EQ(level0[0], uint8_t(c.firstSource * 40));
        EXPECT_EQ(level0[1], uint8_t(255 - c.firstSource * 40));
        EXPECT_EQ(GetGL().glGetError(), GLenum(GL_NO_ERROR));
        Device().DeleteTexture(id);
    }
}

TEST_P(GLESTextureUploadTest, PVRTCDecodedInSoftwareLevelByLevel)
{
    if (GetDeviceCapabilities().supportsTextureFormat[kTexFormatPVRTC_RGBA4])
        GTEST_SKIP() << "the driver takes PVRTC itself";
    const int size = 16, levels = 5;
    std::vector<uint8_t> data = SeededBytes(MipChainByteSize(size, size, kTexFormatPVRTC_RGBA4, levels), 27);
    TextureID id = Device().NewTextureId();
    LogCapture log;
    CountGLCalls calls;
    Device().UploadTexture2D(id, 2, data.data(), int(data.size()), size, size, kTexFormatPVRTC_RGBA4, levels, 0, 0, 0,
                             0);
    EXPECT_EQ(calls["glTexImage2D"], uint64_t(levels));
    EXPECT_EQ(calls["glCompressedTexImage2D"], 0u);
    EXPECT_TRUE(log.Contains(IsES3() ? "WARNING: PVRTC compressed texture format not supported, decompressing!\n"
                                     : "WARNING: PVRTC texture format is not supported, decompressing texture\n"));

    std::vector<uint8_t> expected(size * size * 4);
    ASSERT_TRUE(DecompressTextureBlocks(kTexFormatPVRTC_RGBA4, size, size, data.data(), data.size(), size, size,
                                        expected.data()));
    EXPECT_EQ(ReadLevel0(id, size, size), expected);
    EXPECT_EQ(GetGL().glGetError(), GLenum(GL_NO_ERROR));
}

TEST_P(GLESTextureUploadTest, DXTWithoutDriverSupportBecomesWhiteWithOneWarning)
{
    for (int format : {10, 11, 12})
        GetDeviceCapabilities().supportsTextureFormat[format] = false;
    const int size = 8, levels = 4;
    std::vector<uint8_t> data = SeededBytes(MipChainByteSize(size, size, kTexFormatDXT5, levels), 5);
    TextureID id = Device().NewTextureId();
    LogCapture log;
    Device().UploadTexture2D(id, 2, data.data(), int(data.size()), size, size, kTexFormatDXT5, levels, 0, 0, 0, 0);
    std::string text = log.Text();
    if (IsES3())
        EXPECT_NE(text.find("WARNING: DXT compressed texture format not supported, decompressing!\n"), std::string::npos);
    else
    {
        EXPECT_NE(text.find("WARNING: DXT texture format is not supported, decompressing texture\n"), std::string::npos);
        EXPECT_NE(text.find("swapping DXT channels\n"), std::string::npos);
    }
    size_t fill = text.find("No software decoder for");
    EXPECT_NE(fill, std::string::npos);
    EXPECT_EQ(text.find("No software decoder for", fill + 1), std::string::npos) << "one fill warning per upload";
    std::vector<uint8_t> pixels = ReadLevel0(id, size, size);
    EXPECT_EQ(pixels, std::vector<uint8_t>(pixels.size(), 255));
}

TEST_P(GLESTextureUploadTest, DriverFormatsGoStraightToGL)
{
    // DXT5 on a driver that has it: a 2x2 level is one 16-byte block.
    EXPECT_EQ(CompressedUploadSizeGLES20(kTexFormatDXT5, 2, 2), 16u);
    EXPECT_EQ(CompressedUploadSizeGLES20(kTexFormatPVRTC_RGB2, 4, 4), 32u);
    EXPECT_EQ(CompressedUploadSizeGLES20(kTexFormatPVRTC_RGB4, 4, 4), 32u);
    if (GetDeviceCapabilities().supportsTextureFormat[kTexFormatDXT5])
    {
        std::vector<uint8_t> block = SeededBytes(16, 9);
        TextureID id = Device().NewTextureId();
        CountGLCalls calls;
        Device().UploadTexture2D(id, 2, block.data(), 16, 2, 2, kTexFormatDXT5, 1, 0, 0, 0, 0);
        EXPECT_EQ(calls["glCompressedTexImage2D"], 1u);
        EXPECT_EQ(GetGL().glGetError(), GLenum(GL_NO_ERROR));
    }
    // BGRA reaches GL as BGRA bytes (or is converted where the driver lacks it): red reads back red.
    const uint8_t bgra[4] = {10, 20, 200, 255};
    TextureID id = Device().NewTextureId();
    Device().UploadTexture2D(id, 2, bgra, 4, 1, 1, kTexFormatBGRA32, 1, 0, 0, 0, 0);
    EXPECT_EQ(ReadLevel0(id, 1, 1), (std::vector<uint8_t>{200, 20, 10, 255}));
    // RGB565 goes as it is, BGR24 is converted to RGB24.
    const uint8_t bgr[3] = {0, 0, 255};
    Device().UploadTexture2D(id, 2, bgr, 3, 1, 1, kTexFormatBGR24, 1, 0, 0, 0, 0);
    EXPECT_EQ(ReadLevel0(id, 1, 1), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(GetGL().glGetError(), GLenum(GL_NO_ERROR));
}

TEST_P(GLESTextureUploadTest, BadCallsAreRefused)
{
    std::vector<uint8_t> data = SolidLevels(8, 4);
    TextureID id = Device().NewTextureId();
    {
        // Data for level 0 and part of level 1: level 0 lands, the rest stops with an error, nothing past the end is read.
        std::vector<uint8_t> shortData(data.begin(), data.begin() + 8 * 8 * 4 + 10);
        LogCapture log;
        CountGLCalls calls;
        Device().UploadTexture2D(id, 2, shortData.data(), int(shortData.size()), 8, 8, kTexFormatRGBA32, 4, 0, 0, 0,
                                 0);
        EXPECT_EQ(calls["glTexImage2D"], 1u);
        EXPECT_TRUE(log.Contains("too short"));
    }
    {
        LogCapture log;
        CountGLCalls calls;
        Device().UploadTexture2D(id, 3, data.data(), int(data.size()), 8, 8, kTexFormatRGBA32, 4, 0, 0, 0, 0);
        EXPECT_TRUE(log.Contains("Incorrect texture dimension! (dimension = 3)"));
        EXPECT_EQ(calls["glTexImage2D"], 0u);
    }
    {
        // A cube whose data holds one face of six: that face lands, the second stops with an error.
        TextureID cube = Device().NewTextureId();
        LogCapture log;
        CountGLCalls calls;
        Device().UploadTextureCube(cube, data.data(), 8 * 8 * 4, 8 * 8 * 4, 8, kTexFormatRGBA32, 1, 0, 0);
        EXPECT_EQ(calls["glTexImage2D"], 1u);
        EXPECT_TRUE(log.Contains("too short"));
    }
    {
        // A region upload into an id without a GL name: OpenGL ES 2.0 does nothing; OpenGL ES 3.0 names the
        // texture as every upload does, and GL refuses the region of a texture without storage.
        TextureID unnamed = Device().NewTextureId();
        CountGLCalls calls;
        Device().UploadTextureRect(unnamed, data.data(), int(data.size()), 0, 0, 0, 2, 2, kTexFormatRGBA32, 0);
        if (IsES3())
        {
            EXPECT_NE(Device().GetNativeTextureName(unnamed), 0);
            EXPECT_EQ(GetGL().glGetError(), GLenum(GL_INVALID_OPERATION));
        }
        else
        {
            EXPECT_EQ(calls["glTexSubImage2D"] + calls["glBindTexture"], 0u);
            EXPECT_EQ(Device().GetNativeTextureName(unnamed), 0);
        }
    }
    {
        // A format without a GL form: no GL error either way; OpenGL ES 3.0 refuses it before GL sees it.
        LogCapture log;
        CountGLCalls calls;
        Device().UploadTexture2D(id, 2, data.data(), int(data.size()), 2, 2, 29, 1, 0, 0, 0, 0);
        if (IsES3())
        {
            EXPECT_EQ(calls["glTexImage2D"] + calls["glCompressedTexImage2D"], 0u);
        }
        EXPECT_EQ(GetGL().glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_P(GLESTextureUploadTest, RegionAndCubeUploads)
{
    std::vector<uint8_t> data = SolidLevels(4, 1);
    TextureID id = Device().NewTextureId();
    Device().UploadTexture2D(id, 2, data.data(), int(data.size()), 4, 4, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    const uint8_t patch[4] = {1, 2, 3, 4};
    Device().UploadTextureRect(id, patch, 4, 0, 2, 1, 1, 1, kTexFormatRGBA32, 0);
    std::vector<uint8_t> pixels = ReadLevel0(id, 4, 4);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + (1 * 4 + 2) * 4, pixels.begin() + (1 * 4 + 3) * 4),
              (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[1], 255);

    // A cube whose face i is the solid colour (i * 40, 255 - i * 40, 7, 255), two levels per face.
    const int faceBytes = (4 * 4 + 2 * 2) * 4;
    std::vector<uint8_t> cube;
    for (int face = 0; face < 6; ++face)
        for (int i = 0; i < 20; ++i)
            cube.insert(cube.end(), {uint8_t(face * 40), uint8_t(255 - face * 40), 7, 255});
    TextureID cubeId = Device().NewTextureId();
    Device().UploadTextureCube(cubeId, cube.data(), int(cube.size()), faceBytes, 4, kTexFormatRGBA32, 2, 0, 0);
    for (int face = 0; face < 6; ++face)
    {
        std::vector<uint8_t> facePixels = ReadLevel0(cubeId, 4, 4, GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face));
        EXPECT_EQ(facePixels[0], uint8_t(face * 40)) << "face " << face;
    }
    EXPECT_EQ(GetGL().glGetError(), GLenum(GL_NO_ERROR));
}
