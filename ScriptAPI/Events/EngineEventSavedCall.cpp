#include "ScriptAPI/Events/EngineEventSavedCall.h"

#include "Platform/Managed/Reflection.h"
#include "Platform/Managed/Type.h"
#include "Platform/Managed/TypeLookup.h"
#include "ScriptAPI/Events/EngineEvent.h"

namespace OrvelEngine::Events
{
ORVEL_DEFINE_ENUM(SavedCallMode, "OrvelEngine.dll", "OrvelEngine.Events", "SavedCallMode");

ORVEL_DEFINE_CLASS(EngineEventSavedArgument, System::Object, "OrvelEngine.dll", "OrvelEngine.Events",
                   "EngineEventSavedArgument")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(EngineEventSavedCall, System::Object, "OrvelEngine.dll", "OrvelEngine.Events", "EngineEventSavedCall")
{
    c.Serializable();
}

ORVEL_DEFINE_CLASS(EngineEventSavedCalls, System::Object, "OrvelEngine.dll", "OrvelEngine.Events", "EngineEventSavedCalls")
{
    c.Serializable();
}

using managed::Ref;

namespace
{
constexpr char kEngineEventAssemblySuffix[] = ", OrvelEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

bool EngineEventSavedNameEmpty(System::String* text)
{
    return text == nullptr || text->get_Length() == 0;
}
} // namespace

const managed::ClassRecord* EngineEventArgumentClass(System::String* typeName)
{
    const managed::ClassRecord* fallback = OrvelEngine::Object::Class();
    if (EngineEventSavedNameEmpty(typeName))
        return fallback;
    const std::string name = typeName->ToUtf8();
    const managed::ImageRecord* engine = OrvelEngine::Object::Class()->image;
    const managed::ClassRecord* found = nullptr;
    if (name.find(',') == std::string::npos)
        found = managed::FindTypeByName((name + kEngineEventAssemblySuffix).c_str(), engine);
    if (found == nullptr)
        found = managed::FindTypeByName(name.c_str(), engine);
    return found != nullptr ? found : fallback;
}

void EngineEventSavedCall::Ctor()
{
    m_Arguments = managed::New<EngineEventSavedArgument>();
    m_CallState = 2;
}

bool EngineEventSavedCall::IsValid()
{
    return OrvelEngine::Object::op_Inequality(m_Target, nullptr) && !EngineEventSavedNameEmpty(m_MethodName);
}

Ref<EngineEventCallBase> EngineEventSavedCall::MakeRuntimeCall(EngineEventBase* event)
{
    if (event == nullptr || m_CallState == 0)
        return nullptr;
    System::Reflection::MethodInfo* method = event->FindSavedCallMethod(this);
    if (method == nullptr)
        return nullptr;
    OrvelEngine::Object* target = m_Target;
    switch (m_Mode)
    {
    case SavedCallMode::EventSignature:
        return event->MakeCall(target, method);
    case SavedCallMode::NoArgument:
        return managed::New<EngineEventCall0>(target, method);
    case SavedCallMode::ObjectArgument:
        return MakeObjectCall(target, method, m_Arguments);
    case SavedCallMode::IntArgument:
        return managed::New<EngineEventCachedCall<int32_t>>(target, method, m_Arguments->m_IntValue);
    case SavedCallMode::FloatArgument:
        return managed::New<EngineEventCachedCall<float>>(target, method, m_Arguments->m_FloatValue);
    case SavedCallMode::StringArgument:
        return managed::New<EngineEventCachedCall<System::String>>(target, method, m_Arguments->m_StringValue.Get());
    case SavedCallMode::BoolArgument:
        return managed::New<EngineEventCachedCall<bool>>(target, method, m_Arguments->m_BoolValue);
    }
    return nullptr;
}

Ref<EngineEventCallBase> EngineEventSavedCall::MakeObjectCall(OrvelEngine::Object* target,
                                                              System::Reflection::MethodInfo* method,
                                                              EngineEventSavedArgument* arguments)
{
    if (arguments == nullptr)
        managed::RaiseNullReference();
    const managed::ClassRecord* type = EngineEventArgumentClass(arguments->m_ObjectTypeName);
    Ref<OrvelEngine::Object> value = arguments->m_ObjectValue;
    // A live object the parameter cannot take is passed as null; a destroyed one goes on as it is.
    if (OrvelEngine::Object::op_Implicit(value) && !value->m_Class->IsSubclassOf(type))
        value = nullptr;
    const managed::ClassRecord* klass = managed::MakeGenericClass(EngineEventCachedCallDefinition(), {type});
    if (klass == nullptr)
        managed::RaiseNotSupported("The call's type arguments have no compiled code.");
    Ref<managed::Array<System::Object>> constructorArguments = managed::Array<System::Object>::New(3);
    (*constructorArguments)[0] = Ref<System::Object>(target);
    (*constructorArguments)[1] = Ref<System::Object>(method);
    (*constructorArguments)[2] = Ref<System::Object>(value.Get());
    Ref<System::Object> call = managed::CreateInstance(managed::GetTypeObject(klass), constructorArguments.Get());
    return managed::Cast<EngineEventCallBase>(call);
}

void EngineEventSavedCalls::Ctor()
{
    m_Calls = managed::New<System::Collections::Generic::List<EngineEventSavedCall>>();
}

void EngineEventSavedCalls::BuildCalls(EngineEventCallList* callList, EngineEventBase* event)
{
    Ref<System::Collections::Generic::List<EngineEventSavedCall>> records = m_Calls;
    for (Ref<EngineEventSavedCall> record : *managed::NullCheck(records.Get()))
    {
        if (!managed::NullCheck(record.Get())->IsValid())
            continue;
        Ref<EngineEventCallBase> call = record->MakeRuntimeCall(event);
        if (call != nullptr)
            callList->AddSavedCall(call);
    }
}
} // namespace OrvelEngine::Events
