// Binding delegates to method records.
#include "Platform/Managed/MethodDelegate.h"

#include <string>

namespace managed
{
namespace
{
[[noreturn]] void RaiseBindingError()
{
    RaiseArgument("Error binding to target method.");
}
} // namespace

const MethodRecord* BindDelegateMethod(const MethodRecord* method, System::Object* target,
                                       const std::vector<const TypeDescriptor*>& parameters,
                                       const TypeDescriptor* returnType)
{
    if (method == nullptr)
        RaiseArgumentNull("method");
    if (method->IsInstance())
    {
        if (target == nullptr || !target->m_Class->IsSubclassOf(method->klass))
            RaiseBindingError();
        method = target->m_Class->FindImplementation(method);
    }
    if (method == nullptr || method->invoker == nullptr || !ParametersAccept(method, parameters))
        RaiseBindingError();
    const ClassRecord* returns = method->returnType ? method->returnType->klass : nullptr;
    bool bothReferences = returns && returns->IsReferenceType() && returnType->klass->IsReferenceType();
    if (!bothReferences && returns != returnType->klass)
        RaiseBindingError();
    return method;
}

const MethodRecord* FindDelegateMethod(const ClassRecord* klass, const char* name,
                                       const std::vector<const TypeDescriptor*>& parameters)
{
    if (klass == nullptr || name == nullptr)
        RaiseArgumentNull(klass == nullptr ? "type" : "method");
    for (const ClassRecord* k = klass; k != nullptr; k = k->parent)
    {
        for (const MethodRecord* method : k->methods)
        {
            if (method->name == name && (method->flags & kMethodGenericDefinition) == 0 &&
                ParametersAccept(method, parameters))
                return method;
        }
    }
    RaiseBindingError();
}
} // namespace managed
