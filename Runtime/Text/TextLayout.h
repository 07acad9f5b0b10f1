#pragma once
// The one text layout engine: turns a UTF-16 text, a font and settings into four vertices per character
// (plus four for the end of the text), triangle lists per markup material, caret positions and advances,
// lines and the text's rectangle. Pixels, x to the right, y downward from the top of the first line.
#include <cstdint>
#include <vector>

#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Text/FormatTag.h"
#include "Runtime/Text/TextIndexList.h"
#include "Runtime/Text/UIVertex.h"
#include "Runtime/Text/UTF16String.h"

class Font;

enum TextAlignmentValue
{
    kTextAlignLeft = 0,
    kTextAlignCenter = 1,
    kTextAlignRight = 2,
};

struct TextLayoutSettings
{
    UTF16String text;
    Font* font = nullptr;
    ColorRGBA32 baseColor = ColorRGBA32(255, 255, 255, 255);
    int32_t fontSize = 0; // 0: the font's size
    float sizeScale = 1.0f;
    float tagSizeFactor = 1.0f;
    float maxWidth = 0.0f; // not above 0: no wrapping
    float maxHeight = 0.0f;
    bool richText = false;
    bool pixelCorrect = false;
    int32_t fontStyle = 0;
    float lineSpacing = 1.0f;
    int32_t alignment = kTextAlignLeft;
    int32_t tabSize = 4;
    bool keepGoing = false;
};

class TextLayout
{
public:
    enum
    {
        kMaxMaterials = 8,
        kMaxCharacters = 16382, // 4 per character and 4 for the end stay within 16-bit indices
        kMaxTagSize = 1000,
    };

    TextLayout(const TextLayoutSettings& settings, std::vector<UIVertex>& vertices);

    // Parses markup, requests glyphs and sizes the outputs; whether the first line fits.
    bool PrepareLayout();
    // Lays the text out; the final fits flag (false also when the run stopped early).
    bool LayOutText();
    Rectf GetTextRect() const;

    int32_t GetCharacterCount() const { return m_CharCount; }
    uint32_t GetVertexCount() const { return m_VertexWrite; }
    const TextIndexList& GetIndices(int material) const { return m_Indices[material]; }
    TextIndexList& GetIndices(int material) { return m_Indices[material]; }
    int32_t GetMaterialCount() const { return m_MaterialCount; }
    const std::vector<Vector2f>& GetCursorPositions() const { return m_CursorPositions; }
    const std::vector<float>& GetAdvances() const { return m_Advances; }
    const std::vector<int32_t>& GetLineStarts() const { return m_LineStarts; }
    const std::vector<float>& GetLineHeights() const { return m_LineHeights; }
    const std::vector<FormatTag>& GetFormatTags() const { return m_Tags; }
    float GetMaxLineWidth() const { return m_MaxLineWidth; }
    float GetPenY() const { return m_PenY; }
    float GetCurrentLineHeight() const { return m_LineHeight; }
    float GetDefaultLineHeight() const { return m_DefaultLineHeight; }
    bool Fits() const { return m_Fits; }

private:
    float Round(float value) const;
    void PrepareTags();
    uint32_t WriteQuadAtPen();
    int32_t ApplyFormatTags(int32_t n);
    void PlaceQuadTag(const FormatTag& tag, int32_t lastCharacter);
    bool PlaceGlyph(uint16_t c, int32_t n);
    bool BreakLine(int32_t n);
    void PlaceSpace(int32_t n);
    bool PlaceTab(int32_t n);
    void CloseLineAt(int32_t n);
    bool LineFeed(int32_t n);
    void ResetLine(int32_t n);
    void AlignLine(int32_t first, int32_t end, float width);
    void AdjustBaseline(int32_t first, int32_t end, float height);
    void MoveCharacters(int32_t first, int32_t end, float dx, float dy);
    float LargestLineHeight(int32_t first, int32_t end) const;

    TextLayoutSettings m_Settings;
    std::vector<UIVertex>& m_Vertices;
    int32_t m_CharCount = 0;
    int32_t m_PixelSize = 0;
    std::vector<FormatTag> m_Tags;
    FormatStack m_Stack;

    TextIndexList m_Indices[kMaxMaterials];
    std::vector<Vector2f> m_CursorPositions;
    std::vector<float> m_Advances;
    std::vector<int32_t> m_LineStarts;
    std::vector<float> m_LineHeights;
    std::vector<float> m_CharLineHeights;
    int32_t m_MaterialCount = 1;
    float m_MaxLineWidth = 0.0f;
    bool m_Fits = true;

    // Run state.
    uint32_t m_VertexWrite = 0;
    int32_t m_PreviousGlyph = -1;
    float m_PenX = 0.0f, m_PenY = 0.0f;
    float m_LineHeight = 0.0f;
    float m_DefaultLineHeight = 0.0f;
    float m_TabWidth = 0.0f;
    int32_t m_LineStart = 0;
    int32_t m_BreakIndex = 0;
    float m_SpacesStartX = 0.0f;
    float m_SpacesEndX = 0.0f;
    float m_PendingSpaceWidth = 0.0f;
    int32_t m_PendingSpaceCount = 0;
    float m_LineWidth = 0.0f;
    float m_WordWidth = 0.0f;
    size_t m_NextTag = 0;
};

// Float to int toward zero, saturated; NaN gives 0 (settings and sizes that come from data).
int32_t SaturatingInt(double value);
