#pragma once
// Reads an object's fields from the binary body form, in the order of its transfer routine. Data is
// hostile: every count and length is checked against the bytes left before anything is sized by it;
// a bad one leaves the value empty and puts the reader out of data, after which everything reads as zero.
#include "Runtime/Serialize/CacheReader.h"
#include "Runtime/Serialize/FileReference.h"
#include "Runtime/Serialize/TransferBase.h"

class BinaryReadTransfer : public BinaryTransferBase<BinaryReadTransfer>
{
public:
    explicit BinaryReadTransfer(UInt32 flags = kNoTransferInstructionFlags)
        : BinaryTransferBase(flags), m_ResourceImageArrayData(nullptr)
    {
    }

    CacheReader& GetCacheReader() { return m_Cache; }
    static constexpr bool IsReading() { return true; }
    static constexpr bool IsWriting() { return false; }

    void Align() { m_Cache.Align(); }

    template <class T>
    void TransferBasicData(T& data)
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            // Any non-zero byte is true; a bool never holds another value.
            UInt8 byte;
            m_Cache.ReadByte(byte);
            data = byte != 0;
        }
        else
            m_Cache.Read(data);
    }

    template <class P>
    void TransferPPtr(P& data)
    {
        FileReference reference;
        m_Cache.Read(reference.m_FileID);
        m_Cache.Read(reference.m_PathID);
        if (NeedsInstanceIDRemapping())
            data.SetInstanceID(FileRefToInstanceID(reference));
        else
            data.SetInstanceID(reference.m_FileID);
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, UInt32 = kNoTransferFlags)
    {
        typedef typename Container::value_type T;
        if (m_Cache.GetActiveResourceImage() != nullptr)
        {
            // Stored in the resource image: the array itself is left as it is.
            ReadResourceImageArray(sizeof(T));
            return;
        }
        SInt32 count = 0;
        m_Cache.Read(count);
        if (!m_Cache.CheckCount(count, SerializeTraits<T>::kMinimumSerializedSize))
        {
            data.clear();
            return;
        }
        if constexpr (serialize_detail::IsContiguousBasicArray<Container>())
        {
            data.resize(static_cast<size_t>(count));
            if (count != 0)
                m_Cache.ReadDirect(data.data(), static_cast<size_t>(count) * sizeof(T));
        }
        else if constexpr (serialize_detail::IsSetLike<Container>)
        {
            data.clear();
            for (SInt32 i = 0; i < count; ++i)
            {
                T element{};
                Transfer(element, "data");
                data.insert(std::move(element));
            }
        }
        else
        {
            data.resize(static_cast<size_t>(count));
            for (T& element : data)
                Transfer(element, "data");
        }
    }

    // The map is emptied, then pairs are inserted in order; of two pairs with one key the first stays.
    template <class Map>
    void TransferSTLStyleMap(Map& data, UInt32 = kNoTransferFlags)
    {
        typedef std::pair<typename Map::key_type, typename Map::mapped_type> Pair;
        data.clear();
        SInt32 count = 0;
        m_Cache.Read(count);
        if (!m_Cache.CheckCount(count, SerializeTraits<Pair>::kMinimumSerializedSize))
            return;
        for (SInt32 i = 0; i < count; ++i)
        {
            Pair element{};
            SerializeTraits<Pair>::Transfer(element, *this);
            data.insert(std::move(element));
        }
    }

    // Raw data: the checked byte count (0 when it does not fit), then the bytes and padding to 4.
    void TransferTypeless(SInt32* byteSize, const char*, UInt32 = kNoTransferFlags) { TransferTypelessDataSize(*byteSize); }
    void TransferTypelessData(SInt32 byteSize, void* data) { TransferTypelessDataBody(byteSize, data); }
    void TransferTypelessDataSize(SInt32& byteSize)
    {
        m_Cache.Read(byteSize);
        if (!m_Cache.CheckCount(byteSize, 1))
            byteSize = 0;
    }
    // Reads the bytes into data, or skips them when data is null.
    void TransferTypelessDataBody(SInt32 byteSize, void* data)
    {
        if (byteSize <= 0)
            return;
        if (data != nullptr)
            m_Cache.ReadDirect(data, static_cast<size_t>(byteSize));
        else
            m_Cache.Skip(static_cast<size_t>(byteSize));
        m_Cache.Align();
    }

    void ReadDirect(void* data, size_t byteSize) { m_Cache.ReadDirect(data, byteSize); }

    // The address that the last array read from a resource image resolved to (null when it failed).
    void* GetResourceImageArrayData() const { return m_ResourceImageArrayData; }

private:
    void ReadResourceImageArray(size_t elementSize)
    {
        SInt32 count = 0;
        UInt32 offset = 0;
        m_Cache.Read(count);
        m_Cache.Read(offset);
        const UInt64 size = count < 0 ? UINT64_MAX : static_cast<UInt64>(count) * elementSize;
        m_ResourceImageArrayData = m_Cache.GetResourceImageData(offset, size);
        m_Cache.SetActiveResourceImage(nullptr);
    }

    void* m_ResourceImageArrayData;
    CacheReader m_Cache;
};
