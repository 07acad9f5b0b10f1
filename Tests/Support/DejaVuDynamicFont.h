#pragma once
// DejaVu Sans as a dynamic font of the given size for canvas text checks and benchmarks (the program defines
// ORVEL_DEJAVU_FONT_DIR); its glyph texture goes to whatever device the benchmark set.
#include <fstream>
#include <iterator>
#include <vector>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/Texture2D.h"

inline ::Font* DejaVuDynamicFont(int32_t size)
{
    std::ifstream in(ORVEL_DEJAVU_FONT_DIR "/DejaVuSans.ttf", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto* texture = static_cast<Texture2D*>(Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    auto* font = static_cast<::Font*>(Object::CreateObjectByClassID(::Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    font->Reset();
    font->SetConvertCase(::Font::kDynamicFont);
    font->SetFontSize(size);
    font->SetLineSpacing(19.0f);
    font->SetTexture(PPtr<Texture>(texture));
    font->GetFontNames() = {"DejaVu Sans"};
    font->SetFontData(bytes);
    font->FinishLoad(0);
    return font;
}
