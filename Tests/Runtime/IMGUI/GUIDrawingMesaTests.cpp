// Styles, receivers and windows drawn by the GUI manager's repaint on the OpenGL ES 2.0 device on Mesa, with the
// built-in shaders and font the bundle program writes: two receivers' boxes under two overlapping windows, the
// front window on top and the hover look only under the pointer; a style below the visible rectangle draws nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "Runtime/Player/BuiltinResources.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/BaseDirectory.h"
#include "Tests/Platform/Host/TemporaryFolder.h"
#include "Tests/Runtime/IMGUI/GUIReceiverProbe.h"
#include "Tests/Runtime/Utilities/LogCapture.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
constexpr int kSize = 64;
constexpr uint32_t kBlue = 0x2040C0u, kRed = 0xC02020u, kGrey = 0x808080u, kYellow = 0xE0D020u, kBlack = 0u;

uint32_t RGBOf(const uint8_t* p) { return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]; }

bool Close(uint32_t a, uint32_t b)
{
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 2)
            return false;
    return true;
}

class GUIDrawingMesaTest : public GUIReceiverTest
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
        GUIReceiverTest::SetUp();
        {
            LogCapture quiet;
            m_Device.reset(GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, kSize, kSize));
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
        GetRenderManager().SetWindowRect(Rectf(0, 0, kSize, kSize));
        GetRenderManager().SetCurrentViewport(RectInt{0, 0, kSize, kSize});
    }
    void TearDown() override
    {
        if (m_Device == nullptr)
        {
            GUIReceiverTest::TearDown();
            return;
        }
        ClearCachedTextGenerators();
        GUIReceiverTest::TearDown();
        for (int32_t classID : {Font::kClassID, int32_t(Orvel::Material::kClassID), int32_t(Texture2D::kClassID),
                                int32_t(Shader::kClassID)})
        {
            std::vector<int32_t> ids;
            Object::ListObjectIDsOfClass(classID, &ids, false);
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
    static Texture2D* Solid(uint32_t color)
    {
        auto* texture = static_cast<Texture2D*>(
            Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        texture->Reset();
        texture->InitTexture(4, 4, kTexFormatRGBA32);
        uint8_t* pixels = texture->GetRawImageData();
        for (int i = 0; i < 16; ++i, pixels += 4)
        {
            pixels[0] = uint8_t(color >> 16);
            pixels[1] = uint8_t(color >> 8);
            pixels[2] = uint8_t(color);
            pixels[3] = 255;
        }
        texture->SetFilterMode(0);
        texture->Apply(false, false);
        return texture;
    }
    static GUIStyle BoxStyle(Texture2D* normal, Texture2D* hover = nullptr)
    {
        GUIStyle style;
        style.m_States[0].m_Background.SetInstanceID(normal->GetInstanceID());
        if (hover != nullptr)
            style.m_States[1].m_Background.SetInstanceID(hover->GetInstanceID());
        return style;
    }
    void Clear()
    {
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(kClearColor | kClearDepth | kClearStencil, black, 1.0f, 0);
    }
    // The pixel at GUI coordinates (y down).
    uint32_t Pixel(int x, int guiY)
    {
        uint8_t rgba[4] = {};
        EXPECT_TRUE(m_Device->ReadPixelsRGBA(x, kSize - 1 - guiY, 1, 1, rgba));
        return RGBOf(rgba);
    }

    // A style below the visible rectangle draws nothing; an image-only style scales its image into the padding.
    void ExpectACulledStyleAndAnImageScaledIntoThePadding(GUIReceiverProbe* a);

    static TemporaryFolder* s_Bundle;
    static bool s_BundleWritten;
    std::unique_ptr<GfxDeviceGLES20> m_Device;
};
TemporaryFolder* GUIDrawingMesaTest::s_Bundle = nullptr;
bool GUIDrawingMesaTest::s_BundleWritten = false;

TEST_F(GUIDrawingMesaTest, TheFrontWindowDrawsOnTopWithTheHoverLookOnlyUnderThePointerOverBothReceiversAndCulledStylesDrawNothing)
{
    const GUIStyle blue = BoxStyle(Solid(kBlue)), red = BoxStyle(Solid(kRed));
    const GUIStyle button = BoxStyle(Solid(kGrey), Solid(kYellow));
    GUIReceiverProbe* a = NewReceiver("A");
    GUIReceiverProbe* b = NewReceiver("B");
    GUIContent empty;
    a->onGUI = [&](GUIState& state) {
        if (state.event->type == kInputEventLayout)
        {
            state.DoWindow(1, Rectf(4, 24, 30, 30), WindowFunction(), empty,
                           nullptr, nullptr, false);
            state.DoWindow(2, Rectf(24, 30, 30, 30), WindowFunction(), empty,
                           nullptr, nullptr, false);
        }
        state.DoLabel(Rectf(0, 0, kSize, 16), &empty, const_cast<GUIStyle*>(&blue));  // A's box: the top strip
    };
    b->onGUI = [&](GUIState& state) {
        state.DoLabel(Rectf(0, 0, kSize, kSize), &empty, const_cast<GUIStyle*>(&red));  // B's box: everything
    };
    for (int32_t id : {1, 2})
        GUITestWindows::Functions()[id] = [&](GUIState& state, WindowRecord&) {
            if (state.event->type == kInputEventRepaint)
                button.DrawForControl(state, Rectf(0, 0, 30, 30), empty, 1000, false);
        };
    // A click inside window 2 alone brings it to the front; the pointer then rests where both windows overlap.
    InputEvent press;
    press.type = kInputEventPointerDown;
    press.mousePosition = Vector2f(50, 50);
    GetInputEventQueue().Push(press);
    InputEvent move;
    move.type = kInputEventPointerMove;
    move.mousePosition = Vector2f(28, 40);
    GetInputEventQueue().Push(move);
    GetGUIManager()->ProcessInputEvents();
    Clear();
    GetGUIManager()->Repaint();

    EXPECT_TRUE(Close(Pixel(60, 4), kBlue)) << std::hex << Pixel(60, 4);     // A over B
    EXPECT_TRUE(Close(Pixel(60, 20), kRed)) << std::hex << Pixel(60, 20);    // B alone
    EXPECT_TRUE(Close(Pixel(8, 28), kGrey)) << std::hex << Pixel(8, 28);     // window 1: under the pointer, but behind
    EXPECT_TRUE(Close(Pixel(28, 40), kYellow)) << std::hex << Pixel(28, 40); // the overlap: window 2 in front
    EXPECT_TRUE(Close(Pixel(50, 50), kYellow)) << std::hex << Pixel(50, 50);
    EXPECT_TRUE(Close(Pixel(60, 62), kRed)) << std::hex << Pixel(60, 62);
    EXPECT_TRUE(GetGUIManager()->GetMouseUsed());

    // One device for both checks: the global clip texture's sheet keeps pointers into the device it was made on.
    a->onGUI = nullptr;
    b->onGUI = nullptr;
    GUITestWindows::Functions().clear();
    ExpectACulledStyleAndAnImageScaledIntoThePadding(a);
}

void GUIDrawingMesaTest::ExpectACulledStyleAndAnImageScaledIntoThePadding(GUIReceiverProbe* a)
{
    GUIStyle blue = BoxStyle(Solid(kBlue));
    GUIContent image;
    image.image = Solid(kYellow)->GetInstanceID();
    GUIStyle clipped;
    clipped.m_ImagePosition = 2;
    clipped.m_Padding = RectOffset{2, 2, 2, 2};
    a->onGUI = [&](GUIState& state) {
        if (state.event->type != kInputEventRepaint)
            return;
        blue.Draw(state, Rectf(0, kSize + 1, kSize, 10), GUIContent(), false, false, false, false);
        // A 4 x 4 image in a content rectangle of 2 x 2: scaled down to fit, never beyond the padding.
        clipped.Draw(state, Rectf(10, 10, 6, 6), image, false, false, false, false);
    };
    Clear();
    GetGUIManager()->Repaint();
    int lit = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (Pixel(x, y) != kBlack)
            {
                ++lit;
                EXPECT_TRUE(x >= 12 && x < 14 && y >= 12 && y < 14) << x << "," << y;
            }
    EXPECT_EQ(lit, 4);
}
} // namespace
