// The built-in texture shapes upload on both OpenGL ES devices without a GL error (a runtime cubemap used to
// bind as 2D after its cube upload).
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Textures/BuiltinTextureBuilders.h"
#include "Runtime/Textures/BuiltinTextureFills.h"
#include "Runtime/Textures/Cubemap.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/GfxDevice/GLES/GLESDeviceTest.h"

using namespace BuiltinTextureFills;

TEST_P(GLESDeviceTest, BuiltinTextureShapesUploadWithoutGLErrors)
{
    SetGfxDevice(m_Device.get());
    const GLFunctions& gl = GetGL();
    while (gl.glGetError() != GL_NO_ERROR)
    {
    }
    std::vector<Object*> made;
    made.push_back(CreateBuiltinTexture(4, 4, kTexFormatRGBA32, &FillWhite, false));
    EXPECT_EQ(gl.glGetError(), GLenum(GL_NO_ERROR)) << "white";
    made.push_back(CreateBuiltinTexture(4, 4, kTexFormatRGBA32, &FillRed, true));
    EXPECT_EQ(gl.glGetError(), GLenum(GL_NO_ERROR)) << "red mips";
    made.push_back(CreateBuiltinTexture(256, 2, kTexFormatRGBA32, &FillGrayRamp, false));
    static_cast<Texture*>(made.back())->SetWrapMode(1);
    EXPECT_EQ(gl.glGetError(), GLenum(GL_NO_ERROR)) << "ramp";
    made.push_back(CreateBuiltinTexture(64, 64, kTexFormatAlpha8, &FillHaloFalloff, false));
    EXPECT_EQ(gl.glGetError(), GLenum(GL_NO_ERROR)) << "halo";
    made.push_back(CreateBuiltinTexture16(1024, 1, kTexFormatLuminanceAlpha16, &FillAttenuation16, false));
    EXPECT_EQ(gl.glGetError(), GLenum(GL_NO_ERROR)) << "atten16";
    made.push_back(CreateBuiltinCubemap(1, kTexFormatRGBA32, &FillDefaultCube));
    EXPECT_EQ(gl.glGetError(), GLenum(GL_NO_ERROR)) << "cube";
    ASSERT_NE(made.back(), nullptr);
    EXPECT_EQ(static_cast<Texture*>(made.back())->GetDimension(), 4);
    for (Object* object : made)
        if (object != nullptr)
            DeleteObjectImmediately(object);
    SetGfxDevice(nullptr);
}
