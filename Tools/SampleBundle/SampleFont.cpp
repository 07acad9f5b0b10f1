#include "Tools/SampleBundle/SampleFont.h"

#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace samplefont
{
namespace
{
const char kName[] = "Arial.ttf";
const int kFontSize = 16;

struct KerningPair
{
    uint16_t first, second;
    float amount;
};

struct FontFigures
{
    float ascent = 0, lineSpacing = 0;
    std::vector<KerningPair> kerning; // ascending by (first, second)
};

bool MeasureFont(const std::vector<uint8_t>& bytes, FontFigures& figures)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    bool ok = FT_New_Memory_Face(library, bytes.data(), FT_Long(bytes.size()), 0, &face) == 0 &&
              FT_Set_Char_Size(face, 0, kFontSize * 64, 72, 72) == 0;
    if (ok)
    {
        figures.ascent = float(face->size->metrics.ascender) / 64.0f;
        figures.lineSpacing = float(face->size->metrics.height) / 64.0f;
        for (uint16_t first = 32; first < 127; ++first)
            for (uint16_t second = 32; second < 127; ++second)
            {
                FT_Vector kern{0, 0};
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, first), FT_Get_Char_Index(face, second),
                                   FT_KERNING_UNFITTED, &kern) == 0 &&
                    kern.x != 0)
                    figures.kerning.push_back({first, second, float(kern.x) / 64.0f});
            }
    }
    if (face != nullptr)
        FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}
} // namespace

std::vector<uint8_t> FontBody(const std::string& fontFile)
{
    std::ifstream in(fontFile, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FontFigures figures;
    if (bytes.empty() || !MeasureFont(bytes, figures))
    {
        fprintf(stderr, "orvel-sample-bundle: cannot read the font '%s'\n", fontFile.c_str());
        return {};
    }
    ObjectBodyWriter body;
    body.String(kName).Int32(0).Float(1.0f).Float(figures.lineSpacing).Int32(1).Int32(0).Int32(-2);
    body.PPtr(0, kMaterialLocalID).Int32(0).PPtr(0, kTextureLocalID);
    body.Int32(int32_t(figures.kerning.size()));
    for (const KerningPair& pair : figures.kerning)
        body.Int16(int16_t(pair.first)).Int16(int16_t(pair.second)).Float(pair.amount);
    body.Float(0.1f).Align().Typeless(bytes);
    body.Float(float(kFontSize)).Float(figures.ascent).UInt32Value(0);
    body.Int32(1).String("Arial").Int32(0).Align().Int32(0);
    return body.Bytes();
}

std::vector<uint8_t> MaterialBody()
{
    ObjectBodyWriter body;
    body.String(kName).PPtr(0, kShaderLocalID).Int32(0).Int32(-1);
    body.Int32(1).String("_MainTex").PPtr(0, kTextureLocalID).Float(1).Float(1).Float(0).Float(0);
    body.Int32(0).Int32(0);
    return body.Bytes();
}

std::vector<uint8_t> FontMatBody()
{
    ObjectBodyWriter body;
    body.String("Font.mat").PPtr(0, kShaderLocalID).Int32(0).Int32(-1);
    body.Int32(0).Int32(0).Int32(0);
    return body.Bytes();
}

std::vector<uint8_t> TextureBody()
{
    std::vector<uint8_t> bytes;
    Object* object = Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault);
    if (object == nullptr)
        return bytes;
    Texture2D& texture = *static_cast<Texture2D*>(object);
    texture.Reset();
    texture.SetName(kName);
    if (texture.InitTexture(256, 256, kTexFormatAlpha8))
    {
        memset(texture.GetRawImageData(), 0, size_t(texture.GetCompleteImageSize()));
        WriteObjectToMemory(texture, bytes, 0);
    }
    DeleteObjectImmediately(object);
    return bytes;
}
} // namespace samplefont
