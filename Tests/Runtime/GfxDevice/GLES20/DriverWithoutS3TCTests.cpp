// DXT textures on a driver without S3TC. The test runs in a process of its own in which the driver's S3TC
// extension, and the three single-format DXT extensions that would keep DXT alive, are switched off (see
// Tests/CMakeLists.txt); elsewhere the driver decodes DXT itself and the test skips.
#include <cstdlib>
#include <string>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES2BufferTestSupport.h"

TEST_F(GLES2BufferTest, DriverWithoutS3TCDrawsDXTAsWhite)
{
    const char* override = getenv("MESA_EXTENSION_OVERRIDE");
    const bool switchedOff =
        override != nullptr && std::string(override).find("-GL_EXT_texture_compression_s3tc") != std::string::npos;
    const bool* supported = GetDeviceCapabilities().supportsTextureFormat;
    if (supported[kTexFormatDXT1] || supported[kTexFormatDXT3] || supported[kTexFormatDXT5])
    {
        ASSERT_FALSE(switchedOff) << "the driver still reports a DXT format";
        GTEST_SKIP() << "the driver decodes DXT itself";
    }
    const int size = 8, levels = 4;
    for (TextureFormat format : {kTexFormatDXT1, kTexFormatDXT3, kTexFormatDXT5})
    {
        // Blocks that decode to anything but white: all-zero colour endpoints give black.
        std::vector<uint8_t> data(size_t(MipChainByteSize(size, size, format, levels)), 0);
        TextureID id = Device().NewTextureId();
        LogCapture log;
        Device().UploadTexture2D(id, 2, data.data(), int(data.size()), size, size, format, levels, 0, 0, 0, 0);
        std::string text = log.Text();
        EXPECT_NE(text.find("WARNING: DXT texture format is not supported, decompressing texture\n"),
                  std::string::npos) << format;
        EXPECT_EQ(text.find("swapping DXT channels\n") != std::string::npos, format != kTexFormatDXT1) << format;
        size_t fill = text.find("No software decoder for");
        EXPECT_NE(fill, std::string::npos) << format;
        EXPECT_EQ(text.find("No software decoder for", fill + 1), std::string::npos) << "one warning per upload";

        ClearTo(0, 0, 1, 1);
        DrawTexturedQuad(Device(), id);
        EXPECT_EQ(Pixel(3, 3), 0xFFFFFFFFu) << format;
        EXPECT_EQ(Pixel(28, 20), 0xFFFFFFFFu) << format;
        Device().DeleteTexture(id);
    }
}
