#pragma once
// The root record of an asset's blob (a clip's muscle clip, an avatar's constant, a controller's constant):
// made when the asset holds none, in a first block of the stored size, and transferred with the asset's
// allocator as the blob allocator.
#include <algorithm>
#include <cstdint>

#include "Runtime/Animation/Torsade/Allocator.h"

namespace Torsade
{
// The stored size is taken as a hint only up to what can be there: the bytes left when reading, this much
// when writing.
constexpr uint64_t kLargestBlobWriteReserve = 1u << 20;

// create(allocator) makes the empty root (null when no memory can be had; the stored one is then read
// through and dropped, or written empty).
template <class T, class TransferFunction, class Create>
void TransferBlobRoot(TransferFunction& transfer, memory::ChainedAllocator& allocator, T*& root, uint32_t storedSize,
                      const char* name, Create create)
{
    if constexpr (TransferFunction::IsReading() || TransferFunction::IsWriting())
    {
        if (root == nullptr)
        {
            uint64_t reserve = storedSize;
            if constexpr (TransferFunction::IsReading())
                reserve = std::min<uint64_t>(reserve, transfer.GetCacheReader().GetBytesLeft());
            else
                reserve = std::min<uint64_t>(reserve, kLargestBlobWriteReserve);
            allocator.Reserve(size_t(reserve));
            root = create(allocator);
        }
        memory::Allocator* previous = transfer.GetBlobAllocator();
        transfer.SetBlobAllocator(&allocator);
        if (root != nullptr)
            transfer.Transfer(*root, name);
        else
        {
            T passing;
            transfer.Transfer(passing, name);
        }
        transfer.SetBlobAllocator(previous);
    }
    else
    {
        T empty;
        transfer.Transfer(empty, name);
    }
}
} // namespace Torsade
