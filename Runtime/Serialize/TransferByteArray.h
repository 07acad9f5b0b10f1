#pragma once
// The engine's growable byte array (DynamicArray<UInt8>) as serialized data: a 32-bit byte count, then the
// bytes, with no padding of its own (the owner aligns after it). Its type tree is a "vector" of "UInt8".
// When the reader has been told that the next array lies in the file's resource image, the stream holds the
// byte count and the offset into that image instead, and the array points at those bytes without owning them.
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/DynamicArray.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;

struct TransferByteArray
{
    static void Write(const DynamicArray<UInt8>& data, BinaryWriteTransfer& transfer);
    // False (and the array empty, with an error) when the count does not fit the bytes left, or the bytes do
    // not lie inside the resource image.
    static bool Read(DynamicArray<UInt8>& data, BinaryReadTransfer& transfer);
};

template <>
struct SerializeTraits<DynamicArray<UInt8>>
{
    static const char* GetTypeString() { return "vector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 4;
    template <class TransferFunction>
    static void Transfer(DynamicArray<UInt8>& data, TransferFunction& transfer)
    {
        if constexpr (TransferFunction::IsTypeTreeTransfer())
        {
            SInt32 count = 0;
            UInt8 element = 0;
            transfer.BeginArrayTransfer("Array", "Array", &count, kNoTransferFlags);
            transfer.Transfer(element, "data");
            transfer.EndArrayTransfer();
        }
        else if constexpr (TransferFunction::IsReading())
            TransferByteArray::Read(data, transfer);
        else if constexpr (TransferFunction::IsWriting())
            TransferByteArray::Write(data, transfer);
    }
};
