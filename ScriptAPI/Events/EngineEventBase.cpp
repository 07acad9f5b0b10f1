#include "ScriptAPI/Events/EngineEventBase.h"

#include "Platform/Managed/MethodBinder.h"
#include "Platform/Managed/Type.h"

namespace OrvelEngine::Events
{
ORVEL_DEFINE_CLASS(EngineEventBase, System::Object, "OrvelEngine.dll", "OrvelEngine.Events", "EngineEventBase")
{
    c.Abstract().Serializable();
}

using managed::Ref;

namespace
{
Ref<System::String> EngineEventOwnTypeName(System::Object* event)
{
    return System::String::New(managed::GetTypeName(&event->m_Class->byValue).c_str());
}
} // namespace

void EngineEventBase::Ctor()
{
    savedCallsDirty = true;
    calls = managed::New<EngineEventCallList>();
    m_SavedCalls = managed::New<EngineEventSavedCalls>();
    m_TypeName = EngineEventOwnTypeName(this);
}

void EngineEventBase::OnBeforeSerialize_Impl() {}

void EngineEventBase::OnAfterDeserialize_Impl()
{
    MarkSavedCallsDirty();
    m_TypeName = EngineEventOwnTypeName(this);
}

System::Reflection::MethodInfo* EngineEventBase::FindEventMethod_Impl(System::String*, System::Object*)
{
    return nullptr;
}

Ref<EngineEventCallBase> EngineEventBase::MakeCall_Impl(System::Object*, System::Reflection::MethodInfo*)
{
    return nullptr;
}

Ref<System::String> EngineEventBase::ToString_Impl()
{
    const std::string own = managed::GetTypeName(&m_Class->byValue);
    return System::String::New((own + " " + m_Class->fullName).c_str());
}

void EngineEventBase::MarkSavedCallsDirty()
{
    calls->ClearSavedCalls();
    savedCallsDirty = true;
}

void EngineEventBase::RebuildSavedCallsIfDirty()
{
    if (!savedCallsDirty)
        return;
    m_SavedCalls->BuildCalls(calls, this);
    savedCallsDirty = false;
}

void EngineEventBase::AddRuntimeCall(EngineEventCallBase* call)
{
    calls->AddRuntimeCall(call);
}

void EngineEventBase::RemoveRuntimeCalls(System::Object* target, System::Reflection::MethodInfo* method)
{
    calls->RemoveRuntimeCalls(target, method);
}

void EngineEventBase::Invoke(managed::Array<System::Object>* arguments)
{
    Ref<EngineEventBase> keep(this);
    RebuildSavedCallsIfDirty();
    Ref<EngineEventCallList> list = calls;
    list->Invoke(arguments);
}

System::Reflection::MethodInfo* EngineEventBase::FindSavedCallMethod(EngineEventSavedCall* call)
{
    if (call == nullptr || call->m_Arguments == nullptr)
        managed::RaiseNullReference();
    const managed::ClassRecord* type = EngineEventArgumentClass(call->m_Arguments->m_ObjectTypeName);
    return FindListenerMethod(call->m_MethodName, call->m_Target.Get(), call->m_Mode, managed::GetTypeObject(type));
}

System::Reflection::MethodInfo* EngineEventBase::FindListenerMethod(System::String* methodName, System::Object* target,
                                                                    SavedCallMode mode, System::Type* argumentType)
{
    switch (mode)
    {
    case SavedCallMode::EventSignature:
        return FindEventMethod(methodName, target);
    case SavedCallMode::NoArgument:
        return FindValidListenerMethod(target, methodName, std::vector<const managed::ClassRecord*>{});
    case SavedCallMode::ObjectArgument:
        return FindValidListenerMethod(
            target, methodName, {argumentType != nullptr ? argumentType->Record() : OrvelEngine::Object::Class()});
    case SavedCallMode::IntArgument:
        return FindValidListenerMethod(target, methodName, {managed::ClassOf<int32_t>()});
    case SavedCallMode::FloatArgument:
        return FindValidListenerMethod(target, methodName, {managed::ClassOf<float>()});
    case SavedCallMode::StringArgument:
        return FindValidListenerMethod(target, methodName, {System::String::Class()});
    case SavedCallMode::BoolArgument:
        return FindValidListenerMethod(target, methodName, {managed::ClassOf<bool>()});
    }
    return nullptr;
}

System::Reflection::MethodInfo* EngineEventBase::FindValidListenerMethod(
    System::Object* target, System::String* methodName, const std::vector<const managed::ClassRecord*>& argumentTypes)
{
    if (target == nullptr)
        managed::RaiseNullReference();
    if (methodName == nullptr)
        managed::RaiseArgumentNull("name");
    const std::string name = methodName->ToUtf8();
    const uint32_t flags = managed::kBindingInstance | managed::kBindingPublic | managed::kBindingNonPublic;
    for (const managed::ClassRecord* t = target->m_Class; t != nullptr && t != System::Object::Class(); t = t->parent)
    {
        const managed::MethodRecord* method = managed::FindMethodWithBinder(t, name.c_str(), flags, argumentTypes);
        if (method == nullptr)
            continue;
        bool agree = true;
        for (size_t i = 0; i < argumentTypes.size() && agree; ++i)
            agree = managed::IsPrimitiveClass(method->parameters[i]->klass) == managed::IsPrimitiveClass(argumentTypes[i]);
        if (agree)
            return managed::MethodInfoOf(method);
    }
    return nullptr;
}

System::Reflection::MethodInfo* EngineEventBase::FindValidListenerMethod(System::Object* target,
                                                                         System::String* methodName,
                                                                         managed::Array<System::Type>* argumentTypes)
{
    std::vector<const managed::ClassRecord*> types;
    for (int32_t i = 0; i < managed::NullCheck(argumentTypes)->get_Length(); ++i)
        types.push_back(managed::NullCheck((*argumentTypes)[i].Get())->Record());
    return FindValidListenerMethod(target, methodName, types);
}
} // namespace OrvelEngine::Events
