#include "Runtime/Serialize/TransferByteArray.h"

#include <climits>

#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Utilities/Log.h"

void TransferByteArray::Write(const DynamicArray<UInt8>& data, BinaryWriteTransfer& transfer)
{
    SInt32 count = static_cast<SInt32>(data.Size());
    if (data.Size() > static_cast<size_t>(INT_MAX))
    {
        ErrorString("Byte array too large to serialize; written as empty");
        count = 0;
    }
    transfer.GetCacheWriter().Write(count);
    if (count != 0)
        transfer.WriteDirect(data.Data(), static_cast<size_t>(count));
}

bool TransferByteArray::Read(DynamicArray<UInt8>& data, BinaryReadTransfer& transfer)
{
    CacheReader& reader = transfer.GetCacheReader();
    SInt32 count = 0;
    if (reader.GetActiveResourceImage() != nullptr)
    {
        UInt32 offset = 0;
        reader.Read(count);
        reader.Read(offset);
        // A negative count asks for more than any image holds: the image check refuses it.
        const UInt64 size = count < 0 ? UINT64_MAX : static_cast<UInt64>(count);
        void* bytes = reader.GetResourceImageData(offset, size);
        reader.SetActiveResourceImage(nullptr);
        if (bytes == nullptr)
        {
            data.Clear();
            return false;
        }
        data.AssignExternal(static_cast<UInt8*>(bytes), static_cast<size_t>(count));
        return true;
    }
    reader.Read(count);
    // Checked against the bytes that are there before the array is sized by it.
    if (!reader.CheckCount(count, 1))
    {
        data.Clear();
        return false;
    }
    // Bytes that pointed into a resource image are let go, never written over.
    if (!data.OwnsData())
        data.Clear();
    if (!data.ResizeInitialized(static_cast<size_t>(count), 0))
    {
        reader.Skip(static_cast<size_t>(count));
        data.Clear();
        return false;
    }
    if (count != 0)
        reader.ReadDirect(data.Data(), static_cast<size_t>(count));
    return true;
}
