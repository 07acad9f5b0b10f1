#pragma once
// Mesh renderers drawn by a camera at the origin through the forward loop on a 64 x 64 back buffer of the OpenGL ES
// or Metal device the test parameter names, on Mesa.
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Meshes/MeshRenderingTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"
#include "Tests/Support/MesaTestDevice.h"
#include "Tests/Support/MetalMesaTestDevice.h"

namespace meshrenderingtest
{
constexpr int kMeshMesaSize = 64;

inline std::string ReadShaderText(const char* path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class MeshMesaDeviceTest : public MeshRenderingTest, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        MeshRenderingTest::SetUp();
        // Each device fills the process-wide capabilities from a fresh record, as it does alone in a player: a
        // device made before it in this process must not leave its flags (OpenGL ES 2.0's "no soft shadows").
        m_CapsBeforeDevice = GetDeviceCapabilities();
        GetDeviceCapabilities() = DeviceCapabilities();
        if (GetParam() == kGfxRendererMetal)
        {
            m_MetalHost = std::make_unique<MetalMesaTestHost>(kMeshMesaSize);
            m_Device.reset(m_MetalHost->CreateDevice());
        }
        else
            m_Device.reset(CreateMesaTestDevice(GetParam(), kMeshMesaSize));
        if (m_Device == nullptr)
        {
            if (std::getenv("ORVEL_REQUIRE_GRAPHICS") != nullptr)
                FAIL() << "no OpenGL ES context of this version on this machine";
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context of this version on this machine";
        }
        SetGfxDevice(m_Device.get());
        if (m_MetalHost != nullptr)
            ForgetKeptErrorShader();
        GetCameraPassSteps() = CameraPassSteps{&CullCamera, &RenderCamera};
        GetRenderManager().SetWindowRect(Rectf(0, 0, kMeshMesaSize, kMeshMesaSize));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, kMeshMesaSize, kMeshMesaSize});
    }
    // The error shader an earlier test kept (the built-in resources keep it loaded) holds the OpenGL ES device's
    // programs: it goes, to be loaded again for this device.
    static void ForgetKeptErrorShader()
    {
        if (Shader::GetErrorRuntimeShader() == nullptr)
            return;
        Shader* error = Shader::GetErrorShader();
        DestroyErrorRuntimeShader();
        if (error != nullptr)
            DeleteObjectImmediately(error);
    }
    // The device goes after the objects drawn with it.
    void TearDownDevice()
    {
        MeshRenderingTest::TearDown();
        if (m_Device != nullptr)
        {
            RenderTexture::SetActive(nullptr);
            if (m_MetalHost != nullptr)
                MetalMesaTestHost::EndFrame(*m_Device);
            SetGfxDevice(nullptr);
            m_Device.reset();
        }
        m_MetalHost.reset();
        GetDeviceCapabilities() = m_CapsBeforeDevice;
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, 128, 128});
    }
    // A 2 x 2 opaque white texture, deleted after the test.
    Texture2D* WhiteTexture()
    {
        auto* texture = static_cast<Texture2D*>(
            Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        texture->InitTexture(2, 2, kTexFormatRGBA32);
        std::memset(texture->GetRawImageData(), 255, 16);
        texture->Apply(false, false);
        Keep(texture);
        return texture;
    }
    // Draw calls of one render of the cameras.
    int RenderAndCountDraws()
    {
        const int before = m_Device->GetLiveStats().drawCalls;
        GetRenderManager().RenderCameras();
        return m_Device->GetLiveStats().drawCalls - before;
    }

    std::unique_ptr<MetalMesaTestHost> m_MetalHost; // the Metal device's host, outliving the device
    std::unique_ptr<GfxDevice> m_Device;
    DeviceCapabilities m_CapsBeforeDevice;
};

// The same with a material on a shader read from a file, deleted with its shader after the test, and cameras at
// the origin clearing to a solid colour.
class MeshMesaMaterialTest : public MeshMesaDeviceTest
{
protected:
    void SetUpMaterial(const char* shaderPath)
    {
        m_Material = renderingtest::MaterialWithShader(ReadShaderText(shaderPath).c_str());
    }
    Camera* ClearingCamera(const ColorRGBAf& clear, const Rectf& viewport = Rectf(0, 0, 1, 1), float depth = 0)
    {
        Camera* camera = NewCamera(depth);
        camera->SetClearFlags(kCameraClearSolidColor);
        camera->SetBackgroundColor(clear);
        camera->SetNormalizedViewportRect(viewport);
        return camera;
    }
    void TearDown() override
    {
        if (m_Material != nullptr)
        {
            Shader* shader = m_Material->GetShader();
            DeleteObjectImmediately(m_Material);
            DeleteObjectImmediately(shader);
        }
        TearDownDevice();
    }
    std::array<int, 3> PixelAt(int x, int y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        return {rgba[0], rgba[1], rgba[2]};
    }
    void ExpectPixel(int x, int y, const int rgb[3])
    {
        const std::array<int, 3> pixel = PixelAt(x, y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[size_t(c)], rgb[c], 2) << x << "," << y << " channel " << c;
    }

    Orvel::Material* m_Material = nullptr;
};

inline std::string MeshMesaDeviceName(const testing::TestParamInfo<int>& info)
{
    return info.param == kGfxRendererMetal        ? std::string("Metal")
           : info.param == kGfxRendererOpenGLES30 ? std::string("ES30")
                                                  : std::string("ES20");
}
} // namespace meshrenderingtest
