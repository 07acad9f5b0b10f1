// An input field's caret and selection drawn end to end on the OpenGL ES 2.0 device (Mesa), 64 x 64 pixels, one
// canvas unit a pixel, editing in place: the selection that activation makes covers the text in the selection
// tint over the frame's blue, and the steady caret put at the start is one column of the text's colour.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Platform/Host/DeviceProfile.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiInputField.h"
#include "ScriptAPI/UI/UiText.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptMesaFixture.h"
#include "Tests/ScriptAPI/UI/UiGraphicTestSupport.h"
#include "Tests/ScriptAPI/UI/UiInputFieldTestSupport.h"
#include "Tests/Support/DejaVuDynamicFont.h"
#include "Tests/Support/GraphicsSkip.h"
#include "Tests/Toolkits/UI/PexaScreenScope.h"

namespace
{
using managed::Ref;
using OrvelEngine::UI::UiInputField;
using OrvelEngine::UI::UiText;

constexpr int kFieldMesaSize = 64;

class UiInputFieldMesaTest : public scripttest::ScriptMesaTest
{
protected:
    void SetUp() override
    {
        ScriptMesaTest::SetUp();
        savedProfile = host::GetDeviceProfile();
        host::DeviceProfile profile = savedProfile;
        profile.platformCode = 7;  // no on-screen keyboard: the field edits in place
        host::SetDeviceProfile(profile);
        OrvelEngine::UI::UiCanvasUpdateRegistry::Instance();
        layoutScript = std::make_unique<inputfieldtest::LayoutScriptScope>();
        screen = std::make_unique<pexatest::PexaScreenScope>(kFieldMesaSize, kFieldMesaSize);
        SetUpDevice(kFieldMesaSize);
        if (m_Device == nullptr)
            return;
        std::ifstream file(std::string(ORVEL_TEST_DATA_DIR) + "/../Tools/ShaderSources/UIDefault.shader");
        std::stringstream text;
        text << file.rdbuf();
        AddShader(text.str().c_str(), "Test/UI Field");
        Orvel::Material* material = Orvel::Material::CreateMaterial(m_Shaders.back(), 13);
        uiMaterial = Ref<OrvelEngine::Material>(reinterpret_cast<OrvelEngine::Material*>(ScriptingWrapperFor(material)));
        canvas = uitest::OverlayCanvas("Overlay");
    }
    void TearDown() override
    {
        UiInputField::sharedKeyboard = nullptr;
        if (m_Device != nullptr)
        {
            Orvel::DestroyObjectFully(canvas, false);
            OrvelEngine::Canvas::SendWillRenderCanvases();
            if (white != nullptr)
                OrvelEngine::Object::DestroyImmediate(white.Get());
            white = nullptr;
            OrvelEngine::Object::DestroyImmediate(uiMaterial.Get());
            uiMaterial = nullptr;
            TearDownDevice();
        }
        ScriptMesaTest::TearDown();
        layoutScript.reset();
        screen.reset();
        host::SetDeviceProfile(savedProfile);
    }
    // The field's scripts for one frame, then the canvases over a blue frame.
    void Draw()
    {
        RunFrame(0.02);
        const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        m_Device->Clear(kClearColor | kClearDepth | kClearStencil, blue, 1.0f, 0);
        // The caret object is made at the field's first rebuild; from the next frame on it draws with the test's UI
        // material and a white texture (this program has no built-in ones).
        Ref<OrvelEngine::CanvasRenderer> caret = field->get_CaretRenderer();
        if (white == nullptr && OrvelEngine::Object::op_Implicit(caret.Get()))
        {
            white = managed::New<OrvelEngine::Texture2D>(2, 2);
            Ref<managed::Array<OrvelEngine::Color>> texels = managed::Array<OrvelEngine::Color>::New(4);
            for (int32_t i = 0; i < 4; ++i)
                (*texels)[i] = OrvelEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
            white->SetPixels(texels.Get());
            white->Apply();
            caret->SetMaterial(uiMaterial.Get(), white.Get());
        }
        GetPlayerLoopHooks().canvasUpdate();
        GetPlayerLoopHooks().canvasWillRender();
        GetPlayerLoopHooks().canvasRenderOverlays();
    }
    struct Pixel
    {
        int r, g, b;
    };
    Pixel At(int x, int y)
    {
        uint8_t rgba[4] = {};
        m_Device->ReadPixelsRGBA(x, y, 1, 1, rgba);
        return Pixel{rgba[0], rgba[1], rgba[2]};
    }
    static bool Near(Pixel p, int r, int g, int b, int tolerance = 6)
    {
        return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
    }

    host::DeviceProfile savedProfile;
    std::unique_ptr<inputfieldtest::LayoutScriptScope> layoutScript;
    std::unique_ptr<pexatest::PexaScreenScope> screen;
    Ref<OrvelEngine::Material> uiMaterial;
    Orvel::GameObject* canvas = nullptr;
    Ref<UiInputField> field;
    Ref<OrvelEngine::Texture2D> white;
};

TEST_F(UiInputFieldMesaTest, TheSelectionShowsInItsTintAndTheCaretIsOneColumnOfTheTextColour)
{
    if (m_Device == nullptr)
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES device";
    Orvel::GameObject* box = uitest::Drawable("Field", canvas, 56.0f, 24.0f, 0.0f, 0.0f);  // pixels x 4..59, y 20..43
    Orvel::GameObject* label = uitest::Drawable("Text", box, 56.0f, 24.0f);
    Ref<UiText> text = Ref<UiText>(reinterpret_cast<UiText*>(ScriptingWrapperFor(AddScriptTo(*label, UiText::Class()))));
    text->set_Font(reinterpret_cast<OrvelEngine::Font*>(ScriptingWrapperFor(DejaVuDynamicFont(16))));
    text->set_FontSize(16);
    text->set_Alignment(OrvelEngine::TextAnchor::MiddleLeft);
    text->set_Color(OrvelEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    field = Ref<UiInputField>(reinterpret_cast<UiInputField*>(ScriptingWrapperFor(AddScriptTo(*box, UiInputField::Class()))));
    field->set_textElement(text.Get());
    field->set_blinksPerSecond(0.0f);
    field->set_enabled(false);
    field->set_enabled(true);
    field->set_text(System::String::New("mmm").Borrow());
    field->ActivateField();
    Draw();  // activation: the whole text selected
    Draw();
    ASSERT_TRUE(field->get_isFocused());
    ASSERT_EQ(field->get_selectionAnchor(), 3);
    ASSERT_EQ(field->get_selectionFocus(), 0);
    // The tint (168, 206, 255) at 192 of 255 over blue; the label itself has no material here and draws nothing.
    const int tintR = 168 * 192 / 255, tintG = 206 * 192 / 255;
    int tinted = 0;
    for (int x = 4; x < 60; ++x)
        tinted += Near(At(x, 32), tintR, tintG, 255) ? 1 : 0;
    EXPECT_GT(tinted, 15) << "the selection covers the three letters";
    EXPECT_TRUE(Near(At(58, 32), 0, 0, 255)) << "and stops after them";

    field->set_caretPosition(0);
    field->RefreshLabel();
    Draw();
    // Rows holding exactly one pixel of the text colour, all in one column: the caret above the letters' x-height
    // (and over its whole height where the label draws nothing).
    int caretRows = 0, caretColumn = -1;
    bool oneColumn = true;
    for (int y = 0; y < kFieldMesaSize; ++y)
    {
        int found = 0, column = -1;
        for (int x = 0; x < kFieldMesaSize; ++x)
            if (Near(At(x, y), 255, 0, 0))
            {
                ++found;
                column = x;
            }
        if (found != 1)
            continue;
        ++caretRows;
        oneColumn = oneColumn && (caretColumn < 0 || caretColumn == column);
        caretColumn = column;
    }
    EXPECT_GE(caretRows, 5);
    EXPECT_TRUE(oneColumn);
    EXPECT_GE(caretColumn, 3);
    EXPECT_LE(caretColumn, 6);
    int stillTinted = 0;
    for (int x = 4; x < 60; ++x)
        stillTinted += Near(At(x, 32), tintR, tintG, 255) ? 1 : 0;
    EXPECT_EQ(stillTinted, 0) << "no selection left";
}
} // namespace
