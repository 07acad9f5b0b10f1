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
    // The engine's search by the interface: only the implementing components reach the list, in component order,
    // without fetching the game object or listing every component to drop most of them again.
    owner->GetComponents(managed::GetTypeObject(interfaceClass), results);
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
