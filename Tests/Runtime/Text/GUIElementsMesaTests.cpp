// The screen GUI drawn by a camera's GUI layer on the OpenGL ES 2.0 device on Mesa, with the built-in resources the
// bundle program writes: drawing order and hit tests, the nine-slice at two sizes, the GUI texture drawer's
// quads, the text's rectangle, and a quad under the clip stack's clip texture.
#include <cstdlib>
#include <limits>
#include <memory>

#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/IMGUI/GUIClipStack.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Rendering/DeviceMatrices.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/GUIElements.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tests/Runtime/Meshes/MeshRenderingTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
constexpr int kGUIMesaSize = 64;
constexpr uint32_t kGUIClear = 0x000000u;
constexpr uint32_t kGUIFrame = 0xE6B428u, kGUIFill = 0x28468Cu, kGUIRed = 0xD22828u;

uint32_t RGB(const uint8_t* p) { return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]; }

bool CloseColor(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > tolerance)
            return false;
    return true;
}

class GUIElementsMesaTest : public meshrenderingtest::MeshRenderingTest
{
protected:
    static void SetUpTestSuite()
    {
        s_Bundle = new TemporaryFolder();
        const std::string command = std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_Bundle->Path() + "' > /dev/null";
        s_BundleWritten = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite()
    {
        delete s_Bundle;
        s_Bundle = nullptr;
    }
    void SetUp() override
    {
        MeshRenderingTest::SetUp();
        {
            LogCapture quiet;
            m_Device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, kGUIMesaSize, kGUIMesaSize));
        }
        if (m_Device == nullptr)
        {
            if (std::getenv("ORVEL_REQUIRE_GRAPHICS") != nullptr)
                FAIL() << "no OpenGL ES context on this machine";
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES context on this machine";
        }
        ASSERT_TRUE(s_BundleWritten);
        SetGfxDevice(m_Device.get());
        InstallTextGeneratorCacheSlots();
        SetBaseDirectory(s_Bundle->Path());
        CreatePersistentManager(2);
        GetPersistentManager()->SetPathRemap("library/orvel default resources",
                                             *s_Bundle / "Data/orvel default resources");
        InitializeBuiltinResources();
        GetCameraPassSteps() = CameraPassSteps{&CullCamera, &RenderCamera};
        GetRenderManager().SetWindowRect(Rectf(0, 0, kGUIMesaSize, kGUIMesaSize));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, kGUIMesaSize, kGUIMesaSize});
        m_Camera = NewCamera(0);
        m_Camera->SetClearFlags(kCameraClearSolidColor);
        m_Camera->SetBackgroundColor(ColorRGBAf(0, 0, 0, 1));
        m_Layer = static_cast<GUILayer*>(Add(*m_Camera->GetGameObjectPtr(), GUILayer::kClassID));
        m_Panel = SolidTexture(32, kGUIFill, kGUIFrame, 8);
        m_Red = SolidTexture(4, kGUIRed, kGUIRed, 0);
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            ClearCachedTextGenerators();
            MeshRenderingTest::TearDown();
            for (int32_t classID : {Font::kClassID, int32_t(Orvel::Material::kClassID), int32_t(Texture2D::kClassID),
                                    int32_t(Shader::kClassID)})
            {
                std::vector<int32_t> ids;
                Object::ListObjectIDsOfClass(classID, &ids, false);
                // The error shader stays: its runtime shader is the shared fallback of every shader.
                for (int32_t id : ids)
                    if (Object* object = Object::FindLoadedObject(id); object != nullptr && object != Shader::GetErrorShader())
                        DeleteObjectImmediately(object);
            }
            CleanupBuiltinResources();
            CleanupPersistentManager();
            ClearBaseDirectory();
            RenderTexture::SetActive(nullptr);
            SetGfxDevice(nullptr);
            m_Device.reset();
            GetRenderManager().SetCurrentViewport(RectInt{0, 0, 128, 128});
        }
        else
            MeshRenderingTest::TearDown();
    }

    // A point-sampled square picture: a frame of the given width in one colour around a fill.
    Texture2D* SolidTexture(int size, uint32_t fill, uint32_t frame, int frameWidth)
    {
        auto* texture = static_cast<Texture2D*>(
            Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        texture->Reset();
        texture->InitTexture(size, size, kTexFormatRGBA32);
        uint8_t* pixels = texture->GetRawImageData();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x, pixels += 4)
            {
                const bool edge = x < frameWidth || y < frameWidth || x >= size - frameWidth || y >= size - frameWidth;
                const uint32_t c = edge ? frame : fill;
                pixels[0] = uint8_t(c >> 16);
                pixels[1] = uint8_t(c >> 8);
                pixels[2] = uint8_t(c);
                pixels[3] = 255;
            }
        texture->SetFilterMode(0);
        texture->Apply(false, false);
        Keep(texture);
        return texture;
    }
    // A picture element at the viewport position, sized by its inset alone.
    GUITexture* Picture(const char* name, float x, float y, float z, const Rectf& inset, Texture* texture,
                        int border = 0, uint32_t layer = 0)
    {
        Orvel::GameObject* gameObject = NewObject(name);
        gameObject->SetLayer(layer);
        gameObject->GetTransform()->SetPosition(Vector3f(x, y, z));
        gameObject->GetTransform()->SetLocalScale(Vector3f(0, 0, 1));
        auto* picture = static_cast<GUITexture*>(Add(*gameObject, GUITexture::kClassID));
        picture->SetTexture(texture);
        picture->SetPixelInset(inset);
        picture->SetBorders(border, border, border, border);
        return picture;
    }
    void Render()
    {
        GetRenderManager().RenderCameras();
    }
    // The pixel's RGB as 0xRRGGBB, y from the bottom.
    uint32_t Pixel(int x, int y)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba));
        return RGB(rgba);
    }
    GUIElement* HitAt(float x, float y) { return m_Layer->HitTest(Vector2f(x, y)); }

    static TemporaryFolder* s_Bundle;
    static bool s_BundleWritten;
    std::unique_ptr<GfxDeviceGLES20> m_Device;
    Camera* m_Camera = nullptr;
    GUILayer* m_Layer = nullptr;
    Texture2D* m_Panel = nullptr;
    Texture2D* m_Red = nullptr;
};
TemporaryFolder* GUIElementsMesaTest::s_Bundle = nullptr;
bool GUIElementsMesaTest::s_BundleWritten = false;

TEST_F(GUIElementsMesaTest, TheLargerZIsDrawnOnTopAndHitAndLayerTwoIsDrawnButNeverHit)
{
    GUITexture* low = Picture("Low", 0.5f, 0.5f, 1.0f, Rectf(-20, -20, 30, 30), m_Panel);
    GUITexture* high = Picture("High", 0.5f, 0.5f, 2.0f, Rectf(0, 0, 16, 16), m_Red);
    GUITexture* tag = Picture("Tag", 0.1f, 0.1f, 5.0f, Rectf(-4, -4, 8, 8), m_Red, 0, 2);
    Render();
    EXPECT_TRUE(CloseColor(Pixel(36, 36), kGUIRed, 2)) << std::hex << Pixel(36, 36);  // the overlap
    EXPECT_TRUE(CloseColor(Pixel(20, 20), kGUIFill, 2)) << std::hex << Pixel(20, 20);
    EXPECT_TRUE(CloseColor(Pixel(6, 6), kGUIRed, 2)) << std::hex << Pixel(6, 6);  // layer 2, drawn
    EXPECT_EQ(HitAt(36, 36), high);
    EXPECT_EQ(HitAt(20, 20), low);
    EXPECT_EQ(HitAt(6, 6), nullptr);
    (void)tag;

    // A new element takes part from the next render on; a disabled one leaves at the next render.
    GUITexture* late = Picture("Late", 0.5f, 0.5f, 3.0f, Rectf(-30, -30, 8, 8), m_Red);
    EXPECT_EQ(HitAt(4, 4), nullptr);
    Render();
    EXPECT_EQ(HitAt(4, 4), late);
    high->SetEnabled(false);
    EXPECT_EQ(HitAt(36, 36), high);
    Render();
    EXPECT_EQ(HitAt(36, 36), low);
}

TEST_F(GUIElementsMesaTest, EqualDepthsDrawInInstanceOrderAndTheFirstFoundWinsTheHit)
{
    GUITexture* first = Picture("First", 0.5f, 0.5f, 4.0f, Rectf(-10, -10, 20, 20), m_Panel);
    GUITexture* second = Picture("Second", 0.5f, 0.5f, 4.0f, Rectf(-4, -4, 8, 8), m_Red);
    // The larger instance ID is drawn last; the hit test walks the IDs upward and keeps the first of a depth.
    const bool redLast = second->GetInstanceID() > first->GetInstanceID();
    Render();
    EXPECT_TRUE(CloseColor(Pixel(32, 32), redLast ? kGUIRed : kGUIFill, 2)) << std::hex << Pixel(32, 32);
    EXPECT_EQ(HitAt(32, 32), redLast ? first : second);
}

TEST_F(GUIElementsMesaTest, APointOutsideTheViewportAndACameraWithoutItsLayerFindAndDrawNothing)
{
    Picture("Everywhere", 0.5f, 0.5f, 1.0f, Rectf(-200, -200, 400, 400), m_Red);
    m_Camera->SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 1));
    Render();
    EXPECT_NE(HitAt(10, 10), nullptr);
    EXPECT_EQ(HitAt(48, 10), nullptr);  // right of the camera's half
    m_Camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 1));

    m_Layer->SetEnabled(false);
    Render();
    EXPECT_EQ(Pixel(32, 32), kGUIClear);
    m_Layer->SetEnabled(true);
    m_Camera->SetCullingMask(~1u);  // the element's layer 0 left out
    Render();
    EXPECT_EQ(Pixel(32, 32), kGUIClear);
}

TEST_F(GUIElementsMesaTest, TheNineSliceKeepsItsEightPixelBordersAtTwoSizes)
{
    GUITexture* panel = Picture("Panel", 0.5f, 0.5f, 1.0f, Rectf(-20, -12, 40, 24), m_Panel, 8);
    for (const Rectf inset : {Rectf(-20, -12, 40, 24), Rectf(-28, -24, 56, 48)})
    {
        panel->SetPixelInset(inset);
        Render();
        const int left = 32 + int(inset.x), bottom = 32 + int(inset.y);
        const int right = left + int(inset.width) - 1, top = bottom + int(inset.height) - 1;
        const int midY = (bottom + top) / 2, midX = (left + right) / 2;
        const struct
        {
            int x, y;
            uint32_t color;
        } probes[] = {
            {left, midY, kGUIFrame},      {left + 7, midY, kGUIFrame},   {left + 8, midY, kGUIFill},
            {right, midY, kGUIFrame},     {right - 7, midY, kGUIFrame},  {right - 8, midY, kGUIFill},
            {midX, bottom + 7, kGUIFrame}, {midX, bottom + 8, kGUIFill}, {midX, top - 7, kGUIFrame},
            {midX, top - 8, kGUIFill},    {left - 1, midY, kGUIClear},   {midX, top + 1, kGUIClear},
        };
        for (const auto& probe : probes)
            EXPECT_TRUE(CloseColor(Pixel(probe.x, probe.y), probe.color, 2))
                << inset.width << " at " << probe.x << "," << probe.y << ": " << std::hex << Pixel(probe.x, probe.y);
    }
}

TEST_F(GUIElementsMesaTest, TheDrawerEmitsOneQuadWithoutBordersAndTheGridWithThem)
{
    GUITexture* square = Picture("Square", 0.5f, 0.5f, 1.0f, Rectf(-32, -32, 64, 64), m_Red);
    EXPECT_EQ(square->GetElementRect(Rectf(0, 0, 128, 128)), Rectf(32, 32, 64, 64));
    m_Device->GetLiveStats().ResetCounters();
    square->Draw(Rectf(0, 0, 64, 64));
    EXPECT_EQ(m_Device->GetLiveStats().vertices, 16);  // all borders 0: still the 3 x 3 grid
    EXPECT_EQ(m_Device->GetLiveStats().triangles, 18);

    const float pixels[4] = {0, 0, 64, 64};
    LoadPixelMatrix(pixels, *m_Device, true, true);
    m_Device->GetLiveStats().ResetCounters();
    DrawGUITexture(Rectf(0, 0, 10, 10), m_Red, 0, 0, 0, 0, ColorRGBA32(255, 255, 255, 255), nullptr);
    EXPECT_EQ(m_Device->GetLiveStats().vertices, 4);
    EXPECT_EQ(m_Device->GetLiveStats().triangles, 2);
    DrawGUITexture(Rectf(0, 0, 10, 10), m_Red, 2, 2, 2, 2, ColorRGBA32(255, 255, 255, 255), nullptr);
    EXPECT_EQ(m_Device->GetLiveStats().vertices, 4 + 16);

    // An inset that is not finite draws nothing.
    square->SetPixelInset(Rectf(std::numeric_limits<float>::infinity(), 0, 64, 64));
    m_Device->GetLiveStats().ResetCounters();
    square->Draw(Rectf(0, 0, 64, 64));
    EXPECT_EQ(m_Device->GetLiveStats().vertices, 0);

    LogCapture log;
    DrawGUITexture(Rectf(0, 0, 10, 10), nullptr, 0, 0, 0, 0, ColorRGBA32(255, 255, 255, 255), nullptr);
    EXPECT_TRUE(log.Contains("DrawGUITexture: texture is null"));
    // A picture without data would divide by its size of 0: nothing is drawn.
    auto* empty = static_cast<Texture2D*>(
        Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    Keep(empty);
    m_Device->GetLiveStats().ResetCounters();
    DrawGUITexture(Rectf(0, 0, 10, 10), empty, 2, 2, 2, 2, ColorRGBA32(255, 255, 255, 255), nullptr);
    EXPECT_EQ(m_Device->GetLiveStats().vertices, 0);
}

TEST_F(GUIElementsMesaTest, ANewTextureSizeRebuildsTheSheetAtTheNextDraw)
{
    GUITexture* picture = Picture("Resized", 0.5f, 0.5f, 1.0f, Rectf(-8, -8, 16, 16), m_Red);
    Render();
    const Vitrail::PropertySheet* before = picture->GetPropertySheet();
    ASSERT_NE(before, nullptr);
    Render();
    EXPECT_EQ(picture->GetPropertySheet(), before);
    ASSERT_TRUE(m_Red->Resize(8, 8, kTexFormatRGBA32, false));
    Render();
    EXPECT_NE(picture->GetPropertySheet(), before);
}

TEST_F(GUIElementsMesaTest, TheTextIsPlacedByItsRoundedPixelOffsetAndFallsBackToTheBuiltinFont)
{
    Orvel::GameObject* gameObject = NewObject("Title");
    gameObject->GetTransform()->SetPosition(Vector3f(0.25f, 0.5f, 0));
    auto* text = static_cast<GUIText*>(Add(*gameObject, GUIText::kClassID));
    text->SetText("Hi");
    text->SetFontSize(16);
    const float baseX = text->GetElementRect(Rectf()).x;
    struct
    {
        float offset, shift;
    } cases[] = {{10.4f, 10.0f}, {10.6f, 11.0f}, {-0.6f, -1.0f}};
    for (const auto& c : cases)
    {
        text->SetPixelOffset(Vector2f(c.offset, 0));
        EXPECT_FLOAT_EQ(text->GetElementRect(Rectf()).x - baseX, c.shift) << c.offset;
    }
    text->SetPixelOffset(Vector2f(0, 0));

    // Stored values a layout cannot use: an alignment outside 0 to 2 reads as left, a negative size as the
    // font's own, an offset that is not finite leaves nothing to draw or measure.
    const Rectf left = text->GetElementRect(Rectf());
    text->SetAlignment(7);
    EXPECT_EQ(text->GetElementRect(Rectf()), left);
    text->SetAlignment(0);
    text->SetFontSize(0);
    const Rectf fontDefault = text->GetElementRect(Rectf());
    text->SetFontSize(-5);
    EXPECT_EQ(text->GetElementRect(Rectf()), fontDefault);
    text->SetFontSize(16);
    text->SetPixelOffset(Vector2f(std::numeric_limits<float>::quiet_NaN(), 0));
    EXPECT_EQ(text->GetElementRect(Rectf()), Rectf(0, 0, 0, 0));
    text->SetPixelOffset(Vector2f(0, 0));

    // Glyph pixels lie inside the computed rectangle (y up) and nowhere else.
    Render();
    const Rectf rect = text->GetElementRect(Rectf());
    int inside = 0, outside = 0;
    for (int y = 0; y < kGUIMesaSize; ++y)
        for (int x = 0; x < kGUIMesaSize; ++x)
            if (Pixel(x, y) != kGUIClear)
                (x >= rect.x - 1 && x <= rect.x + rect.width && y >= rect.y - 1 && y <= rect.y + rect.height ? inside
                                                                                                              : outside)++;
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);

    // A material alone: the built-in font draws with that material.
    Orvel::Material* own = Orvel::Material::CreateMaterial(Shader::GetErrorShader(), 13);
    Keep(own);
    text->SetMaterial(own);
    Font* font = nullptr;
    Orvel::Material* material = nullptr;
    ASSERT_TRUE(text->ResolveFontAndMaterial(font, material));
    EXPECT_EQ(font, GetBuiltinResources().GetResource(Font::kClassID, "Arial.ttf"));
    EXPECT_EQ(material, own);
}

TEST_F(GUIElementsMesaTest, AQuadUnderTheClipLeavesEveryPixelOutsideItAtTheClearColour)
{
    auto* shader = static_cast<Shader*>(GetBuiltinResources().GetResource(Shader::kClassID, "Internal-GUITextureClip.shader"));
    ASSERT_NE(shader, nullptr);
    Orvel::Material* clipped = Orvel::Material::CreateMaterial(shader, 13);
    Keep(clipped);
    ASSERT_NE(GetGUIClipTexture(), nullptr);
    const float clear[4] = {0, 0, 0, 1};
    m_Device->Clear(kClearColor | kClearDepth | kClearStencil, clear, 1.0f, 0);
    InputEvent repaint;
    repaint.type = kInputEventRepaint;
    GUIClipStack clip;
    clip.BeginPass(repaint);
    clip.Push(repaint, Rectf(10, 10, 20, 20), Vector2f(0, 0), Vector2f(0, 0), false);
    // Local (-10, -10) is the screen's corner: the quad covers 0 .. 54 and the clip keeps 10 .. 30.
    DrawGUITexture(Rectf(-10, -10, 54, 54), m_Red, 0, 0, 0, 0, ColorRGBA32(255, 255, 255, 255), clipped);
    clip.Pop(repaint);
    clip.EndPass(repaint);
    int wrong = 0, lit = 0;
    for (int y = 0; y < kGUIMesaSize; ++y)
        for (int x = 0; x < kGUIMesaSize; ++x)
        {
            const int guiY = kGUIMesaSize - 1 - y;
            const bool insideClip = x >= 10 && x < 30 && guiY >= 10 && guiY < 30;
            const uint32_t pixel = Pixel(x, y);
            if (insideClip)
                lit += CloseColor(pixel, kGUIRed, 2) ? 1 : 0;
            else
                wrong += pixel == kGUIClear ? 0 : 1;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(lit, 20 * 20);
}
} // namespace
