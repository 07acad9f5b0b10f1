#pragma once
// Typed calls of interface methods from C++. An interface class declares each method as a
// member that forwards to the implementing object:
//
//   class IPointerClickHandler : public System::Object
//   {
//       ORVEL_CLASS(IPointerClickHandler)
//   public:
//       void OnPointerClick(PointerEventData* e) { ORVEL_INTERFACE_CALL(void, OnPointerClick, e); }
//   };
//   ORVEL_DEFINE_CLASS(...) { ORVEL_METHOD(OnPointerClick); c.Interface(); }
//
// The implementation is found by name in the object's class (cached per class) and called
// through its invoker, so the implementing member may take T* or Ref<T> as it likes. The
// object is kept alive for the call; what the implementation raises goes to the caller.
#include <atomic>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <vector>

#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/ClassBuilder.h"

namespace managed
{
// One call site: the interface method, found on first use.
struct InterfaceSite
{
    const ClassRecord* (*interfaceClass)();
    const char* name;
    int32_t parameterCount;
    std::atomic<const MethodRecord*> method{nullptr};
};

// The method the target's class runs for the site's interface method. A null target raises
// NullReferenceException; a class that does not implement it InvalidCastException.
const MethodRecord* ResolveInterfaceCall(InterfaceSite& site, System::Object* target);

template <typename A>
void* RawInterfaceArgument(A& value)
{
    using U = std::remove_cvref_t<A>;
    if constexpr (IsRefType<U>::value)
        return const_cast<void*>(static_cast<const void*>(value.Get()));
    else if constexpr (std::is_pointer_v<U> && IsManagedClass<std::remove_pointer_t<U>>)
        return const_cast<void*>(static_cast<const void*>(value));
    else
        return static_cast<void*>(&value);
}

// Whether a method takes arguments of these types through its invoker: value types exactly,
// references of any class (the invoker checks each object), by-reference as by-reference.
bool ParametersAccept(const MethodRecord* method, const std::vector<const TypeDescriptor*>& given);

// Calls a method record with typed C++ arguments whose types ParametersAccept has checked.
template <typename R, typename... A>
R CallThroughRecord(const MethodRecord* method, System::Object* target, A&... args)
{
    static_assert(!std::is_pointer_v<R>, "a call through a record returns a Ref, not a borrowed pointer");
    Ref<System::Object> keep(target);  // the call may drop the last other reference
    void* raw[sizeof...(A) + 1] = {RawInterfaceArgument(args)..., nullptr};
    Ref<System::Object> result = method->invoker(method, target, raw, false);
    if constexpr (std::is_void_v<R>)
        return;
    else if constexpr (IsRefType<R>::value)
        return R(reinterpret_cast<typename R::ElementType*>(result.Get()));
    else
        return Unbox<R>(result);
}

template <typename R, typename... A>
R CallInterface(InterfaceSite& site, System::Object* target, A... args)
{
    const MethodRecord* method = ResolveInterfaceCall(site, target);
    return CallThroughRecord<R>(method, target, args...);
}
} // namespace managed

// Inside a member of an interface class: calls the implementing object's method of this name.
#define ORVEL_INTERFACE_CALL(Return, name, ...)                                                              \
    do                                                                                                       \
    {                                                                                                        \
        static constinit ::managed::InterfaceSite s_Site{                                                   \
            &OrvelSelf::Class, #name,                                                                        \
            static_cast<int32_t>(std::tuple_size_v<decltype(std::forward_as_tuple(__VA_ARGS__))>)};          \
        return ::managed::CallInterface<Return>(s_Site, reinterpret_cast<::System::Object*>(this)            \
                                                            __VA_OPT__(, ) __VA_ARGS__);                     \
    } while (false)
