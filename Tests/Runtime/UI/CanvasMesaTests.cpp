// The canvas drawn for real on the OpenGL ES 2.0 device (Mesa), 32 x 32 pixels: the UI shader parsed for the
// device, the stencil materials of a mask derived from it, and an overlay canvas's quad read back.
#include <cmath>
#include <memory>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Shaders/DefaultTextureSlot.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/CanvasStencil.h"
#include "Tests/Runtime/GfxDevice/GLES20/GLES20TestDevice.h"
#include "Tests/Runtime/UI/UITestSupport.h"
#include "Tests/Support/GraphicsSkip.h"

using namespace uitest;
using Orvel::GameObject;
using Orvel::Material;

namespace
{
constexpr int kCanvasMesaSize = 32;
TextureID s_CanvasWhite = 0;
TextureID CanvasWhiteForDimension(int) { return s_CanvasWhite; }

float StencilValue(int32_t materialID, const char* name)
{
    auto* material = dynamic_cast<Material*>(Object::FindLoadedObjectUnlocked(materialID));
    return material != nullptr ? material->GetFloat(Vitrail::FastPropertyName(name).index) : NAN;
}
} // namespace

class CanvasMesaTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        m_Device.reset(CreateIdentityDeviceGLES20(kCanvasMesaSize));
        if (m_Device == nullptr)
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
        SetGfxDevice(m_Device.get());
        SetScreenSize(kCanvasMesaSize, kCanvasMesaSize);
        const GLFunctions& gl = GetGL();
        const uint8_t white[4] = {255, 255, 255, 255};
        gl.glGenTextures(1, &m_WhiteName);
        gl.glBindTexture(GL_TEXTURE_2D, m_WhiteName);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        s_CanvasWhite = m_Device->NewTextureId();
        m_Device->RegisterNativeTexture(s_CanvasWhite, m_WhiteName);
        m_Device->ResetCachedState();
        m_Device->SetSamplerParams(s_CanvasWhite, 2, 0, 1, 1, false, 0);
        SetDefaultTextureForDimensionSlot(&CanvasWhiteForDimension);
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            // Meshes and materials go while their device is there.
            UITest::TearDown();
            SetDefaultTextureForDimensionSlot(nullptr);
            GetGL().glDeleteTextures(1, &m_WhiteName);
            SetGfxDevice(nullptr);
            m_Device.reset();
            return;
        }
        UITest::TearDown();
    }
    uint32_t Pixel(int x, int y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
    }
    std::unique_ptr<GfxDeviceGLES20> m_Device;
    GLuint m_WhiteName = 0;
};

TEST_F(CanvasMesaTest, StencilMaterialsTakeTheirValuesFromTheStencilOfTheMaterial)
{
    struct Case
    {
        float stencil;
        float mask[3], unmask[3]; // read mask, write mask, reference
    };
    const Case cases[] = {
        {0.0f, {0, 1, 1}, {1, 1, 1}},
        {1.0f, {1, 2, 3}, {3, 2, 3}},
        {1.7f, {1.7f, 2, 3}, {3, 2, 3}}, // truncated
        {NAN, {NAN, 1, 1}, {1, 1, 1}},    // a NaN counts as 0 where a whole number is needed
    };
    const int stencilID = Vitrail::FastPropertyName("_Stencil").index;

    for (const Case& c : cases)
    {
        Material* source = NewUIMaterial();
        source->SetFloat(stencilID, c.stencil);
        const CanvasStencilMaterials made = CreateCanvasStencilMaterials(*source);
        const char* names[3] = {"_StencilReadMask", "_StencilWriteMask", "_Stencil"};
        for (int i = 0; i < 3; i++)
        {
            const float mask = StencilValue(made.mask, names[i]);
            if (std::isnan(c.mask[i]))
                EXPECT_TRUE(std::isnan(mask)) << c.stencil << " " << names[i];
            else
                EXPECT_EQ(mask, c.mask[i]) << c.stencil << " " << names[i];
            EXPECT_EQ(StencilValue(made.unmask, names[i]), c.unmask[i]) << c.stencil << " " << names[i];
        }
        EXPECT_EQ(StencilValue(made.mask, "_StencilOp"), 2.0f);
        EXPECT_EQ(StencilValue(made.unmask, "_StencilOp"), 1.0f);
        EXPECT_EQ(StencilValue(made.unmask, "_ColorMask"), 0.0f);
    }
    EXPECT_EQ(CanvasStencilValue(1e20f), 1073741823);
    EXPECT_EQ(CanvasStencilValue(-1e20f), -1073741823);
}

TEST_F(CanvasMesaTest, AnOverlayQuadCoversItsRectangleOfTheScreen)
{
    Canvas* canvas = NewCanvas("Overlay", nullptr, kCanvasScreenSpaceOverlay);
    GameObject* element = NewObject("Quad", canvas->GetGameObjectPtr()->GetTransform());
    // The element sits at the screen's centre (16, 16): its quad covers pixels x 4..11 and y 4..19.
    CanvasRenderer* renderer = NewQuadRenderer(*element, Rectf(-12.0f, -12.0f, 8.0f, 16.0f), NewUIMaterial());
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    renderer->SetColor(red);
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    m_Device->Clear(kClearColor | kClearDepth | kClearStencil, blue, 1.0f, 0);
    GetPlayerLoopHooks().canvasUpdate();
    GetPlayerLoopHooks().canvasRenderOverlays();
    EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(Pixel(10, 18), 0xFF0000FFu);
    EXPECT_EQ(Pixel(2, 5), 0x0000FFFFu);
    EXPECT_EQ(Pixel(13, 10), 0x0000FFFFu);
    EXPECT_EQ(Pixel(8, 22), 0x0000FFFFu);
}

TEST_F(CanvasMesaTest, AGroupOfHalfAlphaBlendsItsQuadOverTheFrame)
{
    Canvas* canvas = NewCanvas("Overlay", nullptr, kCanvasScreenSpaceOverlay);
    GameObject* group = NewObject("Group", canvas->GetGameObjectPtr()->GetTransform());
    Add<CanvasGroup>(*group)->SetAlpha(0.5f);
    GameObject* element = NewObject("Quad", group->GetTransform());
    CanvasRenderer* renderer = NewQuadRenderer(*element, Rectf(-16.0f, -16.0f, 32.0f, 32.0f), NewUIMaterial());
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    renderer->SetColor(red);
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    m_Device->Clear(kClearColor | kClearDepth | kClearStencil, blue, 1.0f, 0);
    GetPlayerLoopHooks().canvasUpdate();
    GetPlayerLoopHooks().canvasRenderOverlays();
    const uint32_t pixel = Pixel(16, 16);
    EXPECT_NEAR(int(pixel >> 24), 128, 2);
    EXPECT_NEAR(int((pixel >> 16) & 0xFF), 0, 2);
    EXPECT_NEAR(int((pixel >> 8) & 0xFF), 127, 2);
}

TEST_F(CanvasMesaTest, AChildOfAMaskIsClippedToTheMaskByTheStencil)
{
    Canvas* canvas = NewCanvas("Overlay", nullptr, kCanvasScreenSpaceOverlay);
    GameObject* maskObject = NewObject("Mask", canvas->GetGameObjectPtr()->GetTransform());
    // The mask covers the left half; its child the whole screen, drawn only where the mask's bit is set.
    CanvasRenderer* mask = NewQuadRenderer(*maskObject, Rectf(-16.0f, -16.0f, 16.0f, 32.0f), NewUIMaterial());
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    mask->SetColor(green);
    mask->SetIsMask(true);
    GameObject* childObject = NewObject("Child", maskObject->GetTransform());
    Material* clipped = NewUIMaterial();
    clipped->SetFloat(Vitrail::FastPropertyName("_Stencil").index, 1.0f);
    clipped->SetFloat(Vitrail::FastPropertyName("_StencilComp").index, 3.0f); // equal
    clipped->SetFloat(Vitrail::FastPropertyName("_StencilReadMask").index, 1.0f);
    CanvasRenderer* child = NewQuadRenderer(*childObject, Rectf(-16.0f, -16.0f, 32.0f, 32.0f), clipped);
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    child->SetColor(red);
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    m_Device->Clear(kClearColor | kClearDepth | kClearStencil, blue, 1.0f, 0);
    GetPlayerLoopHooks().canvasUpdate();
    GetPlayerLoopHooks().canvasRenderOverlays();
    EXPECT_EQ(Pixel(4, 16), 0xFF0000FFu);  // inside the mask: the child
    EXPECT_EQ(Pixel(28, 16), 0x0000FFFFu); // outside: the frame as it was
}
