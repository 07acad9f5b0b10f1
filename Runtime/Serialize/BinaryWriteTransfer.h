#pragma once
// Writes an object's fields, in the order of its transfer routine, as the binary body form: little-endian
// values with no tags; strings and arrays as a signed 32-bit count then the elements; references as
// (m_FileID, m_PathID) with kReadWriteFromSerializedFile, else as (instance ID, 0).
#include <climits>

#include "Runtime/Serialize/CacheWriter.h"
#include "Runtime/Serialize/FileReference.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/Log.h"

class BinaryWriteTransfer : public BinaryTransferBase<BinaryWriteTransfer>
{
public:
    explicit BinaryWriteTransfer(UInt32 flags = kNoTransferInstructionFlags) : BinaryTransferBase(flags) {}

    CacheWriter& GetCacheWriter() { return m_Cache; }
    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return true; }

    void Align() { m_Cache.Align(); }

    template <class T>
    void TransferBasicData(T& data)
    {
        if constexpr (std::is_same_v<T, bool>)
            m_Cache.WriteByte(data ? 1 : 0);
        else
            m_Cache.Write(data);
    }

    template <class P>
    void TransferPPtr(P& data)
    {
        FileReference reference;
        if (NeedsInstanceIDRemapping())
            reference = InstanceIDToFileRef(data.GetInstanceID());
        else
            reference.m_FileID = data.GetInstanceID();
        m_Cache.Write(reference.m_FileID);
        m_Cache.Write(reference.m_PathID);
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, UInt32 = kNoTransferFlags)
    {
        typedef typename Container::value_type T;
        const SInt32 count = WriteCount(data.size());
        if constexpr (serialize_detail::IsContiguousBasicArray<Container>())
        {
            if (count != 0)
                m_Cache.Write(data.data(), static_cast<size_t>(count) * sizeof(T));
        }
        else
        {
            SInt32 written = 0;
            for (auto it = data.begin(); it != data.end() && written < count; ++it, ++written)
                Transfer(const_cast<T&>(*it), "data");
        }
    }

    template <class Map>
    void TransferSTLStyleMap(Map& data, UInt32 = kNoTransferFlags)
    {
        const SInt32 count = WriteCount(data.size());
        SInt32 written = 0;
        for (auto it = data.begin(); it != data.end() && written < count; ++it, ++written)
        {
            Transfer(const_cast<typename Map::key_type&>(it->first), "first");
            Transfer(it->second, "second");
        }
    }

    // Raw data: a signed 32-bit byte count, the bytes, then padding to a multiple of 4.
    void TransferTypeless(SInt32* byteSize, const char*, UInt32 = kNoTransferFlags) { TransferTypelessDataSize(*byteSize); }
    void TransferTypelessData(SInt32 byteSize, const void* data) { TransferTypelessDataBody(byteSize, data); }
    void TransferTypelessDataSize(SInt32 byteSize) { m_Cache.Write(byteSize); }
    void TransferTypelessDataBody(SInt32 byteSize, const void* data)
    {
        if (byteSize <= 0)
            return;
        m_Cache.Write(data, static_cast<size_t>(byteSize));
        m_Cache.Align();
    }

    void WriteDirect(const void* data, size_t byteSize) { m_Cache.Write(data, byteSize); }

private:
    SInt32 WriteCount(size_t size)
    {
        SInt32 count = static_cast<SInt32>(size);
        if (size > static_cast<size_t>(INT_MAX))
        {
            ErrorString("Array too large to serialize; written as empty");
            count = 0;
        }
        m_Cache.Write(count);
        return count;
    }

    CacheWriter m_Cache;
};
