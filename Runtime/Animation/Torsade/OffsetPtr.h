#pragma once
// Blob references: a signed 64-bit byte offset from the reference's own address to its target, 0 for
// null. Resolving only reads the offset, so any number of threads may follow the references of a
// finished blob. A blob is moved only as a whole, never record by record: references are not copyable.
#include <cstddef>
#include <cstdint>

namespace Torsade
{
template <class T>
class OffsetPtr
{
public:
    OffsetPtr() = default;
    OffsetPtr(const OffsetPtr&) = delete;
    OffsetPtr& operator=(const OffsetPtr&) = delete;

    void Set(T* target)
    {
        m_Offset = target == nullptr ? 0
                                     : static_cast<int64_t>(reinterpret_cast<intptr_t>(target) -
                                                            reinterpret_cast<intptr_t>(this));
    }
    T* Get() const
    {
        if (m_Offset == 0)
            return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<intptr_t>(this) + static_cast<intptr_t>(m_Offset));
    }
    bool IsNull() const { return m_Offset == 0; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    int64_t GetOffset() const { return m_Offset; }

private:
    int64_t m_Offset = 0;
};

// A blob array: the element count and a reference to that many contiguous elements.
template <class T>
struct BlobArray
{
    uint32_t size = 0;
    OffsetPtr<T> data;

    T* begin() const { return data.Get(); }
    T* end() const { return data.Get() + size; }
    T& operator[](size_t index) const { return data.Get()[index]; }
    bool empty() const { return size == 0; }
    void Clear()
    {
        size = 0;
        data.Set(nullptr);
    }
};
} // namespace Torsade
