#pragma once
// System.Collections.Generic.List`1 with the class library's semantics: a growing item array,
// a size and a version that enumeration checks. The fields keep the runtime's layout that the
// engine's field serializer relies on: a static empty array first, then the item array, the
// size right after it, then the version.
#include <algorithm>
#include <cstdint>
#include <functional>

#include "Platform/Bcl/Collections/EqualityComparer.h"
#include "Platform/Bcl/Exceptions.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"

namespace System::Collections::Generic
{
const managed::ClassRecord* ListDefinition();

template <typename T>
class List : public System::Object
{
public:
    using OrvelSelf = List;
    using Element = managed::ArrayElement<T>;
    using Items = managed::Array<T>;

    static inline managed::Ref<Items> s_EmptyArray;
    managed::Ref<Items> _items;
    int32_t _size;
    int32_t _version;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<List, System::Object>(
            slot, ListDefinition(), [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<T>()}; },
            &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<List>& c)
    {
        c.StaticField("_emptyArray", &s_EmptyArray).Private();
        c.Field("_items", &List::_items).Private();
        c.Field("_size", &List::_size).Private();
        c.Field("_version", &List::_version).Private();
        c.template Constructor<int32_t>();
        c.template Method<&List::get_Count>("get_Count");
        c.template Method<&List::get_Item>("get_Item");
        c.template Method<&List::set_Item>("set_Item");
        c.template Method<&List::Add>("Add");
        c.template Method<&List::Clear>("Clear");
        c.template Method<&List::Contains>("Contains");
        c.template Method<&List::IndexOf>("IndexOf");
        c.template Method<&List::Remove>("Remove");
        c.template Method<&List::RemoveAt>("RemoveAt");
        c.template Method<&List::Insert>("Insert");
        c.template Method<&List::ToArray>("ToArray");
    }

    void Ctor() { _items = EmptyArray(); }
    void Ctor(int32_t capacity)
    {
        if (capacity < 0)
            managed::RaiseArgumentOutOfRange("capacity");
        _items = capacity == 0 ? managed::Ref<Items>(EmptyArray()) : Items::New(capacity);
    }

    int32_t get_Count() const { return _size; }
    int32_t get_Capacity() const { return _items ? _items->get_Length() : 0; }
    void set_Capacity(int32_t value)
    {
        if (value < _size)
            managed::RaiseArgumentOutOfRange("value");
        if (value == get_Capacity())
            return;
        managed::Ref<Items> grown = value == 0 ? managed::Ref<Items>(EmptyArray()) : Items::New(value);
        for (int32_t i = 0; i < _size; ++i)
            (*grown)[i] = (*_items)[i];
        _items = grown;
    }

    Element get_Item(int32_t index) { return (*_items)[CheckIndex(index)]; }
    void set_Item(int32_t index, Element value)
    {
        (*_items)[CheckIndex(index)] = std::move(value);
        ++_version;
    }
    Element& operator[](int32_t index) { return (*_items)[CheckIndex(index)]; }

    void Add(Element item)
    {
        if (_size == get_Capacity())
            EnsureCapacity(_size + 1);
        (*_items)[_size++] = std::move(item);
        ++_version;
    }
    void Insert(int32_t index, Element item)
    {
        if (static_cast<uint32_t>(index) > static_cast<uint32_t>(_size))
            managed::RaiseArgumentOutOfRange("index");
        if (_size == get_Capacity())
            EnsureCapacity(_size + 1);
        for (int32_t i = _size; i > index; --i)
            (*_items)[i] = std::move((*_items)[i - 1]);
        (*_items)[index] = std::move(item);
        ++_size;
        ++_version;
    }
    int32_t IndexOf(Element item)
    {
        for (int32_t i = 0; i < _size; ++i)
        {
            if (bcl::DefaultEquals<Element>((*_items)[i], item))
                return i;
        }
        return -1;
    }
    bool Contains(Element item) { return IndexOf(std::move(item)) >= 0; }
    bool Remove(Element item)
    {
        int32_t index = IndexOf(std::move(item));
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }
    void RemoveAt(int32_t index)
    {
        CheckIndex(index);
        for (int32_t i = index; i + 1 < _size; ++i)
            (*_items)[i] = std::move((*_items)[i + 1]);
        --_size;
        (*_items)[_size] = Element{};
        ++_version;
    }
    void Clear()
    {
        for (int32_t i = 0; i < _size; ++i)
            (*_items)[i] = Element{};
        _size = 0;
        ++_version;
    }
    managed::Ref<Items> ToArray()
    {
        managed::Ref<Items> copy = Items::New(_size);
        for (int32_t i = 0; i < _size; ++i)
            (*copy)[i] = (*_items)[i];
        return copy;
    }
    void Reverse()
    {
        std::reverse(_items->Data(), _items->Data() + _size);
        ++_version;
    }
    // Sorts with a comparison returning <0, 0 or >0 (Comparison<T>).
    void Sort(const std::function<int32_t(const Element&, const Element&)>& comparison)
    {
        std::sort(_items->Data(), _items->Data() + _size,
                  [&](const Element& a, const Element& b) { return comparison(a, b) < 0; });
        ++_version;
    }

    // Range-for over the list; changing the list while enumerating raises, as in the class library.
    class Iterator
    {
    public:
        Iterator(List* list, int32_t index) : m_List(list), m_Index(index), m_Version(list->_version) {}
        Element& operator*() const
        {
            if (m_Version != m_List->_version)
                bcl::RaiseCollectionModified();
            return (*m_List->_items)[m_Index];
        }
        Iterator& operator++()
        {
            if (m_Version != m_List->_version)
                bcl::RaiseCollectionModified();
            ++m_Index;
            return *this;
        }
        bool operator!=(const Iterator& other) const
        {
            if (m_Version != m_List->_version)
                bcl::RaiseCollectionModified();
            return m_Index < m_List->_size && m_Index != other.m_Index;
        }

    private:
        List* m_List;
        int32_t m_Index;
        int32_t m_Version;
    };
    Iterator begin() { return Iterator(this, 0); }
    Iterator end() { return Iterator(this, _size); }

private:
    static Items* EmptyArray()
    {
        static Items* const empty = [] {
            s_EmptyArray = Items::New(0);
            return s_EmptyArray.Get();
        }();
        return empty;
    }
    int32_t CheckIndex(int32_t index) const
    {
        if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(_size))
            RaiseIndexRange();
        return index;
    }
    [[noreturn]] static void RaiseIndexRange()
    {
        managed::RaiseWithMessage(System::ArgumentOutOfRangeException::Class(),
                                  "Index was out of range. Must be non-negative and less than the size of the "
                                  "collection.\nParameter name: index");
    }
    void EnsureCapacity(int32_t minimum)
    {
        int32_t capacity = get_Capacity() == 0 ? 4 : get_Capacity() * 2;
        if (static_cast<uint32_t>(capacity) > 0x7fefffffu)
            capacity = 0x7fefffff;
        if (capacity < minimum)
            capacity = minimum;
        set_Capacity(capacity);
    }
};
} // namespace System::Collections::Generic
