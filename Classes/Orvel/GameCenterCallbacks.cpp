#include "Classes/Orvel/GameCenterCallbacks.h"

#include <deque>
#include <mutex>
#include <utility>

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
};

CallbackQueue& Queue()
{
    static CallbackQueue* const queue = new CallbackQueue(); // never destroyed: handlers may queue during exit
    return *queue;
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
    Invoke(method, [](ScriptingArguments&) {});
}

void CallGameCenterScript(const char* method, int32_t value)
{
    Invoke(method, [value](ScriptingArguments& arguments) { arguments.AddInt(value); });
}

void CallGameCenterScript(const char* method, ScriptingObjectPtr object)
{
    Invoke(method, [object](ScriptingArguments& arguments) { arguments.AddObject(object); });
}

void CallGameCenterScript(const char* method, ScriptingObjectPtr object, int32_t index)
{
    Invoke(method, [object, index](ScriptingArguments& arguments) {
        arguments.AddObject(object);
        arguments.AddInt(index);
    });
}

void CallGameCenterScriptWithRecord(const char* method, void* record, int32_t index)
{
    Invoke(method, [record, index](ScriptingArguments& arguments) {
        arguments.AddStruct(record);
        arguments.AddInt(index);
    });
}

void CallGameCenterObject(ScriptingObjectPtr target, const char* method, ScriptingObjectPtr object)
{
    InvokeObject(target, method, [object](ScriptingArguments& arguments) { arguments.AddObject(object); });
}

void CallGameCenterObjectWithRecord(ScriptingObjectPtr target, const char* method, void* record)
{
    InvokeObject(target, method, [record](ScriptingArguments& arguments) { arguments.AddStruct(record); });
}

void CallGameCenterObjectWithUInt(ScriptingObjectPtr target, const char* method, uint32_t value)
{
    InvokeObject(target, method, [value](ScriptingArguments& arguments) { arguments.AddInt(static_cast<int32_t>(value)); });
}

void CallGameCenterObjectWithText(ScriptingObjectPtr target, const char* method, const char* text)
{
    InvokeObject(target, method, [text](ScriptingArguments& arguments) { arguments.AddString(text); });
}

void QueueGameCenterCallback(const char* method, int32_t value)
{
    CallbackQueue& queue = Queue();
    std::lock_guard<std::recursive_mutex> lock(queue.mutex);
    queue.entries.push_back({method, value});
}

void DeliverGameCenterCallback()
{
    CallbackQueue& queue = Queue();
    QueuedCallback entry{nullptr, 0};
    {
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
}
