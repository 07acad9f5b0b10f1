#pragma once
// Transfers a DynamicArray as a stored "vector". Read from a file's resource image, the array adopts the image's
// memory without copying or owning it (it copies before it grows).
#include <type_traits>
#include <vector>

#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Utilities/DynamicArray.h"

template <class T, class TransferFunction>
void TransferDynamicArray(TransferFunction& transfer, DynamicArray<T>& array, const char* name, UInt32 metaFlags)
{
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
    {
        CacheReader& cache = transfer.GetCacheReader();
        if (cache.GetActiveResourceImage() != nullptr)
        {
            SInt32 count = 0;
            UInt32 offset = 0;
            cache.Read(count);
            cache.Read(offset);
            const UInt64 size = count < 0 ? UINT64_MAX : static_cast<UInt64>(count) * sizeof(T);
            void* data = cache.GetResourceImageData(offset, size);
            cache.SetActiveResourceImage(nullptr);
            if (data != nullptr)
                array.AssignExternal(static_cast<T*>(data), static_cast<size_t>(count));
            else
                array.Clear();
            return;
        }
    }
    std::vector<T> items(array.begin(), array.end());
    transfer.Transfer(items, name, metaFlags);
    if constexpr (TransferFunction::IsReading() || TransferFunction::IsRemapPPtrTransfer())
    {
        if (items.empty())
            array.Clear();
        else
            array.Assign(items.data(), items.data() + items.size());
    }
}
