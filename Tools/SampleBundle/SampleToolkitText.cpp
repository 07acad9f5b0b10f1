#include "Tools/SampleBundle/SampleToolkitText.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/BitmapFont/BitmapFontPage.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampletoolkittext
{
namespace
{
constexpr int32_t kToolkitTextTransformClass = 4;
constexpr int32_t kToolkitTextMaterialClass = 21;
constexpr int32_t kToolkitTextMeshRendererClass = 23;
constexpr int32_t kToolkitTextMeshFilterClass = 33;
constexpr int32_t kToolkitTextBehaviourClass = 114;
constexpr int32_t kToolkitTextFirstCode = 32;
constexpr int32_t kToolkitTextLastCode = 126;

// The page as an RGBA texture: white, the glyph coverage as alpha, rows turned so that row 0 is the bottom.
std::vector<uint8_t> ToolkitTextTextureBody(const bitmapfont::Page& page)
{
    std::vector<uint8_t> bytes;
    Object* object = Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return bytes;
    Texture2D& texture = *static_cast<Texture2D*>(object);
    texture.Reset();
    texture.SetName("SampleToolkitFontAtlas");
    if (texture.InitTexture(page.width, page.height, kTexFormatRGBA32))
    {
        uint8_t* pixels = texture.GetRawImageData();
        for (int32_t y = 0; y < page.height; ++y)
            for (int32_t x = 0; x < page.width; ++x)
            {
                uint8_t* texel = pixels + (size_t(page.height - 1 - y) * size_t(page.width) + size_t(x)) * 4;
                texel[0] = texel[1] = texel[2] = 255;
                texel[3] = page.alpha[size_t(y) * size_t(page.width) + size_t(x)];
            }
        WriteObjectToMemory(texture, bytes, 0);
    }
    DeleteObjectImmediately(object);
    return bytes;
}

std::vector<uint8_t> ToolkitTextMaterialBody(int32_t shader, int32_t texture, int32_t renderQueue)
{
    ObjectBodyWriter body;
    body.String("SampleToolkitFont").PPtr(0, shader).Int32(0).Int32(renderQueue);
    body.Int32(1).String("_MainTex").PPtr(0, texture).Float(1).Float(1).Float(0).Float(0);
    body.Int32(0).Int32(0);
    return body.Bytes();
}

void ToolkitTextVector3(ObjectBodyWriter& body, float x, float y)
{
    body.Float(x).Float(y).Float(0.0f);
}

// The distance between base lines, in text units: the face's size and a fifth of it between lines.
float ToolkitTextLineAdvance(const bitmapfont::Page& page)
{
    return float(page.pixelSize) * 1.2f * kUnitsPerFontPixel;
}

// One glyph record: its quad from the pen (y up), its texture corners, its advance. The text layout puts the pen
// one line advance below the line's top, so the quad stands above the pen: the page's offsets count down from the
// line's top.
void ToolkitTextGlyphFields(ObjectBodyWriter& body, const bitmapfont::Glyph* glyph, const bitmapfont::Page& page)
{
    if (glyph == nullptr)
    {
        for (int i = 0; i < 4; ++i)
            ToolkitTextVector3(body, 0.0f, 0.0f);
        body.Bool(false).Align().Int32(0).Float(0.0f).Int32(0);
        return;
    }
    const float u = kUnitsPerFontPixel;
    const float top = ToolkitTextLineAdvance(page);
    ToolkitTextVector3(body, glyph->offsetX * u, top - glyph->offsetY * u);
    ToolkitTextVector3(body, (glyph->offsetX + glyph->width) * u, top - (glyph->offsetY + glyph->height) * u);
    const float w = float(page.width), h = float(page.height);
    ToolkitTextVector3(body, glyph->x / w, 1.0f - glyph->y / h);
    ToolkitTextVector3(body, (glyph->x + glyph->width) / w, 1.0f - (glyph->y + glyph->height) / h);
    body.Bool(false).Align();               // not rotated
    body.Int32(0);                          // no gradient corners
    body.Float(glyph->advance * u).Int32(0); // advance, channel
}

std::vector<uint8_t> ToolkitTextFontBody(int32_t gameObject, int32_t material, const bitmapfont::Page& page)
{
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, samplesprites::kFontScriptLocalID);
    body.Int32(2).Float(ToolkitTextLineAdvance(page)); // format, line advance
    // The table by character code up to '~'; codes without a glyph stay empty.
    body.Int32(kToolkitTextLastCode + 1);
    for (int32_t code = 0; code <= kToolkitTextLastCode; ++code)
    {
        const bitmapfont::Glyph* found = nullptr;
        for (const bitmapfont::Glyph& glyph : page.glyphs)
            if (glyph.code == code)
                found = &glyph;
        ToolkitTextGlyphFields(body, found, page);
    }
    body.Int32(0).Int32(0);                          // no glyph map keys, values
    body.Int32(0).Int32(0);                          // no platform names, fonts
    body.Bool(false).Align().Bool(false).Align();    // no platform fonts, built by the engine's tools
    body.Bool(false).Align().Bool(false).Align();    // shared material, channels not packed
    body.Bool(false).Align();                        // straight alpha
    body.PPtr(0, 0).Bool(false).Align();             // no source collection, the table rather than a map
    body.Int32(static_cast<int32_t>(page.kerning.size()));
    for (const bitmapfont::KerningPair& pair : page.kerning)
        body.Int32(pair.previous).Int32(pair.next).Float(pair.amount * kUnitsPerFontPixel);
    body.PPtr(0, 0).PPtr(0, material).PPtr(0, 0);    // build source, material, gradient texture
    body.Bool(false).Align().Int32(0);               // no gradients
    body.Float(kUnitsPerFontPixel).Float(kUnitsPerFontPixel).Float(1.0f).Float(1.0f);
    return body.Bytes();
}

} // namespace

bool AddToolkitFont(SerializedFileWriter& file, int32_t id, int32_t shaderLocalID, const std::string& fontFile,
                    int32_t renderQueue)
{
    std::u32string characters;
    for (int32_t code = kToolkitTextFirstCode; code <= kToolkitTextLastCode; ++code)
        characters.push_back(char32_t(code));
    bitmapfont::Page page;
    std::string error;
    if (!bitmapfont::RenderPage(fontFile, kFontPixelSize, characters, 512, page, error))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot rasterise the toolkit font: %s\n", error.c_str());
        return false;
    }
    const std::vector<uint8_t> texture = ToolkitTextTextureBody(page);
    if (texture.empty())
        return false;
    file.AddObject(id + 0, Texture2D::kClassID, texture);
    file.AddObject(id + 1, kToolkitTextMaterialClass, ToolkitTextMaterialBody(shaderLocalID, id + 0, renderQueue));
    file.AddObject(id + 2, 1, samplesprites::GameObjectBodyWith("SampleToolkitFont", {{kToolkitTextTransformClass, id + 3},
                                                                                     {kToolkitTextBehaviourClass, id + 4}}));
    file.AddObject(id + 3, kToolkitTextTransformClass, samplesprites::PlacedTransformBody(id + 2, 0, 0, 0));
    file.AddObject(id + 4, kToolkitTextBehaviourClass, ToolkitTextFontBody(id + 2, id + 1, page));
    return true;
}

std::vector<uint8_t> TextMeshBody(int32_t gameObject, int32_t font, const char* text, const uint8_t (&color)[3], float scale)
{
    const float r = color[0] / 255.0f, g = color[1] / 255.0f, b = color[2] / 255.0f;
    ObjectBodyWriter body;
    samplesprites::AddBehaviourHeader(body, gameObject, samplesprites::kTextMeshScriptLocalID);
    body.PPtr(0, 0).String("");                                          // legacy font, text
    body.Float(1).Float(1).Float(1).Float(1).Float(1).Float(1).Float(1).Float(1); // legacy colours
    body.Bool(false).Align().Int32(0).Int32(0);                          // legacy gradient, index, anchor
    body.Float(1.0f).Float(1.0f).Float(1.0f);                            // legacy scale
    body.Bool(false).Align().Int32(16).Bool(false).Align().Bool(false).Align().Int32(0).Float(0).Float(0);
    // The settings record.
    body.Int32(1).PPtr(0, font).String(text);
    body.Float(r).Float(g).Float(b).Float(1.0f).Float(r).Float(g).Float(b).Float(1.0f);
    body.Bool(false).Align().Int32(0).Int32(4).Int32(0);                 // no gradient, anchor 4, draw order
    body.Float(scale).Float(scale).Float(scale);                         // scale
    body.Bool(true).Align().Int32(16);                                   // kerning, capacity
    body.Bool(false).Align().Bool(false).Align().Int32(0).Float(0).Float(0); // no codes, no wrapping, spacing
    return body.Bytes();
}

bool AddToolkitTextObjects(SerializedFileWriter& file, int32_t id, int32_t shaderLocalID, const std::string& fontFile)
{
    if (!AddToolkitFont(file, id, shaderLocalID, fontFile))
        return false;
    file.AddObject(id + 5, 1, samplesprites::GameObjectBodyWith("SampleDigits", {{kToolkitTextTransformClass, id + 6},
                                                                                {kToolkitTextMeshFilterClass, id + 7},
                                                                                {kToolkitTextMeshRendererClass, id + 8},
                                                                                {kToolkitTextBehaviourClass, id + 9}}));
    file.AddObject(id + 6, kToolkitTextTransformClass,
                   samplesprites::PlacedTransformBody(id + 5, kDigitsX, kDigitsY, kDigitsDistance));
    file.AddObject(id + 7, kToolkitTextMeshFilterClass, samplesprites::EmptyFilterBody(id + 5));
    file.AddObject(id + 8, kToolkitTextMeshRendererClass, samplesprites::UnlitRendererBody(id + 5, id + 1));
    file.AddObject(id + 9, kToolkitTextBehaviourClass, TextMeshBody(id + 5, id + 4, kDigits, kDigitsColor));
    return true;
}
} // namespace sampletoolkittext
