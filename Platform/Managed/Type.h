#pragma once
// System.Type: the reflection object of a class (one per record, never freed).
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Object.h"

namespace System
{
class String;
class Type : public Object
{
    ORVEL_CLASS(Type)
public:
    const managed::ClassRecord* m_Record;

    const managed::ClassRecord* Record() const { return m_Record; }
    managed::Ref<String> get_Name();
    managed::Ref<String> get_Namespace();
    managed::Ref<String> get_FullName();
    Type* get_BaseType();
    bool get_IsValueType();
    bool get_IsEnum();
    bool get_IsInterface();
    bool get_IsAbstract();
    bool IsSubclassOf(Type* other);          // strictly derived
    bool IsAssignableFrom(Type* other);
    bool IsInstanceOfType(Object* object);
    managed::Ref<String> ToString_Impl();
};

// System.Attribute: the base of custom attributes.
class Attribute : public Object
{
    ORVEL_CLASS(Attribute)
};
} // namespace System

namespace managed
{
template <typename T>
System::Type* TypeOfClass()
{
    return GetTypeObject(ClassOf<T>());
}
// Own custom attributes of a class, field or method, as new instances.
bool HasCustomAttribute(const std::vector<AttributeRecord>& attributes, const ClassRecord* attributeClass);
} // namespace managed
