#pragma once
// System.Collections.Generic.List`1 with the class library's semantics: a growing item array,
// a size and a version that enumeration checks. The fields keep the runtime's layout that the
// engine's field serializer relies on: a static empty array first, then the item array, the
// size right after it, then the version.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "Platform/Bcl/Collections/ArraySortHelper.h"
#include "Platform/Bcl/Collections/Comparer.h"
#include "Platform/Bcl/Collections/EqualityComparer.h"
#include "Platform/Bcl/Exceptions.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/Enumerable.h"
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
    // References and plain values move between slots as bytes: a reference's count moves with it.
    static constexpr bool kMovedAsBytes = managed::IsRefType<Element>::value || std::is_trivially_copyable_v<Element>;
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
        c.template Method<&List::GetEnumerator>("GetEnumerator");
        c.template Method<&List::get_Capacity>("get_Capacity");
        c.template Method<&List::set_Capacity>("set_Capacity");
        c.template Method<static_cast<void (List::*)(List*)>(&List::AddRange)>("AddRange");
        c.template Method<static_cast<void (List::*)(int32_t, List*)>(&List::InsertRange)>("InsertRange");
        c.template Method<&List::RemoveRange>("RemoveRange");
        c.template Method<&List::GetRange>("GetRange");
        c.template Method<&List::Reverse>("Reverse");
        // Predicates, actions and comparisons arrive from script code as delegates.
        c.template Method<&List::template Find<Predicate*>>("Find");
        c.template Method<static_cast<int32_t (List::*)(Predicate*&&)>(&List::template FindIndex<Predicate*>)>("FindIndex");
        c.template Method<static_cast<int32_t (List::*)(int32_t, Predicate*&&)>(&List::template FindIndex<Predicate*>)>(
            "FindIndex");
        c.template Method<&List::template FindAll<Predicate*>>("FindAll");
        c.template Method<&List::template Exists<Predicate*>>("Exists");
        c.template Method<&List::template RemoveAll<Predicate*>>("RemoveAll");
        c.template Method<&List::template ForEach<Action*>>("ForEach");
        c.template Method<static_cast<void (List::*)()>(&List::Sort)>("Sort");
        c.template Method<static_cast<void (List::*)(IComparer<T>*)>(&List::Sort)>("Sort");
        c.template Method<static_cast<void (List::*)(int32_t, int32_t, IComparer<T>*)>(&List::Sort)>("Sort");
        c.template Method<&List::template Sort<Comparison*>>("Sort");
        c.template Method<static_cast<int32_t (List::*)(Element)>(&List::BinarySearch)>("BinarySearch");
        c.template Method<static_cast<int32_t (List::*)(Element, IComparer<T>*)>(&List::BinarySearch)>("BinarySearch");
        c.template Method<static_cast<int32_t (List::*)(int32_t, int32_t, Element, IComparer<T>*)>(&List::BinarySearch)>(
            "BinarySearch");
        c.Implements(IEnumerable<T>::Class());
    }
    using Predicate = managed::Delegate<bool(Element)>;
    using Action = managed::Delegate<void(Element)>;
    using Comparison = managed::Delegate<int32_t(Element, Element)>;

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
    // Reads give a copy: a reference into the item array would dangle once the list grows.
    Element operator[](int32_t index) const { return (*_items)[CheckIndex(index)]; }

    void Add(Element item)
    {
        if (_size == get_Capacity())
            EnsureCapacity(_size + 1);
        (*_items)[_size++] = std::move(item);
        ++_version;
    }
    // Adds the items of another list (the list itself included) or of an array.
    void AddRange(List* collection) { InsertRange(_size, collection); }
    void AddRange(Items* collection) { InsertRange(_size, collection); }
    void InsertRange(int32_t index, List* collection)
    {
        if (collection == nullptr)
            managed::RaiseArgumentNull("collection");
        InsertRange(index, collection->ToArray().Borrow());
    }
    void InsertRange(int32_t index, Items* collection)
    {
        if (collection == nullptr)
            managed::RaiseArgumentNull("collection");
        if (static_cast<uint32_t>(index) > static_cast<uint32_t>(_size))
            managed::RaiseArgumentOutOfRange("index");
        managed::Ref<Items> source(collection);  // may be our own array, which growing replaces
        int32_t count = source->get_Length();
        if (count == 0)
            return;
        EnsureCapacity(_size + count);
        for (int32_t i = _size - 1; i >= index; --i)
            (*_items)[i + count] = std::move((*_items)[i]);
        for (int32_t i = 0; i < count; ++i)
            (*_items)[index + i] = (*source)[i];
        _size += count;
        ++_version;
    }
    void Insert(int32_t index, Element item)
    {
        if (static_cast<uint32_t>(index) > static_cast<uint32_t>(_size))
            managed::RaiseArgumentOutOfRange("index");
        if (_size == get_Capacity())
            EnsureCapacity(_size + 1);
        if constexpr (kMovedAsBytes)
        {
            // The slot past the end is empty; the moved block's old first slot is taken over as is.
            Element* data = _items->Data();
            std::memmove(static_cast<void*>(data + index + 1), static_cast<const void*>(data + index),
                         sizeof(Element) * static_cast<size_t>(_size - index));
            new (static_cast<void*>(data + index)) Element(std::move(item));
        }
        else
        {
            for (int32_t i = _size; i > index; --i)
                (*_items)[i] = std::move((*_items)[i - 1]);
            (*_items)[index] = std::move(item);
        }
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
        if constexpr (kMovedAsBytes)
        {
            // The removed item is let go once the list is whole again (its release may run script code).
            [[maybe_unused]] Element removed = std::move((*_items)[index]);
            Element* data = _items->Data();
            std::memmove(static_cast<void*>(data + index), static_cast<const void*>(data + index + 1),
                         sizeof(Element) * static_cast<size_t>(_size - index - 1));
            --_size;
            new (static_cast<void*>(data + _size)) Element{};  // its old bits live on one slot down
            ++_version;
            return;
        }
        for (int32_t i = index; i + 1 < _size; ++i)
            (*_items)[i] = std::move((*_items)[i + 1]);
        --_size;
        (*_items)[_size] = Element{};
        ++_version;
    }
    void RemoveRange(int32_t index, int32_t count)
    {
        CheckRange(index, count);
        if (count == 0)
            return;
        for (int32_t i = index; i + count < _size; ++i)
            (*_items)[i] = std::move((*_items)[i + count]);
        for (int32_t i = _size - count; i < _size; ++i)
            (*_items)[i] = Element{};
        _size -= count;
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
    managed::Ref<List> GetRange(int32_t index, int32_t count)
    {
        CheckRange(index, count);
        managed::Ref<List> range = managed::New<List>(count);
        for (int32_t i = 0; i < count; ++i)
            (*range->_items)[i] = (*_items)[index + i];
        range->_size = count;
        return range;
    }
    void Reverse()
    {
        std::reverse(_items->Data(), _items->Data() + _size);
        ++_version;
    }

    // Predicates, actions and converters are C++ callables or managed delegates. The list may
    // change while they run: each item is read afresh and handed over as a copy.
    template <typename F>
    int32_t FindIndex(int32_t startIndex, F&& match)
    {
        if (static_cast<uint32_t>(startIndex) > static_cast<uint32_t>(_size))
            managed::RaiseArgumentOutOfRange("startIndex");
        bcl::CheckFunction(match, "match");
        for (int32_t i = startIndex; i < _size; ++i)
        {
            if (bcl::CallFunction(match, Element((*_items)[i])))
                return i;
        }
        return -1;
    }
    template <typename F>
    int32_t FindIndex(F&& match)
    {
        return FindIndex(0, std::forward<F>(match));
    }
    template <typename F>
    Element Find(F&& match)
    {
        bcl::CheckFunction(match, "match");
        for (int32_t i = 0; i < _size; ++i)
        {
            Element item = (*_items)[i];
            if (bcl::CallFunction(match, Element(item)))
                return item;
        }
        return Element{};
    }
    template <typename F>
    managed::Ref<List> FindAll(F&& match)
    {
        bcl::CheckFunction(match, "match");
        managed::Ref<List> found = managed::New<List>();
        for (int32_t i = 0; i < _size; ++i)
        {
            Element item = (*_items)[i];
            if (bcl::CallFunction(match, Element(item)))
                found->Add(std::move(item));
        }
        return found;
    }
    template <typename F>
    bool Exists(F&& match)
    {
        return FindIndex(std::forward<F>(match)) != -1;
    }
    // Removes every item the predicate accepts, keeping the order of the rest; the count removed.
    template <typename F>
    int32_t RemoveAll(F&& match)
    {
        bcl::CheckFunction(match, "match");
        int32_t kept = 0;
        for (int32_t i = 0; i < _size; ++i)
        {
            Element item = (*_items)[i];
            if (!bcl::CallFunction(match, Element(item)))
            {
                if (kept >= _size)
                    break;  // the predicate emptied the list under us
                (*_items)[kept++] = std::move(item);
            }
        }
        if (kept > _size)
            kept = _size;  // the predicate shrank the list
        int32_t removed = _size - kept;
        for (int32_t i = kept; i < _size; ++i)
            (*_items)[i] = Element{};
        _size = kept;
        ++_version;
        return removed;
    }
    // Calls the action for each item; a change of the list in the action raises afterwards.
    template <typename F>
    void ForEach(F&& action)
    {
        bcl::CheckFunction(action, "action");
        int32_t version = _version;
        for (int32_t i = 0; i < _size && version == _version; ++i)
            bcl::CallFunction(action, Element((*_items)[i]));
        if (version != _version)
            bcl::RaiseCollectionModified();
    }
    template <typename TOutput, typename F>
    managed::Ref<List<TOutput>> ConvertAll(F&& converter)
    {
        bcl::CheckFunction(converter, "converter");
        managed::Ref<List<TOutput>> converted = managed::New<List<TOutput>>(_size);
        for (int32_t i = 0; i < _size; ++i)
            converted->Add(bcl::CallFunction(converter, Element((*_items)[i])));
        return converted;
    }

    // Sorting with the class library's introspective sort: by the default comparer, a
    // comparison (callable or Comparison delegate) or an IComparer. What a comparer raises is
    // wrapped in InvalidOperationException, as the class library does.
    void Sort() { SortRange(0, _size, [](const Element& a, const Element& b) { return bcl::DefaultCompare(a, b); }); }
    void Sort(IComparer<T>* comparer) { Sort(0, _size, comparer); }
    void Sort(int32_t index, int32_t count, IComparer<T>* comparer)
    {
        CheckRange(index, count);
        if (comparer == nullptr)
            SortRange(index, count, [](const Element& a, const Element& b) { return bcl::DefaultCompare(a, b); });
        else
            SortRange(index, count, [comparer](const Element& a, const Element& b) { return comparer->Compare(a, b); });
    }
    template <typename F>
        requires(!std::is_convertible_v<F, IComparer<T>*>)
    void Sort(F&& comparison)
    {
        bcl::CheckFunction(comparison, "comparison");
        SortRange(0, _size, [&comparison](const Element& a, const Element& b) -> int32_t {
            return bcl::CallFunction(comparison, a, b);
        });
    }

    int32_t BinarySearch(Element item) { return BinarySearch(0, _size, std::move(item), nullptr); }
    int32_t BinarySearch(Element item, IComparer<T>* comparer) { return BinarySearch(0, _size, std::move(item), comparer); }
    // The index of an item equal to the given one, or the complement of where it would go.
    int32_t BinarySearch(int32_t index, int32_t count, Element item, IComparer<T>* comparer)
    {
        CheckRange(index, count);
        int32_t lo = index;
        int32_t hi = index + count - 1;
        while (lo <= hi)
        {
            int32_t i = lo + ((hi - lo) >> 1);
            Element probe = (*_items)[i];
            int32_t order = comparer ? comparer->Compare(probe, item) : bcl::DefaultCompare(probe, item);
            if (order == 0)
                return i;
            if (order < 0)
                lo = i + 1;
            else
                hi = i - 1;
        }
        return ~lo;
    }

    // IEnumerable<T>: the items in order; a change of the list raises at the next step.
    managed::Generator<T> GetEnumerator()
    {
        int32_t version = _version;
        for (int32_t i = 0;; ++i)
        {
            if (version != _version)
                bcl::RaiseCollectionModified();
            if (i >= _size)
                break;
            co_yield Element((*_items)[i]);
        }
    }

    // Range-for over the list; changing the list while enumerating raises, as in the class
    // library. Items come as copies (iterate by value), so growing the list frees nothing
    // that the loop still holds.
    class Iterator
    {
    public:
        Iterator(List* list, int32_t index) : m_List(list), m_Index(index), m_Version(list->_version) {}
        Element operator*() const
        {
            Check();
            return (*m_List->_items)[m_Index];
        }
        Iterator& operator++()
        {
            Check();
            ++m_Index;
            return *this;
        }
        bool operator!=(const Iterator& other) const
        {
            Check();
            return m_Index < m_List->_size && m_Index != other.m_Index;
        }

    private:
        void Check() const
        {
            if (m_Version != m_List->_version)
                bcl::RaiseCollectionModified();
        }
        managed::Ref<List> m_List;  // the loop keeps the list it walks
        int32_t m_Index;
        int32_t m_Version;
    };
    Iterator begin() { return Iterator(this, 0); }
    Iterator end() { return Iterator(this, _size); }

private:
    // Made once without a static guard: the guard's lock would be held across an allocation,
    // which can wait for a collection that another thread, blocked on that lock, never joins.
    static Items* EmptyArray()
    {
        static std::atomic<Items*> s_Ready{nullptr};
        if (Items* ready = s_Ready.load(std::memory_order_acquire))
            return ready;
        managed::Ref<Items> made = Items::New(0);
        Items* expected = nullptr;
        if (s_Ready.compare_exchange_strong(expected, made.Get(), std::memory_order_acq_rel))
        {
            s_EmptyArray = made;
            return made.Get();
        }
        return expected;  // another thread's array, already kept by the static field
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
    void CheckRange(int32_t index, int32_t count) const
    {
        if (index < 0)
            managed::RaiseArgumentOutOfRange("index");
        if (count < 0)
            managed::RaiseArgumentOutOfRange("count");
        if (_size - index < count)
            managed::RaiseArgument("Offset and length were out of bounds for the array or count is greater than the "
                                   "number of elements from index to the end of the source collection.");
    }
    template <typename Compare>
    void SortRange(int32_t index, int32_t count, Compare compare)
    {
        managed::Ref<Items> items = _items;  // the array stays while a comparison changes the list
        auto checked = [&compare](const Element& a, const Element& b) -> int32_t {
            try
            {
                if constexpr (managed::IsRefType<Element>::value)
                    return compare(Element(a), Element(b));  // the comparison may drop the items
                else
                    return compare(a, b);
            }
            catch (const managed::ManagedException& raised)
            {
                bcl::RaiseComparerFailed(raised.Object());
            }
        };
        bcl::IntrospectiveSorter<Element, decltype(checked)> sorter(items->Data(), checked);
        sorter.Sort(index, count, items->get_Length());
        ++_version;
    }
    void EnsureCapacity(int32_t minimum)
    {
        if (get_Capacity() >= minimum)
            return;
        int32_t capacity = get_Capacity() == 0 ? 4 : get_Capacity() * 2;
        if (static_cast<uint32_t>(capacity) > 0x7fefffffu)
            capacity = 0x7fefffff;
        if (capacity < minimum)
            capacity = minimum;
        set_Capacity(capacity);
    }
};
} // namespace System::Collections::Generic
