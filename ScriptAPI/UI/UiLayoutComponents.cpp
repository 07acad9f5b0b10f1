#include "ScriptAPI/UI/UiLayoutComponents.h"

#include <algorithm>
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
// the stamp moved lets them all go. Answers are read in place, so storage they were read from is never moved or
// freed while a scope lives: it is set aside and let go when the outermost scope ends.
class KeptSearches
{
public:
    using Answer = std::span<const managed::Ref<Component>>;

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
        SetAside();
        m_Used = 0;
    }
    // The storage set aside while scopes lived, let go once none does (taken out first: a reference let go may
    // run code that searches again).
    void LetGoSetAside()
    {
        if (m_SetAside.empty())
            return;
        std::vector<std::vector<managed::Ref<Component>>> old = std::move(m_SetAside);
        m_SetAside = {};
    }
    bool Find(Component* owner, const managed::ClassRecord* interfaceClass, Answer& answer) const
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
                answer = Answer(m_Components.data() + slot.begin, slot.count);
                return true;
            }
        }
    }
    Answer Keep(Component* owner, const managed::ClassRecord* interfaceClass, ComponentList* found)
    {
        if ((m_Used + 1) * 2 > m_Slots.size())
            Grow();
        size_t i = SlotOf(owner, interfaceClass);
        while (m_Slots[i].owner != nullptr)
            i = (i + 1) & (m_Slots.size() - 1);
        const int32_t count = found->get_Count();
        MakeRoomFor(size_t(count));
        Slot& slot = m_Slots[i];
        slot.owner = managed::Ref<Component>(owner);
        slot.interfaceClass = interfaceClass;
        slot.begin = uint32_t(m_Components.size());
        for (int32_t c = 0; c < count; ++c)
            m_Components.push_back(found->get_Item(c));
        slot.count = uint32_t(count);
        ++m_Used;
        return Answer(m_Components.data() + slot.begin, slot.count);
    }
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
    // A larger store holds copies of the answers so far; the old one stays as it is for whoever reads it now.
    void MakeRoomFor(size_t more)
    {
        if (m_Components.size() + more <= m_Components.capacity())
            return;
        std::vector<managed::Ref<Component>> larger;
        larger.reserve(std::max<size_t>({256, m_Components.capacity() * 2, m_Components.size() + more}));
        larger.assign(m_Components.begin(), m_Components.end());
        SetAside();
        m_Components = std::move(larger);
    }
    void SetAside()
    {
        if (!m_Components.empty())
            m_SetAside.push_back(std::move(m_Components));
        m_Components = std::vector<managed::Ref<Component>>();
    }

    uint64_t m_Stamp = 0;
    size_t m_Used = 0;
    std::vector<Slot> m_Slots;
    std::vector<managed::Ref<Component>> m_Components;
    std::vector<std::vector<managed::Ref<Component>>> m_SetAside;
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
    if (t_Kept == nullptr)
        return;
    if (!t_Kept->Empty())
        t_Kept->Validate(ComponentListsStamp());
    if (t_Scopes == 0)
        t_Kept->LetGoSetAside();
}

ComponentSearchScope::ComponentSearchScope() { ++t_Scopes; }

ComponentSearchScope::~ComponentSearchScope()
{
    if (--t_Scopes == 0 && t_Kept != nullptr)
        t_Kept->LetGoSetAside();
}

namespace
{
std::span<const managed::Ref<Component>> ItemsOf(ComponentList* list)
{
    return std::span<const managed::Ref<Component>>(list->_items->Data(), size_t(list->get_Count()));
}
} // namespace

void ComponentsImplementing(Component* owner, const managed::ClassRecord* interfaceClass, ComponentList* results)
{
    managed::NullCheck(results)->Clear();
    if (t_Scopes == 0)
    {
        if (OrvelEngine::Object::op_Implicit(owner))
            SearchEngine(owner, interfaceClass, results);
        return;
    }
    // Adding to the caller's list runs no script and changes nothing kept.
    const ImplementingComponents found(owner, interfaceClass);
    for (int32_t i = 0; i < found.Count(); ++i)
        results->Add(managed::Ref<Component>(found[i]));
}

ImplementingComponents::ImplementingComponents(Component* owner, const managed::ClassRecord* interfaceClass)
{
    if (t_Scopes == 0)
    {
        if (!OrvelEngine::Object::op_Implicit(owner))
            return;
        m_Searched.emplace(UiListPool<Component>::Instance());
        SearchEngine(owner, interfaceClass, m_Searched->Get());
        m_Items = ItemsOf(m_Searched->Get());
        return;
    }
    // A kept owner needs no liveness test: it was alive when kept and the stamp stood still since. The search's
    // list is leased only when the engine has to be asked.
    KeptSearches& kept = Kept();
    const uint64_t stamp = ComponentListsStamp();
    kept.Validate(stamp);
    if (kept.Find(owner, interfaceClass, m_Items))
        return;
    if (!OrvelEngine::Object::op_Implicit(owner))
        return;
    m_Searched.emplace(UiListPool<Component>::Instance());
    SearchEngine(owner, interfaceClass, m_Searched->Get());
    if (ComponentListsStamp() == stamp)
    {
        m_Items = kept.Keep(owner, interfaceClass, m_Searched->Get());
        m_Searched.reset();
    }
    else
        m_Items = ItemsOf(m_Searched->Get());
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
    const ImplementingComponents components(owner, interfaceClass);
    if (components.Count() == 0)
        return nullptr;
    return managed::Ref<Component>(components[0]);
}

bool HasActiveComponent(Component* owner, const managed::ClassRecord* interfaceClass)
{
    const ImplementingComponents components(owner, interfaceClass);
    for (int32_t i = 0; i < components.Count(); ++i)
        if (IsActiveLayoutComponent(components[i]))
            return true;
    return false;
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
