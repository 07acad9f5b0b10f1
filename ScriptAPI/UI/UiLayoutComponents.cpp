#include "ScriptAPI/UI/UiLayoutComponents.h"

#include "Platform/Managed/Type.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/UI/UiListPool.h"

namespace OrvelEngine::UI::uilayout
{
void ComponentsImplementing(Component* owner, const managed::ClassRecord* interfaceClass, ComponentList* results)
{
    managed::NullCheck(results)->Clear();
    if (!OrvelEngine::Object::op_Implicit(owner))
        return;
    // The owner's own search: the same components as its game object's, without fetching the game object.
    owner->GetComponents(managed::TypeOfClass<Component>(), results);
    // Compacted in place: a list handed back by the engine is never enumerated while this runs.
    const int32_t count = results->get_Count();
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<Component> component = results->get_Item(i);
        const System::Object* asObject = reinterpret_cast<const System::Object*>(component.Get());
        if (component != nullptr && asObject->GetClass()->Implements(interfaceClass))
        {
            if (kept != i)
                results->set_Item(kept, component);
            ++kept;
        }
    }
    if (kept < count)
        results->RemoveRange(kept, count - kept);
}

bool IsActiveLayoutComponent(Component* component)
{
    if (Behaviour* behaviour = managed::As<Behaviour>(component))
        return behaviour->get_enabled() && behaviour->get_isActiveAndEnabled();
    return true;
}

void RemoveInactive(ComponentList* components)
{
    const int32_t count = components->get_Count();
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        managed::Ref<Component> component = components->get_Item(i);
        if (IsActiveLayoutComponent(component.Get()))
        {
            if (kept != i)
                components->set_Item(kept, component);
            ++kept;
        }
    }
    if (kept < count)
        components->RemoveRange(kept, count - kept);
}

managed::Ref<Component> FirstImplementing(Component* owner, const managed::ClassRecord* interfaceClass)
{
    UiListPoolLease<Component> components = LeaseList<Component>();
    ComponentsImplementing(owner, interfaceClass, components.Get());
    if (components->get_Count() == 0)
        return nullptr;
    return components->get_Item(0);
}

bool HasActiveComponent(Component* owner, const managed::ClassRecord* interfaceClass)
{
    if (!OrvelEngine::Object::op_Implicit(owner))
        return false;
    UiListPoolLease<Component> components = LeaseList<Component>();
    ComponentsImplementing(owner, interfaceClass, components.Get());
    RemoveInactive(components.Get());
    return components->get_Count() > 0;
}

managed::Ref<RectTransform> ParentRect(Component* owner)
{
    if (!OrvelEngine::Object::op_Implicit(owner))
        return nullptr;
    managed::Ref<Transform> transform = owner->get_transform();
    managed::Ref<Transform> parent = transform->get_parent();
    return managed::Ref<RectTransform>(managed::As<RectTransform>(parent.Get()));
}
} // namespace OrvelEngine::UI::uilayout
