#include "ScriptAPI/GUIStateObjects.h"

#include "Platform/Managed/Reflection.h"

namespace OrvelEngine
{
using managed::Ref;

ORVEL_DEFINE_CLASS(GUIStateObjects, System::Object, "OrvelEngine.dll", "OrvelEngine", "GUIStateObjects")
{
    c.Abstract().Sealed();
}

Ref<System::Object> GUIStateObjects::GetStateObject(System::Type* t, int32_t controlID)
{
    managed::NullCheck(t);
    if (s_StateCache == nullptr)
        s_StateCache = managed::New<StateCache>();
    Ref<System::Object> cached;
    if (s_StateCache->TryGetValue(controlID, cached) && cached != nullptr && cached->GetClass() == t->Record())
        return cached;
    Ref<System::Object> made = managed::CreateInstance(t);
    s_StateCache->set_Item(controlID, made);
    return made;
}
} // namespace OrvelEngine
