#pragma once
// Mesh renderers drawn by a camera at the origin through the forward loop on a 64 x 64 back buffer of the OpenGL ES
// device the test parameter names, on Mesa.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Runtime/Meshes/MeshRenderingTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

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
        {
            LogCapture quiet; // the driver query prints the extension list
            if (GetParam() == kGfxRendererOpenGLES20)
                m_Device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, kMeshMesaSize, kMeshMesaSize));
            else
                m_Device.reset(GfxDeviceGLES30::Create(kMeshMesaSize, kMeshMesaSize));
        }
        if (m_Device == nullptr)
        {
            if (std::getenv("ORVEL_REQUIRE_GRAPHICS") != nullptr)
                FAIL() << "no OpenGL ES context of this version on this machine";
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context of this version on this machine";
        }
        SetGfxDevice(m_Device.get());
        GetCameraPassSteps() = CameraPassSteps{&CullCamera, &RenderCamera};
        GetRenderManager().SetWindowRect(Rectf(0, 0, kMeshMesaSize, kMeshMesaSize));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, kMeshMesaSize, kMeshMesaSize});
    }
    // The device goes after the objects drawn with it.
    void TearDownDevice()
    {
        MeshRenderingTest::TearDown();
        if (m_Device != nullptr)
        {
            RenderTexture::SetActive(nullptr);
            SetGfxDevice(nullptr);
            m_Device.reset();
        }
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, 128, 128});
    }
    // Draw calls of one render of the cameras.
    int RenderAndCountDraws()
    {
        const int before = m_Device->GetLiveStats().drawCalls;
        GetRenderManager().RenderCameras();
        return m_Device->GetLiveStats().drawCalls - before;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
};

inline std::string MeshMesaDeviceName(const testing::TestParamInfo<int>& info)
{
    return info.param == kGfxRendererOpenGLES30 ? std::string("ES30") : std::string("ES20");
}
} // namespace meshrenderingtest
