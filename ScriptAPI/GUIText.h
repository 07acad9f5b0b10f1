#pragma once
// OrvelEngine.GUIText: a text of the legacy screen GUI; scripts reach the material it draws with.
#include "ScriptAPI/Material.h"
#include "ScriptAPI/GUIElement.h"

namespace OrvelEngine
{
class GUIText : public GUIElement
{
    ORVEL_CLASS(GUIText)
public:
    managed::Ref<Material> get_material();
    ORVEL_EXPOSE(get_material);
    // Null (or a destroyed material) clears it.
    void set_material(Material* value);
    ORVEL_EXPOSE(set_material);
    // Null gives the empty text.
    void set_text(System::String* value);
    ORVEL_EXPOSE(set_text);
};
} // namespace OrvelEngine
