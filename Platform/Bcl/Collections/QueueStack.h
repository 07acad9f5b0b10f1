#pragma once
// System.Collections.Generic.Queue`1 (a circular array growing to twice its size, at least by
// four) and Stack`1 (an array growing to twice its size, from four), with the class library's
// texts for an empty queue or stack and version-checked enumeration: a queue from its head, a
// stack from its top.
#include <cstdint>

#include "Platform/Bcl/Collections/EqualityComparer.h"
#include "Platform/Bcl/Exceptions.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"

namespace System::Collections::Generic
{
const managed::ClassRecord* QueueDefinition();
const managed::ClassRecord* StackDefinition();

// Range-for over a queue or stack by position; items are copies.
template <typename C>
class PositionIterator
{
public:
    PositionIterator(C* owner, int32_t position) : m_Owner(owner), m_Position(position), m_Version(owner->_version) {}
    typename C::Element operator*() const { return m_Owner->ItemAt(m_Position); }
    PositionIterator& operator++()
    {
        ++m_Position;
        return *this;
    }
    bool operator!=(const PositionIterator&) const
    {
        if (m_Version != m_Owner->_version)
            bcl::RaiseCollectionModified();
        return m_Position < m_Owner->_size;
    }

private:
    managed::Ref<C> m_Owner;
    int32_t m_Position;
    int32_t m_Version;
};

template <typename T>
class Queue : public System::Object
{
public:
    using OrvelSelf = Queue;
    using Element = managed::ArrayElement<T>;
    using Items = managed::Array<T>;

    managed::Ref<Items> _array;
    int32_t _head;
    int32_t _tail;
    int32_t _size;
    int32_t _version;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<Queue, System::Object>(
            slot, QueueDefinition(), [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<T>()}; },
            &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<Queue>& c)
    {
        c.Field("_array", &Queue::_array).Private();
        c.Field("_head", &Queue::_head).Private();
        c.Field("_tail", &Queue::_tail).Private();
        c.Field("_size", &Queue::_size).Private();
        c.Field("_version", &Queue::_version).Private();
        c.template Method<&Queue::get_Count>("get_Count");
        c.template Method<&Queue::Enqueue>("Enqueue");
        c.template Method<&Queue::Dequeue>("Dequeue");
        c.template Method<&Queue::Peek>("Peek");
        c.template Method<&Queue::Clear>("Clear");
    }

    void Ctor() { _array = Items::New(0); }
    void Ctor(int32_t capacity)
    {
        if (capacity < 0)
            bcl::RaiseArgumentOutOfRange("capacity", "Non-negative number required.");
        _array = Items::New(capacity);
    }

    int32_t get_Count() const { return _size; }
    void Enqueue(Element item)
    {
        if (_size == _array->get_Length())
        {
            int64_t capacity = int64_t(_array->get_Length()) * 2;
            if (capacity < _array->get_Length() + 4)
                capacity = _array->get_Length() + 4;
            SetCapacity(static_cast<int32_t>(capacity));
        }
        (*_array)[_tail] = std::move(item);
        _tail = (_tail + 1) % _array->get_Length();
        ++_size;
        ++_version;
    }
    Element Dequeue()
    {
        CheckNotEmpty();
        Element removed = std::move((*_array)[_head]);
        (*_array)[_head] = Element{};
        _head = (_head + 1) % _array->get_Length();
        --_size;
        ++_version;
        return removed;
    }
    Element Peek()
    {
        CheckNotEmpty();
        return (*_array)[_head];
    }
    bool Contains(Element item)
    {
        for (int32_t i = 0; i < _size; ++i)
        {
            if (bcl::DefaultEquals<Element>(ItemAt(i), item))
                return true;
        }
        return false;
    }
    void Clear()
    {
        for (int32_t i = 0; i < _size; ++i)
            (*_array)[(_head + i) % _array->get_Length()] = Element{};
        _head = _tail = _size = 0;
        ++_version;
    }
    managed::Ref<Items> ToArray()
    {
        auto items = Items::New(_size);
        for (int32_t i = 0; i < _size; ++i)
            (*items)[i] = ItemAt(i);
        return items;
    }

    Element ItemAt(int32_t position) { return (*_array)[(_head + position) % _array->get_Length()]; }
    PositionIterator<Queue> begin() { return PositionIterator<Queue>(this, 0); }
    PositionIterator<Queue> end() { return PositionIterator<Queue>(this, _size); }

private:
    void CheckNotEmpty() const
    {
        if (_size == 0)
            managed::RaiseInvalidOperation("Queue empty.");
    }
    void SetCapacity(int32_t capacity)
    {
        auto grown = Items::New(capacity);
        for (int32_t i = 0; i < _size; ++i)
            (*grown)[i] = ItemAt(i);
        _array = grown;
        _head = 0;
        _tail = _size == capacity ? 0 : _size;
        ++_version;
    }
};

template <typename T>
class Stack : public System::Object
{
public:
    using OrvelSelf = Stack;
    using Element = managed::ArrayElement<T>;
    using Items = managed::Array<T>;

    managed::Ref<Items> _array;
    int32_t _size;
    int32_t _version;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<Stack, System::Object>(
            slot, StackDefinition(), [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<T>()}; },
            &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<Stack>& c)
    {
        c.Field("_array", &Stack::_array).Private();
        c.Field("_size", &Stack::_size).Private();
        c.Field("_version", &Stack::_version).Private();
        c.template Method<&Stack::get_Count>("get_Count");
        c.template Method<&Stack::Push>("Push");
        c.template Method<&Stack::Pop>("Pop");
        c.template Method<&Stack::Peek>("Peek");
        c.template Method<&Stack::Clear>("Clear");
    }

    void Ctor() { _array = Items::New(0); }

    int32_t get_Count() const { return _size; }
    void Push(Element item)
    {
        if (_size == _array->get_Length())
        {
            auto grown = Items::New(_array->get_Length() == 0 ? 4 : _array->get_Length() * 2);
            for (int32_t i = 0; i < _size; ++i)
                (*grown)[i] = std::move((*_array)[i]);
            _array = grown;
        }
        (*_array)[_size++] = std::move(item);
        ++_version;
    }
    Element Pop()
    {
        CheckNotEmpty();
        ++_version;
        Element removed = std::move((*_array)[--_size]);
        (*_array)[_size] = Element{};
        return removed;
    }
    Element Peek()
    {
        CheckNotEmpty();
        return (*_array)[_size - 1];
    }
    bool Contains(Element item)
    {
        for (int32_t i = 0; i < _size; ++i)
        {
            if (bcl::DefaultEquals<Element>((*_array)[i], item))
                return true;
        }
        return false;
    }
    void Clear()
    {
        for (int32_t i = 0; i < _size; ++i)
            (*_array)[i] = Element{};
        _size = 0;
        ++_version;
    }
    managed::Ref<Items> ToArray()  // top first
    {
        auto items = Items::New(_size);
        for (int32_t i = 0; i < _size; ++i)
            (*items)[i] = ItemAt(i);
        return items;
    }

    Element ItemAt(int32_t position) { return (*_array)[_size - 1 - position]; }
    PositionIterator<Stack> begin() { return PositionIterator<Stack>(this, 0); }
    PositionIterator<Stack> end() { return PositionIterator<Stack>(this, _size); }

private:
    void CheckNotEmpty() const
    {
        if (_size == 0)
            managed::RaiseInvalidOperation("Stack empty.");
    }
};
} // namespace System::Collections::Generic
