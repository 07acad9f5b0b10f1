// The canvas text's geometry against its floor: UiText.FillVertices of a 1,000-character paragraph with unchanged
// text and settings (its generator answers from the last generation), the same with a forced Populate (the
// generator invalidated first, so it lays the text out again), and one bare native generation of the same text
// with the same settings (the floor the forced fill cannot beat). DejaVu Sans as a dynamic font, its glyph
// texture taken by a recording device. Indicative figures: run an optimised build.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Tests/Support/DejaVuDynamicFont.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextGenerator.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/UI/UiCanvasUpdateRegistry.h"
#include "ScriptAPI/UI/UiText.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
using managed::Ref;
using OrvelEngine::UI::UiText;

constexpr int kTextBenchCharacters = 1000;
constexpr int32_t kTextBenchSize = 16;
constexpr float kTextBenchWidth = 600.0f, kTextBenchHeight = 2000.0f;

std::string TextBenchParagraph()
{
    const std::string words = "The quick brown fox jumps over the lazy dog while AVA waits. ";
    std::string text;
    while (text.size() < size_t(kTextBenchCharacters))
        text += words;
    text.resize(size_t(kTextBenchCharacters));
    return text;
}

// One overlay canvas with one text of the paragraph in a 600-unit wide box.
struct UiTextBenchWorld
{
    pexabench::Engine engine{"ui-text-bench", {"OrvelEngine.dll", "OrvelEngine.UI.dll", "Assembly-CSharp.dll"}};
    RecordingGfxDevice device;
    ::Font* font = nullptr;
    Ref<UiText> text;
    Ref<OrvelEngine::UI::UiVertexList> vertices;
    std::string paragraph = TextBenchParagraph();

    UiTextBenchWorld()
    {
        GetDeviceCapabilities().maxTextureSize = 4096;
        SetGfxDevice(&device);
        OrvelEngine::UI::UiCanvasUpdateRegistry::Instance();
        font = DejaVuDynamicFont(kTextBenchSize);
        const char* const canvasComponents[] = {"RectTransform", "Canvas", nullptr};
        Orvel::GameObject* canvas = Orvel::CreateGameObjectWithComponents("Text Canvas", canvasComponents);
        canvas->QueryComponent<::Canvas>()->SetRenderMode(0);
        const char* const components[] = {"RectTransform", "CanvasRenderer", nullptr};
        Orvel::GameObject* element = Orvel::CreateGameObjectWithComponents("Paragraph", components);
        element->GetTransform()->SetParent(canvas->GetTransform(), 0);
        static_cast<RectTransform*>(element->GetTransform())->SetSizeDelta(Vector2f(kTextBenchWidth, kTextBenchHeight));
        Ref<OrvelEngine::GameObject> owner(reinterpret_cast<OrvelEngine::GameObject*>(ScriptingWrapperFor(element)));
        text = owner->AddComponent<UiText>();
        text->set_Font(reinterpret_cast<OrvelEngine::Font*>(ScriptingWrapperFor(font)));
        text->set_FontSize(kTextBenchSize);
        text->set_Text(System::String::New(paragraph.c_str()).Borrow());
        vertices = managed::New<OrvelEngine::UI::UiVertexList>();
        OrvelEngine::Canvas::SendWillRenderCanvases();
    }
};

UiTextBenchWorld& TextWorld()
{
    static UiTextBenchWorld world;
    return world;
}

void FillVerticesUnchanged(benchmark::State& state)
{
    UiTextBenchWorld& world = TextWorld();
    for (auto _ : state)
    {
        world.vertices->Clear();
        world.text->FillVertices(world.vertices.Get());
    }
    state.counters["vertices"] = double(world.vertices->get_Count());
}
BENCHMARK(FillVerticesUnchanged);

void FillVerticesForcedPopulate(benchmark::State& state)
{
    UiTextBenchWorld& world = TextWorld();
    Ref<OrvelEngine::TextGenerator> generator = world.text->get_Generator();
    for (auto _ : state)
    {
        generator->Invalidate();
        world.vertices->Clear();
        world.text->FillVertices(world.vertices.Get());
    }
    state.counters["vertices"] = double(world.vertices->get_Count());
}
BENCHMARK(FillVerticesForcedPopulate);

// The floor: the native generator laying the paragraph out once with the text's own settings.
void BareNativeGeneration_Floor(benchmark::State& state)
{
    UiTextBenchWorld& world = TextWorld();
    const OrvelEngine::TextGenerationSettings script = world.text->GenerationSettings(
        OrvelEngine::Vector2(kTextBenchWidth, kTextBenchHeight));
    ::TextGenerationSettings settings;
    settings.font = world.font;
    settings.fontSize = script.fontSize;
    settings.scale = script.scaleFactor;
    settings.lineSpacing = script.lineSpacing;
    settings.richText = script.richText;
    settings.anchor = int32_t(script.textAnchor);
    settings.extents = Vector2f(kTextBenchWidth, kTextBenchHeight);
    settings.pivot = Vector2f(0.5f, 0.5f);
    ::TextGenerator generator;
    for (auto _ : state)
    {
        generator.Populate(world.paragraph, settings);
        benchmark::DoNotOptimize(generator.vertices.data());
    }
    state.counters["vertices"] = double(generator.vertices.size());
}
BENCHMARK(BareNativeGeneration_Floor);
} // namespace

ORVEL_BENCHMARK_MAIN();
