#include "ScriptAPI/SetupCoroutine.h"

#include "Platform/Bcl/Reflection/TypeInvokeMember.h"
#include "Platform/Managed/Exception.h"

namespace OrvelEngine
{
using managed::Ref;
using namespace System::Reflection;

ORVEL_DEFINE_CLASS(SetupCoroutine, System::Object, "OrvelEngine.dll", "OrvelEngine", "SetupCoroutine")
{
    c.Sealed();
}

namespace
{
Ref<managed::Array<System::Object>> SetupCoroutineArguments(System::Object* variable)
{
    if (variable == nullptr)
        return nullptr;
    Ref<managed::Array<System::Object>> arguments = managed::Array<System::Object>::New(1);
    (*arguments)[0] = variable;
    return arguments;
}
} // namespace

Ref<System::Object> SetupCoroutine::InvokeMember(System::Object* behaviour, System::String* name, System::Object* variable)
{
    Ref<managed::Array<System::Object>> arguments = SetupCoroutineArguments(variable);
    constexpr int32_t kFlags = kBindingInvokeMethod | kBindingNonPublic | kBindingPublic | kBindingInstance;  // 308
    return managed::InvokeMember(managed::GetTypeObject(managed::NullCheck(behaviour)->GetClass()), name, kFlags,
                                 behaviour, arguments);
}

Ref<System::Object> SetupCoroutine::InvokeStatic(System::Type* klass, System::String* name, System::Object* variable)
{
    Ref<managed::Array<System::Object>> arguments = SetupCoroutineArguments(variable);
    constexpr int32_t kFlags = kBindingInvokeMethod | kBindingNonPublic | kBindingPublic | kBindingStatic;  // 312
    return managed::InvokeMember(klass, name, kFlags, nullptr, arguments);
}
} // namespace OrvelEngine
