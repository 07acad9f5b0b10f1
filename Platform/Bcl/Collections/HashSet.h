#pragma once
// System.Collections.Generic.HashSet`1: a set kept in a dictionary of its items, so that it
// hashes, grows and enumerates in the order the class library's set does (slots in insertion
// order, freed slots reused first). A null item is allowed; it enumerates last.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"

namespace System::Collections::Generic
{
const managed::ClassRecord* HashSetDefinition();

template <typename T>
class HashSet : public System::Object
{
public:
    using OrvelSelf = HashSet;
    using Element = managed::ArrayElement<T>;
    using Items = Dictionary<T, bool>;

    managed::Ref<Items> m_Items;
    bool m_HasNull;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<HashSet, System::Object>(
            slot, HashSetDefinition(), [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<T>()}; },
            &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<HashSet>& c)
    {
        c.Field("m_items", &HashSet::m_Items).Private();
        c.Field("m_hasNull", &HashSet::m_HasNull).Private();
        c.template Method<&HashSet::get_Count>("get_Count");
        c.template Method<&HashSet::Add>("Add");
        c.template Method<&HashSet::Remove>("Remove");
        c.template Method<&HashSet::Contains>("Contains");
        c.template Method<&HashSet::Clear>("Clear");
    }

    void Ctor() { m_Items = managed::New<Items>(); }

    int32_t get_Count() { return m_Items->get_Count() + (m_HasNull ? 1 : 0); }
    // True when the item was not in the set yet.
    bool Add(Element item)
    {
        if (IsNull(item))
            return !std::exchange(m_HasNull, true) && Touch();
        if (m_Items->ContainsKey(item))
            return false;
        m_Items->Add(std::move(item), true);
        return true;
    }
    bool Remove(Element item)
    {
        if (IsNull(item))
            return std::exchange(m_HasNull, false) && Touch();
        return m_Items->Remove(std::move(item));
    }
    bool Contains(Element item) { return IsNull(item) ? m_HasNull : m_Items->ContainsKey(std::move(item)); }
    void Clear()
    {
        m_Items->Clear();
        m_HasNull = false;
    }

    // Set operations over another set (the set itself included).
    void UnionWith(HashSet* other)
    {
        managed::Ref<managed::Array<T>> items = Snapshot(other);
        for (Element item : *items)
            Add(std::move(item));
    }
    void IntersectWith(HashSet* other)
    {
        managed::Ref<managed::Array<T>> mine = ToArray();
        managed::Ref<HashSet> keep(CheckOther(other));
        for (Element item : *mine)
        {
            if (!keep->Contains(item))
                Remove(std::move(item));
        }
    }
    void ExceptWith(HashSet* other)
    {
        managed::Ref<managed::Array<T>> items = Snapshot(other);
        for (Element item : *items)
            Remove(std::move(item));
    }
    bool IsSubsetOf(HashSet* other)
    {
        CheckOther(other);
        managed::Ref<managed::Array<T>> mine = ToArray();
        for (Element item : *mine)
        {
            if (!other->Contains(std::move(item)))
                return false;
        }
        return true;
    }
    bool Overlaps(HashSet* other)
    {
        managed::Ref<managed::Array<T>> items = Snapshot(other);
        for (Element item : *items)
        {
            if (Contains(std::move(item)))
                return true;
        }
        return false;
    }
    bool SetEquals(HashSet* other) { return IsSubsetOf(other) && other->get_Count() == get_Count(); }

    managed::Ref<managed::Array<T>> ToArray()
    {
        auto items = managed::Array<T>::New(get_Count());
        int32_t i = 0;
        for (auto pair : *m_Items)
            (*items)[i++] = std::move(pair.key);
        return items;  // a null item stays in the last slot, as zero-filled
    }

    // Range-for in the set's order; changing the set in the loop raises at the next step.
    class Iterator
    {
    public:
        Iterator(typename Items::Iterator inner, HashSet* set, bool atEnd)
            : m_Inner(std::move(inner)), m_Set(set), m_Version(set->m_Items->m_Version), m_NullDone(atEnd || !set->m_HasNull)
        {
        }
        Element operator*() const
        {
            if (m_Inner != End())
                return (*m_Inner).key;
            return Element{};  // the null item
        }
        Iterator& operator++()
        {
            if (m_Inner != End())
                ++m_Inner;
            else
                m_NullDone = true;
            return *this;
        }
        bool operator!=(const Iterator&) const
        {
            if (m_Version != m_Set->m_Items->m_Version)
                bcl::RaiseCollectionModified();
            return m_Inner != End() || !m_NullDone;
        }

    private:
        typename Items::Iterator End() const { return m_Set->m_Items->end(); }
        typename Items::Iterator m_Inner;
        managed::Ref<HashSet> m_Set;
        int32_t m_Version;
        bool m_NullDone;
    };
    Iterator begin() { return Iterator(m_Items->begin(), this, false); }
    Iterator end() { return Iterator(m_Items->end(), this, true); }

private:
    static bool IsNull(const Element& item)
    {
        if constexpr (managed::IsRefType<Element>::value)
            return item.Get() == nullptr;
        else
            return false;
    }
    bool Touch()
    {
        ++m_Items->m_Version;
        return true;
    }
    static HashSet* CheckOther(HashSet* other)
    {
        if (other == nullptr)
            managed::RaiseArgumentNull("other");
        return other;
    }
    static managed::Ref<managed::Array<T>> Snapshot(HashSet* other) { return CheckOther(other)->ToArray(); }
};
} // namespace System::Collections::Generic
