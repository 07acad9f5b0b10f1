#pragma once
// The engine's names for the managed runtime's objects, classes, methods, fields and types. Engine
// code talks to the runtime only through the Scripting* operations declared beside this header.
//
// Ownership: an operation that makes a new managed object returns a ScriptingObjectRef (or the
// string and array forms), which holds one reference; every other operation hands out borrowed
// pointers that stay valid while something else holds the object. Native objects keep managed
// objects across frames only through GC handles.
#include <cstdint>

#include "Platform/Managed/Ref.h"

namespace System
{
class Object;
class String;
class Array;
class Type;
} // namespace System

namespace managed
{
struct ClassRecord;
struct MethodRecord;
struct FieldRecord;
struct TypeDescriptor;
struct ImageRecord;
struct Domain;
struct ThreadRecord;
} // namespace managed

typedef System::Object* ScriptingObjectPtr;
typedef System::String* ScriptingStringPtr;
typedef System::Array* ScriptingArrayPtr;
typedef System::Type* ScriptingSystemTypePtr;  // a reflection type object
typedef const managed::ClassRecord* ScriptingClassPtr;
typedef const managed::MethodRecord* ScriptingMethodPtr;
typedef const managed::FieldRecord* ScriptingFieldPtr;
typedef const managed::TypeDescriptor* ScriptingTypePtr;
typedef const managed::ImageRecord* ScriptingImagePtr;
typedef managed::Domain* ScriptingDomainPtr;
typedef managed::ThreadRecord* ScriptingThreadPtr;
typedef uint32_t ScriptingGCHandle;

typedef managed::Ref<System::Object> ScriptingObjectRef;
typedef managed::Ref<System::String> ScriptingStringRef;
typedef managed::Ref<System::Array> ScriptingArrayRef;

// The method reference that lookups return and invocations take: the method record and a flag
// byte (0 in every reference the engine builds). The empty reference is all zero.
struct ScriptingMethodRef
{
    ScriptingMethodPtr method = nullptr;
    uint8_t flags = 0;

    ScriptingMethodRef() = default;
    ScriptingMethodRef(ScriptingMethodPtr m, uint8_t f = 0) : method(m), flags(f) {}
    bool IsNull() const { return method == nullptr; }
    explicit operator bool() const { return method != nullptr; }
    bool operator==(const ScriptingMethodRef& other) const = default;
};
