#pragma once
// Persistent references. In memory a PPtr holds the referenced object's instance ID (0 = null);
// in a serialized file it is the pair (m_FileID, m_PathID) that the persistent manager maps to
// and from instance IDs. Resolving finds a loaded object or reads it from its file.
#include <cstdint>

#include "Runtime/Objects/Object.h"

class PPtrBase
{
public:
    // 0 → null; a loaded object → that object; otherwise the object is read from its file (positive
    // IDs only: a run-time ID that is not loaded no longer exists). Main thread only.
    static Object* Resolve(int32_t instanceID);
};

template <class T>
class PPtr : public PPtrBase
{
public:
    PPtr() : m_InstanceID(0) {}
    explicit PPtr(int32_t instanceID) : m_InstanceID(instanceID) {}
    PPtr(const T* object) : m_InstanceID(object != nullptr ? object->GetInstanceID() : 0) {}

    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }
    bool IsNull() const { return m_InstanceID == 0; }

    // "PPtr<" + the referenced class's name + ">".
    static const char* GetTypeString() { return T::GetPPtrTypeString(); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtr(*this);
    }

    // The referenced object, or null when it is gone or is not of class T.
    T* Get() const
    {
        Object* object = Resolve(m_InstanceID);
        if (object == nullptr || !Object::IsDerivedFrom(object->GetCachedClassID(), T::kClassID))
            return nullptr;
        return static_cast<T*>(object);
    }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

    PPtr& operator=(const T* object)
    {
        m_InstanceID = object != nullptr ? object->GetInstanceID() : 0;
        return *this;
    }
    bool operator==(const PPtr& other) const { return m_InstanceID == other.m_InstanceID; }
    bool operator!=(const PPtr& other) const { return m_InstanceID != other.m_InstanceID; }

private:
    int32_t m_InstanceID;
};

// One pointer-sized word holding either the resolved object or, until first use, the object's
// instance ID with bit 0 set (objects are aligned and instance IDs even, so bit 0 tells them apart).
template <class T>
class LazyObjectRef
{
public:
    LazyObjectRef() : m_Word(0) {}
    explicit LazyObjectRef(T* object) : m_Word(reinterpret_cast<uintptr_t>(object)) {}

    void SetInstanceID(int32_t instanceID)
    {
        m_Word = instanceID != 0 ? (static_cast<uintptr_t>(static_cast<intptr_t>(instanceID)) | 1u) : 0;
    }
    void Set(T* object) { m_Word = reinterpret_cast<uintptr_t>(object); }
    bool IsResolved() const { return (m_Word & 1u) == 0; }

    int32_t GetInstanceID() const
    {
        if (!IsResolved())
            return static_cast<int32_t>(static_cast<intptr_t>(m_Word & ~static_cast<uintptr_t>(1)));
        T* object = reinterpret_cast<T*>(m_Word);
        return object != nullptr ? object->GetInstanceID() : 0;
    }

    // Resolves on first use and keeps the pointer. Null when the object is gone or is not of class
    // T; the instance ID is then kept, so the reference still names what it named.
    T* Get()
    {
        if (IsResolved())
            return reinterpret_cast<T*>(m_Word);
        T* object = PPtr<T>(GetInstanceID()).Get();
        if (object != nullptr)
            m_Word = reinterpret_cast<uintptr_t>(object);
        return object;
    }
    T* operator->() { return Get(); }
    // The pointer when resolved, else null; never resolves.
    T* GetIfResolved() const { return IsResolved() ? reinterpret_cast<T*>(m_Word) : nullptr; }

private:
    uintptr_t m_Word;
};
