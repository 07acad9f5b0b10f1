#pragma once
// Internal calls: native functions registered under "Namespace.Class::Method". A request may
// carry the parameter list ("...::Method(System.Int32)"): it is looked up exactly, then cut at
// its first "(". Each script-side call site binds once and keeps the pointer; a missing call
// raises MissingMethodException naming it. A typed registration records the function's C++
// signature, and a call site of another signature is refused with an error naming the call.
#include <atomic>
#include <cstddef>
#include <vector>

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
// Every call site compiled into the program, recorded at start-up (before main) so that a check can
// resolve each one without running it.
struct InternalCallSite
{
    const char* signature;
    const char* file;
    const CppSignature* callSignature;
};
std::vector<InternalCallSite> RecordedInternalCallSites();
bool RecordInternalCallSite(const char* signature, const char* file, const CppSignature* callSignature);
// How many registrations a request could bind to (its full text and its name before the parameter
// list), and the C++ form of the one it binds to (null when none).
size_t CountInternalCallMatches(const char* request);
const CppSignature* ResolveInternalCallSignature(const char* request);

template <typename Site, typename F>
struct InternalCallSiteRecord
{
    static const bool s_Recorded;
};
template <typename Site, typename F>
const bool InternalCallSiteRecord<Site, F>::s_Recorded =
    RecordInternalCallSite(Site::Signature(), Site::File(), CppSignatureOfFunction<F>::Get());
inline void KeepCallSiteRecord(const bool*) {}
} // namespace managed

// At a script-side call site: ORVEL_ICALL(void (*)(Transform*, Vector3*),
//     "OrvelEngine.Transform::INTERNAL_get_position(OrvelEngine.Vector3&)")(this, &value);
// The slot is atomic: two threads binding at once both store the same pointer, without a data race.
#define ORVEL_ICALL(FunctionType, signature)                                                     \
    (::managed::BoundInternalCall<FunctionType>(                                                 \
        []() -> std::atomic<const void*>& {                                                      \
            struct CallSite                                                                      \
            {                                                                                    \
                static const char* Signature() { return signature; }                             \
                static const char* File() { return __FILE__; }                                   \
            };                                                                                   \
            ::managed::KeepCallSiteRecord(&::managed::InternalCallSiteRecord<CallSite, FunctionType>::s_Recorded); \
            static std::atomic<const void*> s_Slot{nullptr};                                    \
            return s_Slot;                                                                       \
        }(),                                                                                     \
        signature))
