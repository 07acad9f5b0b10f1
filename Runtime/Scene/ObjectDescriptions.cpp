#include "Runtime/Scene/ObjectDescriptions.h"

#include "Runtime/Scene/Component.h"

namespace Orvel
{
namespace
{
ScriptComponentNameSlots s_ScriptNames = {};

bool IsScriptComponent(const Object& object)
{
    return object.IsDerivedFromClassID(Object::kMonoBehaviourClassID);
}
} // namespace

void SetScriptComponentNameSlots(const ScriptComponentNameSlots& slots) { s_ScriptNames = slots; }
const ScriptComponentNameSlots& GetScriptComponentNameSlots() { return s_ScriptNames; }

std::string GetComponentDisplayName(const Component& component)
{
    if (IsScriptComponent(component) && s_ScriptNames.scriptClassName != nullptr)
        return s_ScriptNames.scriptClassName(component) + " (Script)";
    return component.GetClassName();
}

std::string GetObjectDescription(const Object* object)
{
    if (object == nullptr)
        return "null";
    std::string typeName;
    if (IsScriptComponent(*object) && s_ScriptNames.scriptFullClassName != nullptr)
        typeName = s_ScriptNames.scriptFullClassName(static_cast<const Component&>(*object));
    else
        typeName = std::string("OrvelEngine.") + object->GetClassName();
    return std::string(object->GetName()) + " (" + typeName + ")";
}
} // namespace Orvel
