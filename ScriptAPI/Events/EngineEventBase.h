#pragma once
// The base of the engine events: the call list, the saved calls from scene data, and the method
// search that turns saved calls into calls before the first invocation after they changed.
#include <vector>

#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Events/EngineEventCallList.h"
#include "ScriptAPI/Events/EngineEventSavedCall.h"

namespace OrvelEngine::Events
{
class EngineEventBase : public System::Object
{
    ORVEL_CLASS(EngineEventBase)
public:
    ORVEL_DECLARE_FIELD_WITH(calls, (.Private().NotSerialized()), managed::Ref<EngineEventCallList>);
    ORVEL_DECLARE_FIELD(m_SavedCalls, managed::Ref<EngineEventSavedCalls>);
    ORVEL_DECLARE_FIELD(m_TypeName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(savedCallsDirty, (.Private().NotSerialized()), bool);

    void Ctor();
    ORVEL_DECLARE_VIRTUAL(OnBeforeSerialize, void());
    ORVEL_DECLARE_VIRTUAL(OnAfterDeserialize, void());
    // The listener method of a saved call in mode EventSignature, and the call made for it.
    ORVEL_DECLARE_VIRTUAL(FindEventMethod, System::Reflection::MethodInfo*(System::String* methodName, System::Object* target));
    ORVEL_DECLARE_VIRTUAL(MakeCall, managed::Ref<EngineEventCallBase>(System::Object* target,
                                                                      System::Reflection::MethodInfo* method));
    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();

    ORVEL_DECLARE_METHOD(MarkSavedCallsDirty, void());
    ORVEL_DECLARE_METHOD(RebuildSavedCallsIfDirty, void());
    ORVEL_DECLARE_METHOD(AddRuntimeCall, void(EngineEventCallBase* call));
    ORVEL_DECLARE_METHOD(RemoveRuntimeCalls, void(System::Object* target, System::Reflection::MethodInfo* method));
    ORVEL_DECLARE_METHOD(Invoke, void(managed::Array<System::Object>* arguments));
    ORVEL_DECLARE_METHOD(FindSavedCallMethod, System::Reflection::MethodInfo*(EngineEventSavedCall* call));
    ORVEL_DECLARE_METHOD(FindListenerMethod, System::Reflection::MethodInfo*(System::String* methodName,
                                                                             System::Object* target, SavedCallMode mode,
                                                                             System::Type* argumentType));
    // The instance method of that name, public or not, on the target's class or the nearest base
    // that has one whose parameters take the types and agree with them in being primitive.
    static System::Reflection::MethodInfo* FindValidListenerMethod(System::Object* target, System::String* methodName,
                                                                   const std::vector<const managed::ClassRecord*>& argumentTypes);
    static System::Reflection::MethodInfo* FindValidListenerMethod(System::Object* target, System::String* methodName,
                                                                   managed::Array<System::Type>* argumentTypes);
    ORVEL_EXPOSE_AS(FindValidListenerMethod,
                    System::Reflection::MethodInfo* (*)(System::Object*, System::String*, managed::Array<System::Type>*));

    EngineEventSavedCalls* SavedCalls() { return m_SavedCalls; }
};
} // namespace OrvelEngine::Events
