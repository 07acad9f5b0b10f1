#include "Classes/Orvel/GameCenterCallbacks.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "Classes/Orvel/GameCenter.h"
#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Log.h"

const char* const kGameCenterPlatformClassName = "OrvelEngine.SocialPlatforms.GameCenter.GameCenterPlatform";

namespace
{
struct QueuedCallback
{
    const char* method;
    int32_t value;
};

struct CallbackQueue
{
    std::recursive_mutex mutex;
    std::deque<QueuedCallback> entries;
    // Immediate calls made on the framework's threads, their arguments held, for the main thread in order.
    std::deque<std::function<void()>> posted;
};

CallbackQueue& Queue()
{
    static CallbackQueue* const queue = new CallbackQueue(); // never destroyed: handlers may queue during exit
    return *queue;
}

// Off the main thread the call waits for the main thread instead (scripts, and the class's static slots, are the
// main thread's); true when it was posted so.
bool PostedForMainThread(std::function<void()> call)
{
    if (Thread::CurrentThreadIsMainThread())
        return false;
    CallbackQueue& queue = Queue();
    std::lock_guard<std::recursive_mutex> lock(queue.mutex);
    queue.posted.push_back(std::move(call));
    return true;
}

// Calls the method of the class (on the target, or static without one) with the arguments fill adds.
template <typename Fill>
void InvokeOn(ScriptingClassPtr klass, ScriptingObjectPtr target, const char* method, Fill fill)
{
    ScriptingInvocation invocation(klass, method);
    invocation.object = target;
    fill(invocation.Arguments());
    if (!invocation.Check())
    {
        ErrorString((std::string("Game Center callback ") + method + " is missing or takes other arguments").c_str());
        return;
    }
    invocation.Invoke();
}

template <typename Fill>
void Invoke(const char* method, Fill fill)
{
    ScopedScriptThreadAttach attach;
    const managed::ClassRecord* klass = managed::ClassFromFullName(kGameCenterPlatformClassName);
    if (klass == nullptr)
    {
        ErrorString((std::string("Game Center callback ") + method + ": no script class " + kGameCenterPlatformClassName).c_str());
        return;
    }
    InvokeOn(klass, nullptr, method, fill);
}

template <typename Fill>
void InvokeObject(ScriptingObjectPtr target, const char* method, Fill fill)
{
    ScopedScriptThreadAttach attach;
    if (target == nullptr)
    {
        ErrorString((std::string("Game Center callback ") + method + ": no script object").c_str());
        return;
    }
    InvokeOn(ScriptingObjectGetClass(target), target, method, fill);
}
} // namespace

ScopedScriptThreadAttach::ScopedScriptThreadAttach()
{
    if (!Thread::CurrentThreadIsMainThread())
        m_Thread = ScriptingThreadAttach(ScriptingGetDomain());
}

ScopedScriptThreadAttach::~ScopedScriptThreadAttach()
{
    if (m_Thread != nullptr)
        ScriptingThreadDetach(m_Thread);
}

void CallGameCenterScript(const char* method)
{
    if (PostedForMainThread([method] { CallGameCenterScript(method); }))
        return;
    Invoke(method, [](ScriptingArguments&) {});
}

void CallGameCenterScript(const char* method, int32_t value)
{
    if (PostedForMainThread([method, value] { CallGameCenterScript(method, value); }))
        return;
    Invoke(method, [value](ScriptingArguments& arguments) { arguments.AddInt(value); });
}

void CallGameCenterScript(const char* method, ScriptingObjectPtr object)
{
    if (PostedForMainThread([method, held = ScriptingObjectRef(object)] { CallGameCenterScript(method, held.Get()); }))
        return;
    Invoke(method, [object](ScriptingArguments& arguments) { arguments.AddObject(object); });
}

void CallGameCenterScript(const char* method, ScriptingObjectPtr object, int32_t index)
{
    if (PostedForMainThread(
            [method, held = ScriptingObjectRef(object), index] { CallGameCenterScript(method, held.Get(), index); }))
        return;
    Invoke(method, [object, index](ScriptingArguments& arguments) {
        arguments.AddObject(object);
        arguments.AddInt(index);
    });
}

namespace
{
// A record with its index; a posted call keeps its own copy (its references held).
template <typename Record>
void CallWithRecord(const char* method, const Record& record, int32_t index)
{
    if (PostedForMainThread([method, copy = record, index] { CallWithRecord(method, copy, index); }))
        return;
    Record argument = record;
    Invoke(method, [&argument, index](ScriptingArguments& arguments) {
        arguments.AddStruct(&argument);
        arguments.AddInt(index);
    });
}
} // namespace

void CallGameCenterScriptWithRecord(const char* method, const GcUserProfileData& record, int32_t index)
{
    CallWithRecord(method, record, index);
}

void CallGameCenterScriptWithRecord(const char* method, const GcAchievementDescriptionData& record, int32_t index)
{
    CallWithRecord(method, record, index);
}

void CallGameCenterObject(ScriptingObjectPtr target, const char* method, ScriptingObjectPtr object)
{
    if (PostedForMainThread([heldTarget = ScriptingObjectRef(target), method, held = ScriptingObjectRef(object)] {
            CallGameCenterObject(heldTarget.Get(), method, held.Get());
        }))
        return;
    InvokeObject(target, method, [object](ScriptingArguments& arguments) { arguments.AddObject(object); });
}

void CallGameCenterObjectWithRecord(ScriptingObjectPtr target, const char* method, const GcScoreData& record)
{
    if (PostedForMainThread([heldTarget = ScriptingObjectRef(target), method, copy = record] {
            CallGameCenterObjectWithRecord(heldTarget.Get(), method, copy);
        }))
        return;
    GcScoreData argument = record;
    InvokeObject(target, method, [&argument](ScriptingArguments& arguments) { arguments.AddStruct(&argument); });
}

void CallGameCenterObjectWithUInt(ScriptingObjectPtr target, const char* method, uint32_t value)
{
    if (PostedForMainThread([heldTarget = ScriptingObjectRef(target), method, value] {
            CallGameCenterObjectWithUInt(heldTarget.Get(), method, value);
        }))
        return;
    InvokeObject(target, method, [value](ScriptingArguments& arguments) { arguments.AddInt(static_cast<int32_t>(value)); });
}

void CallGameCenterObjectWithText(ScriptingObjectPtr target, const char* method, const char* text)
{
    if (PostedForMainThread([heldTarget = ScriptingObjectRef(target), method, copy = std::string(text != nullptr ? text : "")] {
            CallGameCenterObjectWithText(heldTarget.Get(), method, copy.c_str());
        }))
        return;
    InvokeObject(target, method, [text](ScriptingArguments& arguments) { arguments.AddString(text); });
}

void RunGameCenterWorkOnMainThread(std::function<void()> work)
{
    if (PostedForMainThread(work))
        return;
    work();
}

void QueueGameCenterCallback(const char* method, int32_t value)
{
    CallbackQueue& queue = Queue();
    std::lock_guard<std::recursive_mutex> lock(queue.mutex);
    queue.entries.push_back({method, value});
}

void RunPostedGameCenterCalls()
{
    CallbackQueue& queue = Queue();
    for (;;)
    {
        std::function<void()> call;
        {
            std::lock_guard<std::recursive_mutex> lock(queue.mutex);
            if (queue.posted.empty())
                return;
            call = std::move(queue.posted.front());
            queue.posted.pop_front();
        }
        // Without the lock: a handler thread posting meanwhile never waits on the script.
        call();
    }
}

size_t PostedGameCenterCalls()
{
    std::lock_guard<std::recursive_mutex> lock(Queue().mutex);
    return Queue().posted.size();
}

void DeliverGameCenterCallback()
{
    CallbackQueue& queue = Queue();
    QueuedCallback entry{nullptr, 0};
    bool posted = false;
    {
        std::lock_guard<std::recursive_mutex> lock(queue.mutex);
        posted = !queue.posted.empty();
        if (!posted)
        {
            if (queue.entries.empty())
                return;
            entry = queue.entries.front();
            queue.entries.pop_front();
        }
    }
    if (posted)
    {
        // What the framework's threads answered comes first, so that each operation's deferred end follows its
        // calls.
        RunPostedGameCenterCalls();
        std::lock_guard<std::recursive_mutex> lock(queue.mutex);
        if (queue.entries.empty())
            return;
        entry = queue.entries.front();
        queue.entries.pop_front();
    }
    // The script runs without the queue's lock: a handler thread queueing meanwhile never waits on it.
    if (entry.method == nullptr)
        return;
    if (entry.value == kGameCenterNoArgument)
        CallGameCenterScript(entry.method);
    else
        CallGameCenterScript(entry.method, entry.value);
}

size_t PendingGameCenterCallbacks()
{
    std::lock_guard<std::recursive_mutex> lock(Queue().mutex);
    return Queue().entries.size();
}

void ClearGameCenterCallbacks()
{
    std::lock_guard<std::recursive_mutex> lock(Queue().mutex);
    Queue().entries.clear();
    Queue().posted.clear();
}
