#pragma once
// Internal calls: native functions registered under "Namespace.Class::Method". A request may
// carry the parameter list ("...::Method(System.Int32)"): it is looked up exactly, then cut at
// its first "(". Each script-side call site binds once and keeps the pointer; a missing call
// raises MissingMethodException naming it. A typed registration records the function's C++
// signature, and a call site of another signature is refused with an error naming the call.
#include <atomic>
#include <cstddef>

#include "Platform/Managed/CppSignature.h"

namespace managed
{
// A later registration wins. Untyped registrations (null signature) bind to any call site.
void RegisterInternalCall(const char* name, const void* function, const CppSignature* signature = nullptr);
template <typename F>
void RegisterInternalCallTyped(const char* name, F* function)
{
    RegisterInternalCall(name, reinterpret_cast<const void*>(function), CppSignatureOfFunction<F*>::Get());
}
const void* ResolveInternalCall(const char* request);  // null when nothing matches
size_t InternalCallCount();

// Binds a call site's slot on first use; raises MissingMethodException when unresolved or when
// the registered function's signature differs from the call site's.
const void* BindInternalCall(std::atomic<const void*>& slot, const char* signature,
                             const CppSignature* callSignature = nullptr);

template <typename F>
F BoundInternalCall(std::atomic<const void*>& slot, const char* signature)
{
    const void* function = slot.load(std::memory_order_relaxed);
    if (function == nullptr)
        function = BindInternalCall(slot, signature, CppSignatureOfFunction<F>::Get());
    return reinterpret_cast<F>(const_cast<void*>(function));
}
} // namespace managed

// At a script-side call site: ORVEL_ICALL(void (*)(Transform*, Vector3*),
//     "OrvelEngine.Transform::INTERNAL_get_position(OrvelEngine.Vector3&)")(this, &value);
#define ORVEL_ICALL(FunctionType, signature)                                                     \
    (::managed::BoundInternalCall<FunctionType>(                                                 \
        []() -> std::atomic<const void*>& {                                                      \
            static std::atomic<const void*> s_Slot{nullptr};                                    \
            return s_Slot;                                                                       \
        }(),                                                                                     \
        signature))
