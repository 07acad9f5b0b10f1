#include "ScriptAPI/UI/UiLayoutComponents.h"

#include <cstdint>
#include <vector>

#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/Type.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/UI/UiListPool.h"

namespace OrvelEngine::UI::uilayout
{
namespace
{
// What the searches made in scopes found, by object and interface, under the engine's stamp they were made at:
// an open-addressed table kept from rebuild to rebuild. While the stamp stands still every object listed is alive
// and holds the wrapper kept for it, so the references kept lengthen no object's life; the first search after
// the stamp moved lets them all go.
class KeptSearches
{
public:
    // Forgets everything kept when the stamp moved since it was kept.
    void Validate(uint64_t stamp)
    {
        if (stamp != m_Stamp)
            Forget();
        m_Stamp = stamp;
    }
    void Forget()
    {
        if (m_Used == 0)
            return;
        for (Slot& slot : m_Slots)
            slot = Slot();
        m_Components.clear();
        m_Used = 0;
    }
    // The kept answer's range in Components(), or false.
    bool Find(Component* owner, const managed::ClassRecord* interfaceClass, uint32_t& begin, uint32_t& count) const
    {
        if (m_Slots.empty())
            return false;
        for (size_t i = SlotOf(owner, interfaceClass);; i = (i + 1) & (m_Slots.size() - 1))
        {
            const Slot& slot = m_Slots[i];
            if (slot.owner == nullptr)
                return false;
            if (slot.owner.Get() == owner && slot.interfaceClass == interfaceClass)
            {
                begin = slot.begin;
                count = slot.count;
                return true;
            }
        }
    }
    void Keep(Component* owner, const managed::ClassRecord* interfaceClass, ComponentList* found)
    {
        if ((m_Used + 1) * 2 > m_Slots.size())
            Grow();
        size_t i = SlotOf(owner, interfaceClass);
        while (m_Slots[i].owner != nullptr)
            i = (i + 1) & (m_Slots.size() - 1);
        Slot& slot = m_Slots[i];
        slot.owner = managed::Ref<Component>(owner);
        slot.interfaceClass = interfaceClass;
        slot.begin = uint32_t(m_Components.size());
        const int32_t count = found->get_Count();
        for (int32_t c = 0; c < count; ++c)
            m_Components.push_back(found->get_Item(c));
        slot.count = uint32_t(count);
        ++m_Used;
    }
    const std::vector<managed::Ref<Component>>& Components() const { return m_Components; }
    bool Empty() const { return m_Used == 0; }

private:
    struct Slot
    {
        managed::Ref<Component> owner; // held, so that no other object takes its address while it is kept
        const managed::ClassRecord* interfaceClass = nullptr;
        uint32_t begin = 0, count = 0;
    };

    size_t SlotOf(Component* owner, const managed::ClassRecord* interfaceClass) const
    {
        const uint64_t a = reinterpret_cast<uintptr_t>(owner), b = reinterpret_cast<uintptr_t>(interfaceClass);
        return size_t(((a >> 4) ^ (b >> 4) * 0x9E3779B97F4A7C15ull) * 0xBF58476D1CE4E5B9ull >> 32) &
               (m_Slots.size() - 1);
    }
    void Grow()
    {
        std::vector<Slot> old = std::move(m_Slots);
        m_Slots = std::vector<Slot>(old.empty() ? 256 : old.size() * 2);
        for (Slot& slot : old)
        {
            if (slot.owner == nullptr)
                continue;
            size_t i = SlotOf(slot.owner.Get(), slot.interfaceClass);
            while (m_Slots[i].owner != nullptr)
                i = (i + 1) & (m_Slots.size() - 1);
            m_Slots[i] = std::move(slot);
        }
    }

    uint64_t m_Stamp = 0;
    size_t m_Used = 0;
    std::vector<Slot> m_Slots;
    std::vector<managed::Ref<Component>> m_Components;
};

thread_local int32_t t_Scopes = 0;
// Made by the first search in a scope and never destroyed: its references must not be let go after the runtime's
// shut-down.
thread_local KeptSearches* t_Kept = nullptr;

KeptSearches& Kept()
{
    if (t_Kept == nullptr)
        t_Kept = new KeptSearches();
    return *t_Kept;
}

// Moves on whenever a component is added to, removed from or moved in any object, or any object is removed.
uint64_t ComponentListsStamp()
{
    return ORVEL_ICALL(uint64_t (*)(), "OrvelEngine.Component::INTERNAL_GetComponentListsStamp()")();
}

void SearchEngine(Component* owner, const managed::ClassRecord* interfaceClass, ComponentList* results)
{
    // The engine's search by the interface: only the implementing components reach the list, in component order,
    // without fetching the game object or listing every component to drop most of them again.
    owner->GetComponents(managed::GetTypeObject(interfaceClass), results);
}
} // namespace

void ForgetStaleSearches()
{
    if (t_Kept != nullptr && !t_Kept->Empty())
        t_Kept->Validate(ComponentListsStamp());
}

ComponentSearchScope::ComponentSearchScope() { ++t_Scopes; }

ComponentSearchScope::~ComponentSearchScope() { --t_Scopes; }

void ComponentsImplementing(Component* owner, const managed::ClassRecord* interfaceClass, ComponentList* results)
{
    managed::NullCheck(results)->Clear();
    if (!OrvelEngine::Object::op_Implicit(owner))
        return;
    if (t_Scopes == 0)
    {
        SearchEngine(owner, interfaceClass, results);
        return;
    }
    KeptSearches& kept = Kept();
    const uint64_t stamp = ComponentListsStamp();
    kept.Validate(stamp);
    uint32_t begin = 0, count = 0;
    if (kept.Find(owner, interfaceClass, begin, count))
    {
        // Adding to the caller's list runs no script and changes nothing kept, so the kept answer is read in place.
        const std::vector<managed::Ref<Component>>& components = kept.Components();
        for (uint32_t i = begin; i < begin + count; ++i)
            results->Add(components[i]);
        return;
    }
    SearchEngine(owner, interfaceClass, results);
    // A search that changed a list (resolving an entry's class) is not kept: the stamp it was made under is gone.
    if (ComponentListsStamp() == stamp)
        kept.Keep(owner, interfaceClass, results);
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
