#pragma once
// Reflection by name over the class records: FieldInfo, PropertyInfo (a get_/set_ pair),
// MethodInfo and Activator.CreateInstance. Values go in and out boxed, as the managed
// language's reflection hands them. Lookups search the class and then its bases; a name with
// several overloads at one level raises AmbiguousMatchException unless the parameter count
// tells them apart.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Exception.h"

namespace System
{
class String;
class Type;
} // namespace System

namespace System
{
ORVEL_DECLARE_EXCEPTION(FieldAccessException, MemberAccessException)
}

namespace System::Reflection
{
ORVEL_DECLARE_EXCEPTION(AmbiguousMatchException, SystemException)
ORVEL_DECLARE_EXCEPTION(TargetException, Exception)
ORVEL_DECLARE_EXCEPTION(TargetInvocationException, Exception)
ORVEL_DECLARE_EXCEPTION(TargetParameterCountException, Exception)

// Raises TargetInvocationException around what a method called through reflection raised.
[[noreturn]] void RaiseTargetInvocation(Object* inner);

class FieldInfo : public Object
{
    ORVEL_CLASS(FieldInfo)
public:
    const managed::FieldRecord* m_Field;

    managed::Ref<String> get_Name();
    Type* get_FieldType();
    bool get_IsStatic();
    bool get_IsLiteral();
    // The target is ignored for static fields; a value field comes back boxed.
    managed::Ref<Object> GetValue(Object* target);
    // ArgumentException when the value does not fit the field; null clears a value field.
    void SetValue(Object* target, Object* value);
};

class MethodInfo : public Object
{
    ORVEL_CLASS(MethodInfo)
public:
    const managed::MethodRecord* m_Method;

    managed::Ref<String> get_Name();
    Type* get_ReturnType();
    bool get_IsStatic();
    int32_t ParameterCount();
    // Arguments boxed; what the method raises comes wrapped in TargetInvocationException.
    managed::Ref<Object> Invoke(Object* target, managed::Array<Object>* parameters);
};

class PropertyInfo : public Object
{
    ORVEL_CLASS(PropertyInfo)
public:
    managed::Ref<String> m_Name;
    managed::Ref<MethodInfo> m_Getter;
    managed::Ref<MethodInfo> m_Setter;

    String* get_Name() { return m_Name; }
    bool get_CanRead() { return m_Getter != nullptr; }
    bool get_CanWrite() { return m_Setter != nullptr; }
    MethodInfo* GetGetMethod() { return m_Getter; }
    MethodInfo* GetSetMethod() { return m_Setter; }
    managed::Ref<Object> GetValue(Object* target, managed::Array<Object>* index);
    void SetValue(Object* target, Object* value, managed::Array<Object>* index);
};
} // namespace System::Reflection

namespace managed
{
// Type.GetField / GetProperty / GetMethod: null when the class has no such member.
Ref<System::Reflection::FieldInfo> GetField(System::Type* type, System::String* name);
Ref<System::Reflection::PropertyInfo> GetProperty(System::Type* type, System::String* name);
Ref<System::Reflection::MethodInfo> GetMethod(System::Type* type, System::String* name);
Ref<System::Reflection::MethodInfo> GetMethod(System::Type* type, System::String* name, int32_t parameterCount);

// Activator.CreateInstance: the parameterless constructor, or the one taking the arguments.
// MissingMethodException when there is none, MemberAccessException for an abstract class or
// an interface; a value type gives its boxed zero.
Ref<System::Object> CreateInstance(System::Type* type);
Ref<System::Object> CreateInstance(System::Type* type, Array<System::Object>* arguments);
} // namespace managed
