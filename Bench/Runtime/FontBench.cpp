// Font costs. First fill: the 95 printable ASCII glyphs at 32 px packed into a fresh dynamic font on the
// OpenGL ES 2.0 device against FreeType's load and render of the same glyphs alone (the floor: what is above
// it is packing and upload). Lookups: HasCharacter over a cached 1,000-character text against
// std::unordered_map lookups of the same keys. The system font map built from the machine's font folders.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Bench/BenchMain.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/SystemFonts.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"

namespace
{
const char kFontFile[] = ORVEL_DEJAVU_FONT_DIR "/DejaVuSans.ttf";

int QuietConsole(int, const char*, va_list) { return 0; }

// The engine and an OpenGL ES 2.0 device on Mesa, once.
bool StartOnce()
{
    static bool ready = [] {
        SetConsolePrintHook(&QuietConsole);
        StartEngineForTests();
        GfxDeviceGLES20* device = GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 64, 64);
        if (device == nullptr)
            return false;
        SetGfxDevice(device);
        return true;
    }();
    return ready;
}

std::vector<char> FontBytes()
{
    std::ifstream in(kFontFile, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct BenchFont
{
    Texture2D* texture = nullptr;
    Font* font = nullptr;

    explicit BenchFont(int size)
    {
        texture = static_cast<Texture2D*>(Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        font = static_cast<Font*>(Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
        font->Reset();
        font->SetConvertCase(Font::kDynamicFont);
        font->SetFontSize(size);
        font->SetTexture(PPtr<Texture>(texture));
        font->GetFontNames() = {"Arial"};
        font->SetFontData(FontBytes());
        font->FinishLoad(0);
    }
    ~BenchFont()
    {
        DeleteObjectImmediately(font);
        DeleteObjectImmediately(texture);
    }
};

std::vector<uint16_t> PrintableAscii()
{
    std::vector<uint16_t> text;
    for (uint16_t c = 32; c < 127; ++c)
        text.push_back(c);
    return text;
}

void BM_FirstFillOfPrintableAsciiAt32(benchmark::State& state)
{
    if (!StartOnce())
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    const std::vector<uint16_t> text = PrintableAscii();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto font = std::make_unique<BenchFont>(32);
        state.ResumeTiming();
        benchmark::DoNotOptimize(font->font->CacheCharactersForText(text.data(), int(text.size()), 0, 0, {}));
        state.PauseTiming();
        font.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_FirstFillOfPrintableAsciiAt32)->Unit(benchmark::kMicrosecond);

void BM_FreeTypeLoadAndRenderAlone(benchmark::State& state)
{
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    FT_New_Face(library, kFontFile, 0, &face);
    FT_Set_Char_Size(face, 0, 32 * 64, 72, 72);
    const std::vector<uint16_t> text = PrintableAscii();
    for (auto _ : state)
        for (uint16_t c : text)
        {
            FT_Load_Char(face, c, FT_LOAD_NO_HINTING);
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_FreeTypeLoadAndRenderAlone)->Unit(benchmark::kMicrosecond);

// 1,000 characters: printable ASCII, Latin-1 letters, Greek and Cyrillic (sized-table keys past 255).
std::vector<uint16_t> LookupText()
{
    std::vector<uint16_t> text;
    for (int i = 0; text.size() < 1000; ++i)
    {
        const uint16_t ranges[4][2] = {{32, 127}, {0xC0, 0x100}, {0x391, 0x3CA}, {0x410, 0x450}};
        const auto& range = ranges[i % 4];
        text.push_back(uint16_t(range[0] + (i * 7) % (range[1] - range[0])));
    }
    return text;
}

void BM_HasCharacterOverACachedText(benchmark::State& state)
{
    if (!StartOnce())
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    GetDeviceCapabilities().maxTextureSize = std::max(GetDeviceCapabilities().maxTextureSize, 1024);
    BenchFont font(16);
    const std::vector<uint16_t> text = LookupText();
    font.font->CacheCharactersForText(text.data(), int(text.size()), 0, 0, {});
    for (auto _ : state)
        for (uint16_t c : text)
            benchmark::DoNotOptimize(font.font->HasCharacter(c, 0, 0));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_HasCharacterOverACachedText);

void BM_UnorderedMapOfTheSameKeys(benchmark::State& state)
{
    const std::vector<uint16_t> text = LookupText();
    std::unordered_map<uint64_t, CharacterInfo> map;
    for (uint16_t c : text)
        map[uint64_t(c) << 32] = CharacterInfo();
    for (auto _ : state)
        for (uint16_t c : text)
        {
            auto it = map.find(uint64_t(c) << 32);
            if (it != map.end())
                it->second.lastUsedFrame = 1;
            benchmark::DoNotOptimize(it);
        }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_UnorderedMapOfTheSameKeys);

// The only benchmark that scans this machine's font folders (the default device profile).
void BM_BuildSystemFontMap(benchmark::State& state)
{
    StartOnce();
    for (auto _ : state)
    {
        BuildSystemFontMap();
        benchmark::DoNotOptimize(GetSystemFontMap()->size());
        DestroySystemFontMap();
    }
}
BENCHMARK(BM_BuildSystemFontMap)->Unit(benchmark::kMillisecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
