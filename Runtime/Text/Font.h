#pragma once
// The font asset. A bitmap font draws a fixed set of characters from its texture; a dynamic font
// (m_ConvertCase -2) renders glyphs on demand with FreeType from its embedded or the system's faces and
// packs them into its own alpha texture. Every text drawer asks it the same questions: is a character
// there, where is it in the texture, where is its quad relative to the pen, how far does the pen move.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Text/CharacterInfo.h"
#include "Runtime/Text/FontFaceKey.h"
#include "Runtime/Text/FormatTag.h"

namespace Orvel
{
class Material;
}
class Texture;
class Texture2D;

class Font : public NamedObject
{
    REGISTER_DERIVED_CLASS(Font, NamedObject, 128)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum
    {
        kDynamicFont = -2,
        kUpperCase = 1,
        kLowerCase = 2,
        kAsciiTableSize = 256,
        kMaxDynamicTextureSize = 4096,
    };

    struct KerningEntry
    {
        uint16_t first = 0;
        uint16_t second = 0;
        float amount = 0.0f;
    };
    // A box placed in the current packing cell.
    struct PlacedRect
    {
        int32_t x, y, width, height;
    };
    // A candidate corner; ordered by x + y, then x.
    struct Corner
    {
        int32_t x, y;
        bool operator<(const Corner& other) const
        {
            const int64_t a = int64_t(x) + y, b = int64_t(other.x) + other.y;
            return a != b ? a < b : x < other.x;
        }
    };

    Font(MemLabelId label, ObjectCreationMode mode);
    ~Font() override;

    void Reset() override;
    void FinishLoad(int32_t mode) override;

    // Character lookups.
    int GetCharacterIndex(uint32_t c) const;
    bool HasCharacter(uint32_t c, int size = 0, uint32_t style = 0);
    void GetCharacterRenderInfo(uint32_t c, int size, uint32_t style, Rectf& vert, Rectf& uv, bool& flipped);
    float GetCharacterWidth(uint32_t c, int size = 0, uint32_t style = 0);
    bool IsCharacterAvailable(uint32_t c, int size = 0, uint32_t style = 0);
    float GetLineSpacing(int size = 0) const;
    float GetSizeForLineHeight(float height) const;
    void AddCharacterRecord(const Rectf& uv, const Rectf& vert, float advance, uint32_t character, bool flipped,
                            int32_t size, int32_t style);
    void RebuildCharacterTables();

    // Dynamic glyphs.
    bool CacheCharactersForText(const uint16_t* chars, int count, int size, uint32_t style,
                                const std::vector<FormatTag>& tags);
    bool PackGlyph(uint32_t c, int size, uint32_t style);
    bool ClearDynamicTexture();
    void GrowDynamicTexture(int maxSize);
    void ResetPackingCell();
    bool RectFitsCell(const PlacedRect& rect) const;
    void SendTextureRebuilt();
    // The rendered glyph of c: coverage bytes (or null) with their layout, quad and advance.
    struct GlyphBitmap
    {
        const uint8_t* bytes = nullptr;
        int width = 0, rows = 0, pitch = 0;
        Rectf vert;
        float advance = 0.0f;
    };
    bool RenderGlyphBitmap(uint32_t c, int size, uint32_t style, GlyphBitmap& out);

    // Faces (system fonts and fallbacks).
    void LoadFacesFromFontData();
    static FontFaceHandle FindFace(FontFaceCache& cache, const FaceKey& key, const std::vector<PPtr<Font>>& fallbacks);
    static FontFaceHandle FindFaceWithCharacter(FontFaceCache& cache, const FaceKey& key,
                                                const std::vector<PPtr<Font>>& fallbacks, uint32_t c);
    static FontFaceHandle FindFaceForCharacter(FontFaceCache& cache, const std::vector<std::string>& names,
                                               const std::vector<PPtr<Font>>& fallbacks, uint32_t style, uint32_t c);
    FontFaceCache& GetFaceCache() { return m_FaceCache; }
    void CloseFaces();

    // Accessors.
    bool IsDynamic() const { return m_ConvertCase == kDynamicFont; }
    int32_t GetConvertCase() const { return m_ConvertCase; }
    void SetConvertCase(int32_t value) { m_ConvertCase = value; }
    int32_t GetAsciiStartOffset() const { return m_AsciiStartOffset; }
    void SetAsciiStartOffset(int32_t value) { m_AsciiStartOffset = value; }
    int32_t GetFontSize() const { return m_FontSize; }
    void SetFontSize(int32_t size) { m_FontSize = size; }
    float GetKerning() const { return m_Kerning; }
    void SetKerning(float kerning) { m_Kerning = kerning; }
    float GetLineSpacingValue() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    float GetAscent() const { return m_Ascent; }
    void SetAscent(float ascent) { m_Ascent = ascent; }
    float GetPixelScale() const { return m_PixelScale; }
    void SetPixelScale(float scale) { m_PixelScale = scale; }
    int32_t GetCharacterSpacing() const { return m_CharacterSpacing; }
    void SetCharacterSpacing(int32_t spacing) { m_CharacterSpacing = spacing; }
    int32_t GetCharacterPadding() const { return m_CharacterPadding; }
    void SetCharacterPadding(int32_t padding) { m_CharacterPadding = padding; }
    uint32_t GetDefaultStyle() const { return m_DefaultStyle; }
    void SetDefaultStyle(uint32_t style) { m_DefaultStyle = style; }
    int32_t GetFontRenderingMode() const { return m_FontRenderingMode; }
    void SetFontRenderingMode(int32_t mode) { m_FontRenderingMode = mode; }
    PPtr<Texture> GetTexture() const { return m_Texture; }
    void SetTexture(PPtr<Texture> texture) { m_Texture = texture; }
    PPtr<Orvel::Material> GetMaterial() const { return m_DefaultMaterial; }
    void SetMaterial(PPtr<Orvel::Material> material) { m_DefaultMaterial = material; }
    // Replacing the bytes closes the faces read from the old ones first.
    void SetFontData(const std::vector<char>& data);
    const std::vector<char>& GetFontData() const { return m_FontData; }
    std::vector<std::string>& GetFontNames() { return m_FontNames; }
    std::vector<PPtr<Font>>& GetFallbackFonts() { return m_FallbackFonts; }
    std::vector<CharacterInfo>& GetCharacterRects() { return m_CharacterRects; }
    const std::vector<KerningEntry>& GetKerningValues() const { return m_KerningValues; }
    std::vector<KerningEntry>& GetKerningValues() { return m_KerningValues; }
    // The kerning amount of (first, second) at the font's size; 0 when none is stored.
    float GetKerningAmount(uint16_t first, uint16_t second) const;
    const CharacterInfo& GetAsciiSlot(int index) const { return m_AsciiCharacterTable[index]; }
    const std::vector<CharacterInfo>& GetSizedCharacterTable() const { return m_SizedCharacterTable; }
    uint32_t GetTextureWidth() const { return m_TextureWidth; }
    uint32_t GetTextureHeight() const { return m_TextureHeight; }
    uint32_t GetCellSize() const { return m_CellSize; }
    uint32_t GetCellIndex() const { return m_CellIndex; }
    const std::vector<PlacedRect>& GetPlacedRects() const { return m_PlacedRects; }
    // The texture a dynamic font packs into: m_Texture when it is a Texture2D, else null.
    Texture2D* GetFontTexture2D() const;

private:
    struct CollectedCharacters;
    void CollectCharactersInUse(const uint16_t* chars, int count, CollectedCharacters& out);
    const CharacterInfo* FindCharacter(uint32_t index, int size, uint32_t style) const;
    CharacterInfo* FindCharacter(uint32_t index, int size, uint32_t style);
    void InsertIntoTables(const CharacterInfo& info);
    void ApplyOverrideRule(int& size, uint32_t& style) const;
    void ConvertLegacyPixelScale();
    void SanitizeLoadedValues();
    void UploadGlyph(const uint8_t* bytes, int pitch, int rows, int x, int y);

    std::vector<KerningEntry> m_KerningValues;
    float m_Kerning = 1.0f;
    float m_LineSpacing = 0.1f;
    int32_t m_CharacterSpacing = 1;
    int32_t m_CharacterPadding = 0;
    int32_t m_AsciiStartOffset = 0;
    int32_t m_FontSize = 0;
    int32_t m_ConvertCase = 0;
    PPtr<Orvel::Material> m_DefaultMaterial;
    PPtr<Texture> m_Texture;
    float m_PixelScale = 0.1f;
    std::vector<CharacterInfo> m_CharacterRects;
    std::vector<CharacterInfo> m_SizedCharacterTable;
    CharacterInfo m_AsciiCharacterTable[kAsciiTableSize];
    std::vector<char> m_FontData;
    std::vector<std::string> m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    std::vector<PlacedRect> m_PlacedRects;
    std::set<Corner> m_FreeCorners;
    std::set<Corner>::iterator m_NextCorner;
    uint32_t m_TextureWidth = 256;
    uint32_t m_TextureHeight = 256;
    uint32_t m_CellSize = 1;
    uint32_t m_CellIndex = 0;
    uint32_t m_DefaultStyle = 0;
    float m_Ascent = 0.0f;
    int32_t m_FontRenderingMode = 0;
    FontFaceCache m_FaceCache;
    // Size and layout of the texture as last cleared: placements and uploads stay inside it, and nothing is
    // placed while no clear has succeeded since the size fields changed.
    bool m_TextureReady = false;
};

// Every live text mesh rebuilds from its text, and the text generator cache is emptied: both filled by the
// text layout when it initialises (empty slots are skipped).
typedef void (*FontTextRefreshFunction)();
void SetRefreshAllTextMeshesSlot(FontTextRefreshFunction function);
FontTextRefreshFunction GetRefreshAllTextMeshesSlot();
void SetClearTextGeneratorCacheSlot(FontTextRefreshFunction function);
FontTextRefreshFunction GetClearTextGeneratorCacheSlot();
void RefreshAllTextMeshes();
void ClearTextGeneratorCache();
// Watches the texture-rebuilt notifications a font sends to the script side (diagnostics and tests): called
// with the font before the script method runs. Null stops watching.
typedef void (*FontTextureRebuiltObserver)(Font& font);
void SetFontTextureRebuiltObserver(FontTextureRebuiltObserver observer);
