#include "ScriptAPI/Events/EngineEventCallBase.h"

#include "Platform/Managed/DelegateMethod.h"

namespace OrvelEngine::Events
{
ORVEL_DEFINE_CLASS(EngineEventCallBase, System::Object, "OrvelEngine.dll", "OrvelEngine.Events", "EngineEventCallBase")
{
    c.Abstract();
}

void EngineEventCallBase::Ctor(System::Object* target, System::Reflection::MethodInfo* method)
{
    if (target == nullptr)
        managed::RaiseArgumentNull("target");
    if (method == nullptr)
        managed::RaiseArgumentNull("method");
}

void EngineEventCallBase::Invoke_Impl(managed::Array<System::Object>*) {}

bool EngineEventCallBase::Matches_Impl(System::Object*, System::Reflection::MethodInfo*)
{
    return false;
}

bool EngineEventCallBase::CanInvoke(System::Delegate* callback)
{
    if (callback == nullptr)
        managed::RaiseNullReference();
    return managed::DelegateMethodIsStatic(callback) || callback->get_Target() != nullptr;
}

void EngineEventCallBase::CheckArgumentType(System::Object* argument, const managed::ClassRecord* expected)
{
    if (argument == nullptr || argument->m_Class->IsSubclassOf(expected))
        return;
    managed::RaiseWithMessage(System::ArgumentException::Class(),
                              "An argument of type %s cannot be passed where %s is expected.",
                              argument->m_Class->fullName.c_str(), expected->fullName.c_str());
}

void EngineEventCallBase::RaiseArgumentCount()
{
    managed::RaiseArgument("The number of arguments does not match the call.");
}
} // namespace OrvelEngine::Events
