#pragma once
// Visits every persistent reference of an object through its transfer routine, hands each instance ID with
// the meta flags in effect to a GenerateIDFunctor and, in write-back mode, stores the answer in the reference.
// Plain values are skipped without work.
#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/TransferBase.h"

class RemapTransfer : public TransferBase
{
public:
    RemapTransfer(UInt32 flags, bool writeBack);
    ~RemapTransfer();
    RemapTransfer(const RemapTransfer&) = delete;
    RemapTransfer& operator=(const RemapTransfer&) = delete;

    void SetGenerateIDFunctor(GenerateIDFunctor* functor) { m_GenerateIDFunctor = functor; }
    GenerateIDFunctor* GetGenerateIDFunctor() const { return m_GenerateIDFunctor; }
    bool IsWritingBack() const { return m_WriteBack; }

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return true; }
    static constexpr bool IsTypeTreeTransfer() { return false; }

    // The meta flags seen by the generator are those of every enclosing field that pushed, ORed.
    void PushMetaFlag(UInt32 flags);
    void PopMetaFlag();
    UInt32 GetMetaFlags() const { return m_MetaFlags; }

    void SetVersion(int) {}
    void Align() {}

    template <class T>
    void Transfer(T& data, const char*, UInt32 metaFlags = kNoTransferFlags)
    {
        if constexpr (SerializeTraits<T>::kMightContainPPtr)
        {
            if (metaFlags != 0)
                PushMetaFlag(metaFlags);
            SerializeTraits<T>::Transfer(data, *this);
            if (metaFlags != 0)
                PopMetaFlag();
        }
    }
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char*, UInt32 metaFlags = kNoTransferFlags)
    {
        Transfer(data, name, metaFlags);
    }

    template <class T>
    void TransferBasicData(T&)
    {
    }

    template <class P>
    void TransferPPtr(P& data)
    {
        if (m_GenerateIDFunctor == nullptr)
            return;
        const SInt32 instanceID = m_GenerateIDFunctor->GenerateInstanceID(data.GetInstanceID(), m_MetaFlags);
        if (m_WriteBack)
            data.SetInstanceID(instanceID);
    }

    template <class Container>
    void TransferSTLStyleArray(Container& data, UInt32 = kNoTransferFlags)
    {
        typedef typename Container::value_type T;
        if constexpr (!SerializeTraits<T>::kMightContainPPtr)
            return;
        else if constexpr (serialize_detail::IsSetLike<Container>)
        {
            // Elements are keys: remapped copies are put into a new set.
            Container remapped;
            for (T element : data)
            {
                Transfer(element, "data");
                remapped.insert(std::move(element));
            }
            if (m_WriteBack)
                data.swap(remapped);
        }
        else
        {
            for (T& element : data)
                Transfer(element, "data");
        }
    }

    template <class Map>
    void TransferSTLStyleMap(Map& data, UInt32 = kNoTransferFlags)
    {
        typedef typename Map::key_type Key;
        typedef typename Map::mapped_type Value;
        if constexpr (SerializeTraits<Key>::kMightContainPPtr)
        {
            Map remapped;
            for (const auto& entry : data)
            {
                std::pair<Key, Value> element(entry.first, entry.second);
                SerializeTraits<std::pair<Key, Value>>::Transfer(element, *this);
                remapped.insert(std::move(element));
            }
            if (m_WriteBack)
                data.swap(remapped);
        }
        else if constexpr (SerializeTraits<Value>::kMightContainPPtr)
        {
            for (auto& entry : data)
                Transfer(entry.second, "second");
        }
    }

    template <class List>
    void TransferStringArray(List&, const char*, UInt32 = kNoTransferFlags)
    {
    }

    void TransferTypeless(SInt32*, const char*, UInt32 = kNoTransferFlags) {}
    void TransferTypelessData(SInt32, const void*) {}

private:
    enum
    {
        kInlineStackCapacity = 4
    };

    GenerateIDFunctor* m_GenerateIDFunctor;
    UInt32* m_MetaFlagStack;
    UInt32 m_MetaFlagCount;
    UInt32 m_MetaFlagCapacity;
    UInt32 m_MetaFlags;
    bool m_WriteBack;
    UInt32 m_InlineStack[kInlineStackCapacity];
};
