#pragma once
// Allocation, object creation and the runtime's log hook. Script code creates objects with
// New<T>(args...): the memory is zero-filled, the header written, the C++ default constructor
// run (fields only), then the managed constructor Ctor(args...) when the class has one.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Object.h"
#include "Platform/Managed/Ref.h"

namespace managed
{
// Log levels of the runtime's hook.
enum LogLevel
{
    kLogError = 0,
    kLogWarning = 1,
    kLogInfo = 2,
};
using LogHook = void (*)(int level, const char* message);
void SetLogHook(LogHook hook);  // null restores the default (standard error)
void LogRuntimeMessage(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Raw allocation of an instance (zeroed, header written, count 1 held by the caller); no
// construction. size is the full size including the header.
System::Object* AllocateObject(const ClassRecord* klass, size_t size);

// A new instance of a class by its record: the default C++ construction, no managed
// constructor. Null (with a log line) for abstract, interface and variable-size classes.
Ref<System::Object> NewObject(const ClassRecord* klass);
// Runs the parameterless managed constructor; a raised exception is returned in the out slot.
void RunDefaultConstructor(System::Object* object, Ref<System::Object>* exception);

template <typename T>
concept HasDefaultCtor = requires(T* t) { t->Ctor(); };

template <typename T, typename... Args>
Ref<T> New(Args&&... args)
{
    static_assert(std::is_same_v<typename T::OrvelSelf, T>, "declare the class with ORVEL_CLASS");
    System::Object* memory = AllocateObject(T::Class(), sizeof(T));
    new (static_cast<void*>(memory)) T;
    Ref<T> object(static_cast<T*>(memory), kAdopt);
    if constexpr (sizeof...(Args) > 0)
        object->Ctor(PassOn<Args>(args)...);
    else if constexpr (HasDefaultCtor<T>)
        object->Ctor();
    return object;
}

// Type tests and casts with the runtime's semantics.
bool IsInstanceOf(const System::Object* object, const ClassRecord* klass);
template <typename T>
bool Is(const System::Object* object)
{
    return IsInstanceOf(object, T::Class());
}
// Null stays null; an instance of T is returned; anything else raises InvalidCastException.
System::Object* CastClass(System::Object* object, const ClassRecord* klass);
template <typename T, typename U>
T* Cast(U* object)
{
    return static_cast<T*>(CastClass(reinterpret_cast<System::Object*>(object), T::Class()));
}
template <typename T, typename U>
T* Cast(const Ref<U>& object)
{
    return Cast<T>(object.Get());
}
// A temporary gives a Ref, never a pointer that would outlive it.
template <typename T, typename U>
Ref<T> Cast(Ref<U>&& object)
{
    return Ref<T>(Cast<T>(object.Get()));
}
// Null when the object is not a T (the "as" operator).
template <typename T, typename U>
T* As(U* object)
{
    return IsInstanceOf(reinterpret_cast<System::Object*>(object), T::Class()) ? reinterpret_cast<T*>(object) : nullptr;
}
template <typename T, typename U>
T* As(const Ref<U>& object)
{
    return As<T>(object.Get());
}
template <typename T, typename U>
Ref<T> As(Ref<U>&& object)
{
    return Ref<T>(As<T>(object.Get()));
}

// The null check of generated code: the pointer itself, or NullReferenceException.
template <typename T>
T* NullCheck(T* pointer)
{
    if (pointer == nullptr)
        RaiseNullReference();
    return pointer;
}

// Main-thread finalization: objects whose class finalizes on the main thread and whose last
// reference dropped elsewhere wait here until the frame drains them.
void RunPendingFinalizers();
size_t PendingFinalizerCount();
bool IsMainThread();  // true everywhere until the runtime is initialized
void SetMainThreadForTests(bool calling);  // makes the calling thread the main one, or clears it
} // namespace managed
