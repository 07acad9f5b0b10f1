#include "Runtime/Text/GUIElements.h"

#include "Runtime/Objects/LibraryClassRegistration.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Textures/Texture.h"

IMPLEMENT_OBJECT_CLASS(GUIElement)
IMPLEMENT_OBJECT_SERIALIZE(GUIElement)
IMPLEMENT_OBJECT_CLASS(GUILayer)
IMPLEMENT_OBJECT_SERIALIZE(GUILayer)
IMPLEMENT_OBJECT_CLASS(GUITexture)
IMPLEMENT_OBJECT_SERIALIZE(GUITexture)
IMPLEMENT_OBJECT_CLASS(GUIText)
IMPLEMENT_OBJECT_SERIALIZE(GUIText)

GUIElement::GUIElement(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

bool GUIElement::HitTest(const Vector2f& point, const Rectf& cameraRect)
{
    const Rectf rect = GetElementRect(cameraRect);
    return rect.x <= point.x && point.x < rect.x + rect.width && rect.y <= point.y && point.y < rect.y + rect.height;
}

GUILayer::GUILayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

namespace
{
void RegisterGUIElementClasses()
{
    REGISTER_CLASS_CALLBACKS(GUIElement, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(GUILayer, &GUILayer::InitializeClass, nullptr, &GUILayer::CleanupClass);
    REGISTER_CLASS_CALLBACKS(GUITexture, &GUITexture::InitializeClass, nullptr, &GUITexture::CleanupClass);
    REGISTER_CLASS_CALLBACKS(GUIText, nullptr, nullptr, nullptr);
}
} // namespace
ORVEL_REGISTER_LIBRARY_CLASSES(RegisterGUIElementClasses);
