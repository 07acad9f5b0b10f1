#pragma once
// The input fields' fixture: an overlay canvas of the built-in font's texts, fields made of a box, a text element
// and a placeholder, an event system, frames that run the scripts' late update and the canvas's rebuilds, the
// host's on-screen keyboard (typing, done, cancel), queued key presses, and the platform code of the device
// profile (this device's 8 by default; another one edits in place).
#include <memory>
#include <string>
#include <vector>

#include "Platform/Host/DeviceProfile.h"
#include "Platform/Host/HostTextInput.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/KeyboardDelegate.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/UI/UiEventSystem.h"
#include "ScriptAPI/UI/UiFontTracker.h"
#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiInputField.h"
#include "ScriptAPI/UI/UiLayoutFitters.h"
#include "ScriptAPI/UI/UiText.h"
#include "Tests/Runtime/ScriptBindings/TextBindingTestSupport.h"
#include "Tests/ScriptAPI/UI/UiGraphicTestSupport.h"

namespace inputfieldtest
{
using managed::Ref;
using OrvelEngine::UI::UiInputField;
using OrvelEngine::UI::UiText;
using System::String;

// A platform code without the on-screen keyboard: fields edit in place.
inline constexpr int32_t kDesktopPlatform = 7;

// The caret object takes a layout element through the engine's add-component call, which makes a script asset for
// the class when the program has none; this test program cannot resolve it, and the asset would refuse the class to
// the tests after. Each fixture forgets the asset its test made.
class LayoutScriptScope
{
public:
    LayoutScriptScope() : m_Existed(FindMonoScriptOfClass(OrvelEngine::UI::UiLayoutElement::Class()) != nullptr) {}
    ~LayoutScriptScope()
    {
        if (m_Existed)
            return;
        if (MonoScript* made = FindMonoScriptOfClass(OrvelEngine::UI::UiLayoutElement::Class()))
            Orvel::DestroyObjectFully(made, true);
    }

private:
    bool m_Existed;
};

class UiInputFieldTest : public uitest::UiGraphicTest
{
protected:
    static void SetUpTestSuite() { texttest::TextBindingTest::SetUpTestSuite(); }
    static void TearDownTestSuite() { texttest::TextBindingTest::TearDownTestSuite(); }

    void SetUp() override
    {
        uitest::UiGraphicTest::SetUp();
        savedProfile = host::GetDeviceProfile();
        GetInputEventQueue().Clear();
        UiInputField::sharedKeyboard = nullptr;
        heard.clear();
        layoutScript = std::make_unique<LayoutScriptScope>();
    }
    void TearDown() override
    {
        if (KeyboardDelegate::Existing() != nullptr)
            KeyboardDelegate::Destroy();
        host::RunMainThreadCalls();
        GetInputEventQueue().Clear();
        // A field destroyed mid-edit leaves the class-wide keyboard behind.
        UiInputField::sharedKeyboard = nullptr;
        OrvelEngine::UI::UiEventSystem::set_Current(nullptr);
        uitest::UiGraphicTest::TearDown();
        layoutScript.reset();
        host::SetDeviceProfile(savedProfile);
        ClearCachedTextGenerators();  // the copy buffer's text-edit states measure with the GUI's cache
        for (int pass = 0; pass < 100 && OrvelEngine::UI::UiFontTracker::TrackedCount(Builtin().Get()) > 0; ++pass)
            OrvelEngine::UI::UiFontTracker::RebuildForFont(Builtin().Get());
    }

    static void UsePlatform(int32_t code)
    {
        host::DeviceProfile profile = host::GetDeviceProfile();
        profile.platformCode = code;
        host::SetDeviceProfile(profile);
    }
    static Ref<OrvelEngine::Font> Builtin()
    {
        return texttest::TextBindingTest::ScriptFont(texttest::TextBindingTest::BuiltinFont());
    }
    Orvel::GameObject* Canvas()
    {
        if (canvas == nullptr)
            canvas = uitest::OverlayCanvas("Canvas");
        return canvas;
    }
    Ref<OrvelEngine::UI::UiEventSystem> Events()
    {
        if (events == nullptr)
            events = Add<OrvelEngine::UI::UiEventSystem>(Element("Events"));
        return events;
    }
    // A field of that size (canvas units) centred at (x, y), its text left-aligned (upper-left when multi-line),
    // its listeners recording into heard.
    Ref<UiInputField> Field(OrvelEngine::UI::UiInputLineType lineType = OrvelEngine::UI::UiInputLineType::Single,
                            float width = 200.0f, float height = 30.0f, float x = 0.0f, float y = 0.0f,
                            const char* name = "Field")
    {
        Orvel::GameObject* box = uitest::Drawable(name, Canvas(), width, height, x, y);
        Add<OrvelEngine::UI::UiImage>(box);
        Orvel::GameObject* textObject = uitest::Drawable("Text", box, width, height);
        Ref<UiText> text = Add<UiText>(textObject);
        text->set_Font(Builtin().Get());
        text->set_FontSize(16);
        const bool multi = lineType != OrvelEngine::UI::UiInputLineType::Single;
        text->set_Alignment(multi ? OrvelEngine::TextAnchor::UpperLeft : OrvelEngine::TextAnchor::MiddleLeft);
        if (!multi)
            text->set_HorizontalMode(1);
        text->set_Color(OrvelEngine::Color(0.1f, 0.1f, 0.2f, 1.0f));
        Orvel::GameObject* hintObject = uitest::Drawable("Placeholder", box, width, height);
        Ref<UiText> hint = Add<UiText>(hintObject);
        hint->set_Font(Builtin().Get());
        hint->set_Text(String::New("Type here").Borrow());
        Ref<UiInputField> field = Add<UiInputField>(box);
        field->set_textElement(text.Get());
        field->set_placeholder(hint.Get());
        field->set_lineType(lineType);
        field->set_hideSystemInput(true);
        // Enabled again so that the field hears its text element.
        field->set_enabled(false);
        field->set_enabled(true);
        Listen(field.Get());
        return field;
    }
    void Listen(UiInputField* field)
    {
        using Heard = OrvelEngine::Events::EngineAction<String>;
        field->get_onValueChanged()->AddListener(Heard::Create<&UiInputFieldTest::HeardChange>().Borrow());
        field->get_editEnded()->AddListener(Heard::Create<&UiInputFieldTest::HeardEnd>().Borrow());
    }
    static void HeardChange(String* text) { heard.push_back("changed " + (text ? text->ToUtf8() : "(null)")); }
    static void HeardEnd(String* text) { heard.push_back("ended " + (text ? text->ToUtf8() : "(null)")); }

    // One frame: the scripts (late update included), then the canvas's rebuilds and batches.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            host::RunMainThreadCalls();
            RunFrame(0.02);
            if (canvas != nullptr)
                uitest::DrawFrame(canvas);
        }
    }
    static KeyboardDelegate& Keyboard()
    {
        host::RunMainThreadCalls();
        return *KeyboardDelegate::Existing();
    }
    static void Type(const std::string& text) { Keyboard().setText(Keyboard().getText() + text); }

    // A key press as the host queues it.
    static void Press(int32_t keyCode, int32_t modifiers = 0, char16_t character = 0)
    {
        InputEvent event;
        event.type = kInputEventKeyPress;
        event.keyCode = uint16_t(keyCode);
        event.modifiers = modifiers;
        event.character = character;
        GetInputEventQueue().Push(event);
    }
    static void TypeKeys(const std::u16string& text)
    {
        for (char16_t c : text)
            Press(0, 0, c);
    }
    // Hands the queued keys to the field as the event system does each frame.
    void Deliver(UiInputField* field)
    {
        Ref<OrvelEngine::UI::UiEventData> data = managed::New<OrvelEngine::UI::UiEventData>(Events().Get());
        field->HandleUpdateSelected(data.Get());
    }
    // A field editing in place, focused, holding the text with the caret at the given place.
    Ref<UiInputField> InPlace(const char* text, int32_t caret = -1,
                              OrvelEngine::UI::UiInputLineType lineType = OrvelEngine::UI::UiInputLineType::Single)
    {
        UsePlatform(kDesktopPlatform);
        Events();
        Ref<UiInputField> field = Field(lineType);
        field->set_text(String::New(text).Borrow());
        field->ActivateField();
        Step();
        Ref<String> held = field->get_text();
        field->set_caretPosition(caret < 0 ? held->get_Length() : caret);
        heard.clear();
        return field;
    }
    static std::string TextOf(UiInputField* field)
    {
        Ref<String> text = field->get_text();
        return text != nullptr ? text->ToUtf8() : "(null)";
    }
    static std::string CopyBuffer()
    {
        Ref<String> buffer = OrvelEngine::GUIUtility::get_systemCopyBuffer();
        return buffer != nullptr ? buffer->ToUtf8() : "";
    }

    host::DeviceProfile savedProfile;
    std::unique_ptr<LayoutScriptScope> layoutScript;
    Orvel::GameObject* canvas = nullptr;
    Ref<OrvelEngine::UI::UiEventSystem> events;
    static inline std::vector<std::string> heard;
};
} // namespace inputfieldtest
