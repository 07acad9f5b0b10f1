#pragma once
// An event's calls: those built from its saved calls, those added while the program runs, and
// the snapshot one invocation runs. Saved calls run first, each part in its order.
#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/Events/EngineEventCallBase.h"

namespace OrvelEngine::Events
{
class EngineEventCallList : public System::Object
{
    ORVEL_CLASS(EngineEventCallList)
public:
    using Calls = System::Collections::Generic::List<EngineEventCallBase>;
    ORVEL_DECLARE_FIELD(savedCallList, managed::Ref<Calls>);
    ORVEL_DECLARE_FIELD(runtimeCallList, managed::Ref<Calls>);
    ORVEL_DECLARE_FIELD(executingCallList, managed::Ref<Calls>);

    void Ctor();
    ORVEL_DECLARE_METHOD(AddSavedCall, void(EngineEventCallBase* call));
    ORVEL_DECLARE_METHOD(AddRuntimeCall, void(EngineEventCallBase* call));
    ORVEL_DECLARE_METHOD(RemoveRuntimeCalls, void(System::Object* target, System::Reflection::MethodInfo* method));
    ORVEL_DECLARE_METHOD(ClearSavedCalls, void());
    // Runs the snapshot taken on entry; a call added meanwhile runs from the next invocation, one
    // removed meanwhile still runs in this one. Each invocation runs its own range of the
    // executing list and cuts the list back to where its range began when it ends, also when a
    // call raises: nothing is left over for the next invocation, and a nested invocation does not
    // end the outer one.
    ORVEL_DECLARE_METHOD(Invoke, void(managed::Array<System::Object>* arguments));
};
} // namespace OrvelEngine::Events
