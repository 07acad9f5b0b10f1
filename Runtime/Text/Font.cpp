#include "Runtime/Text/Font.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/CachedTextGenerator.h"
#include "Runtime/Text/FontEngine.h"
#include "Runtime/Text/TextMesh.h"
#include "Runtime/Textures/Texture.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const char kOverrideError[] = "Font size and style overrides are only supported for dynamic fonts.";

// The stored size is a float; in memory it is its integer part, saturated, and 0 for NaN.
int32_t TruncateFontSize(float size)
{
    if (std::isnan(size))
        return 0;
    if (size >= 2147483647.0f)
        return std::numeric_limits<int32_t>::max();
    if (size <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(size);
}

typedef std::map<std::pair<UInt16, UInt16>, float> StoredKerning;
} // namespace

template <class TransferFunction>
void Font::Transfer(TransferFunction& transfer)
{
    // Reading replaces m_FontData, which the embedded faces read in place.
    if constexpr (TransferFunction::IsReading())
        CloseFaces();
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
    transfer.Transfer(m_Kerning, "m_Kerning");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_CharacterSpacing, "m_CharacterSpacing");
    transfer.Transfer(m_CharacterPadding, "m_CharacterPadding");
    transfer.Transfer(m_ConvertCase, "m_ConvertCase");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    if (IsDynamic())
    {
        // A dynamic font's records live only until the next clear: written empty, read and dropped.
        std::vector<CharacterInfo> discarded;
        transfer.Transfer(discarded, "m_CharacterRects");
    }
    else
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    transfer.Transfer(m_Texture, "m_Texture", kHideInEditorMask);

    // Stored as a map: reading sorts the pairs and keeps the first of two equal keys.
    StoredKerning kerning;
    if constexpr (!TransferFunction::IsReading())
        for (const KerningEntry& entry : m_KerningValues)
            kerning.emplace(std::make_pair(entry.first, entry.second), entry.amount);
    transfer.Transfer(kerning, "m_KerningValues", kHideInEditorMask);
    if constexpr (TransferFunction::IsReading())
    {
        m_KerningValues.clear();
        m_KerningValues.reserve(kerning.size());
        for (const auto& [key, amount] : kerning)
            m_KerningValues.push_back({key.first, key.second, amount});
    }

    transfer.Transfer(m_PixelScale, "m_PixelScale", kHideInEditorMask);
    transfer.Align();
    transfer.Transfer(m_FontData, "m_FontData", kHideInEditorMask);
    transfer.Align();
    float fontSize = static_cast<float>(m_FontSize);
    transfer.Transfer(fontSize, "m_FontSize", kHideInEditorMask);
    if constexpr (TransferFunction::IsReading())
        m_FontSize = TruncateFontSize(fontSize);
    transfer.Transfer(m_Ascent, "m_Ascent", kHideInEditorMask);
    transfer.Transfer(m_DefaultStyle, "m_DefaultStyle", kHideInEditorMask);
    transfer.Transfer(m_FontNames, "m_FontNames", kHideInEditorMask);
    transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", kHideInEditorMask);
    transfer.Align();
    transfer.Transfer(m_FontRenderingMode, "m_FontRenderingMode");
    if constexpr (TransferFunction::IsReading())
        SanitizeLoadedValues();
}

Font::Font(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    for (CharacterInfo& slot : m_AsciiCharacterTable)
        slot = EmptyCharacterInfo();
    ResetPackingCell();
}

Font::~Font()
{
    CloseFaces();
}

void Font::CloseFaces()
{
    for (auto& entry : m_FaceCache)
        CloseFontFace(entry.second);
    m_FaceCache.clear();
}

void Font::SetFontData(const std::vector<char>& data)
{
    CloseFaces();
    m_FontData = data;
}

void Font::Reset()
{
    Super::Reset();
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

// Values from outside that the packing arithmetic cannot take are brought back into range, with a warning.
void Font::SanitizeLoadedValues()
{
    if (m_CharacterPadding < 0)
    {
        WarningString("Font has a negative character padding; 0 is used.");
        m_CharacterPadding = 0;
    }
    if (m_CharacterSpacing < 0)
    {
        WarningString("Font has a negative character spacing; 0 is used.");
        m_CharacterSpacing = 0;
    }
}

int Font::GetCharacterIndex(uint32_t c) const
{
    int32_t code = static_cast<int32_t>(c);
    if (m_ConvertCase == kLowerCase)
    {
        uint8_t low = static_cast<uint8_t>(c);
        if (low >= 'A' && low <= 'Z')
            low |= 0x20;
        code = static_cast<int8_t>(low);
    }
    else if (m_ConvertCase == kUpperCase)
    {
        uint8_t low = static_cast<uint8_t>(c);
        if (low >= 'a' && low <= 'z')
            low &= 0xDF;
        code = static_cast<int8_t>(low);
    }
    return static_cast<int>(static_cast<uint32_t>(code) - static_cast<uint32_t>(m_AsciiStartOffset));
}

void Font::ApplyOverrideRule(int& size, uint32_t& style) const
{
    if (size == m_FontSize)
        size = 0;
    if (!IsDynamic() && (size != 0 || style != 0))
    {
        ErrorString(kOverrideError);
        size = 0;
        style = 0;
    }
}

const CharacterInfo* Font::FindCharacter(uint32_t index, int size, uint32_t style) const
{
    if (index < kAsciiTableSize && size == 0 && style == 0)
        return &m_AsciiCharacterTable[index];
    auto it = std::lower_bound(m_SizedCharacterTable.begin(), m_SizedCharacterTable.end(), index,
                               [&](const CharacterInfo& info, uint32_t) {
                                   return CharacterInfoLess(info, CharacterInfo{index, {}, {}, 0.0f, size,
                                                                                static_cast<int32_t>(style), 0, false});
                               });
    if (it == m_SizedCharacterTable.end() || it->index != index || it->size != size ||
        static_cast<uint32_t>(it->style) != style)
        return nullptr;
    return &*it;
}

CharacterInfo* Font::FindCharacter(uint32_t index, int size, uint32_t style)
{
    return const_cast<CharacterInfo*>(static_cast<const Font*>(this)->FindCharacter(index, size, style));
}

bool Font::HasCharacter(uint32_t c, int size, uint32_t style)
{
    ApplyOverrideRule(size, style);
    const uint32_t index = static_cast<uint32_t>(GetCharacterIndex(c));
    CharacterInfo* found = nullptr;
    if (index < kAsciiTableSize && size == 0 && style == 0)
    {
        CharacterInfo& slot = m_AsciiCharacterTable[index];
        // In a dynamic font a packed slot is present even with advance 0 (a glyph no face renders), so that
        // it is not packed again on every request.
        if (slot.width != 0.0f || (IsDynamic() && slot.index == index))
            found = &slot;
    }
    else
        found = FindCharacter(index, size, style);
    if (found == nullptr)
        return false;
    found->lastUsedFrame = static_cast<int32_t>(GetPlayerLoopFrameNumber());
    return true;
}

void Font::GetCharacterRenderInfo(uint32_t c, int size, uint32_t style, Rectf& vert, Rectf& uv, bool& flipped)
{
    ApplyOverrideRule(size, style);
    const CharacterInfo* info = FindCharacter(static_cast<uint32_t>(GetCharacterIndex(c)), size, style);
    if (info == nullptr)
    {
        vert = Rectf();
        uv = Rectf();
        flipped = false;
        return;
    }
    vert = info->vert;
    uv = info->uv;
    flipped = info->flipped;
}

float Font::GetCharacterWidth(uint32_t c, int size, uint32_t style)
{
    ApplyOverrideRule(size, style);
    const CharacterInfo* info = FindCharacter(static_cast<uint32_t>(GetCharacterIndex(c)), size, style);
    return info != nullptr ? info->width * m_Kerning : 0.0f;
}

bool Font::IsCharacterAvailable(uint32_t c, int size, uint32_t style)
{
    if (IsDynamic())
        return c >= 32;
    return HasCharacter(c, size, style);
}

float Font::GetLineSpacing(int size) const
{
    if (size != 0 && m_FontSize != 0)
        return m_LineSpacing * static_cast<float>(size) / static_cast<float>(m_FontSize);
    return m_LineSpacing;
}

float Font::GetSizeForLineHeight(float height) const
{
    return static_cast<float>(m_FontSize) * height / m_LineSpacing;
}

float Font::GetKerningAmount(uint16_t first, uint16_t second) const
{
    auto it = std::lower_bound(m_KerningValues.begin(), m_KerningValues.end(), std::make_pair(first, second),
                               [](const KerningEntry& entry, const std::pair<uint16_t, uint16_t>& key) {
                                   return std::make_pair(entry.first, entry.second) < key;
                               });
    if (it == m_KerningValues.end() || it->first != first || it->second != second)
        return 0.0f;
    return it->amount;
}

void Font::InsertIntoTables(const CharacterInfo& info)
{
    if (info.index < kAsciiTableSize && info.size == 0 && info.style == 0)
    {
        m_AsciiCharacterTable[info.index] = info;
        return;
    }
    auto it = std::lower_bound(m_SizedCharacterTable.begin(), m_SizedCharacterTable.end(), info, CharacterInfoLess);
    if (it != m_SizedCharacterTable.end() && !CharacterInfoLess(info, *it))
        return; // the first record of a key stays
    m_SizedCharacterTable.insert(it, info);
}

void Font::AddCharacterRecord(const Rectf& uv, const Rectf& vert, float advance, uint32_t character, bool flipped,
                              int32_t size, int32_t style)
{
    CharacterInfo info;
    info.index = character - static_cast<uint32_t>(m_AsciiStartOffset);
    info.uv = uv;
    info.vert = vert;
    info.width = advance;
    info.size = size;
    info.style = style;
    info.lastUsedFrame = static_cast<int32_t>(GetPlayerLoopFrameNumber());
    info.flipped = flipped;
    m_CharacterRects.push_back(info);
    InsertIntoTables(info);
}

void Font::RebuildCharacterTables()
{
    for (CharacterInfo& slot : m_AsciiCharacterTable)
        slot = EmptyCharacterInfo();
    m_SizedCharacterTable.clear();
    for (size_t i = 0; i < m_CharacterRects.size(); ++i)
    {
        CharacterInfo& info = m_CharacterRects[i];
        if (info.index == 0xFFFFFFFFu)
            info.index = static_cast<uint32_t>(i);
        InsertIntoTables(info);
    }
}

void Font::ConvertLegacyPixelScale()
{
    Texture* texture = m_Texture.Get();
    if (texture == nullptr)
    {
        if (Orvel::Material* material = m_DefaultMaterial.Get())
        {
            static Vitrail::FastPropertyName mainTex("_MainTex");
            texture = material->GetTexture(mainTex.index);
        }
    }
    // A texture of width 0 counts as none: the scale would be infinite.
    const int width = texture != nullptr ? texture->GetDataWidth() : 0;
    const float scale = width > 0 ? -m_PixelScale / static_cast<float>(width) : 1.0f;
    m_PixelScale = scale;
    for (CharacterInfo& info : m_CharacterRects)
    {
        info.vert = Rectf(0.0f, 0.0f, 1.0f / scale, -1.0f / scale);
        info.width = info.width / scale;
    }
    m_LineSpacing = m_LineSpacing / scale;
}

void Font::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    if (m_PixelScale < 0.0f)
        ConvertLegacyPixelScale();
    RebuildCharacterTables();
    const bool justRead = (mode & 1) != 0;
    if (IsDynamic())
    {
        if (m_FontNames.empty())
        {
            ErrorString("Font does not contain font names!");
            m_FontNames.push_back("Arial");
        }
        LoadFacesFromFontData();
        ClearDynamicTexture();
        if (justRead)
            SendTextureRebuilt();
        else
            RefreshAllTextMeshes();
    }
    else if (!justRead)
        RefreshAllTextMeshes();
}

Texture2D* Font::GetFontTexture2D() const
{
    Object* object = PPtrBase::Resolve(m_Texture.GetInstanceID());
    if (object == nullptr || !object->IsDerivedFromClassID(Texture2D::kClassID))
        return nullptr;
    return static_cast<Texture2D*>(object);
}

IMPLEMENT_OBJECT_CLASS(Font)
IMPLEMENT_OBJECT_SERIALIZE(Font)

namespace
{
// FreeType, and the cache of laid-out texts in the slots that reach it.
void InitializeFontAndText()
{
    InitializeFontEngine();
    InstallTextGeneratorCacheSlots();
}
} // namespace

void RegisterFontClasses()
{
    REGISTER_CLASS_CALLBACKS(Font, &InitializeFontAndText, nullptr, &CleanupFontEngine);
    REGISTER_CLASS_CALLBACKS(TextMesh, &TextMesh::InitializeClass, nullptr, nullptr);
}
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterFontClasses);
