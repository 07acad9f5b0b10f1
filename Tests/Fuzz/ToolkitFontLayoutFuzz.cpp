// libFuzzer target over toolkit font data and text: the bytes build a font (glyph table or glyph map, kerning
// pairs, line advance, texel size, version) and a text with caret codes under random settings; the text is
// word-wrapped by a text mesh, measured and laid out into buffers sized for its capacity. Only managed
// exceptions may come out.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Metadata.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Fuzz/FuzzScriptInput.h"
#include "Toolkits/Skrimkit/Text/skrimTextGeometry.h"
#include "Toolkits/Skrimkit/Text/skrimTextMesh.h"

namespace
{
using managed::Array;
using managed::Ref;
using OrvelEngine::Color32;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Skrimkit::skrimFontData;
using Skrimkit::skrimFontGlyph;
using Skrimkit::skrimFontKerningPair;
using Skrimkit::skrimTextGeometry;
using Skrimkit::skrimTextMesh;

class FontFuzzReader
{
public:
    FontFuzzReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    uint8_t Byte() { return m_At < m_Size ? m_Data[m_At++] : 0; }
    float Small() { return static_cast<float>(static_cast<int8_t>(Byte())) / 8.0f; }
    const uint8_t* Rest(size_t& count)
    {
        count = m_Size - m_At;
        return m_Data + m_At;
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_At = 0;
};

Ref<skrimFontGlyph> FontFuzzGlyph(FontFuzzReader& in)
{
    Ref<skrimFontGlyph> glyph = managed::New<skrimFontGlyph>();
    glyph->quadStart = Vector3(in.Small(), in.Small(), 0.0f);
    glyph->quadEnd = Vector3(in.Small(), in.Small(), 0.0f);
    glyph->uvEnd = Vector3(in.Small(), in.Small(), 0.0f);
    glyph->uvRotated = (in.Byte() & 1) != 0;
    glyph->penAdvance = in.Small();
    glyph->channelIndex = in.Byte() % 6;  // 4 and 5 are out of range on purpose
    if ((in.Byte() & 3) != 0)
    {
        glyph->gradientUvs = Array<Vector2>::New(in.Byte() % 5);
    }
    return glyph;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    namespace fs = std::filesystem;
    const std::string folder = (fs::temp_directory_path() / ("toolkit-font-fuzz-" + std::to_string(getpid()))).string();
    fs::create_directories(fs::path(folder) / "Metadata");
    if (!managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat"))
        std::abort();
    const char* args[] = {""};
    if (!StartScripting(folder.c_str(), folder.c_str(), 1, args))
        std::abort();
    fs::remove_all(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FontFuzzReader in(data, size);
    try
    {
        Ref<skrimFontData> font = managed::New<skrimFontData>();
        font->formatVersion = in.Byte() % 4;
        font->lineAdvance = in.Small();
        font->texelScale = Vector2(in.Small(), in.Small());
        font->gradientCount = static_cast<int8_t>(in.Byte());
        font->hasGradients = (in.Byte() & 1) != 0;
        font->packedChannels = (in.Byte() & 1) != 0;
        font->useGlyphMap = (in.Byte() & 1) != 0;
        const int32_t glyphs = in.Byte();
        if (font->useGlyphMap)
        {
            font->glyphMapKeys = managed::New<System::Collections::Generic::List<int32_t>>();
            font->glyphMapValues = managed::New<System::Collections::Generic::List<skrimFontGlyph>>();
            for (int32_t i = 0; i < glyphs; ++i)
            {
                font->glyphMapKeys->Add(in.Byte());
                font->glyphMapValues->Add(FontFuzzGlyph(in));
            }
        }
        else
        {
            font->glyphTable = Array<skrimFontGlyph>::New(glyphs);
            for (int32_t i = 0; i < glyphs; ++i)
                (*font->glyphTable)[i] = (in.Byte() & 7) != 0 ? FontFuzzGlyph(in) : nullptr;
        }
        const int32_t pairs = in.Byte() % 16;
        font->kerningPairs = Array<skrimFontKerningPair>::New(pairs);
        for (int32_t i = 0; i < pairs; ++i)
        {
            Ref<skrimFontKerningPair> pair = managed::New<skrimFontKerningPair>();
            pair->leftCode = in.Byte();
            pair->rightCode = in.Byte();
            pair->kerningOffset = in.Small();
            (*font->kerningPairs)[i] = pair;
        }

        Ref<skrimTextMesh> textMesh = managed::New<skrimTextMesh>();
        textMesh->settings->fontData = font;
        textMesh->settings->formatVersion = 1;
        textMesh->settings->capacity = in.Byte();
        textMesh->settings->anchorPoint = static_cast<int8_t>(in.Byte()) % 12;
        textMesh->settings->inlineStyles = (in.Byte() & 1) != 0;
        textMesh->settings->applyKerning = (in.Byte() & 1) != 0;
        textMesh->settings->wrapEnabled = (in.Byte() & 1) != 0;
        textMesh->settings->wrapWidth = in.Byte();
        textMesh->settings->gradientIndex = in.Byte();
        textMesh->settings->letterSpacing = in.Small();

        size_t restSize = 0;
        const uint8_t* rest = in.Rest(restSize);
        std::u16string chars;
        for (size_t i = 0; i + 1 < restSize; i += 2)
            chars.push_back(static_cast<char16_t>(rest[i] | (rest[i + 1] << 8)));
        Ref<System::String> text = System::String::NewUtf16(chars.data(), static_cast<int32_t>(chars.size()));

        font->BuildGlyphMap();
        Ref<System::String> wrapped = textMesh->ApplyFormatting(text.Get());
        Ref<Skrimkit::skrimTextGeometryInput> input =
            skrimTextGeometry::PrepareInput(textMesh->settings.Get(), font.Get(), wrapped.Get());
        skrimTextGeometry::MeasureLines(wrapped.Get(), input.Get());
        int32_t vertexCount = 0;
        int32_t indexCount = 0;
        skrimTextGeometry::GetBufferSizes(input.Get(), vertexCount, indexCount);
        Ref<Array<Vector3>> vertices = Array<Vector3>::New(vertexCount);
        Ref<Array<Vector2>> uvs = Array<Vector2>::New(vertexCount);
        Ref<Array<Vector2>> uv2s = Array<Vector2>::New(vertexCount);
        Ref<Array<Color32>> colors = Array<Color32>::New(vertexCount);
        Ref<Array<int32_t>> indices = Array<int32_t>::New(indexCount);
        skrimTextGeometry::FillGeometry(vertices.Get(), uvs.Get(), uv2s.Get(), colors.Get(), 0, input.Get());
        skrimTextGeometry::FillIndices(indices.Get(), 0, 0, input.Get());
    }
    catch (const managed::ManagedException& exception)
    {
        StopOnMissingEngineCall(exception);
    }
    EndScriptFuzzInput();
    return 0;
}
