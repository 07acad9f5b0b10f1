#pragma once
// Small serializable fixtures and helpers shared by the transfer tests.
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"

// A persistent reference as the object model provides it: an instance ID and a member Transfer.
struct FakePPtr
{
    int m_InstanceID = 0;

    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }
    static const char* GetTypeString() { return "PPtr<GameObject>"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtr(*this);
    }
    bool operator<(const FakePPtr& other) const { return m_InstanceID < other.m_InstanceID; }
    bool operator==(const FakePPtr& other) const { return m_InstanceID == other.m_InstanceID; }
};

struct IntAndFloat
{
    DECLARE_SERIALIZE(IntAndFloat)
    int m_Count = 0;
    float m_Scale = 0.0f;
    bool operator==(const IntAndFloat& other) const = default;
};

template <class TransferFunction>
void IntAndFloat::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Count);
    TRANSFER(m_Scale);
}

// One field of every kind the transfers accept.
struct AllKinds
{
    DECLARE_SERIALIZE(AllKinds)
    bool m_Bool = false;
    char m_Char = 0;
    SInt8 m_SInt8 = 0;
    UInt8 m_UInt8 = 0;
    SInt16 m_SInt16 = 0;
    UInt16 m_UInt16 = 0;
    int m_Int = 0;
    unsigned int m_UInt = 0;
    SInt64 m_SInt64 = 0;
    UInt64 m_UInt64 = 0;
    float m_Float = 0.0f;
    double m_Double = 0.0;
    std::string m_String;
    std::vector<UInt8> m_Bytes;
    std::vector<int> m_Ints;
    std::vector<std::string> m_Strings;
    std::list<float> m_FloatList;
    std::set<int> m_IntSet;
    std::map<std::string, int> m_Map;
    std::pair<int, float> m_Pair;
    IntAndFloat m_Struct;
    std::vector<IntAndFloat> m_Structs;
    FakePPtr m_Reference;
    std::vector<FakePPtr> m_References;
    std::map<int, FakePPtr> m_ReferenceMap;

    bool operator==(const AllKinds& other) const = default;
};

template <class TransferFunction>
void AllKinds::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Bool);
    TRANSFER(m_Char);
    TRANSFER(m_SInt8);
    TRANSFER(m_UInt8);
    transfer.Align();
    TRANSFER(m_SInt16);
    TRANSFER(m_UInt16);
    TRANSFER(m_Int);
    TRANSFER(m_UInt);
    TRANSFER(m_SInt64);
    TRANSFER(m_UInt64);
    TRANSFER(m_Float);
    TRANSFER(m_Double);
    TRANSFER(m_String);
    TRANSFER(m_Bytes);
    transfer.Align();
    TRANSFER(m_Ints);
    transfer.TransferStringArray(m_Strings, "m_Strings");
    TRANSFER(m_FloatList);
    TRANSFER(m_IntSet);
    TRANSFER(m_Map);
    TRANSFER(m_Pair);
    TRANSFER(m_Struct);
    TRANSFER(m_Structs);
    transfer.Transfer(m_Reference, "m_Reference", kStrongPPtrMask);
    TRANSFER(m_References);
    TRANSFER(m_ReferenceMap);
}

template <class T>
std::vector<UInt8> WriteToMemory(T& object, UInt32 flags = kNoTransferInstructionFlags)
{
    std::vector<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer transfer(flags);
    transfer.GetCacheWriter().InitWrite(sink);
    transfer.Transfer(object, "Base");
    transfer.GetCacheWriter().CompleteWriting();
    return bytes;
}

struct ReadResult
{
    UInt64 bytesRead = 0;
    bool outOfData = false;
};

// Reads object from bytes[position, position + size) (the whole array by default).
template <class T>
ReadResult ReadFromMemory(T& object, const std::vector<UInt8>& bytes, UInt32 flags = kNoTransferInstructionFlags,
                          UInt64 position = 0, UInt64 size = UINT64_MAX)
{
    MemoryCacheReader source(bytes);
    BinaryReadTransfer transfer(flags);
    CacheReader& reader = transfer.GetCacheReader();
    reader.InitRead(source, position, size == UINT64_MAX ? bytes.size() - position : size);
    transfer.Transfer(object, "Base");
    ReadResult result;
    result.outOfData = reader.IsOutOfData();
    result.bytesRead = reader.End() - position;
    return result;
}

// Little-endian building of hand-made bodies.
struct BodyBuilder
{
    std::vector<UInt8> bytes;

    BodyBuilder& Int(SInt32 value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<UInt8>(static_cast<UInt32>(value) >> (8 * i)));
        return *this;
    }
    BodyBuilder& Bytes(const std::string& text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    BodyBuilder& Pad()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
};
