#pragma once
// Listener records that come with a component's scene data: a target object, a method name, an
// argument mode and an optional stored argument. The serialized names are the m_ fields below.
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Events/EngineEventCallBase.h"
#include "ScriptAPI/Object.h"

namespace OrvelEngine::Events
{
class EngineEventBase;
class EngineEventCallList;

enum class SavedCallMode : int32_t
{
    EventSignature = 0,
    NoArgument = 1,
    ObjectArgument = 2,
    IntArgument = 3,
    FloatArgument = 4,
    StringArgument = 5,
    BoolArgument = 6,
};
ORVEL_DECLARE_ENUM(SavedCallMode);

class EngineEventSavedArgument : public System::Object
{
    ORVEL_CLASS(EngineEventSavedArgument)
public:
    ORVEL_DECLARE_FIELD(m_ObjectValue, managed::Ref<OrvelEngine::Object>);
    // The listener's parameter type in mode ObjectArgument, as the type lookup takes it.
    ORVEL_DECLARE_FIELD(m_ObjectTypeName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_IntValue, int32_t);
    ORVEL_DECLARE_FIELD(m_FloatValue, float);
    ORVEL_DECLARE_FIELD(m_StringValue, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_BoolValue, bool);

    OrvelEngine::Object* get_objectValue() { return m_ObjectValue; }
    ORVEL_EXPOSE(get_objectValue);
    System::String* get_objectTypeName() { return m_ObjectTypeName; }
    ORVEL_EXPOSE(get_objectTypeName);
    int32_t get_intValue() { return m_IntValue; }
    ORVEL_EXPOSE(get_intValue);
    float get_floatValue() { return m_FloatValue; }
    ORVEL_EXPOSE(get_floatValue);
    System::String* get_stringValue() { return m_StringValue; }
    ORVEL_EXPOSE(get_stringValue);
    bool get_boolValue() { return m_BoolValue; }
    ORVEL_EXPOSE(get_boolValue);
};

class EngineEventSavedCall : public System::Object
{
    ORVEL_CLASS(EngineEventSavedCall)
public:
    ORVEL_DECLARE_FIELD(m_Target, managed::Ref<OrvelEngine::Object>);
    ORVEL_DECLARE_FIELD(m_MethodName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_Mode, SavedCallMode);
    ORVEL_DECLARE_FIELD(m_Arguments, managed::Ref<EngineEventSavedArgument>);
    ORVEL_DECLARE_FIELD(m_CallState, int32_t);  // 0 switches the call off

    void Ctor();
    OrvelEngine::Object* get_target() { return m_Target; }
    ORVEL_EXPOSE(get_target);
    System::String* get_methodName() { return m_MethodName; }
    ORVEL_EXPOSE(get_methodName);
    SavedCallMode get_mode() { return m_Mode; }
    ORVEL_EXPOSE(get_mode);
    EngineEventSavedArgument* get_arguments() { return m_Arguments; }
    ORVEL_EXPOSE(get_arguments);

    // A live target and a method name.
    ORVEL_DECLARE_METHOD(IsValid, bool());
    // The call this record stands for on the event, or null (switched off, method not found).
    ORVEL_DECLARE_METHOD(MakeRuntimeCall, managed::Ref<EngineEventCallBase>(EngineEventBase* event));
    ORVEL_DECLARE_STATIC_METHOD(MakeObjectCall, managed::Ref<EngineEventCallBase>(OrvelEngine::Object* target,
                                                                                   System::Reflection::MethodInfo* method,
                                                                                   EngineEventSavedArgument* arguments));
};

class EngineEventSavedCalls : public System::Object
{
    ORVEL_CLASS(EngineEventSavedCalls)
public:
    ORVEL_DECLARE_FIELD(m_Calls, managed::Ref<System::Collections::Generic::List<EngineEventSavedCall>>);

    void Ctor();
    // Appends a call for every valid record that makes one, silently skipping the others.
    ORVEL_DECLARE_METHOD(BuildCalls, void(EngineEventCallList* callList, EngineEventBase* event));
};

// The parameter type named by a record's type name: the name in the engine's assembly, then as
// stored, then OrvelEngine.Object.
const managed::ClassRecord* EngineEventArgumentClass(System::String* typeName);
} // namespace OrvelEngine::Events
