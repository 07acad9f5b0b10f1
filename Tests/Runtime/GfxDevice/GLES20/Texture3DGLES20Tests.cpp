// OpenGL ES 2.0 has no 3D textures: the device refuses an upload with its error and creates nothing.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES20TestDevice.h"

namespace
{
class Texture3DGLES20Test : public GLES20DeviceTest
{
};
} // namespace

TEST_F(Texture3DGLES20Test, UploadIsRefusedWithItsErrorEveryTime)
{
    const uint8_t texels[2 * 2 * 2 * 4] = {};
    const TextureID id = Device().NewTextureId();
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        LogCapture capture;
        Device().UploadTexture3D(id, texels, sizeof(texels), 2, 2, 2, 4 /* RGBA32 */, 1, 0);
        EXPECT_TRUE(capture.Contains("3D textures are not supported by OpenGLES!")) << "attempt " << attempt;
    }
    EXPECT_EQ(Device().GetNativeTexture(id), nullptr);
    EXPECT_EQ(GetGL().glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
