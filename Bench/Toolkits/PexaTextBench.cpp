// The UI toolkit's text engine against its floors, on DejaVu Sans at 16 px:
// - BreakIntoLines plus EmitGeometry of a 2,000-character paragraph on a bitmap font rendered with FreeType,
//   against a loop that looks each character up in a flat glyph table and writes four vertices (the two
//   passes are also timed alone);
// - the engine-font path (RequestGlyphs, then GlyphAdvance of every character) against FreeType's FT_Load_Char
//   plus the advances for the same text.
// - a 200-character label that shrinks three times (16, 14, 12, then 10 px fits): setting its text and reading
//   `fittedText`, against one BreakIntoLines of the same text at the final size;
// - an outlined label's FillGeometry against a memcpy of five times its plain vertices.
// Indicative figures only: run it from an optimised build.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Platform/Managed/Metadata.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/Texture2D.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tests/Support/RecordingGfxDevice.h"
#include "Tools/BitmapFont/BitmapFontPage.h"
#include "Toolkits/UI/Text/PexaText.h"
#include "Toolkits/UI/Text/UIFont.h"
#include "Toolkits/UI/UILabel.h"

namespace
{
using managed::Ref;
using OrvelEngine::Color32;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

constexpr int32_t kTextBenchSize = 16;
constexpr int32_t kTextBenchChars = 2000;
constexpr int32_t kTextBenchBox = 400;
const std::string kTextBenchFontFile = std::string(ORVEL_DEJAVU_FONT_DIR) + "/DejaVuSans.ttf";

// Words of varied length separated by spaces, cut to the length.
std::u16string TextBenchParagraph()
{
    static const char* const words[] = {"the", "quick", "brown", "fox", "jumps", "over", "a", "lazy", "dog;",
                                        "Sphinx", "of", "black", "quartz,", "judge", "my", "vow."};
    std::u16string text;
    for (size_t i = 0; text.size() < size_t(kTextBenchChars); ++i)
    {
        for (const char* c = words[i % std::size(words)]; *c != 0; ++c)
            text.push_back(char16_t(*c));
        text.push_back(u' ');
    }
    text.resize(size_t(kTextBenchChars));
    return text;
}

Ref<System::String> TextBenchString(const std::u16string& text)
{
    return System::String::NewUtf16(text.data(), static_cast<int32_t>(text.size()));
}

const bitmapfont::Page& TextBenchPage()
{
    static const bitmapfont::Page page = [] {
        bitmapfont::Page p;
        std::u32string ascii;
        for (char32_t c = 32; c < 127; ++c)
            ascii.push_back(c);
        std::string error;
        if (!bitmapfont::RenderPage(kTextBenchFontFile, kTextBenchSize, ascii, 256, p, error))
            fprintf(stderr, "PexaTextBench: %s\n", error.c_str());
        return p;
    }();
    return page;
}

Ref<UIFont> TextBenchBitmapFont()
{
    const bitmapfont::Page& page = TextBenchPage();
    Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(System::String::New("Bench Font"));
    Ref<UIFont> font = go->AddComponent<UIFont>();
    Ref<PexaFontData> data = font->get_glyphTable();
    data->charSize = page.pixelSize;
    data->textureWidth = page.width;
    data->textureHeight = page.height;
    for (const bitmapfont::Glyph& g : page.glyphs)
    {
        PexaGlyph* glyph = data->GetGlyph(g.code, true);
        glyph->x = g.x;
        glyph->y = g.y;
        glyph->width = g.width;
        glyph->height = g.height;
        glyph->offsetX = g.offsetX;
        glyph->offsetY = g.offsetY;
        glyph->advance = g.advance;
    }
    for (const bitmapfont::KerningPair& k : page.kerning)
        data->GetGlyph(k.next)->SetKerning(k.previous, k.amount);
    return font;
}

void TextBenchSettings(UIFont* bitmap, OrvelEngine::Font* engine)
{
    PexaText::ResetSettings();
    PexaText::nominalSize = kTextBenchSize;
    PexaText::bitmapSource = bitmap;
    PexaText::engineFont = engine;
    PexaText::boxWidth = kTextBenchBox;
    PexaText::boxHeight = 1000000;
    PexaText::RefreshMetrics(true);
}

void BM_PexaTextBreakAndEmit(benchmark::State& state)
{
    Ref<UIFont> font = TextBenchBitmapFont();
    TextBenchSettings(font.Get(), nullptr);
    Ref<System::String> text = TextBenchString(TextBenchParagraph());
    Ref<PexaList<Vector3>> verts = managed::New<PexaList<Vector3>>();
    Ref<PexaList<Vector2>> uvs = managed::New<PexaList<Vector2>>();
    Ref<PexaList<Color32>> cols = managed::New<PexaList<Color32>>();
    Ref<System::String> broken;
    for (auto _ : state)
    {
        PexaText::BreakIntoLines(text.Get(), broken, false);
        verts->Clear();
        uvs->Clear();
        cols->Clear();
        PexaText::EmitGeometry(broken.Get(), verts.Get(), uvs.Get(), cols.Get());
        benchmark::DoNotOptimize(verts->buffer->Data());
    }
    state.SetItemsProcessed(state.iterations() * kTextBenchChars);
    PexaText::ResetSettings();
}
BENCHMARK(BM_PexaTextBreakAndEmit);

// Its two passes apart, to show where it goes: the line break alone, and the geometry of the broken text alone.
void BM_PexaTextBreakAlone(benchmark::State& state)
{
    Ref<UIFont> font = TextBenchBitmapFont();
    TextBenchSettings(font.Get(), nullptr);
    Ref<System::String> text = TextBenchString(TextBenchParagraph());
    Ref<System::String> broken;
    for (auto _ : state)
    {
        PexaText::BreakIntoLines(text.Get(), broken, false);
        benchmark::DoNotOptimize(broken.Get());
    }
    state.SetItemsProcessed(state.iterations() * kTextBenchChars);
    PexaText::ResetSettings();
}
BENCHMARK(BM_PexaTextBreakAlone);

void BM_PexaTextEmitAlone(benchmark::State& state)
{
    Ref<UIFont> font = TextBenchBitmapFont();
    TextBenchSettings(font.Get(), nullptr);
    Ref<System::String> text = TextBenchString(TextBenchParagraph());
    Ref<System::String> broken;
    PexaText::BreakIntoLines(text.Get(), broken, false);
    Ref<PexaList<Vector3>> verts = managed::New<PexaList<Vector3>>();
    Ref<PexaList<Vector2>> uvs = managed::New<PexaList<Vector2>>();
    Ref<PexaList<Color32>> cols = managed::New<PexaList<Color32>>();
    for (auto _ : state)
    {
        verts->Clear();
        uvs->Clear();
        cols->Clear();
        PexaText::EmitGeometry(broken.Get(), verts.Get(), uvs.Get(), cols.Get());
        benchmark::DoNotOptimize(verts->buffer->Data());
    }
    state.SetItemsProcessed(state.iterations() * kTextBenchChars);
    PexaText::ResetSettings();
}
BENCHMARK(BM_PexaTextEmitAlone);

// The floor: a flat table indexed by character, a pen that wraps at the box, four vertices per glyph into
// arrays allocated once.
void BM_PexaTextFlatTableFloor(benchmark::State& state)
{
    std::array<bitmapfont::Glyph, 128> table{};
    for (const bitmapfont::Glyph& g : TextBenchPage().glyphs)
        if (g.code >= 0 && g.code < 128)
            table[size_t(g.code)] = g;
    const std::u16string text = TextBenchParagraph();
    std::vector<Vector3> verts(text.size() * 4);
    std::vector<Vector2> uvs(text.size() * 4);
    const float invW = 1.0f / float(TextBenchPage().width), invH = 1.0f / float(TextBenchPage().height);
    for (auto _ : state)
    {
        float x = 0.0f, y = 0.0f;
        size_t v = 0;
        for (char16_t c : text)
        {
            const bitmapfont::Glyph& g = table[c < 128 ? c : 0];
            if (x + float(g.advance) > float(kTextBenchBox))
                x = 0.0f, y -= float(kTextBenchSize);
            const float x0 = x + float(g.offsetX), y0 = y - float(g.offsetY);
            const float x1 = x0 + float(g.width), y1 = y0 - float(g.height);
            const float u0 = float(g.x) * invW, v0 = 1.0f - float(g.y) * invH;
            const float u1 = float(g.x + g.width) * invW, v1 = 1.0f - float(g.y + g.height) * invH;
            verts[v] = Vector3(x0, y1, 0.0f), uvs[v++] = Vector2(u0, v1);
            verts[v] = Vector3(x0, y0, 0.0f), uvs[v++] = Vector2(u0, v0);
            verts[v] = Vector3(x1, y0, 0.0f), uvs[v++] = Vector2(u1, v0);
            verts[v] = Vector3(x1, y1, 0.0f), uvs[v++] = Vector2(u1, v1);
            x += float(g.advance);
        }
        benchmark::DoNotOptimize(verts.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTextBenchChars);
}
BENCHMARK(BM_PexaTextFlatTableFloor);

// A dynamic engine font with DejaVu Sans embedded, drawing into its own texture.
Ref<OrvelEngine::Font> TextBenchEngineFont()
{
    auto* font = static_cast<Font*>(Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    auto* texture =
        static_cast<Texture2D*>(Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    font->Reset();
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(kTextBenchSize);
    font->SetTexture(PPtr<Texture>(texture));
    font->GetFontNames() = {"DejaVu Sans"};
    std::ifstream in(kTextBenchFontFile, std::ios::binary);
    font->SetFontData(std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    font->FinishLoad(0);
    return Ref<OrvelEngine::Font>(reinterpret_cast<OrvelEngine::Font*>(ScriptingWrapperFor(font)));
}

void BM_PexaTextEngineFontAdvances(benchmark::State& state)
{
    Ref<OrvelEngine::Font> engine = TextBenchEngineFont();
    TextBenchSettings(nullptr, engine.Get());
    const std::u16string paragraph = TextBenchParagraph();
    Ref<System::String> text = TextBenchString(paragraph);
    for (auto _ : state)
    {
        PexaText::RequestGlyphs(text.Get());
        float pen = 0.0f;
        int32_t prev = 0;
        for (char16_t c : paragraph)
        {
            pen += PexaText::GlyphAdvance(c, prev);
            prev = c;
        }
        benchmark::DoNotOptimize(pen);
    }
    state.SetItemsProcessed(state.iterations() * kTextBenchChars);
    PexaText::ResetSettings();
}
BENCHMARK(BM_PexaTextEngineFontAdvances);

// The floor of the engine-font path: FreeType loads each character at the size and adds its advance.
void BM_PexaTextFreeTypeFloor(benchmark::State& state)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kTextBenchFontFile.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, kTextBenchSize) != 0)
    {
        state.SkipWithError("FreeType cannot open the font");
        return;
    }
    const std::u16string paragraph = TextBenchParagraph();
    for (auto _ : state)
    {
        long pen = 0;
        for (char16_t c : paragraph)
            if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0)
                pen += face->glyph->advance.x;
        benchmark::DoNotOptimize(pen);
    }
    state.SetItemsProcessed(state.iterations() * kTextBenchChars);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_PexaTextFreeTypeFloor);

constexpr int32_t kLabelBenchChars = 200;

// A label with the first 200 characters of the paragraph, its height chosen so that 10 px is the first size
// that fits.
Ref<UILabel> LabelBenchShrinking(UIFont* font)
{
    Ref<OrvelEngine::GameObject> go = managed::New<OrvelEngine::GameObject>(System::String::New("Bench Label"));
    Ref<UILabel> label = go->AddComponent<UILabel>();
    label->set_bitmapFont(font);
    label->width = kTextBenchBox / 2;
    label->set_text(TextBenchString(TextBenchParagraph().substr(0, kLabelBenchChars)).Get());
    for (int32_t h = 10; h < 200; ++h)
    {
        label->height = h;
        label->get_fittedText();
        if (label->scale == 10.0f / 16.0f)
            break;
    }
    return label;
}

void BM_UILabelSetTextAndFit(benchmark::State& state)
{
    Ref<UIFont> font = TextBenchBitmapFont();
    Ref<UILabel> label = LabelBenchShrinking(font.Get());
    std::u16string a = TextBenchParagraph().substr(0, kLabelBenchChars), b = a;
    b.back() = u'!';
    Ref<System::String> texts[2] = {TextBenchString(a), TextBenchString(b)};
    int32_t i = 0;
    for (auto _ : state)
    {
        label->set_text(texts[i ^= 1].Get());
        benchmark::DoNotOptimize(label->get_fittedText().Get());
    }
    state.counters["scale"] = label->scale;
    PexaText::ResetSettings();
}
BENCHMARK(BM_UILabelSetTextAndFit);

// The floor: one line breaking at the size the label ends at.
void BM_UILabelFitFloor(benchmark::State& state)
{
    Ref<UIFont> font = TextBenchBitmapFont();
    Ref<UILabel> label = LabelBenchShrinking(font.Get());
    label->ApplyToTextEngine();
    PexaText::sizeScale = 10.0f / 16.0f;
    PexaText::RefreshMetrics(false);
    Ref<System::String> broken;
    for (auto _ : state)
    {
        PexaText::BreakIntoLines(label->text.Get(), broken, true);
        benchmark::DoNotOptimize(broken.Get());
    }
    PexaText::ResetSettings();
}
BENCHMARK(BM_UILabelFitFloor);

void BM_UILabelOutlinedFill(benchmark::State& state)
{
    Ref<UIFont> font = TextBenchBitmapFont();
    Ref<UILabel> label = LabelBenchShrinking(font.Get());
    label->effectiveAlpha = 1.0f;
    label->set_OutlineStyle(PexaTextEffect::Outline);
    Ref<PexaList<Vector3>> verts = managed::New<PexaList<Vector3>>();
    Ref<PexaList<Vector2>> uvs = managed::New<PexaList<Vector2>>();
    Ref<PexaList<Color32>> cols = managed::New<PexaList<Color32>>();
    for (auto _ : state)
    {
        verts->Clear();
        uvs->Clear();
        cols->Clear();
        label->FillGeometry(verts.Get(), uvs.Get(), cols.Get());
        benchmark::DoNotOptimize(verts->buffer->Data());
    }
    state.counters["vertices"] = verts->size;
    PexaText::ResetSettings();
}
BENCHMARK(BM_UILabelOutlinedFill);

// The floor: copying five times the plain vertices, with their texture coordinates and colours.
void BM_UILabelOutlineMemcpyFloor(benchmark::State& state)
{
    Ref<UIFont> font = TextBenchBitmapFont();
    Ref<UILabel> label = LabelBenchShrinking(font.Get());
    label->effectiveAlpha = 1.0f;
    Ref<PexaList<Vector3>> verts = managed::New<PexaList<Vector3>>();
    Ref<PexaList<Vector2>> uvs = managed::New<PexaList<Vector2>>();
    Ref<PexaList<Color32>> cols = managed::New<PexaList<Color32>>();
    label->FillGeometry(verts.Get(), uvs.Get(), cols.Get());
    const size_t n = static_cast<size_t>(verts->size);
    std::vector<Vector3> p(5 * n);
    std::vector<Vector2> u(5 * n);
    std::vector<Color32> c(5 * n);
    for (auto _ : state)
    {
        for (size_t k = 0; k < 5; ++k)
        {
            std::memcpy(&p[k * n], verts->buffer->Data(), n * sizeof(Vector3));
            std::memcpy(&u[k * n], uvs->buffer->Data(), n * sizeof(Vector2));
            std::memcpy(&c[k * n], cols->buffer->Data(), n * sizeof(Color32));
        }
        benchmark::DoNotOptimize(p.data());
    }
    PexaText::ResetSettings();
}
BENCHMARK(BM_UILabelOutlineMemcpyFloor);
} // namespace

int main(int argc, char** argv)
{
    InitializeThreadMemory();
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    GetDeviceCapabilities().maxTextureSize = 4096;
    StartEngineForTests();
    // Script components need the scripts' metadata and a script manager with the three assemblies.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "orvel-pexa-text-bench";
    std::filesystem::create_directories(data / "Metadata");
    const std::string folder = data.string();
    const char* scriptArgs[] = {""};
    if (!managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat") ||
        !StartScripting(folder.c_str(), folder.c_str(), 1, scriptArgs))
        return 1;
    auto* scripts =
        static_cast<MonoManager*>(Object::CreateObjectByClassID(MonoManager::kClassID, 0, kMemManager, kCreateObjectDefault));
    SetGlobalManager(kMonoManager, scripts);
    scripts->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll"});
    scripts->FinishLoad(0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetGlobalManager(kMonoManager, nullptr);
    DeleteObjectImmediately(scripts);
    StopEngineForTests();
    SetGfxDevice(nullptr);
    std::filesystem::remove_all(data);
    return 0;
}
