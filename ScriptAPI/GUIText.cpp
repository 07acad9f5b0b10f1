#include "ScriptAPI/GUIText.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(GUIText, Behaviour, "OrvelEngine.dll", "OrvelEngine", "GUIText")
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
} // namespace OrvelEngine
