#pragma once
// The legacy screen GUI: elements placed by their transform's position read as viewport coordinates (x and y
// from 0 to 1 across the camera's view, z the drawing order), drawn after its scene by a camera that has a GUI
// layer. A picture (GUITexture, optionally nine-sliced) and a text (GUIText) are the two kinds. The GUI texture
// drawer here also serves the immediate-mode GUI.
#include <cstdint>
#include <string>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/SerializedRenderingTypes.h"
#include "Runtime/Scene/Behaviour.h"
#include "Runtime/Serialize/StoredVector2.h"

namespace Orvel
{
class Material;
}
namespace Vitrail
{
class PropertySheet;
}
class Font;
class Texture;
class Camera;

class GUIElement : public Orvel::Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(GUIElement, Orvel::Behaviour, 133)
    DECLARE_OBJECT_SERIALIZE()
public:
    GUIElement(MemLabelId label, ObjectCreationMode mode);

    // Draws into the camera's pixel rectangle (x, y, width, height; y up).
    virtual void Draw(const Rectf& cameraRect) = 0;
    // The element's rectangle in pixels, y growing upward.
    virtual Rectf GetElementRect(const Rectf& cameraRect) = 0;
    // The point lies in the element's rectangle (left and bottom edges inside, right and top outside).
    bool HitTest(const Vector2f& point, const Rectf& cameraRect);

    // Registration with the element registry (applied at the next layer render).
    void JoinManagers() override;
    void LeaveManagers() override;
};

class GUILayer : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(GUILayer, Orvel::Behaviour, 92)
    DECLARE_OBJECT_SERIALIZE()
public:
    GUILayer(MemLabelId label, ObjectCreationMode mode);

    // Makes and frees the element registry; puts the layer into the cameras' slot.
    static void InitializeClass();
    static void CleanupClass();

    // Draws the registered elements the layer's camera renders, by local z (after the camera's scene).
    void Render();
    // The element under a screen point (pixels from the bottom left) with the largest local z, or none.
    GUIElement* HitTest(const Vector2f& screenPosition);
};

class GUITexture : public GUIElement
{
    REGISTER_DERIVED_CLASS(GUITexture, GUIElement, 131)
    DECLARE_OBJECT_SERIALIZE()
public:
    GUITexture(MemLabelId label, ObjectCreationMode mode);
    ~GUITexture() override;

    static void InitializeClass();
    static void CleanupClass();

    void FinishLoad(int32_t mode) override;
    void Reset() override;
    void Draw(const Rectf& cameraRect) override;
    Rectf GetElementRect(const Rectf& cameraRect) override;

    const StoredColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const StoredColorRGBAf& color);
    Texture* GetTexture() const;
    void SetTexture(Texture* texture);
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }
    void SetBorders(int left, int right, int top, int bottom);
    // The sheet the element draws with (rebuilt on load, on a new texture or colour and on a size change).
    const Vitrail::PropertySheet* GetPropertySheet() const { return m_Sheet; }

private:
    void RebuildPropertySheet();
    void DrawBorderedQuad(const Rectf& rect, Texture& texture);

    PPtr<Texture> m_Texture;
    StoredColorRGBAf m_Color;
    Rectf m_PixelInset;
    int32_t m_LeftBorder = 0;
    int32_t m_RightBorder = 0;
    int32_t m_TopBorder = 0;
    int32_t m_BottomBorder = 0;
    // Not stored: the sheet and the texture's size and mip limit as last seen.
    Vitrail::PropertySheet* m_Sheet = nullptr;
    int32_t m_SeenWidth = 0;
    int32_t m_SeenHeight = 0;
    int32_t m_SeenMipLimit = 0;
};

class GUIText : public GUIElement
{
    REGISTER_DERIVED_CLASS(GUIText, GUIElement, 132)
    DECLARE_OBJECT_SERIALIZE()
public:
    GUIText(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void Draw(const Rectf& cameraRect) override;
    Rectf GetElementRect(const Rectf& cameraRect) override;

    // The font and material the text draws with: the stored ones, the font's own material, or the built-in
    // font's; false (with none) when the built-in font or its material is missing.
    bool ResolveFontAndMaterial(Font*& font, Orvel::Material*& material);
    Orvel::Material* GetMaterial();
    void SetMaterial(Orvel::Material* material);

    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text) { m_Text = text; }
    void SetFont(Font* font);
    void SetAnchor(int16_t anchor) { m_Anchor = anchor; }
    void SetAlignment(int16_t alignment) { m_Alignment = alignment; }
    void SetPixelOffset(const Vector2f& offset) { m_PixelOffset = offset; }
    void SetFontSize(int32_t size) { m_FontSize = size; }
    void SetColor(ColorRGBA32 color) { m_Color = color; }
    void SetPixelCorrect(bool pixelCorrect) { m_PixelCorrect = pixelCorrect; }

private:
    struct Layout;
    // The cached layout with the anchor offset; false for nothing to draw.
    bool PrepareLayout(Layout& layout);

    std::string m_Text;
    int16_t m_Anchor = 0;
    int16_t m_Alignment = 0;
    Vector2f m_PixelOffset;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    PPtr<Font> m_Font;
    PPtr<Orvel::Material> m_Material;
    int32_t m_FontSize = 0;
    int32_t m_FontStyle = 0;
    ColorRGBA32 m_Color = ColorRGBA32(255, 255, 255, 255);
    bool m_PixelCorrect = true;
    bool m_RichText = true;
};

// Draws a texture into a GUI rectangle (pixels, y down) as one quad or, with borders, as a nine-slice whose
// border cells keep their pixel size. The caller sets up projection and clipping. Null material: the shared one.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder,
                    int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color, Orvel::Material* material);
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Orvel::Material* material);
// The shared material on "Internal-GUITexture.shader" (made on first call; null when the shader is missing).
Orvel::Material* GetGUITextureMaterial();
// The texture-coordinate scale a texture is bound with: its own, corrected for padding.
Vector2f GetPaddedTextureScale(Texture& texture);

template <class TransferFunction>
void GUIElement::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

template <class TransferFunction>
void GUILayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

template <class TransferFunction>
void GUITexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}

template <class TransferFunction>
void GUIText::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text");
    transfer.Align();
    transfer.Transfer(m_Anchor, "m_Anchor");
    transfer.Transfer(m_Alignment, "m_Alignment");
    TransferVector2(transfer, m_PixelOffset, "m_PixelOffset");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
    transfer.Transfer(m_RichText, "m_RichText");
    transfer.Align();
}
