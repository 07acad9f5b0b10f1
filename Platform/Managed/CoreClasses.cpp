// The core library's basic records: System.Object, ValueType, Enum, the primitive value types,
// System.Type and System.Attribute.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"
#include "Platform/Managed/ValueEquality.h"

namespace System
{
class ValueType : public Object
{
    ORVEL_CLASS(ValueType)
};
class Enum : public ValueType
{
    ORVEL_CLASS(Enum)
};

ORVEL_DEFINE_CLASS(Object, void, "mscorlib.dll", "System", "Object")
{
    c.TypeAttributes(managed::kTypeAttrPublic | managed::kTypeAttrSerializable);
    c.Method<&Object::Equals>("Equals", managed::kMethodVirtual);
    c.Method<&Object::GetHashCode>("GetHashCode", managed::kMethodVirtual);
    c.Method<&Object::ToString>("ToString", managed::kMethodVirtual);
    c.Record()->typeCode = managed::kTypeObject;
}

ORVEL_DEFINE_CLASS(ValueType, Object, "mscorlib.dll", "System", "ValueType")
{
    c.Abstract().Serializable();
    c.Record()->ops.equals = &managed::BoxedValueEquals;  // inherited by every value type
    c.Record()->ops.getHashCode = &managed::BoxedValueHash;
}

ORVEL_DEFINE_CLASS(Enum, ValueType, "mscorlib.dll", "System", "Enum")
{
    c.Abstract().Serializable();
}

ORVEL_DEFINE_CLASS(Attribute, Object, "mscorlib.dll", "System", "Attribute")
{
    c.Abstract().Serializable();
}

ORVEL_DEFINE_CLASS(Type, Object, "mscorlib.dll", "System", "Type")
{
    ORVEL_METHOD(get_Name);
    ORVEL_METHOD(get_Namespace);
    ORVEL_METHOD(get_FullName);
    ORVEL_METHOD(get_BaseType);
    ORVEL_METHOD(get_IsValueType);
    ORVEL_METHOD(get_IsEnum);
    ORVEL_METHOD(IsSubclassOf);
    ORVEL_METHOD(IsAssignableFrom);
    ORVEL_METHOD(IsInstanceOfType);
    c.OverrideToString<&Type::ToString_Impl>();
    c.Sealed();
}

managed::Ref<String> Type::get_Name() { return String::New(m_Record->name); }
managed::Ref<String> Type::get_Namespace() { return String::New(m_Record->namespaze); }
managed::Ref<String> Type::get_FullName() { return String::New(managed::GetTypeName(&m_Record->byValue)); }
Type* Type::get_BaseType() { return managed::GetTypeObject(m_Record->parent); }
bool Type::get_IsValueType() { return m_Record->isValueType; }
bool Type::get_IsEnum() { return m_Record->isEnum; }
bool Type::get_IsInterface() { return m_Record->isInterface; }
bool Type::get_IsAbstract() { return m_Record->IsAbstract(); }
bool Type::IsSubclassOf(Type* other)
{
    return other != nullptr && other->m_Record != m_Record && m_Record->IsSubclassOf(other->m_Record) &&
           !other->m_Record->isInterface;
}
bool Type::IsAssignableFrom(Type* other) { return other != nullptr && other->m_Record->IsSubclassOf(m_Record); }
bool Type::IsInstanceOfType(Object* object) { return managed::IsInstanceOf(object, m_Record); }
managed::Ref<String> Type::ToString_Impl() { return get_FullName(); }
} // namespace System

namespace managed::core
{
namespace
{
template <typename T>
const ClassRecord* DefinePrimitive(ClassSlot& slot, const ClassDefinition& definition, uint8_t typeCode)
{
    if (ClassRecord* ready = slot.ready.load(std::memory_order_acquire))
        return ready;
    struct Context
    {
        const ClassDefinition* definition;
        uint8_t typeCode;
    } context{&definition, typeCode};
    return BuildClassRecord(
        slot,
        [](ClassRecord* record, void* user) {
            auto* ctx = static_cast<Context*>(user);
            if constexpr (std::is_void_v<T>)
            {
                InitValueClassRecord(record, *ctx->definition, 0, ValueType());
                record->instanceSize = static_cast<uint32_t>(kObjectHeaderSize);
            }
            else
            {
                InitValueClassRecord(record, *ctx->definition, sizeof(T), ValueType());
                record->ops.construct = &ConstructBoxedValue<T>;
                record->ops.copyValue = &CopyValue<T>;
                AddFieldRecord(record, "m_value", &record->byValue, static_cast<int32_t>(kObjectHeaderSize),
                               kFieldAttrPrivate, nullptr);
            }
            record->typeCode = ctx->typeCode;
        },
        &context);
}
} // namespace

#define ORVEL_PRIMITIVE(Function, CppType, Name, Code)                                 \
    const ClassRecord* Function()                                                      \
    {                                                                                  \
        static ClassSlot slot;                                                         \
        static constexpr ClassDefinition definition{"mscorlib.dll", "System", Name};   \
        return DefinePrimitive<CppType>(slot, definition, Code);                       \
    }                                                                                  \
    static const ClassRegistrar ORVEL_PP_CAT(s_PrimitiveRegistrar, __COUNTER__)(&Function);

ORVEL_PRIMITIVE(Void, void, "Void", kTypeVoid)
ORVEL_PRIMITIVE(Boolean, bool, "Boolean", kTypeBoolean)
ORVEL_PRIMITIVE(Char, char16_t, "Char", kTypeChar)
ORVEL_PRIMITIVE(SByte, int8_t, "SByte", kTypeI1)
ORVEL_PRIMITIVE(Byte, uint8_t, "Byte", kTypeU1)
ORVEL_PRIMITIVE(Int16, int16_t, "Int16", kTypeI2)
ORVEL_PRIMITIVE(UInt16, uint16_t, "UInt16", kTypeU2)
ORVEL_PRIMITIVE(Int32, int32_t, "Int32", kTypeI4)
ORVEL_PRIMITIVE(UInt32, uint32_t, "UInt32", kTypeU4)
ORVEL_PRIMITIVE(Int64, int64_t, "Int64", kTypeI8)
ORVEL_PRIMITIVE(UInt64, uint64_t, "UInt64", kTypeU8)
ORVEL_PRIMITIVE(Single, float, "Single", kTypeR4)
ORVEL_PRIMITIVE(Double, double, "Double", kTypeR8)
ORVEL_PRIMITIVE(IntPtr, void*, "IntPtr", kTypeI)
ORVEL_PRIMITIVE(UIntPtr, uintptr_t, "UIntPtr", kTypeU)

const ClassRecord* ValueType() { return System::ValueType::Class(); }
const ClassRecord* Enum() { return System::Enum::Class(); }
} // namespace managed::core
