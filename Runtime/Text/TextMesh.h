#pragma once
// A component that turns its text into a hidden mesh in the game object's local space and hands that mesh to
// the game object's mesh renderer, so text is placed and drawn in the world like any other mesh. The geometry
// is the cached layout of the text, scaled by the character size and the font's pixel scale, placed by the
// anchor (y up), and offset along z.
#include <cstdint>
#include <string>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/Component.h"

class Font;
class Mesh;

class TextMesh : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(TextMesh, Orvel::Component, 102)
    DECLARE_OBJECT_SERIALIZE()
public:
    TextMesh(MemLabelId label, ObjectCreationMode mode);
    ~TextMesh() override;

    static void InitializeClass();

    void FinishLoad(int32_t mode) override;
    void Reset() override;

    // The text mesh, made on first use (hidden, not saved).
    Mesh* GetMesh();
    // "m_Font", or the built-in font.
    Font* GetFont();
    void RebuildTextMesh();
    void AttachMeshToRenderer();
    // Stores a different text and rebuilds; the same text changes nothing.
    void SetText(const std::string& text);

    const std::string& GetText() const { return m_Text; }
    void SetFont(PPtr<Font> font) { m_Font = font; }
    PPtr<Font> GetFontPPtr() const { return m_Font; }
    float GetOffsetZ() const { return m_OffsetZ; }
    void SetOffsetZ(float offset) { m_OffsetZ = offset; }
    float GetCharacterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float size) { m_CharacterSize = size; }
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    int16_t GetAnchor() const { return m_Anchor; }
    void SetAnchor(int16_t anchor) { m_Anchor = anchor; }
    int16_t GetAlignment() const { return m_Alignment; }
    void SetAlignment(int16_t alignment) { m_Alignment = alignment; }
    float GetTabSize() const { return m_TabSize; }
    void SetTabSize(float size) { m_TabSize = size; }
    int32_t GetFontSize() const { return m_FontSize; }
    void SetFontSize(int32_t size) { m_FontSize = size; }
    int32_t GetFontStyle() const { return m_FontStyle; }
    void SetFontStyle(int32_t style) { m_FontStyle = style; }
    bool GetRichText() const { return m_RichText; }
    void SetRichText(bool richText) { m_RichText = richText; }
    ColorRGBA32 GetColor() const { return m_Color; }
    void SetColor(ColorRGBA32 color) { m_Color = color; }

private:
    std::string m_Text;
    float m_OffsetZ = 0.0f;
    float m_CharacterSize = 1.0f;
    float m_LineSpacing = 1.0f;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    float m_TabSize = 4.0f;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    bool m_RichText = true;
    PPtr<Font> m_Font;
    ColorRGBA32 m_Color = ColorRGBA32(255, 255, 255, 255);
    Mesh* m_Mesh = nullptr;
};

template <class TransferFunction>
void TextMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text");
    transfer.Transfer(m_OffsetZ, "m_OffsetZ");
    transfer.Transfer(m_CharacterSize, "m_CharacterSize");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_Alignment, "m_Alignment");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_RichText, "m_RichText");
    transfer.Align();
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Color, "m_Color");
}
