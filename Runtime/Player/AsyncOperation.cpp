#include "Runtime/Player/AsyncOperation.h"

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/SubsystemSlots.h"

AsyncOperation::AsyncOperation()
    : m_ReferenceCount(1)
    , m_CompletionFunction(nullptr)
    , m_CompletionObject(0)
    , m_UserData(nullptr)
    , m_CleanupFunction(nullptr)
{
}

AsyncOperation::~AsyncOperation() {}

void AsyncOperation::Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_relaxed); }

void AsyncOperation::Release()
{
    // The thread that drops the last reference must see every write made under the other references.
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        ORVEL_DELETE(this, kMemManager);
}

void AsyncOperation::SetCompletionCallback(CompletionFunction function, Object* object, void* userData,
                                          CleanupFunction cleanup)
{
    m_CompletionFunction = function;
    m_CompletionObject = object != nullptr ? object->GetInstanceID() : 0;
    m_UserData = userData;
    m_CleanupFunction = cleanup;
}

void AsyncOperation::InvokeCompletion()
{
    CompletionFunction function = m_CompletionFunction;
    if (function == nullptr)
        return;
    // Cleared first, so that a completion that reaches this operation again runs nothing twice.
    m_CompletionFunction = nullptr;
    if (Object* object = PPtrBase::Resolve(m_CompletionObject))
        function(object, m_UserData);
    if (m_CleanupFunction != nullptr)
        m_CleanupFunction(m_UserData);
}

void AsyncOperation::CancelCompletion()
{
    if (m_CompletionFunction == nullptr)
        return;
    m_CompletionFunction = nullptr;
    if (m_CleanupFunction != nullptr)
        m_CleanupFunction(m_UserData);
}

void InstallAsyncOperationSlots()
{
    SetAsyncOperationSlots(AsyncOperationSlots{[](AsyncOperation* operation) { operation->InvokeCompletion(); },
                                               [](AsyncOperation* operation) { operation->Release(); }});
}
