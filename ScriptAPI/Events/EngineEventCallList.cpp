#include "ScriptAPI/Events/EngineEventCallList.h"

namespace OrvelEngine::Events
{
ORVEL_DEFINE_CLASS(EngineEventCallList, System::Object, "OrvelEngine.dll", "OrvelEngine.Events", "EngineEventCallList") {}

using managed::Ref;

void EngineEventCallList::Ctor()
{
    savedCallList = managed::New<Calls>();
    runtimeCallList = managed::New<Calls>();
    executingCallList = managed::New<Calls>();
}

void EngineEventCallList::AddSavedCall(EngineEventCallBase* call)
{
    savedCallList->Add(call);
}

void EngineEventCallList::AddRuntimeCall(EngineEventCallBase* call)
{
    runtimeCallList->Add(call);
}

void EngineEventCallList::RemoveRuntimeCalls(System::Object* target, System::Reflection::MethodInfo* method)
{
    Ref<Calls> matching = managed::New<Calls>();
    for (int32_t i = 0; i < runtimeCallList->get_Count(); ++i)
    {
        Ref<EngineEventCallBase> call = (*runtimeCallList)[i];
        if (managed::NullCheck(call.Get())->Matches(target, method))
            matching->Add(call);
    }
    // One pass that keeps the order of the others; calls compare by identity.
    Ref<Calls> kept = managed::New<Calls>();
    for (int32_t i = 0; i < runtimeCallList->get_Count(); ++i)
    {
        Ref<EngineEventCallBase> call = (*runtimeCallList)[i];
        bool removed = false;
        for (int32_t j = 0; j < matching->get_Count() && !removed; ++j)
            removed = (*matching)[j].Get() == call.Get();
        if (!removed)
            kept->Add(call);
    }
    if (kept->get_Count() != runtimeCallList->get_Count())
    {
        runtimeCallList->Clear();
        for (int32_t i = 0; i < kept->get_Count(); ++i)
            runtimeCallList->Add((*kept)[i]);
    }
}

void EngineEventCallList::ClearSavedCalls()
{
    savedCallList->Clear();
}

namespace
{
// Cuts the executing list back to the start of one invocation's range, however it ends.
struct EngineEventRangeEnd
{
    EngineEventCallList::Calls* executing;
    int32_t start;
    ~EngineEventRangeEnd()
    {
        int32_t count = executing->get_Count();
        if (count > start)
            executing->RemoveRange(start, count - start);
    }
};
} // namespace

void EngineEventCallList::Invoke(managed::Array<System::Object>* arguments)
{
    Ref<EngineEventCallList> keep(this);  // a listener may drop the event that holds this list
    Ref<Calls> executing = executingCallList;
    const int32_t start = executing->get_Count();
    EngineEventRangeEnd end{executing.Get(), start};
    for (int32_t i = 0; i < savedCallList->get_Count(); ++i)
        executing->Add((*savedCallList)[i]);
    for (int32_t i = 0; i < runtimeCallList->get_Count(); ++i)
        executing->Add((*runtimeCallList)[i]);
    const int32_t stop = executing->get_Count();
    for (int32_t i = start; i < stop; ++i)
    {
        Ref<EngineEventCallBase> call = (*executing)[i];
        managed::NullCheck(call.Get())->Invoke(arguments);
    }
}
} // namespace OrvelEngine::Events
