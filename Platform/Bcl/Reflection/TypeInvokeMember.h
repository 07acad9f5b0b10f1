#pragma once
// Type.InvokeMember for methods, with the default binder: the methods of that name and argument
// count on the type and its bases (static or instance as the flags say), the first whose
// parameters take the arguments as they are (null for references, derived classes, widening
// number conversions), else the first of that count with the class library's conversions of
// each argument (a number text for a number parameter; what the conversion raises comes out).
// No such method raises MissingMethodException; what the method raises comes wrapped in
// TargetInvocationException.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"

namespace System::Reflection
{
enum BindingFlags : int32_t
{
    kBindingInstance = 4,
    kBindingStatic = 8,
    kBindingPublic = 16,
    kBindingNonPublic = 32,
    kBindingInvokeMethod = 256,
};
} // namespace System::Reflection

namespace managed
{
// binder, modifiers, culture and named parameters are not taken: the default binder always.
Ref<System::Object> InvokeMember(System::Type* type, System::String* name, int32_t invokeAttr, System::Object* target,
                                 Array<System::Object>* args);
} // namespace managed
