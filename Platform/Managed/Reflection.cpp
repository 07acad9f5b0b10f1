// Reflection objects over field and method records.
#include "Platform/Managed/Reflection.h"

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Invoke.h"
#include "Platform/Managed/MethodBinder.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"

namespace System
{
ORVEL_DEFINE_EXCEPTION(FieldAccessException, MemberAccessException, "System",
                       "Attempted to access a field that is not accessible by the caller.", 0x80131507)
}

namespace System::Reflection
{
ORVEL_DEFINE_EXCEPTION(TargetException, Exception, "System.Reflection", "Non-static method requires a target.",
                       0x80131603)
ORVEL_DEFINE_EXCEPTION(AmbiguousMatchException, SystemException, "System.Reflection", "Ambiguous match found.",
                       0x8000211D)
ORVEL_DEFINE_EXCEPTION(TargetInvocationException, Exception, "System.Reflection",
                       "Exception has been thrown by the target of an invocation.", 0x80131604)
ORVEL_DEFINE_EXCEPTION(TargetParameterCountException, Exception, "System.Reflection", "Parameter count mismatch.",
                       0x8002000E)

ORVEL_DEFINE_CLASS(FieldInfo, Object, "mscorlib.dll", "System.Reflection", "FieldInfo")
{
    c.Abstract();
    ORVEL_METHOD(get_Name);
    ORVEL_METHOD(GetValue);
    ORVEL_METHOD(SetValue);
}
ORVEL_DEFINE_CLASS(MethodInfo, Object, "mscorlib.dll", "System.Reflection", "MethodInfo")
{
    c.Abstract();
    ORVEL_METHOD(get_Name);
    ORVEL_METHOD(Invoke);
}
ORVEL_DEFINE_CLASS(PropertyInfo, Object, "mscorlib.dll", "System.Reflection", "PropertyInfo")
{
    c.Abstract();
    ORVEL_FIELD(m_Name).Private();
    ORVEL_FIELD(m_Getter).Private();
    ORVEL_FIELD(m_Setter).Private();
    ORVEL_METHOD(get_Name);
    ORVEL_METHOD(GetValue);
    ORVEL_METHOD(SetValue);
}

// What a method called through reflection raised, wrapped as the managed language wraps it.
[[noreturn]] void RaiseTargetInvocation(Object* inner)
{
    managed::Ref<Exception> wrapped = managed::CreateException(TargetInvocationException::Class(), nullptr);
    wrapped->m_InnerException = reinterpret_cast<Exception*>(inner);
    managed::Raise(wrapped);
}

namespace
{
unsigned char* FieldAddress(const managed::FieldRecord* field, Object* target)
{
    if (field->attributes & managed::kFieldAttrStatic)
        return static_cast<unsigned char*>(field->staticAddress);
    if (target == nullptr)
        managed::RaiseWithMessage(TargetException::Class(), "Non-static field requires a target.");
    if (!target->m_Class->IsSubclassOf(field->parent))
        managed::RaiseWithMessage(ArgumentException::Class(),
                                  "Field '%s' defined on type '%s' is not a field on the target object which is of "
                                  "type '%s'.",
                                  field->name.c_str(), field->parent->fullName.c_str(),
                                  target->m_Class->fullName.c_str());
    return reinterpret_cast<unsigned char*>(target) + field->offset;
}
} // namespace

managed::Ref<String> FieldInfo::get_Name()
{
    return String::New(m_Field->name);
}

Type* FieldInfo::get_FieldType()
{
    return managed::GetTypeObject(m_Field->type->klass);
}

bool FieldInfo::get_IsStatic()
{
    return (m_Field->attributes & managed::kFieldAttrStatic) != 0;
}

bool FieldInfo::get_IsLiteral()
{
    return (m_Field->attributes & managed::kFieldAttrLiteral) != 0;
}

managed::Ref<Object> FieldInfo::GetValue(Object* target)
{
    const managed::ClassRecord* type = m_Field->type->klass;
    if (m_Field->attributes & managed::kFieldAttrLiteral)
    {
        // Enum constants keep their value as a 64-bit integer; box it as the enum.
        auto value = *static_cast<const int64_t*>(m_Field->staticAddress);
        return managed::BoxValue(type, &value);  // little-endian: the low bytes come first
    }
    unsigned char* address = FieldAddress(m_Field, target);
    if (type->IsReferenceType())
        return managed::Ref<Object>(*reinterpret_cast<Object**>(address));
    return managed::BoxValue(type, address);
}

void FieldInfo::SetValue(Object* target, Object* value)
{
    if (m_Field->attributes & managed::kFieldAttrLiteral)
        managed::RaiseWithMessage(FieldAccessException::Class(), "Cannot set a constant field.");
    const managed::ClassRecord* type = m_Field->type->klass;
    unsigned char* address = FieldAddress(m_Field, target);
    if (type->IsReferenceType())
    {
        managed::CheckArgumentClass(value, type);
        *reinterpret_cast<managed::Ref<Object>*>(address) = value;
        return;
    }
    if (value == nullptr)
    {
        // A null value field becomes its default, through a zero box so references drop properly.
        managed::Ref<Object> zero = managed::NewObject(type);
        if (type->ops.copyValue)
            type->ops.copyValue(address, managed::BoxPayload(zero));
        else
            std::memcpy(address, managed::BoxPayload(zero), type->valueSize);
        return;
    }
    void* payload = managed::UnboxForArgument(value, type);
    if (type->ops.copyValue)
        type->ops.copyValue(address, payload);
    else
        std::memcpy(address, payload, type->valueSize);
}

managed::Ref<String> MethodInfo::get_Name()
{
    return String::New(m_Method->name);
}

Type* MethodInfo::get_ReturnType()
{
    return managed::GetTypeObject(m_Method->returnType->klass);
}

bool MethodInfo::get_IsStatic()
{
    return m_Method->IsStatic();
}

int32_t MethodInfo::ParameterCount()
{
    return m_Method->GetParamCount();
}

managed::Ref<Object> MethodInfo::Invoke(Object* target, managed::Array<Object>* parameters)
{
    int32_t count = parameters ? parameters->get_Length() : 0;
    if (count != m_Method->GetParamCount())
        managed::Raise(managed::CreateException(TargetParameterCountException::Class(), nullptr));
    const managed::MethodRecord* method = m_Method;
    if (method->IsInstance())
    {
        if (target == nullptr)
            managed::RaiseWithMessage(TargetException::Class(), "Non-static method requires a target.");
        if (!target->m_Class->IsSubclassOf(method->klass))
            managed::RaiseWithMessage(TargetException::Class(), "Object does not match target type.");
        method = target->m_Class->FindImplementation(method);  // virtual methods dispatch
    }
    managed::Ref<Object> keep(target);
    std::vector<void*> args(static_cast<size_t>(count) + 1, nullptr);
    for (int32_t i = 0; i < count; ++i)
        args[static_cast<size_t>(i)] = (*parameters)[i].Get();
    managed::Ref<Object> exception;
    managed::Ref<Object> result =
        managed::InvokeMethod(method, target, args.data(), &exception, managed::kInvokeBoxedArguments);
    if (exception)
        RaiseTargetInvocation(exception);
    return result;
}

managed::Ref<Object> PropertyInfo::GetValue(Object* target, managed::Array<Object>* index)
{
    if (m_Getter == nullptr)
        managed::RaiseWithMessage(ArgumentException::Class(), "Get Method not found for '%s'", m_Name->ToUtf8().c_str());
    return m_Getter->Invoke(target, index);
}

void PropertyInfo::SetValue(Object* target, Object* value, managed::Array<Object>* index)
{
    if (m_Setter == nullptr)
        managed::RaiseWithMessage(ArgumentException::Class(), "Set Method not found for '%s'", m_Name->ToUtf8().c_str());
    int32_t count = index ? index->get_Length() : 0;
    auto args = managed::Array<Object>::New(count + 1);
    for (int32_t i = 0; i < count; ++i)
        (*args)[i] = (*index)[i];
    (*args)[count] = value;
    m_Setter->Invoke(target, args);
}
} // namespace System::Reflection

namespace managed
{
namespace
{
const ClassRecord* RecordOf(System::Type* type)
{
    if (type == nullptr)
        RaiseNullReference();
    return type->Record();
}

// The methods of one name at the first level (the class, then each base) that has any.
std::vector<const MethodRecord*> MethodsNamed(const ClassRecord* klass, const std::string& name, int32_t parameterCount)
{
    std::vector<const MethodRecord*> found;
    for (const ClassRecord* k = klass; k != nullptr && found.empty(); k = k->parent)
    {
        for (const MethodRecord* method : k->methods)
        {
            if (method->name == name && (method->flags & kMethodGenericDefinition) == 0 &&
                (parameterCount < 0 || method->GetParamCount() == parameterCount))
                found.push_back(method);
        }
    }
    return found;
}

Ref<System::Reflection::MethodInfo> MethodInfoFor(const MethodRecord* method)
{
    return Ref<System::Reflection::MethodInfo>(MethodInfoOf(method));  // one object per method
}

const MethodRecord* SingleMethod(System::Type* type, System::String* name, int32_t parameterCount)
{
    if (name == nullptr)
        RaiseArgumentNull("name");
    std::vector<const MethodRecord*> found = MethodsNamed(RecordOf(type), name->ToUtf8(), parameterCount);
    if (found.size() > 1)
        Raise(CreateException(System::Reflection::AmbiguousMatchException::Class(), nullptr));
    return found.empty() ? nullptr : found[0];
}
} // namespace

Ref<System::Reflection::FieldInfo> GetField(System::Type* type, System::String* name)
{
    if (name == nullptr)
        RaiseArgumentNull("name");
    std::string wanted = name->ToUtf8();
    for (const ClassRecord* k = RecordOf(type); k != nullptr; k = k->parent)
    {
        for (const FieldRecord* field : k->fields)
        {
            if (field->name == wanted)
            {
                Ref<System::Reflection::FieldInfo> info = New<System::Reflection::FieldInfo>();
                info->m_Field = field;
                return info;
            }
        }
    }
    return nullptr;
}

Ref<System::Reflection::PropertyInfo> GetProperty(System::Type* type, System::String* name)
{
    if (name == nullptr)
        RaiseArgumentNull("name");
    std::string wanted = name->ToUtf8();
    const ClassRecord* klass = RecordOf(type);
    std::vector<const MethodRecord*> getters = MethodsNamed(klass, "get_" + wanted, 0);
    std::vector<const MethodRecord*> setters = MethodsNamed(klass, "set_" + wanted, 1);
    if (getters.empty() && setters.empty())
        return nullptr;
    Ref<System::Reflection::PropertyInfo> info = New<System::Reflection::PropertyInfo>();
    info->m_Name = name;
    info->m_Getter = MethodInfoFor(getters.empty() ? nullptr : getters[0]);
    info->m_Setter = MethodInfoFor(setters.empty() ? nullptr : setters[0]);
    return info;
}

Ref<System::Reflection::MethodInfo> GetMethod(System::Type* type, System::String* name)
{
    return MethodInfoFor(SingleMethod(type, name, -1));
}

Ref<System::Reflection::MethodInfo> GetMethod(System::Type* type, System::String* name, int32_t parameterCount)
{
    return MethodInfoFor(SingleMethod(type, name, parameterCount));
}

Ref<System::Object> CreateInstance(System::Type* type)
{
    return CreateInstance(type, nullptr);
}

Ref<System::Object> CreateInstance(System::Type* type, Array<System::Object>* arguments)
{
    const ClassRecord* klass = RecordOf(type);
    int32_t count = arguments ? arguments->get_Length() : 0;
    if (klass->isInterface)
        RaiseWithMessage(System::MissingMethodException::Class(), "Cannot create an instance of an interface.");
    if (klass->IsAbstract())
        RaiseWithMessage(System::MemberAccessException::Class(), "Cannot create an abstract class.");
    if (klass->isValueType && count == 0)
        return NewObject(klass);
    const MethodRecord* constructor = klass->FindMethod(".ctor", count, kSearchThisClassOnly);
    if (constructor == nullptr || klass->isVariableSize || klass->isGenericDefinition)
    {
        if (count == 0)
            RaiseWithMessage(System::MissingMethodException::Class(), "No parameterless constructor defined for this object.");
        RaiseWithMessage(System::MissingMethodException::Class(), "Constructor on type '%s' not found.",
                         klass->fullName.c_str());
    }
    Ref<System::Object> instance = NewObject(klass);
    if (instance == nullptr)
        RaiseWithMessage(System::MissingMethodException::Class(), "No parameterless constructor defined for this object.");
    std::vector<void*> args(static_cast<size_t>(count) + 1, nullptr);
    for (int32_t i = 0; i < count; ++i)
        args[static_cast<size_t>(i)] = (*arguments)[i].Get();
    Ref<System::Object> exception;
    InvokeMethod(constructor, instance, args.data(), &exception, kInvokeBoxedArguments);
    if (exception)
        System::Reflection::RaiseTargetInvocation(exception);
    return instance;
}
} // namespace managed
