// libFuzzer target over rich-text markup and the text layout: the first 24 bytes are settings, the rest is
// UTF-16 text (markup included). Both a dynamic font over DejaVu Sans and a bitmap font lay it out, the first
// through the cache of laid-out texts as well.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "Platform/Host/DeviceProfile.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/FormatTagParser.h"
#include "Runtime/Text/TextLayout.h"
#include "Runtime/Textures/Texture2D.h"
#include "Tests/Fuzz/FuzzDeviceLog.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
Font* g_DynamicFont = nullptr;
Font* g_BitmapFont = nullptr;

Font* MakeFuzzFont(bool dynamic)
{
    Font* font = static_cast<Font*>(Object::CreateObjectByClassID(Font::kClassID, 0, kMemFont, kCreateObjectDefault));
    font->Reset();
    font->SetFontSize(16);
    font->SetLineSpacing(19.0f);
    font->SetAscent(15.0f);
    if (!dynamic)
    {
        for (uint32_t c = 0x20; c < 0x80; ++c)
            font->AddCharacterRecord(Rectf(0, 0, 0.1f, 0.1f), Rectf(0, 0, 8, 10), c == ' ' ? 4.0f : 9.0f, c, c & 1,
                                     0, 0);
        font->GetKerningValues().push_back({'A', 'V', -2.0f});
        return font;
    }
    font->SetConvertCase(Font::kDynamicFont);
    font->GetFontNames().push_back("DejaVu Sans");
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    font->SetFontData(std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    Texture2D* texture =
        static_cast<Texture2D*>(Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->Reset();
    font->SetTexture(PPtr<Texture>(texture));
    font->FinishLoad(0);
    return font;
}

template <class T>
T TakeFuzzValue(const uint8_t*& data, size_t& size)
{
    T value{};
    if (size >= sizeof(T))
    {
        std::memcpy(&value, data, sizeof(T));
        data += sizeof(T);
        size -= sizeof(T);
    }
    return value;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    host::DeviceProfile profile = host::GetDeviceProfile();
    profile.fontFolders.clear();
    profile.fontCatalogue.clear();
    host::SetDeviceProfile(profile);
    SetGfxDevice(new RecordingGfxDevice());
    InstallTextGeneratorCacheSlots();
    g_DynamicFont = MakeFuzzFont(true);
    g_BitmapFont = MakeFuzzFont(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClearDeviceLogAtEnd clearDeviceLog;
    const uint8_t flags = TakeFuzzValue<uint8_t>(data, size);
    const int8_t fontSize = TakeFuzzValue<int8_t>(data, size);
    const int8_t alignment = TakeFuzzValue<int8_t>(data, size);
    const int8_t tabSize = TakeFuzzValue<int8_t>(data, size);
    const float maxWidth = TakeFuzzValue<float>(data, size);
    const float maxHeight = TakeFuzzValue<float>(data, size);
    const float lineSpacing = TakeFuzzValue<float>(data, size);
    const float sizeScale = TakeFuzzValue<float>(data, size);
    const uint8_t anchor = TakeFuzzValue<uint8_t>(data, size);
    TakeFuzzValue<uint8_t>(data, size);
    TakeFuzzValue<uint16_t>(data, size);

    std::vector<uint16_t> text(size / 2);
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * 2);

    std::vector<FormatTag> tags;
    ParseFormatTags(text.data(), int32_t(text.size()), tags);

    TextLayoutSettings settings;
    settings.text.CopyFrom(text.data(), int32_t(text.size()));
    settings.font = (flags & 1) != 0 ? g_DynamicFont : g_BitmapFont;
    settings.fontSize = fontSize;
    settings.sizeScale = std::isfinite(sizeScale) ? std::fmod(sizeScale, 4.0f) : 1.0f;
    settings.tagSizeFactor = (flags & 64) != 0 ? 0.5f : 1.0f;
    settings.maxWidth = maxWidth;
    settings.maxHeight = (flags & 32) != 0 ? FLT_MAX : maxHeight;
    settings.richText = (flags & 2) != 0;
    settings.pixelCorrect = (flags & 4) != 0;
    settings.keepGoing = (flags & 8) != 0;
    settings.fontStyle = (flags >> 4) & 1;
    settings.lineSpacing = lineSpacing;
    settings.alignment = alignment;
    settings.tabSize = tabSize;
    std::vector<UIVertex> vertices;
    TextLayout layout(settings, vertices);
    layout.PrepareLayout();
    layout.LayOutText();
    layout.GetTextRect();

    if ((flags & 128) != 0)
    {
        CachedTextGenerator* entry =
            GetCachedTextGenerator(settings.text, settings.font, anchor % 10, anchor % 4, settings.richText,
                                   settings.pixelCorrect, ColorRGBA32(1, 2, 3, 4), fontSize, maxWidth, float(tabSize),
                                   lineSpacing, settings.fontStyle);
        GetCachedCursorPosition(*entry, Rectf(0, 0, 100, 100), fontSize);
        ClearCachedTextGenerators();
    }
    return 0;
}
