#include "ScriptAPI/GUIText.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(GUIText, GUIElement, "OrvelEngine.dll", "OrvelEngine", "GUIText")
{
    c.Sealed();
}

managed::Ref<Material> GUIText::get_material()
{
    return ORVEL_ICALL(Material* (*)(GUIText*), "OrvelEngine.GUIText::get_material()")(this);
}

void GUIText::set_material(Material* value)
{
    ORVEL_ICALL(void (*)(GUIText*, Material*), "OrvelEngine.GUIText::set_material(OrvelEngine.Material)")(this, value);
}

void GUIText::set_text(System::String* value)
{
    ORVEL_ICALL(void (*)(GUIText*, System::String*), "OrvelEngine.GUIText::set_text(System.String)")(this, value);
}
} // namespace OrvelEngine
