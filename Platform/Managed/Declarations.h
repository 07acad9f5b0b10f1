#pragma once
// One place per declaration: a managed class declares its fields, engine-called methods and
// virtual overrides in its own body, and each declaration registers itself. The registrations
// chain through numbered static members of the class (a counter kept by overload ranks, so no
// generated code is needed); the record runs them in declaration order before the class's
// definition body.
//
//   class Fish : public OrvelEngine::MonoBehaviour
//   {
//       ORVEL_CLASS(Fish)
//   public:
//       ORVEL_DECLARE_FIELD(m_Name, managed::Ref<System::String>);
//       ORVEL_DECLARE_FIELD_WITH(m_Speed, (.Private().template Attribute<SerializeField>()), float);
//       ORVEL_DECLARE_STATIC_FIELD(s_Leader, managed::Ref<Fish>);
//       ORVEL_UNTRACED(m_Native, std::vector<int32_t>);   // not a managed field: said so here
//       ORVEL_DECLARE_CONSTRUCTOR(void(System::String* name));
//       ORVEL_DECLARE_METHOD(Update, void());
//       float get_Speed() { return m_Speed; }
//       ORVEL_EXPOSE(get_Speed);                            // a method defined in place
//       ORVEL_DECLARE_VIRTUAL(OnHit, void(int32_t damage)); // the dispatcher OnHit and OnHit_Impl
//       managed::Ref<System::String> ToString_Impl();
//       ORVEL_EXPOSE_TOSTRING();
//   };
//   class Shark : public Fish
//   {
//       ORVEL_CLASS(Shark)
//   public:
//       ORVEL_OVERRIDE(OnHit, void(int32_t damage));       // declares Shark::OnHit_Impl
//   };
//
// Declared methods are defined in the source file as usual (void Fish::Update() { ... }).
#include <type_traits>
#include <utility>

namespace managed
{
template <typename T>
class ClassBuilder;

// The chain is numbered by the preprocessor's counter: the class's start takes one value and each
// declaration a later one, so the numbers ascend in declaration order (a nested class or another
// counted thing in the body leaves a gap). The record runs the numbers that have a declaration.
// Reading a class costs nothing per declaration: a counter kept by overload ranks made every
// declaration resolve against all the ones before it, most of the compile time of script code.
constexpr int kMaxDeclaredMembers = 400;
template <int N>
struct MemberIndex
{
    static constexpr int value = N;
};

struct MemberChain
{
    template <typename T, int I>
    static constexpr bool kHasEntry = requires(ClassBuilder<T>& c) { T::OrvelDeclareMember(c, MemberIndex<I>{}); };
    // The numbers of the class's declarations, in order, worked out while compiling (no code per number).
    template <typename T, int... I>
    static constexpr auto Entries(std::integer_sequence<int, I...>)
    {
        constexpr bool has[] = {kHasEntry<T, T::OrvelMemberBase + 1 + I>...};
        struct
        {
            int ids[sizeof...(I)] = {};
            int count = 0;
        } entries;
        for (int i = 0; i < static_cast<int>(sizeof...(I)); ++i)
            if (has[i])
                entries.ids[entries.count++] = T::OrvelMemberBase + 1 + i;
        return entries;
    }
    template <typename T>
    static constexpr auto kEntries = Entries<T>(std::make_integer_sequence<int, kMaxDeclaredMembers>{});
    template <typename T, typename Builder, int... K>
    static void Run(Builder& c, std::integer_sequence<int, K...>)
    {
        // A braced list runs in order and, unlike a fold, has no nesting limit.
        [[maybe_unused]] const int ran[] = {0, (T::OrvelDeclareMember(c, MemberIndex<kEntries<T>.ids[K]>{}), 0)...};
    }
    // Registers the class's own declarations, in order, with the builder (a ClassBuilder of the class).
    template <typename Builder>
    static void Declare(Builder& c)
    {
        using T = typename Builder::Self;
        // A class without its own chain (a generic written by hand) does not run its base's.
        if constexpr (requires { T::OrvelMemberBase; } && std::is_same_v<typename T::OrvelSelf, T>)
            Run<T>(c, std::make_integer_sequence<int, kEntries<T>.count>{});
    }
};

// A constructor's parameter types from its signature.
template <typename Signature>
struct ConstructorOf;
template <typename... A>
struct ConstructorOf<void(A...)>
{
    template <typename T>
    static void Add(ClassBuilder<T>& c)
    {
        c.template Constructor<A...>();
    }
};
} // namespace managed

#define ORVEL_PP_UNPAREN(...) __VA_ARGS__

// Inside ORVEL_CLASS / ORVEL_STRUCT: the start of the chain.
#define ORVEL_MEMBER_CHAIN_START()                                                                        \
    friend struct ::managed::MemberChain;                                                                 \
    static constexpr int OrvelMemberBase = __COUNTER__;                                                   \
    template <typename OrvelBuilder, int OrvelIndex>                                                      \
    static void OrvelDeclareMember(OrvelBuilder&, ::managed::MemberIndex<OrvelIndex>) = delete;

// One registration of the chain; body uses the builder c.
#define ORVEL_MEMBER_ENTRY(id, ...)                                                                       \
    static_assert(id - OrvelMemberBase < ::managed::kMaxDeclaredMembers, "too many declarations in a class");  \
    template <typename OrvelBuilder> /* built where the class is defined: its types are complete there */ \
    static void OrvelDeclareMember([[maybe_unused]] OrvelBuilder& c, ::managed::MemberIndex<id>)          \
    {                                                                                                     \
        __VA_ARGS__;                                                                                      \
    }

// Fields: the type comes last so that it may hold commas.
#define ORVEL_DECLARE_FIELD(name, ...) ORVEL_DECLARE_FIELD_WITH(name, (), __VA_ARGS__)
#define ORVEL_DECLARE_FIELD_WITH(name, options, ...) ORVEL_DECLARE_FIELD_I(__COUNTER__, name, options, __VA_ARGS__)
#define ORVEL_DECLARE_FIELD_I(id, name, options, ...)                                                     \
    __VA_ARGS__ name;                                                                                     \
    ORVEL_MEMBER_ENTRY(id, c.Field(#name, &OrvelSelf::name) ORVEL_PP_UNPAREN options)

#define ORVEL_DECLARE_STATIC_FIELD(name, ...) ORVEL_DECLARE_STATIC_FIELD_WITH(name, (), __VA_ARGS__)
#define ORVEL_DECLARE_STATIC_FIELD_WITH(name, options, ...)                                               \
    ORVEL_DECLARE_STATIC_FIELD_I(__COUNTER__, name, options, __VA_ARGS__)
#define ORVEL_DECLARE_STATIC_FIELD_I(id, name, options, ...)                                              \
    static inline __VA_ARGS__ name{};                                                                     \
    ORVEL_MEMBER_ENTRY(id, c.StaticField(#name, &OrvelSelf::name) ORVEL_PP_UNPAREN options)

// A native member the runtime does not see (no field record, not traced, not serialized).
#define ORVEL_UNTRACED(name, ...) __VA_ARGS__ name

// Methods: the signature is a function type (parameter names allowed).
#define ORVEL_DECLARE_METHOD(name, ...) ORVEL_DECLARE_METHOD_WITH(name, (), __VA_ARGS__)
#define ORVEL_DECLARE_METHOD_WITH(name, options, ...) ORVEL_DECLARE_METHOD_I(__COUNTER__, name, options, __VA_ARGS__)
#define ORVEL_DECLARE_METHOD_I(id, name, options, ...)                                                    \
    ::std::type_identity_t<__VA_ARGS__> name;                                                             \
    ORVEL_MEMBER_ENTRY(id, c.template Method<static_cast<::std::type_identity_t<__VA_ARGS__> OrvelSelf::*>( \
                               &OrvelSelf::name)>(#name) ORVEL_PP_UNPAREN options)
#define ORVEL_DECLARE_STATIC_METHOD(name, ...) ORVEL_DECLARE_STATIC_METHOD_I(__COUNTER__, name, __VA_ARGS__)
#define ORVEL_DECLARE_STATIC_METHOD_I(id, name, ...)                                                      \
    static ::std::type_identity_t<__VA_ARGS__> name;                                                      \
    ORVEL_MEMBER_ENTRY(id, c.template Method<static_cast<::std::type_identity_t<__VA_ARGS__>*>(&OrvelSelf::name)>(#name))

// Registers a method declared (or defined in place) just before; with a signature for one
// overload of a name.
#define ORVEL_EXPOSE(name) ORVEL_MEMBER_ENTRY(__COUNTER__, c.template Method<&OrvelSelf::name>(#name))
#define ORVEL_EXPOSE_AS(name, PointerType)                                                                \
    ORVEL_MEMBER_ENTRY(__COUNTER__, c.template Method<static_cast<PointerType>(&OrvelSelf::name)>(#name))

#define ORVEL_EXPOSE_CONSTRUCTOR(...) ORVEL_MEMBER_ENTRY(__COUNTER__, c.template Constructor<__VA_ARGS__>())
// Registers Name_Impl, declared (or defined in place) just before, as the override of Name.
#define ORVEL_EXPOSE_OVERRIDE(name)                                                                       \
    ORVEL_MEMBER_ENTRY(__COUNTER__, ORVEL_CHECK_OVERRIDE(name, decltype(&OrvelSelf::name##_Impl));      \
                       c.template Virtual<&OrvelSelf::name##_Impl>(#name))
// The System.Object virtuals: ToString_Impl, Equals_Impl, GetHashCode_Impl declared just before.
#define ORVEL_EXPOSE_TOSTRING() ORVEL_MEMBER_ENTRY(__COUNTER__, c.template OverrideToString<&OrvelSelf::ToString_Impl>())
#define ORVEL_EXPOSE_EQUALS() ORVEL_MEMBER_ENTRY(__COUNTER__, c.template OverrideEquals<&OrvelSelf::Equals_Impl>())
#define ORVEL_EXPOSE_GETHASHCODE()                                                                        \
    ORVEL_MEMBER_ENTRY(__COUNTER__, c.template OverrideGetHashCode<&OrvelSelf::GetHashCode_Impl>())

#define ORVEL_DECLARE_CONSTRUCTOR(...)                                                                    \
    ::std::type_identity_t<__VA_ARGS__> Ctor;                                                             \
    ORVEL_MEMBER_ENTRY(__COUNTER__, ::managed::ConstructorOf<__VA_ARGS__>::Add(c))

// Virtual methods: the base declares the dispatcher and its implementation Name_Impl; an override
// declares its own Name_Impl. Both register under the method's name.
#define ORVEL_DECLARE_VIRTUAL(name, ...)                                                                  \
    template <typename... OrvelArguments>                                                                 \
    decltype(auto) name(OrvelArguments&&... arguments)                                                    \
    {                                                                                                     \
        return ORVEL_VIRTUAL_CALL(name, ::managed::PassOn<OrvelArguments>(arguments)...);                \
    }                                                                                                     \
    ORVEL_OVERRIDE(name, __VA_ARGS__)
#define ORVEL_OVERRIDE(name, ...) ORVEL_OVERRIDE_I(__COUNTER__, name, __VA_ARGS__)
#define ORVEL_OVERRIDE_I(id, name, ...)                                                                   \
    ::std::type_identity_t<__VA_ARGS__> name##_Impl;                                                      \
    ORVEL_MEMBER_ENTRY(id, ORVEL_CHECK_OVERRIDE(name, __VA_ARGS__);                                       \
                       c.template Virtual<static_cast<::std::type_identity_t<__VA_ARGS__> OrvelSelf::*>( \
                           &OrvelSelf::name##_Impl)>(#name))
// Inside a declaration entry: when the parent has one Name_Impl (an overload set or a private member is
// left to the registration's check), an override of it with other C++ types does not compile.
#define ORVEL_CHECK_OVERRIDE(name, ...)                                                                   \
    if constexpr (requires { &OrvelBuilder::OrvelParent::name##_Impl; })                                  \
    static_assert(::managed::OverrideSignature<                                                           \
                  ::managed::PlainFunction<__VA_ARGS__>,                                                  \
                  ::managed::PlainFunction<decltype(&OrvelBuilder::OrvelParent::name##_Impl)>>::value)
