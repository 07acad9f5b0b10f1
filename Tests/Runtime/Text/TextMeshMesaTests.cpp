// A text mesh drawn by a camera through its mesh renderer on the OpenGL ES 2.0 device on Mesa: the renderer added
// after the text mesh gets the mesh, anchor 4 centres the block on the object's origin, and the glyph boxes carry
// their markup colours. The block font's boxes are solid (the font shader over the default white texture).
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Tests/Runtime/Meshes/MeshRenderingTestSupport.h"
#include "Tests/Runtime/Text/BlockFont.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
constexpr int kTextMesaSize = 64;

class TextMeshMesaTest : public meshrenderingtest::MeshRenderingTest
{
protected:
    void SetUp() override
    {
        MeshRenderingTest::SetUp();
        {
            LogCapture quiet;
            m_Device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, kTextMesaSize, kTextMesaSize));
        }
        if (m_Device == nullptr)
        {
            if (std::getenv("ORVEL_REQUIRE_GRAPHICS") != nullptr)
                FAIL() << "no OpenGL ES context on this machine";
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
        }
        SetGfxDevice(m_Device.get());
        InstallTextGeneratorCacheSlots();
        GetCameraPassSteps() = CameraPassSteps{&CullCamera, &RenderCamera};
        GetRenderManager().SetWindowRect(Rectf(0, 0, kTextMesaSize, kTextMesaSize));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, kTextMesaSize, kTextMesaSize});
        Camera* camera = NewCamera(0);
        camera->SetClearFlags(kCameraClearSolidColor);
        camera->SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        std::ifstream in(ORVEL_FONT_SHADER);
        std::stringstream text;
        text << in.rdbuf();
        m_Material = renderingtest::MaterialWithShader(text.str().c_str());
        m_Font = NewBlockFont();
        Keep(m_Font);
    }
    void TearDown() override
    {
        ClearCachedTextGenerators();
        if (m_Material != nullptr)
        {
            Shader* shader = m_Material->GetShader();
            DeleteObjectImmediately(m_Material);
            DeleteObjectImmediately(shader);
        }
        MeshRenderingTest::TearDown();
        if (m_Device != nullptr)
        {
            RenderTexture::SetActive(nullptr);
            SetGfxDevice(nullptr);
            m_Device.reset();
        }
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, 128, 128});
    }
    // The pixel's RGB as 0xRRGGBB.
    uint32_t Pixel(int x, int y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        return uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
    }

    std::unique_ptr<GfxDeviceGLES20> m_Device;
    Orvel::Material* m_Material = nullptr;
    Font* m_Font = nullptr;
};

TEST_F(TextMeshMesaTest, ACameraDrawsTheTextMeshCentredWithItsMarkupColours)
{
    Orvel::GameObject* sign = NewObject("Sign");
    sign->GetTransform()->SetPosition(Vector3f(0, 0, 5));
    TextMesh* textMesh = nullptr;
    {
        LogCapture quiet; // added without a font: the built-in one is not loaded here
        textMesh = static_cast<TextMesh*>(Add(*sign, TextMesh::kClassID));
    }
    textMesh->SetFont(PPtr<Font>(m_Font));
    m_Font->SetPixelScale(0.1f);
    textMesh->SetAnchor(4);
    textMesh->SetText("<color=#ff0000>AB</color>\nCD"); // 20 x 24 layout pixels, 2 x 2.4 units
    auto* renderer = static_cast<MeshRenderer*>(Add(*sign, MeshRenderer::kClassID));
    ASSERT_EQ(renderer->GetSharedMeshID(), textMesh->GetMesh()->GetInstanceID());
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(m_Material, 0);
    Renderer::UpdatePendingRenderers();
    GetRenderManager().RenderCameras();

    // The drawn block's pixel box: its centre is the screen's (the object's origin) within a pixel.
    const uint32_t clear = 0x0000FF;
    int left = kTextMesaSize, right = -1, bottom = kTextMesaSize, top = -1;
    for (int y = 0; y < kTextMesaSize; ++y)
        for (int x = 0; x < kTextMesaSize; ++x)
            if (Pixel(x, y) != clear)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right + 1) * 0.5f, kTextMesaSize * 0.5f, 1.0f);
    EXPECT_NEAR((bottom + top + 1) * 0.5f, kTextMesaSize * 0.5f, 1.0f);
    // About 11.1 pixels per unit at z 5: the glyph boxes span 1.8 by 2.2 units.
    EXPECT_NEAR(right - left + 1, 20, 2);
    EXPECT_NEAR(top - bottom + 1, 24, 2);
    // Upper line red (A left of the centre, B right of it), lower line white, a gap between the columns.
    EXPECT_EQ(Pixel(26, 38), 0xFF0000u);
    EXPECT_EQ(Pixel(38, 38), 0xFF0000u);
    EXPECT_EQ(Pixel(26, 25), 0xFFFFFFu);
    EXPECT_EQ(Pixel(38, 25), 0xFFFFFFu);
    EXPECT_EQ(Pixel(32, 38), clear);
}
} // namespace
