#pragma once
// How blob records are stored: a blob reference as the fields of its target, a blob array as a count and
// its elements, a fixed array as a count (its capacity when written) and the elements. Reading takes the
// storage from the transfer's blob allocator; counts are checked against the bytes left first, and a
// count that cannot be there empties the array.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "Runtime/Animation/Torsade/Allocator.h"
#include "Runtime/Animation/Torsade/OffsetPtr.h"
#include "Runtime/Serialize/SerializeTypes.h"

namespace Torsade
{
// The bytes one element occupies in the stored form: a plain value its own size, a record its kStoredSize.
template <class T>
constexpr size_t BlobStoredSize()
{
    if constexpr (std::is_arithmetic_v<T>)
        return sizeof(T);
    else
        return T::kStoredSize;
}

namespace blob_detail
{
template <class T>
T* AllocateElements(memory::Allocator& allocator, size_t count)
{
    if constexpr (std::is_same_v<T, ValueConstant>)
        return AllocateArray16(allocator, count, 4);
    else
    {
        void* storage = allocator.Allocate(count * sizeof(T), alignof(T) < 4 ? 4 : alignof(T));
        if (storage == nullptr)
            return nullptr;
        T* elements = static_cast<T*>(storage);
        for (size_t i = 0; i < count; ++i)
            new (&elements[i]) T();
        return elements;
    }
}
} // namespace blob_detail

// Building blobs: count default elements for the array, taken from the allocator (null for 0 or when it
// answers null, leaving the array empty).
template <class T>
T* AllocateBlobArray(memory::Allocator& allocator, BlobArray<T>& array, size_t count)
{
    array.Clear();
    if (count == 0 || count > UINT32_MAX)
        return nullptr;
    T* elements = blob_detail::AllocateElements<T>(allocator, count);
    if (elements != nullptr)
    {
        array.size = static_cast<uint32_t>(count);
        array.data.Set(elements);
    }
    return elements;
}

// A default record for a null reference; the existing target otherwise.
template <class T>
T* EnsureBlobRecord(memory::Allocator& allocator, OffsetPtr<T>& pointer)
{
    if (pointer.IsNull())
        if (void* storage = allocator.Allocate(sizeof(T), alignof(T)))
            pointer.Set(new (storage) T());
    return pointer.Get();
}

template <class T, class TransferFunction>
void TransferBlobArray(TransferFunction& transfer, BlobArray<T>& array, const char* name)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginTransfer(name, "vector", &array, kNoTransferFlags);
        SInt32 count = 0;
        T element{};
        transfer.BeginArrayTransfer("Array", "Array", &count, kNoTransferFlags);
        transfer.Transfer(element, "data");
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        const SInt32 count = static_cast<SInt32>(array.size);
        transfer.GetCacheWriter().Write(count);
        if constexpr (std::is_arithmetic_v<T>)
        {
            if (count != 0)
                transfer.GetCacheWriter().Write(array.begin(), size_t(array.size) * sizeof(T));
        }
        else
            for (T& element : array)
                transfer.Transfer(element, "data");
    }
    else if constexpr (TransferFunction::IsReading())
    {
        SInt32 count = 0;
        auto& cache = transfer.GetCacheReader();
        cache.Read(count);
        array.Clear();
        if (count == 0 || !cache.CheckCount(count, BlobStoredSize<T>()))
            return;
        memory::Allocator* allocator = transfer.GetBlobAllocator();
        T* elements = allocator != nullptr ? blob_detail::AllocateElements<T>(*allocator, size_t(count)) : nullptr;
        if (elements == nullptr)
        {
            cache.Skip(size_t(count) * BlobStoredSize<T>());
            return;
        }
        array.size = static_cast<uint32_t>(count);
        array.data.Set(elements);
        if constexpr (std::is_arithmetic_v<T>)
            cache.ReadDirect(elements, size_t(count) * sizeof(T));
        else
            for (T& element : array)
                transfer.Transfer(element, "data");
        if constexpr (std::is_same_v<T, bool>)
        {
            // A stored byte other than 0 and 1 is not a bool: any non-zero byte reads as true.
            UInt8* bytes = reinterpret_cast<UInt8*>(elements);
            for (size_t i = 0; i < size_t(count); ++i)
                bytes[i] = bytes[i] != 0 ? 1 : 0;
        }
    }
}

// The target's fields in place of the reference. A null reference first gets an empty target from the
// blob allocator (at the target's alignment), when writing as well as when reading.
template <class T, class TransferFunction>
void TransferOffsetPtr(TransferFunction& transfer, OffsetPtr<T>& pointer, const char* name)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginTransfer(name, "OffsetPtr", &pointer, kNoTransferFlags);
        T empty{};
        transfer.Transfer(pointer.IsNull() ? empty : *pointer, "data");
        transfer.EndTransfer();
    }
    else if constexpr (TransferFunction::IsReading() || TransferFunction::IsWriting())
    {
        if (pointer.IsNull())
        {
            memory::Allocator* allocator = transfer.GetBlobAllocator();
            void* storage = allocator != nullptr ? allocator->Allocate(sizeof(T), alignof(T)) : nullptr;
            if (storage == nullptr)
            {
                T passing{};  // the stored record is read through and dropped, or written empty
                transfer.Transfer(passing, "data");
                return;
            }
            pointer.Set(new (storage) T());
        }
        transfer.Transfer(*pointer, "data");
    }
}

// A fixed array of N elements. Reading stores at most N elements; stored ones past the capacity are
// skipped so that the next field is read in place.
template <class T, size_t N, class TransferFunction>
void TransferStaticArray(TransferFunction& transfer, T (&data)[N], const char* name)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginTransfer(name, "staticvector", &data, kNoTransferFlags);
        SInt32 count = 0;
        transfer.BeginArrayTransfer("Array", "Array", &count, kNoTransferFlags);
        transfer.Transfer(data[0], "data");
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        const SInt32 count = static_cast<SInt32>(N);
        transfer.GetCacheWriter().Write(count);
        for (T& element : data)
            transfer.Transfer(element, "data");
    }
    else if constexpr (TransferFunction::IsReading())
    {
        SInt32 count = 0;
        auto& cache = transfer.GetCacheReader();
        cache.Read(count);
        if (!cache.CheckCount(count, BlobStoredSize<T>()))
            return;
        const size_t stored = std::min(size_t(count), N);
        for (size_t i = 0; i < stored; ++i)
            transfer.Transfer(data[i], "data");
        if constexpr (std::is_arithmetic_v<T>)
            cache.Skip((size_t(count) - stored) * sizeof(T));
        else
            for (size_t i = stored; i < size_t(count); ++i)
            {
                T surplus{};
                transfer.Transfer(surplus, "data");
            }
    }
}
} // namespace Torsade
