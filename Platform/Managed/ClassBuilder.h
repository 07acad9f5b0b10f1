#pragma once
// Class registration. A class declares its record once, next to its definition:
//
//   // header
//   class Fish : public System::Object
//   {
//       ORVEL_CLASS(Fish)
//   public:
//       managed::Ref<System::String> m_Name;
//       int32_t m_Speed;
//       void Ctor();
//       int32_t Swim(int32_t distance);
//   };
//   // source
//   ORVEL_DEFINE_CLASS(Fish, System::Object, "Assembly-CSharp.dll", "Game", "Fish")
//   {
//       ORVEL_FIELD(m_Name);
//       ORVEL_FIELD(m_Speed).Private().Attribute<SerializeField>();
//       ORVEL_METHOD(Swim);
//   }
//
// Records are built on first use (the static registrar makes that happen at start-up) and
// are thread-safe to build. Fields take their type and real offset from the member pointer.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/CppSignature.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/Object.h"
#include "Platform/Managed/Ref.h"
#include "Platform/Managed/Runtime.h"

namespace System
{
class Object;
class ValueType;
class Enum;
} // namespace System

namespace managed
{
// Primitive records of the core library.
namespace core
{
const ClassRecord* Void();
const ClassRecord* Boolean();
const ClassRecord* Char();
const ClassRecord* SByte();
const ClassRecord* Byte();
const ClassRecord* Int16();
const ClassRecord* UInt16();
const ClassRecord* Int32();
const ClassRecord* UInt32();
const ClassRecord* Int64();
const ClassRecord* UInt64();
const ClassRecord* Single();
const ClassRecord* Double();
const ClassRecord* IntPtr();
const ClassRecord* UIntPtr();
const ClassRecord* ValueType();
const ClassRecord* Enum();
} // namespace core

// A pointer-sized integer (System.IntPtr) distinct from Int64.
struct IntPtr
{
    void* value;
};

template <typename T>
constexpr bool IsManagedClass = std::is_base_of_v<System::Object, std::remove_cv_t<T>>;

// The class record for a C++ type as script code uses it.
template <typename T>
const ClassRecord* ClassOf()
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_void_v<U>)
        return core::Void();
    else if constexpr (std::is_same_v<U, bool>)
        return core::Boolean();
    else if constexpr (std::is_same_v<U, char16_t>)
        return core::Char();
    else if constexpr (std::is_same_v<U, int8_t>)
        return core::SByte();
    else if constexpr (std::is_same_v<U, uint8_t>)
        return core::Byte();
    else if constexpr (std::is_same_v<U, int16_t>)
        return core::Int16();
    else if constexpr (std::is_same_v<U, uint16_t>)
        return core::UInt16();
    else if constexpr (std::is_same_v<U, int32_t>)
        return core::Int32();
    else if constexpr (std::is_same_v<U, uint32_t>)
        return core::UInt32();
    else if constexpr (std::is_same_v<U, long> || std::is_same_v<U, long long>)
        return core::Int64();
    else if constexpr (std::is_same_v<U, unsigned long> || std::is_same_v<U, unsigned long long>)
        return core::UInt64();
    else if constexpr (std::is_same_v<U, float>)
        return core::Single();
    else if constexpr (std::is_same_v<U, double>)
        return core::Double();
    else if constexpr (std::is_same_v<U, IntPtr> || std::is_same_v<U, void*> || std::is_same_v<U, const void*>)
        return core::IntPtr();
    else if constexpr (IsRefType<U>::value)
        return ClassOf<typename U::ElementType>();
    else if constexpr (requires { typename U::OrvelNullCheckedTarget; })
        return ClassOf<typename U::OrvelNullCheckedTarget>();  // a getter's possibly missing object
    else if constexpr (requires { typename U::OrvelInterface; })
        return ClassOf<typename U::OrvelInterface>();  // coroutine enumerators
    else if constexpr (requires { typename U::OrvelEventHandler; })
        return ClassOf<typename U::OrvelEventHandler>();  // an event field is a delegate slot
    else if constexpr (std::is_pointer_v<U>)
        return ClassOf<std::remove_cv_t<std::remove_pointer_t<U>>>();
    else if constexpr (std::is_enum_v<U>)
        return OrvelClassOf(static_cast<U*>(nullptr));
    else
        return U::Class();
}

// The type descriptor of a parameter, field or return type: references (T&) and pointers to
// values are by reference; pointers to managed objects are the objects themselves.
template <typename T>
const TypeDescriptor* TypeOf()
{
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_lvalue_reference_v<U> && !std::is_const_v<std::remove_reference_t<U>>)
        return &ClassOf<std::remove_reference_t<U>>()->byReference;
    else if constexpr (std::is_pointer_v<U> && !IsManagedClass<std::remove_pointer_t<U>> &&
                       !std::is_void_v<std::remove_pointer_t<U>>)
        return &ClassOf<std::remove_pointer_t<U>>()->byReference;
    else
        return &ClassOf<std::remove_cvref_t<U>>()->byValue;
}

// ---- Overrides checked while compiling ----

// The managed type a C++ type stands for, as a type: what ClassOf and TypeOf answer, worked out by the
// compiler. Two signatures whose keys agree are one managed method.
template <typename T>
struct ByReferenceKey
{
};
template <typename T>
constexpr auto ManagedClassKeyOf()
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, long> || std::is_same_v<U, long long>)
        return std::type_identity<long long>{};
    else if constexpr (std::is_same_v<U, unsigned long> || std::is_same_v<U, unsigned long long>)
        return std::type_identity<unsigned long long>{};
    else if constexpr (std::is_same_v<U, IntPtr> || std::is_same_v<U, void*> || std::is_same_v<U, const void*>)
        return std::type_identity<IntPtr>{};
    else if constexpr (IsRefType<U>::value)
        return ManagedClassKeyOf<typename U::ElementType>();
    else if constexpr (requires { typename U::OrvelInterface; })
        return ManagedClassKeyOf<typename U::OrvelInterface>();
    else if constexpr (requires { typename U::OrvelEventHandler; })
        return ManagedClassKeyOf<typename U::OrvelEventHandler>();
    else if constexpr (std::is_pointer_v<U>)
        return ManagedClassKeyOf<std::remove_cv_t<std::remove_pointer_t<U>>>();
    else
        return std::type_identity<U>{};
}
template <typename T>
using ManagedClassKey = typename decltype(ManagedClassKeyOf<T>())::type;
template <typename T>
constexpr auto ManagedTypeKeyOf()
{
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_lvalue_reference_v<U> && !std::is_const_v<std::remove_reference_t<U>>)
        return std::type_identity<ByReferenceKey<ManagedClassKey<std::remove_reference_t<U>>>>{};
    else if constexpr (std::is_pointer_v<U> && !IsManagedClass<std::remove_pointer_t<U>> &&
                       !std::is_void_v<std::remove_pointer_t<U>>)
        return std::type_identity<ByReferenceKey<ManagedClassKey<std::remove_pointer_t<U>>>>{};
    else
        return std::type_identity<ManagedClassKey<U>>{};
}
template <typename T>
using ManagedTypeKey = typename decltype(ManagedTypeKeyOf<T>())::type;

// A member function's type, or a signature with qualifiers, as a plain function type.
template <typename F>
struct PlainFunctionOf;
template <typename R, typename... A>
struct PlainFunctionOf<R(A...)>
{
    using Type = R(A...);
};
template <typename R, typename... A>
struct PlainFunctionOf<R(A...) const> : PlainFunctionOf<R(A...)>
{
};
template <typename R, typename... A>
struct PlainFunctionOf<R(A...) noexcept> : PlainFunctionOf<R(A...)>
{
};
template <typename R, typename... A>
struct PlainFunctionOf<R(A...) const noexcept> : PlainFunctionOf<R(A...)>
{
};
template <typename F, typename C>
struct PlainFunctionOf<F C::*> : PlainFunctionOf<F>
{
};
template <typename F>
using PlainFunction = typename PlainFunctionOf<F>::Type;

// An override and the method it overrides (same name, same managed parameter and result types) must take
// the same C++ types too: called through the base's thunk type, other types would be read wrongly. The
// registration refuses such an override too; declared with ORVEL_OVERRIDE, it does not compile. The
// compiler's note on this template names both signatures: the override's first, the base's second.
template <typename Override, typename Overridden>
struct OverrideSignature;
template <typename R, typename... A, typename BaseR, typename... BaseA>
struct OverrideSignature<R(A...), BaseR(BaseA...)>
{
    static constexpr bool kSameManagedMethod =
        std::is_same_v<ManagedClassKey<R>, ManagedClassKey<BaseR>> &&
        std::is_same_v<void (*)(ManagedTypeKey<A>...), void (*)(ManagedTypeKey<BaseA>...)>;
    static constexpr bool kSameCppTypes =
        std::is_same_v<typename CppAbiType<R>::Type (*)(typename CppAbiType<A>::Type...),
                       typename CppAbiType<BaseR>::Type (*)(typename CppAbiType<BaseA>::Type...)>;
    static_assert(!kSameManagedMethod || kSameCppTypes,
                  "an override takes the C++ parameter and result types of the method it overrides "
                  "(OverrideSignature<override's signature, base's signature>)");
    static constexpr bool value = true;
};

// ---- Invokers ----

[[noreturn]] void RaiseArgumentTypeMismatch(const System::Object* argument, const ClassRecord* expected);
[[noreturn]] void RaiseTargetMismatch(const System::Object* target, const ClassRecord* expected);
[[noreturn]] void RaiseMissingMethod(const char* name);
void CheckArgumentClass(const System::Object* argument, const ClassRecord* expected);
void* UnboxForArgument(System::Object* box, const ClassRecord* expected);  // raises on mismatch
Ref<System::Object> BoxValue(const ClassRecord* klass, const void* value);

template <typename A>
decltype(auto) ArgumentFrom(void* argument, bool boxed)
{
    using U = std::remove_cvref_t<A>;
    if constexpr (IsRefType<U>::value)
    {
        if constexpr (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>)
        {
            // A reference passed by reference: the argument points at a reference slot.
            return *static_cast<U*>(argument);
        }
        else
        {
            auto* object = static_cast<System::Object*>(argument);
            CheckArgumentClass(object, ClassOf<U>());
            return U(reinterpret_cast<typename U::ElementType*>(object));
        }
    }
    else if constexpr (std::is_pointer_v<U> && IsManagedClass<std::remove_pointer_t<U>>)
    {
        auto* object = static_cast<System::Object*>(argument);
        CheckArgumentClass(object, ClassOf<U>());
        return reinterpret_cast<U>(object);
    }
    else if constexpr (std::is_pointer_v<U>)
    {
        // A value passed by reference as a pointer.
        using V = std::remove_pointer_t<U>;
        if (boxed)
            return static_cast<U>(UnboxForArgument(static_cast<System::Object*>(argument), ClassOf<V>()));
        return static_cast<U>(NullCheck(argument));
    }
    else if constexpr (std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>)
    {
        if (boxed)
            return *static_cast<U*>(UnboxForArgument(static_cast<System::Object*>(argument), ClassOf<U>()));
        return *static_cast<U*>(NullCheck(argument));
    }
    else
    {
        if (boxed)
        {
            if (argument == nullptr)
                return U{};
            return U(*static_cast<const U*>(UnboxForArgument(static_cast<System::Object*>(argument), ClassOf<U>())));
        }
        return U(*static_cast<const U*>(NullCheck(argument)));  // a raw value argument points at storage
    }
}

template <typename R>
Ref<System::Object> ResultToObject(R&& result)
{
    using U = std::remove_cvref_t<R>;
    if constexpr (IsRefType<U>::value)
        return Ref<System::Object>(reinterpret_cast<System::Object*>(result.Get()));
    else if constexpr (std::is_pointer_v<U> && IsManagedClass<std::remove_pointer_t<U>>)
        return Ref<System::Object>(reinterpret_cast<System::Object*>(result));
    else if constexpr (requires { result.AsObject(); })
        return result.AsObject();
    else
        return BoxValue(ClassOf<U>(), &result);
}

template <typename F>
struct FunctionTraits;
template <typename R, typename... A>
struct FunctionTraits<R (*)(A...)>
{
    using Return = R;
    using Class = void;
    using Args = std::tuple<A...>;
    static constexpr bool isStatic = true;
    static constexpr size_t arity = sizeof...(A);
    using Thunk = R (*)(System::Object*, A...);
};
template <typename R, typename C, typename... A>
struct FunctionTraits<R (C::*)(A...)>
{
    using Return = R;
    using Class = C;
    using Args = std::tuple<A...>;
    static constexpr bool isStatic = false;
    static constexpr size_t arity = sizeof...(A);
    using Thunk = R (*)(System::Object*, A...);
};
template <typename R, typename C, typename... A>
struct FunctionTraits<R (C::*)(A...) const> : FunctionTraits<R (C::*)(A...)>
{
};

// The object a member runs on: a value type's members run on the value inside its box.
template <typename C>
C* SelfOf(System::Object* target)
{
    if constexpr (IsManagedClass<C>)
        return reinterpret_cast<C*>(target);
    else
        return reinterpret_cast<C*>(reinterpret_cast<unsigned char*>(target) + kObjectHeaderSize);
}

template <auto F, size_t... I>
Ref<System::Object> CallWithArguments(const MethodRecord* method, System::Object* target, [[maybe_unused]] void** args,
                                      [[maybe_unused]] bool boxed, std::index_sequence<I...>)
{
    using Traits = FunctionTraits<decltype(F)>;
    using Args = typename Traits::Args;
    using R = typename Traits::Return;
    if constexpr (Traits::isStatic)
    {
        (void)method;
        (void)target;
        if constexpr (std::is_void_v<R>)
        {
            F(ArgumentFrom<std::tuple_element_t<I, Args>>(args[I], boxed)...);
            return nullptr;
        }
        else
            return ResultToObject(F(ArgumentFrom<std::tuple_element_t<I, Args>>(args[I], boxed)...));
    }
    else
    {
        using C = typename Traits::Class;
        if (target == nullptr)
            RaiseNullReference();
        if (!IsInstanceOf(target, method->klass))
            RaiseTargetMismatch(target, method->klass);
        C* self = SelfOf<C>(target);
        if constexpr (std::is_void_v<R>)
        {
            (self->*F)(ArgumentFrom<std::tuple_element_t<I, Args>>(args[I], boxed)...);
            return nullptr;
        }
        else
            return ResultToObject((self->*F)(ArgumentFrom<std::tuple_element_t<I, Args>>(args[I], boxed)...));
    }
}

template <auto F>
Ref<System::Object> InvokerFor(const MethodRecord* method, System::Object* target, void** args, bool boxed)
{
    return CallWithArguments<F>(method, target, args, boxed,
                                std::make_index_sequence<FunctionTraits<decltype(F)>::arity>{});
}

template <typename T, typename... A, size_t... I>
void CallConstructor(T* self, [[maybe_unused]] void** args, [[maybe_unused]] bool boxed, std::index_sequence<I...>)
{
    self->Ctor(ArgumentFrom<A>(args[I], boxed)...);
}

template <typename T, typename... A>
Ref<System::Object> ConstructorInvoker(const MethodRecord* method, System::Object* target, void** args, bool boxed)
{
    if (target == nullptr)
        RaiseNullReference();
    if (!IsInstanceOf(target, method->klass))
        RaiseTargetMismatch(target, method->klass);
    CallConstructor<T, A...>(SelfOf<T>(target), args, boxed, std::index_sequence_for<A...>{});
    return nullptr;
}

template <auto F, typename R, typename C, typename... A>
R ThunkImpl(System::Object* self, A... args)
{
    return (reinterpret_cast<C*>(self)->*F)(std::forward<A>(args)...);
}
template <auto F, typename Tuple>
struct ThunkMaker;
template <auto F, typename... A>
struct ThunkMaker<F, std::tuple<A...>>
{
    using Traits = FunctionTraits<decltype(F)>;
    static void* Get()
    {
        if constexpr (Traits::isStatic)
            return nullptr;
        else
        {
            typename Traits::Thunk thunk = &ThunkImpl<F, typename Traits::Return, typename Traits::Class, A...>;
            return reinterpret_cast<void*>(thunk);
        }
    }
};

// The C++ signature of a registered member (the class itself left out: overrides differ in it).
template <typename R, typename Tuple>
struct CppSignatureOfMember;
template <typename R, typename... A>
struct CppSignatureOfMember<R, std::tuple<A...>>
{
    static const CppSignature* Get() { return CppSignatureOf<R, A...>(); }
};

template <typename Tuple>
struct ParameterTypes;
template <typename... A>
struct ParameterTypes<std::tuple<A...>>
{
    static std::vector<const TypeDescriptor*> Get() { return {TypeOf<A>()...}; }
};

// ---- Attribute makers ----

template <typename A>
Ref<System::Object> MakeAttribute(const AttributeRecord& record)
{
    Ref<A> attribute = New<A>();
    if (record.init)
        record.init(reinterpret_cast<System::Object*>(attribute.Get()));
    return Ref<System::Object>(reinterpret_cast<System::Object*>(attribute.Get()));
}

template <typename A>
AttributeRecord AttributeOf(void (*init)(System::Object*) = nullptr)
{
    return AttributeRecord{A::Class(), &MakeAttribute<A>, init};
}

// ---- Builders ----

class FieldBuilder
{
public:
    explicit FieldBuilder(FieldRecord* field) : m_Field(field) {}
    FieldBuilder& Private()
    {
        m_Field->attributes = uint16_t((m_Field->attributes & ~kFieldAttrAccessMask) | kFieldAttrPrivate);
        return *this;
    }
    FieldBuilder& Protected()
    {
        m_Field->attributes = uint16_t((m_Field->attributes & ~kFieldAttrAccessMask) | kFieldAttrFamily);
        return *this;
    }
    FieldBuilder& ReadOnly()
    {
        m_Field->attributes |= kFieldAttrInitOnly;
        return *this;
    }
    FieldBuilder& NotSerialized()
    {
        m_Field->attributes |= kFieldAttrNotSerialized;
        return *this;
    }
    FieldBuilder& Attributes(uint16_t word)
    {
        m_Field->attributes = word;
        return *this;
    }
    template <typename A>
    FieldBuilder& Attribute(void (*init)(System::Object*) = nullptr)
    {
        m_Field->customAttributes.push_back(AttributeOf<A>(init));
        return *this;
    }

private:
    FieldRecord* m_Field;
};

class MethodBuilder
{
public:
    explicit MethodBuilder(MethodRecord* method) : m_Method(method) {}
    template <typename A>
    MethodBuilder& Attribute(void (*init)(System::Object*) = nullptr)
    {
        m_Method->customAttributes.push_back(AttributeOf<A>(init));
        return *this;
    }
    MethodBuilder& GenericDefinition()
    {
        m_Method->flags |= kMethodGenericDefinition;
        return *this;
    }
    MethodRecord* Record() const { return m_Method; }

private:
    MethodRecord* m_Method;
};

template <typename C, typename M>
int32_t MemberOffset(M C::*member)
{
    // The member's distance from the start of an instance; no object is touched.
    alignas(C) static unsigned char storage[sizeof(C)];
    const C* object = reinterpret_cast<const C*>(storage);
    return static_cast<int32_t>(reinterpret_cast<const unsigned char*>(&(object->*member)) - storage);
}

FieldRecord* AddFieldRecord(ClassRecord* klass, const char* name, const TypeDescriptor* type, int32_t offset,
                            uint16_t attributes, void* staticAddress);
MethodRecord* AddMethodRecord(ClassRecord* klass, const char* name, std::vector<const TypeDescriptor*> parameters,
                              const TypeDescriptor* returnType, uint32_t flags, MethodInvoker invoker, void* thunk);

template <typename T>
class ClassBuilder
{
public:
    using Self = T;
    explicit ClassBuilder(ClassRecord* record) : m_Record(record) {}
    ClassRecord* Record() const { return m_Record; }

    template <typename C, typename M>
    FieldBuilder Field(const char* name, M C::*member)
    {
        int32_t offset = MemberOffset<C, M>(member);
        if (m_Record->isValueType)
            offset += static_cast<int32_t>(kObjectHeaderSize);
        return FieldBuilder(AddFieldRecord(m_Record, name, TypeOf<M>(), offset, kFieldAttrPublic, nullptr));
    }
    template <typename M>
    FieldBuilder StaticField(const char* name, M* address)
    {
        return FieldBuilder(AddFieldRecord(m_Record, name, TypeOf<M>(), -1, kFieldAttrPublic | kFieldAttrStatic,
                                           const_cast<void*>(static_cast<const void*>(address))));
    }
    // A field the runtime knows by type and offset only (core classes with hand-made layouts).
    FieldBuilder RawField(const char* name, const TypeDescriptor* type, int32_t offset, uint16_t attributes)
    {
        return FieldBuilder(AddFieldRecord(m_Record, name, type, offset, attributes, nullptr));
    }

    template <auto F>
    MethodBuilder Method(const char* name, uint32_t extraFlags = 0)
    {
        using Traits = FunctionTraits<decltype(F)>;
        uint32_t flags = extraFlags | (Traits::isStatic ? uint32_t(kMethodStatic) : 0u);
        if constexpr (!Traits::isStatic)
        {
            if constexpr (IsManagedClass<typename Traits::Class>)
                flags |= kMethodEntryTakesObject;
        }
        MethodRecord* method = AddMethodRecord(m_Record, name, ParameterTypes<typename Traits::Args>::Get(),
                                               TypeOf<typename Traits::Return>(), flags, &InvokerFor<F>,
                                               ThunkMaker<F, typename Traits::Args>::Get());
        method->cppSignature = CppSignatureOfMember<typename Traits::Return, typename Traits::Args>::Get();
        return MethodBuilder(method);
    }
    // A virtual method: a method of the same name and signature in a derived class overrides it.
    template <auto F>
    MethodBuilder Virtual(const char* name)
    {
        return Method<F>(name, kMethodVirtual);
    }
    // A managed constructor: the class's Ctor member taking these parameters.
    template <typename... A>
    MethodBuilder Constructor()
    {
        return MethodBuilder(AddMethodRecord(m_Record, ".ctor", {TypeOf<A>()...}, TypeOf<void>(), kMethodConstructor,
                                             &ConstructorInvoker<T, A...>, nullptr));
    }

    template <typename A>
    ClassBuilder& Attribute(void (*init)(System::Object*) = nullptr)
    {
        m_Record->customAttributes.push_back(AttributeOf<A>(init));
        return *this;
    }
    // Marks the class an interface: its methods are signatures only (no invoker); calls go
    // to the implementing class's method (ClassRecord::FindImplementation).
    ClassBuilder& Interface()
    {
        m_Record->isInterface = true;
        m_Record->typeAttributes = kTypeAttrPublic | kTypeAttrInterface | kTypeAttrAbstract;
        for (MethodRecord* method : m_Record->methods)
        {
            method->flags |= kMethodAbstract | kMethodVirtual;
            method->invoker = nullptr;
            method->thunk = nullptr;
        }
        return *this;
    }
    ClassBuilder& Implements(const ClassRecord* interfaceClass)
    {
        m_Record->interfaces.push_back(interfaceClass);
        return *this;
    }
    ClassBuilder& Abstract()
    {
        m_Record->typeAttributes |= kTypeAttrAbstract;
        return *this;
    }
    ClassBuilder& Sealed()
    {
        m_Record->typeAttributes |= kTypeAttrSealed;
        return *this;
    }
    ClassBuilder& Serializable()
    {
        m_Record->typeAttributes |= kTypeAttrSerializable;
        return *this;
    }
    ClassBuilder& TypeAttributes(uint32_t word)
    {
        m_Record->typeAttributes = word;
        return *this;
    }
    // The finalizer runs when the last reference drops (or the collector frees the object).
    template <auto F>
    ClassBuilder& Finalizer(bool onMainThread = false)
    {
        m_Record->ops.finalize = [](System::Object* self) { (reinterpret_cast<T*>(self)->*F)(); };
        m_Record->finalizeOnMainThread = onMainThread;
        return *this;
    }
    template <auto F>
    ClassBuilder& OverrideToString()
    {
        m_Record->ops.toString = [](System::Object* self) -> Ref<System::Object> {
            auto text = (reinterpret_cast<T*>(self)->*F)();
            return Ref<System::Object>(reinterpret_cast<System::Object*>(text.Get()));
        };
        return *this;
    }
    template <auto F>
    ClassBuilder& OverrideEquals()
    {
        m_Record->ops.equals = [](System::Object* self, System::Object* other) {
            return (reinterpret_cast<T*>(self)->*F)(other);
        };
        return *this;
    }
    template <auto F>
    ClassBuilder& OverrideGetHashCode()
    {
        m_Record->ops.getHashCode = [](System::Object* self) { return (reinterpret_cast<T*>(self)->*F)(); };
        return *this;
    }
    ClassBuilder& TraceExtra(void (*trace)(System::Object*, void (*)(System::Object*, void*), void*))
    {
        m_Record->ops.traceExtra = trace;
        return *this;
    }

    // The managed parent's C++ class, for the checks of declarations (void: unknown).
    using OrvelParent = void;

private:
    ClassRecord* m_Record;
};

// The builder a class's own declarations are run with: it names the class's parent.
template <typename T, typename Parent>
class ParentedClassBuilder : public ClassBuilder<T>
{
public:
    using OrvelParent = Parent;
    using ClassBuilder<T>::ClassBuilder;
};

// ---- Building records on first use ----


struct ClassDefinition
{
    const char* image;
    const char* namespaze;
    const char* name;
};

void InitReferenceClassRecord(ClassRecord* record, const ClassDefinition& definition, const ClassRecord* parent,
                              size_t size);
void InitValueClassRecord(ClassRecord* record, const ClassDefinition& definition, size_t size,
                          const ClassRecord* parent);

template <typename T>
void ConstructDefault(void* memory)
{
    new (memory) T;
}
template <typename T>
void DestroyObject(System::Object* object)
{
    reinterpret_cast<T*>(object)->~T();
}
template <typename T>
void CopyValue(void* destination, const void* source)
{
    *static_cast<T*>(destination) = *static_cast<const T*>(source);
}
template <typename T>
void DestroyValue(void* value)
{
    static_cast<T*>(value)->~T();
}
template <typename T>
void ConstructBoxedValue(void* memory)
{
    new (static_cast<unsigned char*>(memory) + kObjectHeaderSize) T{};
}
template <typename T>
void DestroyBoxedValue(System::Object* object)
{
    reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(object) + kObjectHeaderSize)->~T();
}

template <typename T, typename Parent>
const ClassRecord* DefineReferenceClass(ClassSlot& slot, const ClassDefinition& definition,
                                        void (*declare)(ClassBuilder<T>&))
{
    static_assert(!std::is_polymorphic_v<T>, "managed classes dispatch through their records, not C++ virtuals");
    static_assert(std::is_base_of_v<System::Object, T>, "managed classes derive from System::Object");
    struct Context
    {
        const ClassDefinition* definition;
        void (*declare)(ClassBuilder<T>&);
    } context{&definition, declare};
    return BuildClassRecord(
        slot,
        [](ClassRecord* record, void* user) {
            auto* ctx = static_cast<Context*>(user);
            const ClassRecord* parent = nullptr;
            if constexpr (!std::is_void_v<Parent>)
                parent = Parent::Class();
            InitReferenceClassRecord(record, *ctx->definition, parent, sizeof(T));
            record->ops.construct = &ConstructDefault<T>;
            record->ops.destroy = &DestroyObject<T>;
            ParentedClassBuilder<T, Parent> builder(record);
            if constexpr (HasDefaultCtor<T>)
                builder.template Constructor<>();
            MemberChain::Declare(builder);
            if (ctx->declare)
                ctx->declare(builder);
        },
        &context);
}

template <typename T>
const ClassRecord* DefineValueClass(ClassSlot& slot, const ClassDefinition& definition,
                                    void (*declare)(ClassBuilder<T>&))
{
    struct Context
    {
        const ClassDefinition* definition;
        void (*declare)(ClassBuilder<T>&);
    } context{&definition, declare};
    return BuildClassRecord(
        slot,
        [](ClassRecord* record, void* user) {
            auto* ctx = static_cast<Context*>(user);
            InitValueClassRecord(record, *ctx->definition, sizeof(T), core::ValueType());
            record->ops.construct = &ConstructBoxedValue<T>;
            record->ops.destroy = &DestroyBoxedValue<T>;
            record->ops.copyValue = &CopyValue<T>;
            if constexpr (!std::is_trivially_destructible_v<T>)
                record->ops.destroyValue = &DestroyValue<T>;
            ClassBuilder<T> builder(record);
            MemberChain::Declare(builder);
            if (ctx->declare)
                ctx->declare(builder);
        },
        &context);
}

// Closed generic classes (List<T>, Dictionary<K,V>): one record per closed type, made on first
// use and named like their open definition ("List`1"), which is registered at start-up.
void InitGenericInstanceRecord(ClassRecord* record, const ClassRecord* definition,
                               std::vector<const ClassRecord*> arguments, const ClassRecord* parent, size_t size);
ClassRecord* DefineGenericDefinition(ClassSlot& slot, const ClassDefinition& definition, int32_t parameterCount);

template <typename T, typename Parent>
const ClassRecord* DefineGenericInstance(ClassSlot& slot, const ClassRecord* definition,
                                         std::vector<const ClassRecord*> (*arguments)(),
                                         void (*declare)(ClassBuilder<T>&))
{
    static_assert(!std::is_polymorphic_v<T>);
    struct Context
    {
        const ClassRecord* definition;
        std::vector<const ClassRecord*> (*arguments)();
        void (*declare)(ClassBuilder<T>&);
    } context{definition, arguments, declare};
    return BuildClassRecord(
        slot,
        [](ClassRecord* record, void* user) {
            auto* ctx = static_cast<Context*>(user);
            InitGenericInstanceRecord(record, ctx->definition, ctx->arguments(), Parent::Class(), sizeof(T));
            record->ops.construct = &ConstructDefault<T>;
            record->ops.destroy = &DestroyObject<T>;
            ParentedClassBuilder<T, Parent> builder(record);
            if constexpr (HasDefaultCtor<T>)
                builder.template Constructor<>();
            MemberChain::Declare(builder);
            if (ctx->declare)
                ctx->declare(builder);
        },
        &context);
}

// Enums: value classes over their underlying integer type.
void InitEnumClassRecord(ClassRecord* record, const ClassDefinition& definition, const ClassRecord* underlying);
template <typename E>
const ClassRecord* DefineEnumClass(ClassSlot& slot, const ClassDefinition& definition)
{
    static_assert(std::is_enum_v<E>);
    return BuildClassRecord(
        slot,
        [](ClassRecord* record, void* user) {
            InitEnumClassRecord(record, *static_cast<const ClassDefinition*>(user),
                                ClassOf<std::underlying_type_t<E>>());
            record->ops.construct = &ConstructBoxedValue<E>;
            record->ops.copyValue = &CopyValue<E>;
        },
        const_cast<ClassDefinition*>(&definition));
}

struct ClassRegistrar
{
    explicit ClassRegistrar(const ClassRecord* (*get)()) { get(); }
};

// Looks up the virtual slot that a method implementation was declared under.
int32_t FindVirtualSlot(const ClassRecord* klass, const char* name, void* thunk);

template <auto F, typename... A>
decltype(auto) CallVirtual(const void* self, int32_t slot, A&&... args)
{
    using Traits = FunctionTraits<decltype(F)>;
    if (self == nullptr)
        RaiseNullReference();
    auto* object = static_cast<System::Object*>(const_cast<void*>(self));
    const MethodRecord* method = object->m_Class->vtable[static_cast<size_t>(slot)];
    // Registration keeps one C++ signature per slot; a record made by hand that breaks it
    // raises here instead of being called through the wrong function type.
    if (!SameCppSignature(method->cppSignature,
                          CppSignatureOfMember<typename Traits::Return, typename Traits::Args>::Get()))
        RaiseMissingMethod(method->name.c_str());
    auto thunk = reinterpret_cast<typename Traits::Thunk>(method->thunk);
    return thunk(object, PassOn<A>(args)...);
}
} // namespace managed

#define ORVEL_PP_CAT2(a, b) a##b
#define ORVEL_PP_CAT(a, b) ORVEL_PP_CAT2(a, b)

// Inside a managed class body: the record accessor and the declaration hook.
#define ORVEL_CLASS(Self)                                            \
public:                                                              \
    using OrvelSelf = Self;                                          \
    static const ::managed::ClassRecord* Class();                    \
    static void OrvelDeclare(::managed::ClassBuilder<Self>& c);      \
    ORVEL_MEMBER_CHAIN_START()                                       \
                                                                     \
private:

// Inside a value type (struct) body.
#define ORVEL_STRUCT(Self)                                           \
    using OrvelSelf = Self;                                          \
    static const ::managed::ClassRecord* Class();                    \
    static void OrvelDeclare(::managed::ClassBuilder<Self>& c);      \
    ORVEL_MEMBER_CHAIN_START()

// In a source file: defines the record and opens the declaration body.
#define ORVEL_DEFINE_CLASS(Self, Parent, Image, Namespace, Name)                                            \
    const ::managed::ClassRecord* Self::Class()                                                             \
    {                                                                                                       \
        static ::managed::ClassSlot slot;                                                                   \
        static constexpr ::managed::ClassDefinition definition{Image, Namespace, Name};                     \
        if (auto* ready = slot.ready.load(std::memory_order_acquire))                                       \
            return ready;                                                                                   \
        return ::managed::DefineReferenceClass<Self, Parent>(slot, definition, &Self::OrvelDeclare);        \
    }                                                                                                       \
    static const ::managed::ClassRegistrar ORVEL_PP_CAT(s_OrvelRegistrar, __COUNTER__)(&Self::Class);       \
    void Self::OrvelDeclare([[maybe_unused]] ::managed::ClassBuilder<Self>& c)

#define ORVEL_DEFINE_STRUCT(Self, Image, Namespace, Name)                                                   \
    const ::managed::ClassRecord* Self::Class()                                                             \
    {                                                                                                       \
        static ::managed::ClassSlot slot;                                                                   \
        static constexpr ::managed::ClassDefinition definition{Image, Namespace, Name};                     \
        if (auto* ready = slot.ready.load(std::memory_order_acquire))                                       \
            return ready;                                                                                   \
        return ::managed::DefineValueClass<Self>(slot, definition, &Self::OrvelDeclare);                    \
    }                                                                                                       \
    static const ::managed::ClassRegistrar ORVEL_PP_CAT(s_OrvelRegistrar, __COUNTER__)(&Self::Class);       \
    void Self::OrvelDeclare([[maybe_unused]] ::managed::ClassBuilder<Self>& c)

// Enums: declare next to the enum (same namespace), define in a source file.
#define ORVEL_DECLARE_ENUM(Type) const ::managed::ClassRecord* OrvelClassOf(Type*)
#define ORVEL_DEFINE_ENUM(Type, Image, Namespace, Name)                                                     \
    const ::managed::ClassRecord* OrvelClassOf(Type*)                                                       \
    {                                                                                                       \
        static ::managed::ClassSlot slot;                                                                   \
        static constexpr ::managed::ClassDefinition definition{Image, Namespace, Name};                     \
        if (auto* ready = slot.ready.load(std::memory_order_acquire))                                       \
            return ready;                                                                                   \
        return ::managed::DefineEnumClass<Type>(slot, definition);                                          \
    }                                                                                                       \
    static const ::managed::ClassRegistrar ORVEL_PP_CAT(s_OrvelRegistrar, __COUNTER__)(                     \
        []() { return OrvelClassOf(static_cast<Type*>(nullptr)); })

// Declarations inside a definition body.
#define ORVEL_FIELD(member) c.Field(#member, &OrvelSelf::member)
#define ORVEL_STATIC_FIELD(member) c.StaticField(#member, &OrvelSelf::member)
#define ORVEL_METHOD(name) c.template Method<&OrvelSelf::name>(#name)
#define ORVEL_METHOD_AS(name, PointerType) c.template Method<static_cast<PointerType>(&OrvelSelf::name)>(#name)
#define ORVEL_VIRTUAL_METHOD(name) c.template Virtual<&OrvelSelf::name##_Impl>(#name)
#define ORVEL_CONSTRUCTOR(...) c.template Constructor<__VA_ARGS__>()

// Inside a member function: a call through the virtual table. The implementation is the
// member Name_Impl; overrides declare their own Name_Impl with ORVEL_VIRTUAL_METHOD.
#define ORVEL_VIRTUAL_CALL(name, ...)                                                                       \
    ::managed::CallVirtual<&OrvelSelf::name##_Impl>(                                                        \
        this,                                                                                               \
        []() {                                                                                              \
            static const int32_t s_Slot = ::managed::FindVirtualSlot(                                       \
                OrvelSelf::Class(), #name,                                                                  \
                ::managed::ThunkMaker<&OrvelSelf::name##_Impl, typename ::managed::FunctionTraits<decltype(  \
                                                                  &OrvelSelf::name##_Impl)>::Args>::Get()); \
            return s_Slot;                                                                                  \
        }() __VA_OPT__(, ) __VA_ARGS__)
