// Compressed levels are sized by one rule: what a texture stores per level, what the upload checks and what
// the GL call is told agree for every block format at awkward sizes, and short data is refused.
#include <vector>

#include "Runtime/GfxDevice/GLES20/TextureUploadGLES20.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"

namespace
{
const int kBlockFormats[] = {10, 11, 12, 30, 31, 32, 33, 34, 35, 36, 41, 42, 43, 44, 45, 46, 47};
const int kSizes[] = {1, 3, 4, 5, 20, 257};
} // namespace

TEST_P(GLESDeviceTest, CompressedChainsUploadExactlyTheirStoredBytesAndShortOnesAreRefused)
{
    const GLFunctions& gl = GetGL();
    TextureID id = Device().NewTextureId();
    for (int format : kBlockFormats)
        for (int size : kSizes)
            for (bool mipmaps : {false, true})
            {
                int levels = mipmaps ? CalculateMipCount(size, size, 1) : 1;
                uint32_t stored = MipChainByteSize(size, size, TextureFormat(format), levels);
                for (int level = 0, s = size; level < levels; ++level, s = std::max(1, s / 2))
                {
                    if (ChooseUploadFormatGLES20(format, false).compressed)
                    {
                        EXPECT_EQ(CompressedUploadSizeGLES20(format, s, s), ImageByteSize(s, s, TextureFormat(format)))
                            << format << " " << s;
                    }
                }
                // Exactly the stored bytes, in a buffer of that size: no read past it, no GL error, no message.
                std::vector<uint8_t> data = SeededBytes(stored, uint32_t(format * 1000 + size));
                while (gl.glGetError() != GL_NO_ERROR)
                {
                }
                {
                    LogCapture log;
                    Device().UploadTexture2D(id, 2, data.data(), int(data.size()), size, size, format, levels, 0, 0, 0,
                                             0);
                    EXPECT_FALSE(log.Contains("too short")) << format << " at " << size << " mipmaps " << mipmaps;
                }
                EXPECT_EQ(gl.glGetError(), GLenum(GL_NO_ERROR))
                    << format << " at " << size << " mipmaps " << mipmaps;

                // One byte short: refused with an error, nothing read past the data.
                if (stored == 0)
                    continue;
                data.pop_back();
                data.shrink_to_fit();
                LogCapture log;
                Device().UploadTexture2D(id, 2, data.data(), int(data.size()), size, size, format, levels, 0, 0, 0, 0);
                // (PVRTC levels below the decoder's block size fail to decode before their size is reached.)
                EXPECT_TRUE(log.Contains("too short") || log.Contains("could not be decompressed")) << format << " at " << size << " mipmaps " << mipmaps;
            }
    Device().DeleteTexture(id);
}
