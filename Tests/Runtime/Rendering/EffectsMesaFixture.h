#pragma once
// Halos, lens flares and projectors drawn by a camera at the origin (looking along +z) on a 64 x 64 back buffer of
// the OpenGL ES device the test parameter names, on Mesa, with the built-in effect shaders read from the sample
// sources and found by name through a script mapper of the test's own.
#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Runtime/Rendering/CullingFixture.h"
#include "Tests/Support/GraphicsSkip.h"
#include "Tests/Support/MesaTestDevice.h"

namespace renderingtest
{
constexpr int kEffectsSize = 64;

inline std::string ReadEffectShader(const char* fileName)
{
    std::ifstream in(std::string(ORVEL_SHADER_SOURCES_DIR) + "/" + fileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string EffectsDeviceName(const testing::TestParamInfo<int>& info)
{
    return info.param == kGfxRendererOpenGLES30 ? std::string("ES30") : std::string("ES20");
}

class EffectsMesaTest : public CullingTest, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        CullingTest::SetUp();
        m_Device.reset(CreateMesaTestDevice(GetParam(), kEffectsSize));
        if (m_Device == nullptr)
        {
            if (std::getenv("ORVEL_REQUIRE_GRAPHICS") != nullptr)
                FAIL() << "no OpenGL ES context of this version on this machine";
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context of this version on this machine";
        }
        SetGfxDevice(m_Device.get());
        GetCameraPassSteps() = CameraPassSteps{&CullCamera, &RenderCamera};
        GetRenderManager().SetWindowRect(Rectf(0, 0, kEffectsSize, kEffectsSize));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, kEffectsSize, kEffectsSize});
        m_Mapper = static_cast<ScriptMapper*>(
            Object::CreateObjectByClassID(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kScriptMapper, m_Mapper);
    }
    void TearDown() override
    {
        CullingTest::TearDown();
        for (Object* object : m_Kept)
            DeleteObjectImmediately(object);
        m_Kept.clear();
        if (m_Mapper != nullptr)
        {
            SetGlobalManager(kScriptMapper, nullptr);
            DeleteObjectImmediately(m_Mapper);
        }
        if (m_Device != nullptr)
        {
            RenderTexture::SetActive(nullptr);
            SetGfxDevice(nullptr);
            m_Device.reset();
        }
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, 128, 128});
    }
    // The shader of the sample source, found under the name; deleted after the test.
    Shader* AddShader(const char* fileName, const char* name)
    {
        auto* shader =
            static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScriptAndReparse(ReadEffectShader(fileName).c_str());
        m_Mapper->AddShader(shader, name);
        m_Kept.push_back(shader);
        return shader;
    }
    template <class T>
    T* Keep(T* object)
    {
        m_Kept.push_back(object);
        return object;
    }
    // An RGBA texture of the size from a function of (x, y) bottom-up to four bytes; deleted after the test.
    template <class Fill>
    Texture2D* MakeTexture(int width, int height, Fill fill)
    {
        auto* texture = static_cast<Texture2D*>(
            Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        texture->Reset();
        texture->InitTexture(width, height, kTexFormatRGBA32);
        uint8_t* pixels = texture->GetRawImageData();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                fill(x, y, pixels + (size_t(y) * width + x) * 4);
        texture->Apply(false, false);
        return Keep(texture);
    }
    Camera* ClearingCamera(float r, float g, float b)
    {
        Camera* camera = NewCamera(0);
        camera->SetClearFlags(kCameraClearSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(r, g, b, 1));
        return camera;
    }
    std::array<int, 3> PixelAt(int x, int y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        return {rgba[0], rgba[1], rgba[2]};
    }
    void ExpectPixel(int x, int y, int r, int g, int b, int tolerance = 3)
    {
        const std::array<int, 3> p = PixelAt(x, y);
        EXPECT_NEAR(p[0], r, tolerance) << x << "," << y;
        EXPECT_NEAR(p[1], g, tolerance) << x << "," << y;
        EXPECT_NEAR(p[2], b, tolerance) << x << "," << y;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    ScriptMapper* m_Mapper = nullptr;
    std::vector<Object*> m_Kept;
};
} // namespace renderingtest
