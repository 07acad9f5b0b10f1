// Coroutine records: creation, steps, continuations, waits on other coroutines, stops and release.
#include "Runtime/Mono/Behaviour/ScriptCoroutine.h"

#include <cstring>
#include <vector>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Networking/WWW.h"
#include "Runtime/Player/AsyncOperation.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
constexpr int32_t kNextFrameMode = kRunAfterUpdate | kWaitForNextFrame;

const CommonScriptingClasses* CoroutineCommonClasses()
{
    ScriptingManager* manager = GetScriptingManager();
    return manager != nullptr ? &manager->GetCommonClasses() : nullptr;
}

bool IsOfClass(ScriptingClassPtr objectClass, ScriptingClassPtr klass)
{
    return klass != nullptr && ScriptingClassIsSubclassOf(objectClass, klass);
}

// The first instance field of an object of the class (its own fields, then its bases').
void* FirstFieldAddress(ScriptingObjectPtr object, ScriptingClassPtr klass)
{
    std::vector<ScriptingFieldPtr> fields;
    for (ScriptingClassPtr current = klass; current != nullptr && fields.empty();
         current = ScriptingClassGetParent(current))
        ScriptingClassGetFields(current, fields);
    if (fields.empty())
        return nullptr;
    return reinterpret_cast<char*>(object) + ScriptingFieldGetOffset(fields[0]);
}

int32_t BehaviourID(const ScriptCoroutine* coroutine)
{
    return coroutine->behaviour != nullptr ? coroutine->behaviour->GetInstanceID() : 0;
}

void Schedule(ScriptCoroutine* coroutine, int32_t mode, float delay)
{
    DelayedCallManager* calls = GetDelayedCallManager();
    if (calls == nullptr)
        return;
    coroutine->refCount++;
    calls->ScheduleCall(&ResumeCoroutine, BehaviourID(coroutine), coroutine, &ReleaseCoroutine, mode, delay, 0.0f);
}

ScriptingObjectRef InvokeEnumerator(ScriptCoroutine* coroutine, ScriptingMethodRef method, bool& threw)
{
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = coroutine->enumerator;
    invocation.objectInstanceIDContextForException = BehaviourID(coroutine);
    ScriptingObjectRef exception;
    ScriptingObjectRef result = invocation.Invoke(&exception);
    threw = static_cast<bool>(exception);
    return result;
}

// The native object a managed request or operation holds in its first field.
template <class T>
T* NativePointerOf(ScriptingObjectPtr value, ScriptingClassPtr klass)
{
    T* native = nullptr;
    if (void* field = FirstFieldAddress(value, klass))
        std::memcpy(&native, field, sizeof(native));
    return native;
}

// The request resumes the coroutine once it is done; without a native request nothing is scheduled.
void WaitForRequest(ScriptCoroutine* coroutine, WWW* request)
{
    if (request == nullptr)
        return;
    coroutine->refCount++;
    WWW::CallWhenDone(request, &ResumeCoroutine, coroutine->behaviour, coroutine, &ReleaseCoroutine);
}

// An operation can resume one coroutine: a done one, or one another coroutine already waits on, resumes
// this one next frame instead.
void WaitForOperation(ScriptCoroutine* coroutine, AsyncOperation* operation)
{
    if (operation->IsDone())
    {
        Schedule(coroutine, kNextFrameMode, 0.0f);
        return;
    }
    if (operation->HasCompletionCallback())
    {
        LogMessage("This asynchronous operation is already being yielded from another coroutine. An asynchronous "
                   "operation can only be yielded once.",
                   0, "", 0, LogModeError);
        Schedule(coroutine, kNextFrameMode, 0.0f);
        return;
    }
    coroutine->refCount++;
    operation->SetCompletionCallback(&ResumeCoroutine, coroutine->behaviour, coroutine, &ReleaseCoroutine);
    operation->Retain();
    // An operation yielded earlier has completed (this step runs after it): its reference goes now.
    if (coroutine->operation != nullptr)
        coroutine->operation->Release();
    coroutine->operation = operation;
}

// Decides the continuation; true when the coroutine is to step again at once (it yielded a
// coroutine that has ended).
bool ProcessCurrent(ScriptCoroutine* coroutine)
{
    bool threw = false;
    ScriptingObjectRef value = InvokeEnumerator(coroutine, coroutine->current, threw);
    if (threw)
        return false;
    if (!value)
    {
        Schedule(coroutine, kNextFrameMode, 0.0f);
        return false;
    }
    const CommonScriptingClasses* common = CoroutineCommonClasses();
    ScriptingClassPtr klass = ScriptingObjectGetClass(value);
    if (common != nullptr && IsOfClass(klass, common->waitForSeconds))
    {
        float seconds = 0.0f;
        if (void* field = FirstFieldAddress(value, common->waitForSeconds))
            std::memcpy(&seconds, field, sizeof(seconds));
        Schedule(coroutine, kNextFrameMode, seconds);
    }
    else if (common != nullptr && IsOfClass(klass, common->waitForFixedUpdate))
        Schedule(coroutine, kRunAfterFixedStep, 0.0f);
    else if (common != nullptr && IsOfClass(klass, common->waitForEndOfFrame))
        Schedule(coroutine, kRunAtEndOfFrame, -1.0f);
    else if (common != nullptr && IsOfClass(klass, common->coroutine))
    {
        ScriptCoroutine* awaited = CoroutineFromManagedWrapper(value);
        if (awaited == nullptr || awaited->done)
            return true;
        if (awaited->waiter != nullptr)
        {
            LogMessage("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait "
                       "for another coroutine!",
                       0, "", 0, LogModeLog, BehaviourID(coroutine));
            return false;
        }
        coroutine->refCount++;
        awaited->waiter = coroutine;
        coroutine->awaited = awaited;
    }
    else if (common != nullptr && IsOfClass(klass, common->www))
        WaitForRequest(coroutine, NativePointerOf<WWW>(value, common->www));
    else if (AsyncOperation* operation =
                 common != nullptr && IsOfClass(klass, common->asyncOperation)
                     ? NativePointerOf<AsyncOperation>(value, common->asyncOperation)
                     : nullptr)
        WaitForOperation(coroutine, operation);
    else
        Schedule(coroutine, kNextFrameMode, 0.0f);
    return false;
}
} // namespace

void RunCoroutine(ScriptCoroutine* start)
{
    // Waiters resumed by an end release their wait reference after their step, innermost first.
    std::vector<ScriptCoroutine*> waitReleases;
    ScriptCoroutine* coroutine = start;
    while (coroutine != nullptr)
    {
        ScriptCoroutine* next = nullptr;
        coroutine->refCount++;
        ScriptingInvocation moveNext(coroutine->moveNext);
        moveNext.object = coroutine->enumerator;
        moveNext.objectInstanceIDContextForException = BehaviourID(coroutine);
        ScriptingObjectRef exception;
        const bool hasMore = moveNext.InvokeBool(&exception);
        const bool threw = static_cast<bool>(exception);
        const int32_t count = coroutine->refCount;
        ReleaseCoroutine(coroutine);
        if (count == 1 || threw)
            break;
        if (!hasMore)
        {
            if (ScriptCoroutine* waiter = coroutine->waiter)
            {
                waiter->awaited = nullptr;
                coroutine->waiter = nullptr;
                if (waiter->behaviour != nullptr)
                    next = waiter;
                waitReleases.push_back(waiter);
            }
        }
        else if (coroutine->behaviour != nullptr && ProcessCurrent(coroutine))
            next = coroutine;
        coroutine = next;
    }
    for (auto it = waitReleases.rbegin(); it != waitReleases.rend(); ++it)
        ReleaseCoroutine(*it);
}

void ResumeCoroutine(Object* object, void* userData)
{
    ScriptCoroutine* coroutine = static_cast<ScriptCoroutine*>(userData);
    if (object == nullptr || object != coroutine->behaviour)
    {
        LogMessage("Coroutine continue failure", 0, "", 0, LogModeError);
        return;
    }
    RunCoroutine(coroutine);
}

void ReleaseCoroutine(void* userData)
{
    ScriptCoroutine* coroutine = static_cast<ScriptCoroutine*>(userData);
    if (coroutine->refCount-- >= 2)
        return;
    // The teardown holds the record until it is through: ending the waiter or dropping the enumerator
    // can end the Coroutine object that claims this record, and its release must not free it meanwhile.
    coroutine->refCount = 1;
    coroutine->done = true;
    if (ScriptCoroutine* waiter = coroutine->waiter)
    {
        coroutine->waiter = nullptr;
        waiter->awaited = nullptr;
        ReleaseCoroutine(waiter);
    }
    if (ScriptCoroutine* awaited = coroutine->awaited)
    {
        awaited->waiter = nullptr;
        coroutine->awaited = nullptr;
    }
    coroutine->Unlink();
    if (AsyncOperation* operation = coroutine->operation)
    {
        coroutine->operation = nullptr;
        operation->SetCompletionCallback(nullptr, nullptr, nullptr, nullptr);
        operation->Release();
    }
    coroutine->enumerator = nullptr;
    coroutine->refCount = 0;
    if (!coroutine->scriptClaim)
        ORVEL_DELETE(coroutine, kMemDefault);
}

void DetachCoroutine(ScriptCoroutine* coroutine)
{
    coroutine->Unlink();
    coroutine->behaviour = nullptr;
    if (ScriptCoroutine* awaited = coroutine->awaited)
    {
        awaited->waiter = nullptr;
        coroutine->awaited = nullptr;
        ReleaseCoroutine(coroutine);
    }
    else if (coroutine->operation != nullptr)
        coroutine->operation->CancelCompletion();  // its cleanup releases the callback's reference, once
}

void ForEachCoroutineEnumerator(MonoBehaviour& behaviour, void (*visit)(ScriptingObjectPtr, void*), void* context)
{
    CoroutineListNode& head = behaviour.GetCoroutineList();
    for (CoroutineListNode* node = head.next; node != nullptr && node != &head; node = node->next)
        if (ScriptingObjectPtr enumerator = static_cast<ScriptCoroutine*>(node)->enumerator.Get())
            visit(enumerator, context);
}

ScriptingObjectRef CreateManagedCoroutineWrapper(ScriptCoroutine* coroutine)
{
    const CommonScriptingClasses* common = CoroutineCommonClasses();
    if (coroutine == nullptr || common == nullptr || common->coroutine == nullptr)
        return ScriptingObjectRef();
    ScriptingObjectRef wrapper = NewScriptingObject(common->coroutine);
    void* field = wrapper ? FirstFieldAddress(wrapper, common->coroutine) : nullptr;
    if (field == nullptr)
        return ScriptingObjectRef();
    coroutine->scriptClaim = true;
    std::memcpy(field, &coroutine, sizeof(coroutine));
    return wrapper;
}

ScriptCoroutine* CoroutineFromManagedWrapper(ScriptingObjectPtr wrapper)
{
    const CommonScriptingClasses* common = CoroutineCommonClasses();
    if (wrapper == nullptr || common == nullptr || common->coroutine == nullptr)
        return nullptr;
    ScriptCoroutine* coroutine = nullptr;
    if (void* field = FirstFieldAddress(wrapper, common->coroutine))
        std::memcpy(&coroutine, field, sizeof(coroutine));
    return coroutine;
}

void ClearManagedCoroutineWrapper(ScriptingObjectPtr wrapper)
{
    const CommonScriptingClasses* common = CoroutineCommonClasses();
    if (wrapper == nullptr || common == nullptr || common->coroutine == nullptr)
        return;
    if (void* field = FirstFieldAddress(wrapper, common->coroutine))
        std::memset(field, 0, sizeof(ScriptCoroutine*));
}

void ReleaseCoroutineFromScript(ScriptCoroutine* coroutine)
{
    if (coroutine == nullptr || !coroutine->scriptClaim)
        return;
    if (coroutine->refCount != 0)
    {
        coroutine->scriptClaim = false;
        return;
    }
    if (coroutine->IsLinked())
    {
        LogMessage("coroutine->IsInList()", 0, "", 0, LogModeError);
        coroutine->Unlink();
    }
    ORVEL_DELETE(coroutine, kMemDefault);
}

// ---- The behaviour's side ----

ScriptCoroutine* MonoBehaviour::CreateCoroutine(ScriptingObjectPtr enumerator, ScriptingMethodRef method)
{
    const CommonScriptingClasses* common = CoroutineCommonClasses();
    ScriptingMethodPtr moveNext = nullptr;
    ScriptingMethodPtr current = nullptr;
    if (common != nullptr && enumerator != nullptr)
    {
        moveNext = ScriptingObjectGetVirtualMethod(enumerator, common->iEnumeratorMoveNext.method);
        current = ScriptingObjectGetVirtualMethod(enumerator, common->iEnumeratorCurrent.method);
    }
    if (moveNext == nullptr || current == nullptr)
    {
        const std::string text = method ? Format("Coroutine '%s' couldn't be started!", ScriptingMethodGetName(method.method))
                                        : std::string("Coroutine couldn't be started!");
        LogMessage(text.c_str(), 0, "", 0, LogModeLog, GetInstanceID());
        return nullptr;
    }
    ScriptCoroutine* coroutine = ORVEL_NEW(ScriptCoroutine, kMemDefault)();
    coroutine->enumerator = ScriptingObjectRef(enumerator);
    coroutine->method = method;
    coroutine->moveNext = ScriptingMethodRef(moveNext);
    coroutine->current = ScriptingMethodRef(current);
    coroutine->behaviour = this;
    coroutine->refCount = 1;
    coroutine->prev = m_Coroutines.prev;
    coroutine->next = &m_Coroutines;
    m_Coroutines.prev->next = coroutine;
    m_Coroutines.prev = coroutine;

    RunCoroutine(coroutine);
    const int32_t count = coroutine->refCount;
    ReleaseCoroutine(coroutine);
    return count < 2 ? nullptr : coroutine;
}

ScriptCoroutine* MonoBehaviour::StartCoroutineByName(const char* name, ScriptingObjectPtr argument)
{
    if (!IsGameObjectActive())
    {
        const std::string text = Format("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!",
                                        name, GetName());
        LogMessage(text.c_str(), 0, "", 0, LogModeError, GetInstanceID());
        return nullptr;
    }
    ScriptingMethodRef method = FindMethod(name);
    if (!method)
    {
        const std::string text = Format("Coroutine '%s' couldn't be started!", name);
        LogMessage(text.c_str(), 0, "", 0, LogModeError, GetInstanceID());
        return nullptr;
    }
    return CallMethod(method, argument);
}

namespace
{
bool MatchesMethodName(void* userData, void* cancelData)
{
    const ScriptCoroutine* coroutine = static_cast<ScriptCoroutine*>(userData);
    return coroutine->method && std::strcmp(ScriptingMethodGetName(coroutine->method.method),
                                            static_cast<const char*>(cancelData)) == 0;
}

bool MatchesEnumerator(void* userData, void* cancelData)
{
    return static_cast<ScriptCoroutine*>(userData)->enumerator.Get() == cancelData;
}

bool MatchesRecord(void* userData, void* cancelData)
{
    return userData == cancelData;
}

template <class Matches>
ScriptCoroutine* FirstInList(CoroutineListNode& head, Matches matches)
{
    for (CoroutineListNode* node = head.next; node != &head; node = node->next)
        if (matches(static_cast<ScriptCoroutine*>(node)))
            return static_cast<ScriptCoroutine*>(node);
    return nullptr;
}
} // namespace

void MonoBehaviour::StopCoroutine(const char* name)
{
    if (DelayedCallManager* calls = GetDelayedCallManager())
        calls->CancelCalls(GetInstanceID(), &ResumeCoroutine, &MatchesMethodName, const_cast<char*>(name));
    if (ScriptCoroutine* found = FirstInList(m_Coroutines, [name](ScriptCoroutine* c) {
            return MatchesMethodName(c, const_cast<char*>(name));
        }))
        DetachCoroutine(found);
}

void MonoBehaviour::StopCoroutineViaEnumerator(ScriptingObjectPtr enumerator)
{
    if (enumerator == nullptr)
        return;
    if (DelayedCallManager* calls = GetDelayedCallManager())
        calls->CancelCalls(GetInstanceID(), &ResumeCoroutine, &MatchesEnumerator, enumerator);
    if (ScriptCoroutine* found =
            FirstInList(m_Coroutines, [enumerator](ScriptCoroutine* c) { return c->enumerator.Get() == enumerator; }))
        DetachCoroutine(found);
}

void MonoBehaviour::StopCoroutine(ScriptCoroutine* coroutine)
{
    if (coroutine == nullptr)
        return;
    // Held across the cancel: its cleanup may release the last reference of a record nothing claims.
    coroutine->refCount++;
    if (DelayedCallManager* calls = GetDelayedCallManager())
        calls->CancelCalls(GetInstanceID(), &ResumeCoroutine, &MatchesRecord, coroutine);
    if (coroutine->behaviour == this)
        DetachCoroutine(coroutine);
    ReleaseCoroutine(coroutine);
}

void MonoBehaviour::StopAllCoroutines()
{
    if (!m_Coroutines.IsLinked())
        return;
    // Web-request polls go too: their cleanups release the records they hold.
    if (DelayedCallManager* calls = GetDelayedCallManager())
        calls->CancelCallsOfEither(GetInstanceID(), &ResumeCoroutine, WWW::GetCallWhenDonePoll());
    while (m_Coroutines.IsLinked())
        DetachCoroutine(static_cast<ScriptCoroutine*>(m_Coroutines.next));
}
} // namespace Orvel
