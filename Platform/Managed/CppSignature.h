#pragma once
// The C++ form of a method, delegate or internal call: its parameter and result types as a
// typed call sees them. Two methods can agree in their managed types and still differ here
// (Ref<String> against String*, a value against a const reference); calling one through the
// other's function type corrupts the stack. Registration compares these fingerprints. Raw
// pointers are one form whatever they point at: they are passed alike, the managed types tell
// classes apart, and the engine side of an internal call names its objects and value types in
// its own terms (System::Object*, its own vector types).
#include <string>
#include <type_traits>
#include <typeinfo>

namespace managed
{
struct CppSignature
{
    const std::type_info* key;    // compared: raw pointers folded into one
    const std::type_info* exact;  // for messages
};

template <typename T>
struct CppAbiType
{
    using Type = T;
};
template <typename T>
struct CppAbiType<T*>
{
    using Type = const void*;
};

template <typename R, typename... A>
const CppSignature* CppSignatureOf()
{
    static constexpr CppSignature signature{&typeid(typename CppAbiType<R>::Type (*)(typename CppAbiType<A>::Type...)),
                                            &typeid(R (*)(A...))};
    return &signature;
}
template <typename F>
struct CppSignatureOfFunction;
template <typename R, typename... A>
struct CppSignatureOfFunction<R (*)(A...)>
{
    static const CppSignature* Get() { return CppSignatureOf<R, A...>(); }
};

// Unknown (null) signatures match anything: records made by hand carry none.
inline bool SameCppSignature(const CppSignature* a, const CppSignature* b)
{
    return a == b || a == nullptr || b == nullptr || *a->key == *b->key;
}
// The exact C++ function type, readable: "void (*)(managed::Ref<System::String>)".
std::string DescribeCppSignature(const CppSignature* signature);
} // namespace managed
