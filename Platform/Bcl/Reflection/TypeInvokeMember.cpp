#include "Platform/Bcl/Reflection/TypeInvokeMember.h"

#include <vector>

#include "Platform/Bcl/Convert.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Bcl/NumberParsing.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Invoke.h"
#include "Platform/Managed/Reflection.h"

namespace managed
{
namespace
{
// Number kinds in widening order: a value converts without loss to every later kind the table
// allows (the managed language's implicit numeric conversions).
bool InvokeMemberWidens(uint8_t from, uint8_t to)
{
    if (from == to)
        return true;
    switch (from)
    {
    case kTypeU1: return to == kTypeU2 || to == kTypeI2 || to == kTypeU4 || to == kTypeI4 || to == kTypeU8 ||
                         to == kTypeI8 || to == kTypeR4 || to == kTypeR8 || to == kTypeChar;
    case kTypeI1: return to == kTypeI2 || to == kTypeI4 || to == kTypeI8 || to == kTypeR4 || to == kTypeR8;
    case kTypeChar:
    case kTypeU2: return to == kTypeU4 || to == kTypeI4 || to == kTypeU8 || to == kTypeI8 || to == kTypeR4 || to == kTypeR8;
    case kTypeI2: return to == kTypeI4 || to == kTypeI8 || to == kTypeR4 || to == kTypeR8;
    case kTypeU4: return to == kTypeU8 || to == kTypeI8 || to == kTypeR4 || to == kTypeR8;
    case kTypeI4: return to == kTypeI8 || to == kTypeR4 || to == kTypeR8;
    case kTypeU8:
    case kTypeI8: return to == kTypeR4 || to == kTypeR8;
    case kTypeR4: return to == kTypeR8;
    default: return false;
    }
}

bool InvokeMemberIsNumber(uint8_t code)
{
    return code == kTypeChar || (code >= kTypeI1 && code <= kTypeR8);
}

double InvokeMemberNumberOf(System::Object* box)
{
    const void* payload = BoxPayload(box);
    switch (box->GetClass()->typeCode)
    {
    case kTypeChar: return *static_cast<const char16_t*>(payload);
    case kTypeI1: return *static_cast<const int8_t*>(payload);
    case kTypeU1: return *static_cast<const uint8_t*>(payload);
    case kTypeI2: return *static_cast<const int16_t*>(payload);
    case kTypeU2: return *static_cast<const uint16_t*>(payload);
    case kTypeI4: return *static_cast<const int32_t*>(payload);
    case kTypeU4: return *static_cast<const uint32_t*>(payload);
    case kTypeI8: return static_cast<double>(*static_cast<const int64_t*>(payload));
    case kTypeU8: return static_cast<double>(*static_cast<const uint64_t*>(payload));
    case kTypeR4: return *static_cast<const float*>(payload);
    default: return *static_cast<const double*>(payload);
    }
}

// The argument as the parameter takes it without conversion, or null with taken false.
bool InvokeMemberTakes(const TypeDescriptor* parameter, System::Object* argument)
{
    const ClassRecord* klass = parameter->klass;
    if (argument == nullptr)
        return klass->IsReferenceType() || parameter->byRef;
    const ClassRecord* given = argument->GetClass();
    if (given->IsSubclassOf(klass))
        return true;
    return given->isValueType && klass->isValueType && !given->isEnum && !klass->isEnum &&
           InvokeMemberWidens(given->typeCode, klass->typeCode);
}

// The argument as the parameter takes it: as it is when its class fits, widened when it is a
// narrower number, else by the class library's conversions (number texts, rounding); anything else
// raises ArgumentException.
Ref<System::Object> InvokeMemberConvert(const ClassRecord* parameter, System::Object* argument)
{
    if (argument == nullptr || argument->GetClass()->IsSubclassOf(parameter))
        return Ref<System::Object>(argument);
    const uint8_t code = parameter->typeCode;
    const ClassRecord* given = argument->GetClass();
    if (!parameter->isEnum && !given->isEnum && InvokeMemberWidens(given->typeCode, code))
    {
        // Every widening is exact through a double but those from 64-bit integers, which round as the cast does.
        const double value = InvokeMemberNumberOf(argument);
        switch (code)
        {
        case kTypeChar: return Box(static_cast<char16_t>(value));
        case kTypeI2: return Box(static_cast<int16_t>(value));
        case kTypeU2: return Box(static_cast<uint16_t>(value));
        case kTypeI4: return Box(static_cast<int32_t>(value));
        case kTypeU4: return Box(static_cast<uint32_t>(value));
        case kTypeI8: return Box(static_cast<int64_t>(value));
        case kTypeU8: return Box(static_cast<uint64_t>(value));
        case kTypeR4:
            if (given->typeCode == kTypeI8 || given->typeCode == kTypeU8)
                return Box(given->typeCode == kTypeI8 ? static_cast<float>(*static_cast<const int64_t*>(BoxPayload(argument)))
                                                      : static_cast<float>(*static_cast<const uint64_t*>(BoxPayload(argument))));
            return Box(static_cast<float>(value));
        default: return Box(value);
        }
    }
    System::String* text = As<System::String>(argument);
    const bool number = !parameter->isEnum && InvokeMemberIsNumber(argument->GetClass()->typeCode);
    switch (parameter->isEnum ? 0 : code)
    {
    case kTypeI4: return Box(System::Convert::ToInt32(argument));
    case kTypeU1: return Box(System::Convert::ToByte(argument));
    case kTypeI8:
        if (text != nullptr)
            return Box(bcl::ParseInt64(text));
        break;
    case kTypeR4:
        if (text != nullptr)
            return Box(bcl::ParseSingle(text));
        if (number)
            return Box(static_cast<float>(InvokeMemberNumberOf(argument)));
        break;
    case kTypeR8:
        if (text != nullptr)
            return Box(bcl::ParseDouble(text));
        if (number)
            return Box(InvokeMemberNumberOf(argument));
        break;
    default: break;
    }
    RaiseWithMessage(System::ArgumentException::Class(), "Object of type '%s' cannot be converted to type '%s'.",
                     argument->GetClass()->fullName.c_str(), parameter->fullName.c_str());
}

// The candidates, most derived first; a base method that a derived one overrides is left out.
std::vector<const MethodRecord*> InvokeMemberCandidates(const ClassRecord* klass, const std::string& name,
                                                        bool wantStatic, bool wantInstance, int32_t count)
{
    std::vector<const MethodRecord*> found;
    for (const ClassRecord* k = klass; k != nullptr; k = k->parent)
    {
        for (const MethodRecord* method : k->methods)
        {
            if (method->name != name || method->GetParamCount() != count ||
                (method->flags & (kMethodGenericDefinition | kMethodConstructor)) != 0)
                continue;
            if (method->IsStatic() ? !wantStatic : !wantInstance)
                continue;
            bool hidden = false;
            for (const MethodRecord* seen : found)
                hidden = hidden || seen->parameters == method->parameters;
            if (!hidden)
                found.push_back(method);
        }
    }
    return found;
}
} // namespace

Ref<System::Object> InvokeMember(System::Type* type, System::String* name, int32_t invokeAttr, System::Object* target,
                                 Array<System::Object>* args)
{
    if (name == nullptr)
        RaiseArgumentNull("name");
    const ClassRecord* klass = NullCheck(type)->Record();
    const int32_t count = args != nullptr ? args->get_Length() : 0;
    const bool wantStatic = (invokeAttr & System::Reflection::kBindingStatic) != 0;
    const bool wantInstance = (invokeAttr & System::Reflection::kBindingInstance) != 0 && target != nullptr;
    const std::string wanted = name->ToUtf8();
    std::vector<const MethodRecord*> candidates = (invokeAttr & System::Reflection::kBindingInvokeMethod) != 0
                                                      ? InvokeMemberCandidates(klass, wanted, wantStatic, wantInstance, count)
                                                      : std::vector<const MethodRecord*>();
    if (candidates.empty())
        RaiseWithMessage(System::MissingMethodException::Class(), "Method '%s.%s' not found.", klass->fullName.c_str(),
                         wanted.c_str());
    const MethodRecord* chosen = nullptr;
    for (const MethodRecord* method : candidates)
    {
        bool takes = true;
        for (int32_t i = 0; i < count && takes; ++i)
            takes = InvokeMemberTakes(method->parameters[static_cast<size_t>(i)], (*args)[i].Get());
        if (takes)
        {
            chosen = method;
            break;
        }
    }
    // Converted arguments stay alive until the call returns.
    std::vector<Ref<System::Object>> converted(static_cast<size_t>(count));
    if (chosen == nullptr)
        chosen = candidates.front();
    for (int32_t i = 0; i < count; ++i)
    {
        const TypeDescriptor* parameter = chosen->parameters[static_cast<size_t>(i)];
        converted[static_cast<size_t>(i)] = InvokeMemberConvert(parameter->klass, (*args)[i].Get());
    }
    const MethodRecord* method = chosen->IsInstance() ? target->GetClass()->FindImplementation(chosen) : chosen;
    Ref<System::Object> keep(chosen->IsInstance() ? target : nullptr);
    std::vector<void*> arguments(static_cast<size_t>(count) + 1, nullptr);
    for (int32_t i = 0; i < count; ++i)
        arguments[static_cast<size_t>(i)] = converted[static_cast<size_t>(i)].Get();
    Ref<System::Object> exception;
    Ref<System::Object> result =
        InvokeMethod(method, keep.Get(), arguments.data(), &exception, kInvokeBoxedArguments);
    if (exception)
        System::Reflection::RaiseTargetInvocation(exception);
    return result;
}
} // namespace managed
