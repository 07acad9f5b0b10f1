// Text costs. Layout: a 1,000-character paragraph laid out in DejaVu Sans at 24 px with wrapping, against
// HarfBuzz shaping the same text with the same face and size (glyphs and advances, no line breaking): the
// floor of turning characters into positioned glyphs. Drawing: a cached 100-character text streamed through
// the OpenGL ES 2.0 device's shared dynamic buffer, against glBufferSubData and glDrawElements of the same
// bytes with a raw program. GUI texts: 100 GUIText draws of the same cached string (anchor offset, pixel matrix,
// the font material's pass, the shared buffer), against 100 glBufferSubData and glDrawElements of its bytes.
#include <benchmark/benchmark.h>

#include <hb-ft.h>
#include <hb.h>

#include <cfloat>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/GUIElements.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextLayout.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tests/Support/GameObjectWithTransform.h"
#include "Tests/Support/GLTestProgram.h"

namespace
{
const char kTextBenchFontFile[] = ORVEL_DEJAVU_FONT_DIR "/DejaVuSans.ttf";
const int kTextBenchSize = 24;

int TextBenchQuiet(int, const char*, va_list) { return 0; }

GfxDeviceGLES20* TextBenchDevice()
{
    static GfxDeviceGLES20* device = [] {
        SetConsolePrintHook(&TextBenchQuiet);
        StartEngineForTests();
        GfxDeviceGLES20* created = GfxDeviceGLES20::Create(kGfxRendererOpenGLES20, 64, 64);
        if (created != nullptr)
        {
            SetGfxDevice(created);
            static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            created->SetProjectionMatrix(identity);
            created->SetViewMatrix(identity);
            created->SetViewport(0, 0, 64, 64);
        }
        return created;
    }();
    return device;
}

std::vector<char> TextBenchFontBytes()
{
    std::ifstream in(kTextBenchFontFile, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Font* TextBenchFont()
{
    static Font* font = [] {
        Texture2D* texture =
            static_cast<Texture2D*>(Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        Font* made = static_cast<Font*>(Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
        made->Reset();
        made->SetConvertCase(Font::kDynamicFont);
        made->SetFontSize(kTextBenchSize);
        made->SetLineSpacing(28.0f);
        made->SetTexture(PPtr<Texture>(texture));
        made->GetFontNames() = {"DejaVu Sans"};
        made->SetFontData(TextBenchFontBytes());
        made->FinishLoad(0);
        return made;
    }();
    return font;
}

std::u16string Paragraph(size_t length)
{
    const std::u16string words = u"The quick brown fox jumps over the lazy dog while AVA waits. ";
    std::u16string text;
    while (text.size() < length)
        text += words;
    text.resize(length);
    return text;
}

void BM_TextLayout_Paragraph(benchmark::State& state)
{
    if (TextBenchDevice() == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    const std::u16string text = Paragraph(1000);
    TextLayoutSettings settings;
    settings.text.CopyFrom(reinterpret_cast<const uint16_t*>(text.data()), int32_t(text.size()));
    settings.font = TextBenchFont();
    settings.fontSize = kTextBenchSize;
    settings.maxWidth = 600.0f;
    settings.maxHeight = FLT_MAX;
    std::vector<UIVertex> vertices;
    for (auto _ : state)
    {
        TextLayout layout(settings, vertices);
        layout.PrepareLayout();
        benchmark::DoNotOptimize(layout.LayOutText());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_TextLayout_Paragraph);

void BM_TextLayout_HarfBuzzShape(benchmark::State& state)
{
    FT_Library library;
    FT_Init_FreeType(&library);
    FT_Face face;
    FT_New_Face(library, kTextBenchFontFile, 0, &face);
    FT_Set_Char_Size(face, 0, kTextBenchSize * 64, 72, 72);
    hb_font_t* font = hb_ft_font_create_referenced(face);
    const std::u16string text = Paragraph(1000);
    hb_buffer_t* buffer = hb_buffer_create();
    for (auto _ : state)
    {
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), 0,
                            int(text.size()));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, nullptr, 0);
        benchmark::DoNotOptimize(hb_buffer_get_glyph_positions(buffer, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(text.size()));
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_TextLayout_HarfBuzzShape);

VertexChannelBinding TextBenchBinding()
{
    VertexChannelBinding binding;
    binding.Bind(kShaderChannelVertex, 1);
    binding.Bind(kShaderChannelColor, 2);
    return binding;
}

CachedTextGenerator* HundredCharacters()
{
    const std::u16string text = Paragraph(100);
    UTF16String holder;
    holder.CopyFrom(reinterpret_cast<const uint16_t*>(text.data()), int32_t(text.size()));
    return GetCachedTextGenerator(holder, TextBenchFont(), 0, 0, false, false, ColorRGBA32(255, 255, 255, 255),
                                  kTextBenchSize, 0.0f, 4.0f, 1.0f, 0);
}

void BM_RenderCachedText_Device(benchmark::State& state)
{
    if (TextBenchDevice() == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    CachedTextGenerator* entry = HundredCharacters();
    const VertexChannelBinding binding = TextBenchBinding();
    for (auto _ : state)
    {
        RenderCachedTextMesh(*entry, binding);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    ClearCachedTextGenerators();
}
BENCHMARK(BM_RenderCachedText_Device);

// A raw program and stream buffers for a mesh's bytes: the floor the device's draws are measured against.
class RawTextDrawer
{
public:
    explicit RawTextDrawer(const Mesh& mesh)
        : m_Vertices(size_t(mesh.GetVertexCount()) * 24), m_Indices(mesh.GetTotalIndexCount())
    {
        std::memcpy(m_Indices.data(), mesh.GetIndexBuffer().data(), m_Indices.size() * 2);
        std::string log;
        m_Program = LinkTestProgram(
            "attribute vec4 p; attribute vec4 c; varying vec4 v; void main() { v = c; gl_Position = p; }",
            "precision mediump float; varying vec4 v; void main() { gl_FragColor = v; }", log, {"p", "c"});
        glGenBuffers(2, m_Buffers);
        glBindBuffer(GL_ARRAY_BUFFER, m_Buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_Vertices.size()), nullptr, GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_Indices.size() * 2), nullptr, GL_STREAM_DRAW);
        glUseProgram(m_Program);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
    }
    ~RawTextDrawer()
    {
        glDisableVertexAttribArray(0);
        glDisableVertexAttribArray(1);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDeleteBuffers(2, m_Buffers);
        glUseProgram(0);
        glDeleteProgram(m_Program);
    }
    RawTextDrawer(const RawTextDrawer&) = delete;
    RawTextDrawer& operator=(const RawTextDrawer&) = delete;

    void Draw()
    {
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_Vertices.size()), m_Vertices.data());
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(m_Indices.size() * 2), m_Indices.data());
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, 24, reinterpret_cast<const void*>(12));
        glDrawElements(GL_TRIANGLES, GLsizei(m_Indices.size()), GL_UNSIGNED_SHORT, nullptr);
    }

private:
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    GLuint m_Program = 0;
    GLuint m_Buffers[2] = {};
};

void BM_RenderCachedText_RawBufferSubData(benchmark::State& state)
{
    if (TextBenchDevice() == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    {
        RawTextDrawer raw(*HundredCharacters()->mesh);
        for (auto _ : state)
        {
            raw.Draw();
            glFinish();
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
    ClearCachedTextGenerators();
}
BENCHMARK(BM_RenderCachedText_RawBufferSubData);

constexpr int kGUITextBenchDraws = 100;

std::string GUITextBenchShaderText()
{
    std::ifstream in(ORVEL_FONT_SHADER);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A GUI text of 20 characters in the benchmark font, drawn through the font shader.
GUIText* GUITextBenchText()
{
    static GUIText* text = [] {
        auto* shader = static_cast<Shader*>(Object::CreateObjectByClassID(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        shader->SetScriptAndReparse(GUITextBenchShaderText());
        TextBenchFont()->SetMaterial(PPtr<Orvel::Material>(Orvel::Material::CreateMaterial(shader, 13)));
        Orvel::GameObject* gameObject = NewGameObjectWithTransform();
        auto* made = static_cast<GUIText*>(
            Object::CreateObjectByClassID(GUIText::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        made->Reset();
        gameObject->AttachComponent(*made);
        gameObject->GetTransform()->SetPosition(Vector3f(0.1f, 0.5f, 0.0f));
        made->SetFont(TextBenchFont());
        made->SetFontSize(kTextBenchSize);
        made->SetText("Orvel GUI: 20 chars.");
        return made;
    }();
    return text;
}

void BM_GUITextDraws_Hundred(benchmark::State& state)
{
    if (TextBenchDevice() == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    GUIText* text = GUITextBenchText();
    const Rectf camera(0, 0, 64, 64);
    for (auto _ : state)
    {
        for (int i = 0; i < kGUITextBenchDraws; ++i)
            text->Draw(camera);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kGUITextBenchDraws);
}
BENCHMARK(BM_GUITextDraws_Hundred);

void BM_GUITextDraws_RawDrawElements(benchmark::State& state)
{
    if (TextBenchDevice() == nullptr)
    {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    GUITextBenchText();
    UTF16String holder("Orvel GUI: 20 chars.");
    const CachedTextGenerator* entry = GetCachedTextGenerator(holder, TextBenchFont(), 0, 0, true, true,
                                                              ColorRGBA32(255, 255, 255, 255), kTextBenchSize, 0.0f,
                                                              4.0f, 1.0f, 0);
    RawTextDrawer raw(*entry->mesh);
    for (auto _ : state)
    {
        for (int i = 0; i < kGUITextBenchDraws; ++i)
            raw.Draw();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kGUITextBenchDraws);
}
BENCHMARK(BM_GUITextDraws_RawDrawElements);
} // namespace

ORVEL_BENCHMARK_MAIN();
