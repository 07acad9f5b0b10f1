#pragma once
// The legacy screen GUI elements, kept as data until the layer that draws them exists: a picture (its tint,
// texture and pixel inset) and a text (the material it draws with). Scripts read and write them; the screen
// position is their transform's (x and y in viewport coordinates, z the drawing order).
#include "Runtime/Math/Rect.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Rendering/SerializedRenderingTypes.h"
#include "Runtime/Scene/Behaviour.h"

namespace Orvel
{
class Material;
}
class Texture;

class GUITexture : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(GUITexture, Orvel::Behaviour, 131)
    DECLARE_OBJECT_SERIALIZE()
public:
    GUITexture(MemLabelId label, ObjectCreationMode mode);

    const StoredColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const StoredColorRGBAf& color) { m_Color = color; }
    Texture* GetTexture() const;
    void SetTexture(Texture* texture);
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }

private:
    PPtr<Texture> m_Texture;
    StoredColorRGBAf m_Color;
    Rectf m_PixelInset;
};

class GUIText : public Orvel::Behaviour
{
    REGISTER_DERIVED_CLASS(GUIText, Orvel::Behaviour, 132)
    DECLARE_OBJECT_SERIALIZE()
public:
    GUIText(MemLabelId label, ObjectCreationMode mode);

    Orvel::Material* GetMaterial() const;
    void SetMaterial(Orvel::Material* material);

private:
    PPtr<Orvel::Material> m_Material;
};

template <class TransferFunction>
void GUITexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_Color, "m_Color");
    transfer.Transfer(m_PixelInset, "m_PixelInset");
}

template <class TransferFunction>
void GUIText::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material");
}
