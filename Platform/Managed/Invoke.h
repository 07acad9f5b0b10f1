#pragma once
// Invoking methods by record: the frame stack is pushed for the call, a raised exception is
// caught and returned through the out slot (the result is then null).
#include <cstdint>

#include "Platform/Managed/Ref.h"

namespace System
{
class Object;
}

namespace managed
{
struct MethodRecord;
struct ClassRecord;

enum InvokeFlags : uint32_t
{
    kInvokeBoxedArguments = 1,  // the argument block holds objects, not raw pointers
};

// args holds method->GetParamCount() entries. Raw form: a value argument by the address of
// its storage, a reference argument by the object itself, a by-reference argument by the
// address of the caller's slot (a reference slot for reference types, initially null).
Ref<System::Object> InvokeMethod(const MethodRecord* method, System::Object* target, void** args,
                                 Ref<System::Object>* exception, uint32_t flags = 0);
// The same with the argument count checked against the method's parameter count.
Ref<System::Object> InvokeMethodChecked(const MethodRecord* method, System::Object* target, void** args,
                                        int32_t argumentCount, Ref<System::Object>* exception, uint32_t flags);

// The method that an object's class runs for a virtual or interface method (the method
// itself when it is neither, or null when the object's class does not implement it).
const MethodRecord* GetVirtualMethod(const System::Object* object, const MethodRecord* method);

// Looks a method up by class full name and method name, then invokes it.
Ref<System::Object> InvokeByName(const char* classFullName, const char* methodName, System::Object* target,
                                 void** args, int32_t argumentCount, Ref<System::Object>* exception,
                                 uint32_t flags = kInvokeBoxedArguments);
} // namespace managed
