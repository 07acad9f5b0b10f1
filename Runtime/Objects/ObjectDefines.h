#pragma once
// Boilerplate of every persistent class.
//
// In the class body:
//     REGISTER_DERIVED_CLASS(TagManager, GlobalGameManager, 78)            (or ..._ABSTRACT_CLASS)
//     DECLARE_OBJECT_SERIALIZE()
//     TagManager(MemLabelId label, ObjectCreationMode mode);
// and one Transfer template naming the fields after the base's:
//     template <class TransferFunction> void TagManager::Transfer(TransferFunction& transfer)
//     { Super::Transfer(transfer); transfer.Transfer(m_Tags, "m_Tags"); }
// In the class's .cpp (which includes ObjectSerialize.h):
//     IMPLEMENT_OBJECT_CLASS(TagManager)
//     IMPLEMENT_OBJECT_SERIALIZE(TagManager)
// The four transfer operations are then all instantiated from that one template.
#include <new>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/Object.h"

#define ORVEL_OBJECT_CLASS_IDENTITY(TYPE, PARENT, CLASSID, ABSTRACT)                     \
public:                                                                                  \
    typedef PARENT Super;                                                                \
    static constexpr int32_t kClassID = CLASSID;                                         \
    static constexpr bool kIsAbstract = ABSTRACT;                                        \
    static const char* GetClassStringStatic() { return #TYPE; }                          \
    static const char* GetTypeString() { return #TYPE; }                                 \
    static const char* GetPPtrTypeString() { return "PPtr<" #TYPE ">"; }                 \
    int32_t GetClassID() const override { return CLASSID; }                              \
    static void RegisterClassRecord();                                                   \
    static Object* Produce(MemLabelId label, ObjectCreationMode mode);

#define REGISTER_DERIVED_CLASS(TYPE, PARENT, CLASSID) ORVEL_OBJECT_CLASS_IDENTITY(TYPE, PARENT, CLASSID, false)
#define REGISTER_DERIVED_ABSTRACT_CLASS(TYPE, PARENT, CLASSID) \
    ORVEL_OBJECT_CLASS_IDENTITY(TYPE, PARENT, CLASSID, true)

#define DECLARE_OBJECT_SERIALIZE()                                   \
public:                                                              \
    template <class TransferFunction>                                \
    void Transfer(TransferFunction& transfer);                       \
    void TransferWrite(BinaryWriteTransfer& transfer) override;     \
    void TransferRead(BinaryReadTransfer& transfer) override;       \
    void TransferRemap(RemapTransfer& transfer) override;           \
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

// The factory of a class: its instance in memory of the given label (16-byte alignment at least),
// constructed with that label. Abstract classes produce nothing.
template <class T>
Object* ProduceObjectOfClass(MemLabelId label, ObjectCreationMode mode)
{
    if constexpr (T::kIsAbstract)
    {
        (void)label;
        (void)mode;
        return nullptr;
    }
    else
    {
        constexpr size_t align = alignof(T) > size_t(kDefaultMemoryAlignment) ? alignof(T) : size_t(kDefaultMemoryAlignment);
        void* memory = ORVEL_MALLOC_ALIGNED(label, sizeof(T), align);
        return new (memory) T(label, mode);
    }
}

// The register function registers the base first when it has no record yet.
#define IMPLEMENT_OBJECT_CLASS(TYPE)                                                                      \
    Object* TYPE::Produce(MemLabelId label, ObjectCreationMode mode)                                      \
    {                                                                                                     \
        return ProduceObjectOfClass<TYPE>(label, mode);                                                   \
    }                                                                                                     \
    void TYPE::RegisterClassRecord()                                                                      \
    {                                                                                                     \
        if (Object::GetClassRecord(Super::kClassID) == nullptr)                                           \
            Super::RegisterClassRecord();                                                                 \
        Object::RegisterClass(kClassID, Super::kClassID, #TYPE, static_cast<int32_t>(sizeof(TYPE)),     \
                              &TYPE::Produce, kIsAbstract);                                               \
    }

// Hands a class's register function and optional start-up functions to the class callback table.
#define REGISTER_CLASS_CALLBACKS(TYPE, INITIALIZE, POST_INITIALIZE, CLEANUP) \
    RegisterClassCallbacks(TYPE::kClassID, &TYPE::RegisterClassRecord, (INITIALIZE), (POST_INITIALIZE), (CLEANUP))
