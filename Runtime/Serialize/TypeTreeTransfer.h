#pragma once
// Builds the type tree of a class by running its transfer routine: each field opens a node under the
// current one, leaves set their byte size, and closing a node adds its size to its father's.
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Serialize/TypeTree.h"

class TypeTreeTransfer : public TransferBase
{
public:
    // objectBase and objectSize give byte offsets to fields that lie inside the object (base null: unknown).
    TypeTreeTransfer(TypeTree& root, UInt32 flags, const void* objectBase = nullptr, size_t objectSize = 0);

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return true; }

    void BeginTransfer(const char* name, const char* typeName, const void* address, UInt32 metaFlags);
    void EndTransfer();
    // An array node with its "size" child already added.
    void BeginArrayTransfer(const char* name, const char* typeName, const void* countAddress, UInt32 metaFlags);
    void EndArrayTransfer();
    void SetVersion(int version);
    // Marks the last child of the current node to be followed by padding to 4.
    void Align();
    // The node whose children are being added; null before the first and after the last field.
    TypeTree* GetActiveNode() const { return m_Active; }

    template <class T>
    void Transfer(T& data, const char* name, UInt32 metaFlags = kNoTransferFlags)
    {
        TransferWithTypeString(data, name, SerializeTraits<T>::GetTypeString(), metaFlags);
    }
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char* typeName, UInt32 metaFlags = kNoTransferFlags)
    {
        BeginTransfer(name, typeName, &data, metaFlags);
        if constexpr (SerializeTraits<T>::kIsBasicType)
            m_Active->m_ByteSize = static_cast<SInt32>(sizeof(T));
        SerializeTraits<T>::Transfer(data, *this);
        EndTransfer();
    }

    template <class T>
    void TransferBasicData(T&)
    {
    }

    template <class P>
    void TransferPPtr(P&)
    {
        SInt32 fileID = 0;
        SInt32 pathID = 0;
        Transfer(fileID, "m_FileID");
        Transfer(pathID, "m_PathID");
    }

    template <class Container>
    void TransferSTLStyleArray(Container&, UInt32 metaFlags = kNoTransferFlags)
    {
        SInt32 count = 0;
        typename Container::value_type element{};
        BeginArrayTransfer("Array", "Array", &count, metaFlags);
        Transfer(element, "data");
        EndArrayTransfer();
    }

    template <class Map>
    void TransferSTLStyleMap(Map&, UInt32 metaFlags = kNoTransferFlags)
    {
        SInt32 count = 0;
        std::pair<typename Map::key_type, typename Map::mapped_type> element{};
        BeginArrayTransfer("Array", "Array", &count, metaFlags);
        Transfer(element, "data");
        EndArrayTransfer();
    }

    template <class List>
    void TransferStringArray(List& data, const char* name, UInt32 metaFlags = kNoTransferFlags)
    {
        Transfer(data, name, metaFlags);
    }

    // Raw data: an array node of type "TypelessData" holding "UInt8" elements, aligned after.
    void TransferTypeless(SInt32*, const char* name, UInt32 metaFlags = kNoTransferFlags)
    {
        TransferTypelessData(name, metaFlags);
    }
    void TransferTypelessData(SInt32, const void*) {}
    void TransferTypelessData(const char* name, UInt32 metaFlags);

private:
    TypeTree& m_Root;
    TypeTree* m_Active;
    const char* m_ObjectBase;
    size_t m_ObjectSize;
    SInt32 m_NextIndex;
};
