#pragma once
// Script components drawn for real: the script components' scene and frame with the OpenGL ES 2.0 device on
// Mesa, the cameras' cull and render steps, a script mapper that shaders join by name, and pixels read back.
// A machine without an OpenGL ES context skips (fails when ORVEL_REQUIRE_GRAPHICS is set).
#include <cstdlib>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

namespace scripttest
{
class ScriptMesaTest : public ScriptComponentTest
{
protected:
    void SetUpDevice(int size)
    {
        {
            LogCapture quiet;  // the driver query prints the extension list
            m_Device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, size, size));
        }
        if (m_Device == nullptr)
        {
            if (std::getenv("ORVEL_REQUIRE_GRAPHICS") != nullptr)
                FAIL() << "no OpenGL ES context on this machine";
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
        }
        SetGfxDevice(m_Device.get());
        m_SavedSteps = GetCameraPassSteps();
        GetCameraPassSteps() = CameraPassSteps{&CullCamera, &RenderCamera};
        GetRenderManager().SetWindowRect(Rectf(0, 0, static_cast<float>(size), static_cast<float>(size)));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, size, size});
        m_Mapper = static_cast<ScriptMapper*>(
            Object::CreateObjectByClassID(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kScriptMapper, m_Mapper);
    }
    // A shader parsed from its text, found by scripts under the name.
    void AddShader(const char* text, const char* name)
    {
        auto* shader =
            static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScriptAndReparse(text);
        m_Mapper->AddShader(shader, name);
        m_Shaders.push_back(shader);
    }
    // Call once the test's drawn objects (and their device buffers) are gone.
    void TearDownDevice()
    {
        if (m_Device == nullptr)
            return;
        SetGlobalManager(kScriptMapper, nullptr);
        DeleteObjectImmediately(m_Mapper);
        for (Shader* shader : m_Shaders)
            DeleteObjectImmediately(shader);
        m_Shaders.clear();
        GetCameraPassSteps() = m_SavedSteps;
        GetRenderManager().SetCurrentCamera(nullptr);
        RenderTexture::SetActive(nullptr);
        SetGfxDevice(nullptr);
        m_Device.reset();
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, 128, 128});
    }

    void ExpectPixel(int x, int y, int r, int g, int b, int tolerance = 2)
    {
        uint8_t rgba[4] = {};
        ASSERT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        const int expected[3] = {r, g, b};
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(rgba[c], expected[c], tolerance) << x << "," << y << " channel " << c;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    CameraPassSteps m_SavedSteps{};
    ScriptMapper* m_Mapper = nullptr;
    std::vector<Shader*> m_Shaders;
};
} // namespace scripttest
