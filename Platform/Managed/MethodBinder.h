#pragma once
// Method lookup by name and argument types with binding flags and the default binder, as
// Type.GetMethod (name, flags, null, types, null) does; and one reflection object per method.
#include <cstdint>
#include <vector>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Ref.h"

namespace System::Reflection
{
class MethodInfo;
}

namespace managed
{
enum BindingFlags : uint32_t
{
    kBindingDeclaredOnly = 2,
    kBindingInstance = 4,
    kBindingStatic = 8,
    kBindingPublic = 16,
    kBindingNonPublic = 32,
};

// bool, char, the integer types (native-sized ones included), float and double.
bool IsPrimitiveClass(const ClassRecord* klass);
// The widening conversions the default binder accepts between primitive types.
bool CanConvertPrimitive(const ClassRecord* from, const ClassRecord* to);

// The method of that name whose parameters take the given types: an exact match, else the most
// specific one the default binder accepts (a parameter of the same type, System.Object, a base
// class or interface, or a widening primitive conversion). The class and its bases are searched
// (only the class with kBindingDeclaredOnly); with instance and static both missing nothing is
// found. Records carry no visibility, so public and non-public methods are alike here.
// AmbiguousMatchException when two candidates are equally specific at the same depth.
const MethodRecord* FindMethodWithBinder(const ClassRecord* klass, const char* name, uint32_t bindingFlags,
                                         const std::vector<const ClassRecord*>& types);

// The reflection object of a method: one per method, kept for as long as the method, so that two
// look-ups of one method give the same object.
System::Reflection::MethodInfo* MethodInfoOf(const MethodRecord* method);
// For a method record that is going away: drops its reflection object unless something else still
// holds it (false then, and the record must stay). The dropped object is handed to the caller.
bool ForgetMethodInfoIfUnused(const MethodRecord* method, Ref<System::Reflection::MethodInfo>& released);
} // namespace managed
