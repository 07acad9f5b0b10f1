#pragma once
// The toolkit's growable list: clearing keeps the storage, growth doubles with a floor of 32 and
// users read `buffer` and `size` directly in their inner loops. There is no version counter, so
// changing the list while walking it is allowed (the walk sees the live contents).
#include <cmath>
#include <cstdint>
#include <utility>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Exception.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"

const managed::ClassRecord* PexaListDefinition();

// Exact element equality: values compare field by field (a NaN float equals a NaN float), objects by
// identity.
namespace pexalist
{
inline bool SameFloat(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}
inline bool Same(float a, float b)
{
    return SameFloat(a, b);
}
inline bool Same(int32_t a, int32_t b)
{
    return a == b;
}
inline bool Same(const OrvelEngine::Color& a, const OrvelEngine::Color& b)
{
    return SameFloat(a.r, b.r) && SameFloat(a.g, b.g) && SameFloat(a.b, b.b) && SameFloat(a.a, b.a);
}
inline bool Same(const OrvelEngine::Color32& a, const OrvelEngine::Color32& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
inline bool Same(const OrvelEngine::Vector2& a, const OrvelEngine::Vector2& b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool Same(const OrvelEngine::Vector3& a, const OrvelEngine::Vector3& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool Same(const OrvelEngine::Vector4& a, const OrvelEngine::Vector4& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
template <typename T>
bool Same(const managed::Ref<T>& a, const managed::Ref<T>& b)
{
    return a.Get() == b.Get();
}
// Other value types say themselves what identity means.
template <typename T>
auto Same(const T& a, const T& b) -> decltype(a.SameAs(b))
{
    return a.SameAs(b);
}
} // namespace pexalist

template <typename T>
class PexaList : public System::Object
{
public:
    using OrvelSelf = PexaList;
    using Element = managed::ArrayElement<T>;
    using Storage = managed::Array<T>;

    managed::Ref<Storage> buffer;
    int32_t size;

    static const managed::ClassRecord* Class()
    {
        static managed::ClassSlot slot;
        if (auto* ready = slot.ready.load(std::memory_order_acquire))
            return ready;
        return managed::DefineGenericInstance<PexaList, System::Object>(
            slot, PexaListDefinition(), [] { return std::vector<const managed::ClassRecord*>{managed::ClassOf<T>()}; },
            &OrvelDeclare);
    }
    static void OrvelDeclare(managed::ClassBuilder<PexaList>& c)
    {
        c.Field("buffer", &PexaList::buffer);
        c.Field("size", &PexaList::size);
        c.template Method<&PexaList::get_Item>("get_Item");
        c.template Method<&PexaList::set_Item>("set_Item");
        c.template Method<&PexaList::Add>("Add");
        c.template Method<&PexaList::Insert>("Insert");
        c.template Method<&PexaList::Contains>("Contains");
        c.template Method<&PexaList::Remove>("Remove");
        c.template Method<&PexaList::RemoveAt>("RemoveAt");
        c.template Method<&PexaList::Pop>("Pop");
        c.template Method<&PexaList::Clear>("Clear");
        c.template Method<&PexaList::Release>("Release");
        c.template Method<&PexaList::TrimToSize>("TrimToSize");
        c.template Method<&PexaList::ToArray>("ToArray");
    }

    int32_t Capacity() const { return buffer ? buffer->get_Length() : 0; }

    // Checked against the capacity, not the size (slots past the size read their leftovers).
    Element get_Item(int32_t index) { return (*StorageOrRaise())[index]; }
    void set_Item(int32_t index, Element value) { (*StorageOrRaise())[index] = std::move(value); }

    void Add(Element item)
    {
        if (!buffer || size == buffer->get_Length())
            Grow();
        buffer->Data()[size++] = std::move(item);
    }

    void Insert(int32_t index, Element item)
    {
        if (index < 0)
            managed::RaiseIndexOutOfRange();
        if (!buffer || size == buffer->get_Length())
            Grow();
        if (index >= size)
        {
            buffer->Data()[size++] = std::move(item);
            return;
        }
        Element* data = buffer->Data();
        for (int32_t i = size; i > index; --i)
            data[i] = std::move(data[i - 1]);
        data[index] = std::move(item);
        ++size;
    }

    bool Contains(Element item)
    {
        if (!buffer || size < 1)
            return false;
        for (int32_t i = 0; i < size; ++i)
            if (pexalist::Same(buffer->Data()[i], item))
                return true;
        return false;
    }

    bool Remove(Element item)
    {
        if (!buffer)
            return false;
        for (int32_t i = 0; i < size; ++i)
            if (pexalist::Same(buffer->Data()[i], item))
            {
                RemoveAtChecked(i);
                return true;
            }
        return false;
    }

    void RemoveAt(int32_t index)
    {
        if (index < 0)
            managed::RaiseIndexOutOfRange();
        if (!buffer || index >= size)
            return;
        RemoveAtChecked(index);
    }

    Element Pop()
    {
        if (!buffer || size == 0)
            return Element{};
        Element* data = buffer->Data();
        --size;
        Element taken = std::move(data[size]);
        data[size] = Element{};
        return taken;
    }

    void Clear() { size = 0; }
    void Release()
    {
        size = 0;
        buffer = nullptr;
    }

    void TrimToSize()
    {
        if (size <= 0)
        {
            buffer = nullptr;
            return;
        }
        if (size < buffer->get_Length())
            Replace(size);
    }

    // The list's own storage trimmed to `size`, not a copy (none for an empty list).
    managed::Ref<Storage> ToArray()
    {
        TrimToSize();
        return buffer;
    }

    // Stable: adjacent exchanges only on a strictly positive comparison; each pass restarts near the
    // previous pass's first exchange.
    template <typename Compare>
    void Sort(Compare&& compare)
    {
        const int32_t last = size - 1;
        int32_t start = 0;
        bool exchanged = true;
        while (exchanged)
        {
            exchanged = false;
            for (int32_t i = start; i < last; ++i)
            {
                Element* data = buffer->Data();
                if (compare(data[i], data[i + 1]) > 0)
                {
                    std::swap(data[i], data[i + 1]);
                    exchanged = true;
                }
                else if (!exchanged)
                {
                    start = i == 0 ? 0 : i - 1;
                }
            }
        }
    }

    // Walks the live list: states 0 not started, 1 on an element, -1 finished.
    struct Iterator
    {
        int32_t index = 0;
        int32_t state = 0;
        Element current{};
        managed::Ref<PexaList> list;

        bool MoveNext()
        {
            const int32_t was = state;
            state = -1;
            if (was == 1)
                ++index;
            else if (was == 0)
            {
                if (!list->buffer)
                    return false;
                index = 0;
            }
            else
                return false;
            if (index >= list->size)
                return false;
            current = list->buffer->Data()[index];
            state = 1;
            return true;
        }
        const Element& get_Current() const { return current; }
        void Dispose() { state = -1; }
        void Reset() { managed::RaiseNotSupported("Specified method is not supported."); }
    };
    Iterator GetEnumerator()
    {
        Iterator iterator;
        iterator.list = managed::Ref<PexaList>(this);
        return iterator;
    }

private:
    Storage* StorageOrRaise()
    {
        if (!buffer)
            managed::RaiseNullReference();
        return buffer.Get();
    }

    void RemoveAtChecked(int32_t index)
    {
        Element* data = buffer->Data();
        --size;
        data[index] = Element{};
        for (int32_t i = index; i < size; ++i)
            data[i] = std::move(data[i + 1]);
        data[size] = Element{};
    }

    void Grow()
    {
        const int32_t capacity = Capacity();
        const int32_t grown = capacity == 0 ? 32 : (capacity * 2 > 32 ? capacity * 2 : 32);
        Replace(grown);
    }

    void Replace(int32_t capacity)
    {
        managed::Ref<Storage> fresh = Storage::New(capacity);
        const int32_t keep = buffer ? (buffer->get_Length() < capacity ? buffer->get_Length() : capacity) : 0;
        for (int32_t i = 0; i < keep; ++i)
            fresh->Data()[i] = buffer->Data()[i];
        buffer = fresh;
    }
};
