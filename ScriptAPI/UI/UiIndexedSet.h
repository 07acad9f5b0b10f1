#pragma once
// OrvelEngine.UI.UiIndexedSet`1: a list with an item-to-index map, so that membership and removal take
// constant time; removing moves the last item into the freed place. Items are compared by their own Equals
// and GetHashCode (a boxed value queued twice is one item). The set is walked by index: enumerating it and
// inserting at a position throw.
#include <cstdint>
#include <vector>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/Exception.h"

namespace OrvelEngine::UI
{
const managed::ClassRecord* UiIndexedSetDefinition();
[[noreturn]] void RaiseIndexedSetInsert();
[[noreturn]] void RaiseIndexedSetEnumeration();

template <typename T>
class UiIndexedSet : public System::Object
{
    static_assert(managed::IsManagedClass<T>, "the set holds objects (values are queued boxed)");

public:
    using OrvelSelf = UiIndexedSet;
    using List = System::Collections::Generic::List<T>;
    using Map = System::Collections::Generic::Dictionary<T, int32_t>;
    using Predicate = managed::Delegate<bool(T*)>;
    using Comparison = managed::Delegate<int32_t(T*, T*)>;

    managed::Ref<List> items;
    managed::Ref<Map> indexOf;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<UiIndexedSet, System::Object>(
            slot, UiIndexedSetDefinition(), [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<T>()}; },
            &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<UiIndexedSet>& c)
    {
        c.Field("items", &UiIndexedSet::items).Private().ReadOnly();
        c.Field("indexOf", &UiIndexedSet::indexOf).Private();
        c.template Method<&UiIndexedSet::Add>("Add");
        c.template Method<&UiIndexedSet::Remove>("Remove");
        c.template Method<&UiIndexedSet::RemoveAt>("RemoveAt");
        c.template Method<&UiIndexedSet::Contains>("Contains");
        c.template Method<&UiIndexedSet::IndexOf>("IndexOf");
        c.template Method<&UiIndexedSet::get_Item>("get_Item");
        c.template Method<&UiIndexedSet::set_Item>("set_Item");
        c.template Method<&UiIndexedSet::Clear>("Clear");
        c.template Method<&UiIndexedSet::get_Count>("get_Count");
        c.template Method<&UiIndexedSet::get_IsReadOnly>("get_IsReadOnly");
        c.template Method<&UiIndexedSet::Insert>("Insert");
        c.template Method<&UiIndexedSet::GetEnumerator>("GetEnumerator");
        c.template Method<&UiIndexedSet::RemoveAll>("RemoveAll");
        c.template Method<&UiIndexedSet::Sort>("Sort");
    }

    void Ctor()
    {
        items = managed::New<List>();
        indexOf = managed::New<Map>();
    }

    void Add(T* item)
    {
        managed::Ref<T> held(item);
        if (indexOf->ContainsKey(held))
            return;
        items->Add(held);
        indexOf->Add(held, items->get_Count() - 1);
    }

    bool Remove(T* item)
    {
        int32_t index = -1;
        if (!indexOf->TryGetValue(managed::Ref<T>(item), index))
            return false;
        RemoveAt(index);
        return true;
    }

    void RemoveAt(int32_t index)
    {
        managed::Ref<T> item = items->get_Item(index);
        indexOf->Remove(item);
        const int32_t last = items->get_Count() - 1;
        if (index != last)
        {
            managed::Ref<T> moved = items->get_Item(last);
            items->set_Item(index, moved);
            indexOf->set_Item(moved, index);
        }
        items->RemoveAt(last);
    }

    bool Contains(T* item) { return indexOf->ContainsKey(managed::Ref<T>(item)); }
    int32_t IndexOf(T* item)
    {
        int32_t index = -1;
        return indexOf->TryGetValue(managed::Ref<T>(item), index) ? index : -1;
    }

    managed::Ref<T> get_Item(int32_t index) { return items->get_Item(index); }
    // The map refuses a value that is already present at another position.
    void set_Item(int32_t index, T* value)
    {
        managed::Ref<T> old = items->get_Item(index);
        indexOf->Remove(old);
        managed::Ref<T> held(value);
        items->set_Item(index, held);
        indexOf->Add(held, index);
    }

    void Clear()
    {
        items->Clear();
        indexOf->Clear();
    }
    int32_t get_Count() const { return items->get_Count(); }
    bool get_IsReadOnly() const { return false; }

    void CopyTo(managed::Array<T>* array, int32_t start)
    {
        managed::NullCheck(array);
        const int32_t count = items->get_Count();
        if (start < 0 || start > array->get_Length() - count)
            managed::RaiseArgument("Destination array is not long enough to copy all the items in the set.");
        for (int32_t i = 0; i < count; ++i)
            (*array)[start + i] = items->get_Item(i);
    }

    void Insert(int32_t, T*) { RaiseIndexedSetInsert(); }
    managed::Ref<System::Object> GetEnumerator() { RaiseIndexedSetEnumeration(); }

    // Removes every item the predicate holds for; the item moved into a freed place is tested in turn.
    void RemoveAll(Predicate* match)
    {
        managed::NullCheck(match);
        int32_t i = 0;
        while (i < items->get_Count())
        {
            managed::Ref<T> item = items->get_Item(i);
            if (match->Invoke(item.Get()))
                Remove(item.Get());
            else
                ++i;
        }
    }

    // Sorts the list (not stable) and maps every item to its new position.
    void Sort(Comparison* comparison)
    {
        managed::NullCheck(comparison);
        items->Sort([comparison](const managed::Ref<T>& a, const managed::Ref<T>& b) {
            return comparison->Invoke(a.Get(), b.Get());
        });
        for (int32_t i = 0; i < items->get_Count(); ++i)
            indexOf->set_Item(items->get_Item(i), i);
    }
};
} // namespace OrvelEngine::UI
