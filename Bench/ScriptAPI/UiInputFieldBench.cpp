// The canvas input field's costs against their floors. RefreshLabel of a 2,000-character multi-line text (one
// character changed each time, so nothing is answered from a cache) with the canvas's rebuild that draws it,
// against one script TextGenerator.Populate of the same text (the refresh lays out twice: the whole text for the
// window, then the window for display). Pasting 10,000 characters in place (every one checked, inserted and
// notified) against 10,000 bare Validate calls. DejaVu Sans as a dynamic font, its glyph texture taken by a
// recording device. Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Tests/Support/DejaVuDynamicFont.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Platform/Host/DeviceProfile.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiInputField.h"
#include "ScriptAPI/UI/UiText.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
constexpr int kRefreshCharacters = 2000;
constexpr int kPasteCharacters = 10000;
constexpr int32_t kFieldFontSize = 16;
constexpr float kFieldWidth = 400.0f, kFieldHeight = 300.0f;

using managed::Ref;
using OrvelEngine::UI::UiInputField;
using OrvelEngine::UI::UiText;

std::string MultiLineText()
{
    const std::string line = "Reef at dawn, two clownfish and one grouper.\n";
    std::string text;
    while (text.size() < size_t(kRefreshCharacters))
        text += line;
    text.resize(size_t(kRefreshCharacters));
    return text;
}

// One overlay canvas holding one multi-line field editing in place (a platform without the on-screen keyboard).
struct FieldBenchWorld
{
    pexabench::Engine engine{"ui-input-field-bench", {"OrvelEngine.dll", "OrvelEngine.UI.dll", "Assembly-CSharp.dll"}};
    RecordingGfxDevice device;
    ::Font* font = nullptr;
    Ref<UiText> text;
    Ref<UiInputField> field;
    std::string paragraph = MultiLineText();

    FieldBenchWorld()
    {
        host::DeviceProfile profile = host::GetDeviceProfile();
        profile.platformCode = 7;
        host::SetDeviceProfile(profile);
        GetDeviceCapabilities().maxTextureSize = 4096;
        SetGfxDevice(&device);
        OrvelEngine::UI::UiCanvasUpdateRegistry::Instance();
        font = DejaVuDynamicFont(kFieldFontSize);
        const char* const canvasComponents[] = {"RectTransform", "Canvas", nullptr};
        Orvel::GameObject* canvas = Orvel::CreateGameObjectWithComponents("Field Canvas", canvasComponents);
        canvas->QueryComponent<::Canvas>()->SetRenderMode(0);
        const char* const components[] = {"RectTransform", "CanvasRenderer", nullptr};
        Orvel::GameObject* box = Orvel::CreateGameObjectWithComponents("Field", components);
        box->GetTransform()->SetParent(canvas->GetTransform(), 0);
        static_cast<RectTransform*>(box->GetTransform())->SetSizeDelta(Vector2f(kFieldWidth, kFieldHeight));
        Orvel::GameObject* label = Orvel::CreateGameObjectWithComponents("Text", components);
        label->GetTransform()->SetParent(box->GetTransform(), 0);
        static_cast<RectTransform*>(label->GetTransform())->SetSizeDelta(Vector2f(kFieldWidth, kFieldHeight));
        Ref<OrvelEngine::GameObject> textOwner(reinterpret_cast<OrvelEngine::GameObject*>(ScriptingWrapperFor(label)));
        text = textOwner->AddComponent<UiText>();
        text->set_Font(reinterpret_cast<OrvelEngine::Font*>(ScriptingWrapperFor(font)));
        text->set_FontSize(kFieldFontSize);
        Ref<OrvelEngine::GameObject> fieldOwner(reinterpret_cast<OrvelEngine::GameObject*>(ScriptingWrapperFor(box)));
        field = fieldOwner->AddComponent<UiInputField>();
        field->set_textElement(text.Get());
        field->set_lineType(OrvelEngine::UI::UiInputLineType::MultiNewline);
        field->set_enabled(false);
        field->set_enabled(true);
        field->set_text(System::String::New(paragraph.c_str()).Borrow());
        field->ActivateField();
        field->LateUpdate();
        OrvelEngine::Canvas::SendWillRenderCanvases();
    }
};

FieldBenchWorld& World()
{
    static FieldBenchWorld world;
    return world;
}

// Two texts that differ in their last character, used in turn.
std::vector<Ref<System::String>> AlternateTexts(const std::string& text)
{
    std::string other = text;
    other.back() = other.back() == 'x' ? 'y' : 'x';
    return {System::String::New(text.c_str()), System::String::New(other.c_str())};
}

void RefreshLabel2000MultiLine(benchmark::State& state)
{
    FieldBenchWorld& world = World();
    const std::vector<Ref<System::String>> texts = AlternateTexts(world.paragraph);
    size_t turn = 0;
    for (auto _ : state)
    {
        world.field->value = texts[turn++ & 1];
        world.field->RefreshLabel();
        OrvelEngine::Canvas::SendWillRenderCanvases();
    }
    state.counters["shown"] = double(world.field->get_drawEnd() - world.field->get_drawStart());
}
BENCHMARK(RefreshLabel2000MultiLine);

// The floor: one layout of the whole text with the text element's own settings.
void OnePopulate2000_Floor(benchmark::State& state)
{
    FieldBenchWorld& world = World();
    const std::vector<Ref<System::String>> texts = AlternateTexts(world.paragraph);
    OrvelEngine::TextGenerationSettings settings =
        world.text->GenerationSettings(OrvelEngine::Vector2(kFieldWidth, kFieldHeight));
    settings.generateOutOfBounds = true;
    Ref<OrvelEngine::TextGenerator> generator = managed::New<OrvelEngine::TextGenerator>();
    size_t turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(generator->Populate(texts[turn++ & 1].Get(), settings));
}
BENCHMARK(OnePopulate2000_Floor);

void Paste10000InPlace(benchmark::State& state)
{
    FieldBenchWorld& world = World();
    const std::string pasted(size_t(kPasteCharacters), 'k');
    OrvelEngine::GUIUtility::set_systemCopyBuffer(System::String::New(pasted.c_str()).Borrow());
    Ref<System::String> empty = System::String::New("");
    for (auto _ : state)
    {
        world.field->set_text(empty.Get());
        Ref<System::String> buffer = UiInputField::get_clipboard();
        world.field->AppendText(buffer.Get());
    }
    state.counters["length"] = double(world.field->value->get_Length());
}
BENCHMARK(Paste10000InPlace);

// The floor: the checks alone, one per pasted character, on a text that grows as the paste would.
void BareValidate10000_Floor(benchmark::State& state)
{
    FieldBenchWorld& world = World();
    world.field->set_charValidation(OrvelEngine::UI::UiCharValidation::Alphanumeric);
    Ref<System::String> text = System::String::New("abc");
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kPasteCharacters; ++i)
            benchmark::DoNotOptimize(world.field->Validate(text.Get(), i, u'k'));
    }
    world.field->set_charValidation(OrvelEngine::UI::UiCharValidation::None);
}
BENCHMARK(BareValidate10000_Floor);
} // namespace

ORVEL_BENCHMARK_MAIN();
