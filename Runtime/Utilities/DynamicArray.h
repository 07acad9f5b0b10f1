#pragma once
// The engine's growable array: data pointer, memory label (DynamicArray unless the owner passes
// another), element count, and capacity whose top bit marks storage the array does not own (set by
// AssignExternal; such storage is never freed). Appending doubles the capacity (1 when 0). Growing
// owned storage reallocates it with the array's label; growing storage the array does not own
// copies the elements into a new owned block of that label.
//
// Elements move as bytes, so they must be trivially copyable. A request the memory manager refuses
// (after its out-of-memory report) leaves the array unchanged and answers false (or null).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "Runtime/Memory/MemoryMacros.h"

template <typename T>
class DynamicArray
{
    static_assert(std::is_trivially_copyable<T>::value, "DynamicArray moves its elements as bytes");

public:
    typedef T value_type;
    typedef T* iterator;
    typedef const T* const_iterator;

    explicit DynamicArray(MemLabelId label = kMemDynamicArray) : m_Data(nullptr), m_Label(label), m_Size(0), m_Capacity(0)
    {
    }
    // A copy owns its own storage, with the source's label.
    DynamicArray(const DynamicArray& other) : DynamicArray(other.m_Label) { Assign(other.begin(), other.end()); }
    DynamicArray(DynamicArray&& other) noexcept
        : m_Data(other.m_Data), m_Label(other.m_Label), m_Size(other.m_Size), m_Capacity(other.m_Capacity)
    {
        other.Forget();
    }
    ~DynamicArray() { ReleaseStorage(); }

    // Copies the elements into this array's own storage; this array keeps its label.
    DynamicArray& operator=(const DynamicArray& other)
    {
        if (this != &other)
            Assign(other.begin(), other.end());
        return *this;
    }
    DynamicArray& operator=(DynamicArray&& other) noexcept
    {
        if (this != &other)
        {
            ReleaseStorage();
            m_Data = other.m_Data;
            m_Label = other.m_Label;
            m_Size = other.m_Size;
            m_Capacity = other.m_Capacity;
            other.Forget();
        }
        return *this;
    }

    size_t Size() const { return m_Size; }
    bool Empty() const { return m_Size == 0; }
    size_t Capacity() const { return m_Capacity & ~kNotOwnedBit; }
    bool OwnsData() const { return (m_Capacity & kNotOwnedBit) == 0; }
    MemLabelId GetMemoryLabel() const { return m_Label; }
    // Later storage is taken with this label; storage held now is released by its owner as usual.
    void SetMemoryLabel(MemLabelId label) { m_Label = label; }

    T* Data() { return m_Data; }
    const T* Data() const { return m_Data; }
    T& operator[](size_t index) { return m_Data[index]; }
    const T& operator[](size_t index) const { return m_Data[index]; }
    T& Front() { return m_Data[0]; }
    const T& Front() const { return m_Data[0]; }
    T& Back() { return m_Data[m_Size - 1]; }
    const T& Back() const { return m_Data[m_Size - 1]; }
    iterator begin() { return m_Data; }
    iterator end() { return m_Data + m_Size; }
    const_iterator begin() const { return m_Data; }
    const_iterator end() const { return m_Data + m_Size; }

    // Capacity for at least count elements (exactly count when it grows).
    bool Reserve(size_t count)
    {
        if (count <= Capacity())
            return true;
        // A count whose bytes cannot be expressed asks for the largest size, which every allocator
        // refuses: the caller gets the out-of-memory report, never a wrapped small block.
        const size_t bytes = count > kMaxCount ? SIZE_MAX : count * sizeof(T);
        T* storage;
        if (OwnsData())
        {
            storage = static_cast<T*>(ReallocWithLabel(m_Data, bytes, alignof(T), m_Label, 0, "", __LINE__));
            if (storage == nullptr)
                return false;
        }
        else
        {
            storage = static_cast<T*>(MallocWithLabel(bytes, alignof(T), m_Label, 0, "", __LINE__));
            if (storage == nullptr)
                return false;
            if (m_Size != 0)
                memcpy(static_cast<void*>(storage), m_Data, m_Size * sizeof(T));
        }
        m_Data = storage;
        m_Capacity = count;
        return true;
    }

    bool PushBack(const T& value)
    {
        const T copy = value; // value may live in this array's storage, which growing moves
        if (m_Size == Capacity() && !Grow(m_Size + 1))
            return false;
        m_Data[m_Size++] = copy;
        return true;
    }

    // Constructs a new last element; null when the array cannot grow.
    template <typename... Args>
    T* EmplaceBack(Args&&... args)
    {
        if (m_Size == Capacity() && !Grow(m_Size + 1))
            return nullptr;
        return new (static_cast<void*>(m_Data + m_Size++)) T(std::forward<Args>(args)...);
    }

    void PopBack()
    {
        if (m_Size != 0)
            --m_Size;
    }

    // New elements are left as the storage holds them. Growing takes exactly count elements of
    // capacity, or the larger of count and twice the capacity with doubleOnGrow.
    bool ResizeUninitialized(size_t count, bool doubleOnGrow = false)
    {
        if (count > Capacity() && !(doubleOnGrow ? Grow(count) : Reserve(count)))
            return false;
        m_Size = count;
        return true;
    }

    // New elements take value.
    bool ResizeInitialized(size_t count, const T& value = T(), bool doubleOnGrow = false)
    {
        const T copy = value;
        const size_t oldSize = m_Size;
        if (!ResizeUninitialized(count, doubleOnGrow))
            return false;
        for (size_t i = oldSize; i < count; ++i)
            m_Data[i] = copy;
        return true;
    }

    // Replaces the contents with a copy of [first, last).
    bool Assign(const T* first, const T* last)
    {
        const size_t count = static_cast<size_t>(last - first);
        if (IsInside(first) && count != 0)
        {
            DynamicArray copy(m_Label);
            return copy.Assign(first, last) && Assign(copy.begin(), copy.end());
        }
        if (count > Capacity() && !Reserve(count))
            return false;
        if (count != 0)
            memcpy(static_cast<void*>(m_Data), first, count * sizeof(T));
        m_Size = count;
        return true;
    }

    // Inserts a copy of [first, last) before index (at most Size()); the capacity grows to the
    // larger of twice the old capacity and the size needed.
    bool Insert(size_t index, const T* first, const T* last)
    {
        const size_t count = static_cast<size_t>(last - first);
        if (index > m_Size)
            return false;
        if (count == 0)
            return true;
        if (IsInside(first))
        {
            DynamicArray copy(m_Label);
            return copy.Assign(first, last) && Insert(index, copy.begin(), copy.end());
        }
        const size_t needed = count > kMaxCount - m_Size ? SIZE_MAX : m_Size + count;
        if (needed > Capacity() && !Grow(needed))
            return false;
        memmove(static_cast<void*>(m_Data + index + count), m_Data + index, (m_Size - index) * sizeof(T));
        memcpy(static_cast<void*>(m_Data + index), first, count * sizeof(T));
        m_Size += count;
        return true;
    }

    // Removes count elements from index on (clamped to the elements there are).
    void Erase(size_t index, size_t count = 1)
    {
        if (index >= m_Size)
            return;
        if (count > m_Size - index)
            count = m_Size - index;
        memmove(static_cast<void*>(m_Data + index), m_Data + index + count, (m_Size - index - count) * sizeof(T));
        m_Size -= count;
    }

    // Frees owned storage (storage the array does not own is only forgotten); size and capacity 0.
    void Clear()
    {
        ReleaseStorage();
        Forget();
    }

    // Capacity down to the size, only for owned storage.
    void ShrinkToFit()
    {
        if (!OwnsData() || m_Capacity == m_Size)
            return;
        if (m_Size == 0)
        {
            Clear();
            return;
        }
        if (void* storage = ReallocWithLabel(m_Data, m_Size * sizeof(T), alignof(T), m_Label, 0, "", __LINE__))
        {
            m_Data = static_cast<T*>(storage);
            m_Capacity = m_Size;
        }
    }

    // Points the array at count elements of memory it does not own (frees its own block first).
    void AssignExternal(T* data, size_t count)
    {
        ReleaseStorage();
        m_Data = data;
        m_Size = count;
        m_Capacity = count | kNotOwnedBit;
    }

    void Swap(DynamicArray& other) noexcept
    {
        std::swap(m_Data, other.m_Data);
        std::swap(m_Label, other.m_Label);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
    }

private:
    static const size_t kNotOwnedBit = size_t(1) << (sizeof(size_t) * 8 - 1);
    static const size_t kMaxCount = (kNotOwnedBit - 1) / sizeof(T);

    // Capacity for needed elements, at least doubling (1 when empty).
    bool Grow(size_t needed)
    {
        const size_t capacity = Capacity();
        const size_t doubled = capacity == 0 ? 1 : (capacity > kMaxCount / 2 ? kMaxCount : capacity * 2);
        return Reserve(needed > doubled ? needed : doubled);
    }

    bool IsInside(const T* element) const
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(element);
        const uintptr_t start = reinterpret_cast<uintptr_t>(m_Data);
        return address >= start && address < start + m_Size * sizeof(T);
    }

    void ReleaseStorage()
    {
        if (OwnsData() && m_Data != nullptr)
            FreeWithLabel(m_Data, m_Label);
    }

    void Forget()
    {
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    T* m_Data;
    MemLabelId m_Label;
    size_t m_Size;
    size_t m_Capacity;
};
