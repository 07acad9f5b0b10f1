#pragma once
// A blob pointer array: a count and a reference to that many references, each to a record of its own.
// Stored as the count and each record's fields; a reference that is null when written or read first gets
// a default record from the blob allocator.
#include "Runtime/Animation/Torsade/BlobTransfer.h"

namespace Torsade
{
template <class T, class TransferFunction>
void TransferBlobPointerArray(TransferFunction& transfer, BlobArray<OffsetPtr<T>>& array, const char* name)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginTransfer(name, "vector", &array, kNoTransferFlags);
        SInt32 count = 0;
        OffsetPtr<T> element;
        transfer.BeginArrayTransfer("Array", "Array", &count, kNoTransferFlags);
        TransferOffsetPtr(transfer, element, "data");
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        transfer.GetCacheWriter().Write(static_cast<SInt32>(array.size));
        for (OffsetPtr<T>& element : array)
            TransferOffsetPtr(transfer, element, "data");
    }
    else if constexpr (TransferFunction::IsReading())
    {
        SInt32 count = 0;
        auto& cache = transfer.GetCacheReader();
        cache.Read(count);
        array.Clear();
        if (count == 0 || !cache.CheckCount(count, T::kStoredSize))
            return;
        memory::Allocator* allocator = transfer.GetBlobAllocator();
        if (allocator == nullptr || AllocateBlobArray(*allocator, array, size_t(count)) == nullptr)
        {
            // No room: each record is read through and dropped.
            for (SInt32 i = 0; i < count; ++i)
            {
                T passing{};
                transfer.Transfer(passing, "data");
            }
            return;
        }
        for (OffsetPtr<T>& element : array)
            TransferOffsetPtr(transfer, element, "data");
    }
}
} // namespace Torsade
