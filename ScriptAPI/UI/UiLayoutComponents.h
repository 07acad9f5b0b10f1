#pragma once
// The component queries the automatic layout makes on one object, into a pooled list or read in place: the
// components that implement a layout interface, in component order, and the removal of those that are behaviours
// not enabled or not active and enabled.
#include <cstdint>
#include <optional>
#include <span>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassRecord.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/UI/UiListPool.h"

namespace OrvelEngine::UI::uilayout
{
using ComponentList = System::Collections::Generic::List<Component>;

// Empties the list and fills it with the components of the object that implement the interface. Nothing for a
// missing or destroyed component. Inside a search scope an object's answer for an interface is kept and given
// again (in later scopes too) while no component list changed, no object was removed and no wrapper changed.
void ComponentsImplementing(Component* owner, const managed::ClassRecord* interfaceClass, ComponentList* results);

// The searches of a layout rebuild ask each object for the same interfaces over and over, and the next rebuild
// asks the same again: while a scope lives (on this thread), answers are kept and given again.
// Lets the kept answers go once the stamp they were made under moved (each frame's canvas update asks), so that
// no object destroyed since is kept alive by them until the next rebuild.
void ForgetStaleSearches();

class ComponentSearchScope
{
public:
    ComponentSearchScope();
    ~ComponentSearchScope();
    ComponentSearchScope(const ComponentSearchScope&) = delete;
    ComponentSearchScope& operator=(const ComponentSearchScope&) = delete;
};
// The components of the object that implement the interface, in component order, read in place: no list of the
// caller's own is filled. Inside a search scope it is the kept answer itself, which stays readable (and keeps its
// components alive) until the outermost scope ends, whatever runs meanwhile; outside one, the engine's answer in a
// pooled list held here. Empty for a missing or destroyed component.
class ImplementingComponents
{
public:
    ImplementingComponents(Component* owner, const managed::ClassRecord* interfaceClass);
    ImplementingComponents(const ImplementingComponents&) = delete;
    ImplementingComponents& operator=(const ImplementingComponents&) = delete;

    int32_t Count() const { return int32_t(m_Items.size()); }
    Component* operator[](int32_t index) const { return m_Items[size_t(index)].Get(); }

private:
    std::span<const managed::Ref<Component>> m_Items;
    std::optional<UiListPoolLease<Component>> m_Searched; // outside a scope, or a search that changed a list
};

// A behaviour counts only while it is enabled and active and enabled; any other component always counts.
bool IsActiveLayoutComponent(Component* component);
void RemoveInactive(ComponentList* components);
// The first component of the object implementing the interface, enabled or not; none when there is none.
managed::Ref<Component> FirstImplementing(Component* owner, const managed::ClassRecord* interfaceClass);
// Whether the object has at least one active component implementing the interface.
bool HasActiveComponent(Component* owner, const managed::ClassRecord* interfaceClass);
// The parent as a rect transform (none when it is missing or not one).
managed::Ref<RectTransform> ParentRect(Component* owner);
} // namespace OrvelEngine::UI::uilayout
