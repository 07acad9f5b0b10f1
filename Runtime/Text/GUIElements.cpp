#include "Runtime/Text/GUIElements.h"

#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Textures/Texture.h"

IMPLEMENT_OBJECT_CLASS(GUITexture)
IMPLEMENT_OBJECT_SERIALIZE(GUITexture)
IMPLEMENT_OBJECT_CLASS(GUIText)
IMPLEMENT_OBJECT_SERIALIZE(GUIText)

// A mid-grey, half-transparent picture over the whole of its place until told otherwise.
GUITexture::GUITexture(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Color{0.5f, 0.5f, 0.5f, 0.5f}, m_PixelInset(0.0f, 0.0f, 0.0f, 0.0f)
{
}

Texture* GUITexture::GetTexture() const
{
    return m_Texture.Get();
}

void GUITexture::SetTexture(Texture* texture)
{
    m_Texture.SetInstanceID(texture != nullptr ? texture->GetInstanceID() : 0);
}

GUIText::GUIText(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Orvel::Material* GUIText::GetMaterial() const
{
    return m_Material.Get();
}

void GUIText::SetMaterial(Orvel::Material* material)
{
    m_Material.SetInstanceID(material != nullptr ? material->GetInstanceID() : 0);
}

namespace
{
void RegisterGUIElementClasses()
{
    REGISTER_CLASS_CALLBACKS(GUITexture, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(GUIText, nullptr, nullptr, nullptr);
}
} // namespace
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterGUIElementClasses);
