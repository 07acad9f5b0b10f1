#pragma once
// Class records: the runtime's type metadata. Every managed class, value type, enum, interface,
// array class and closed generic has one record; fields, methods and custom attributes hang off
// it. Records are created once and never freed.
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Managed/Ref.h"

namespace System
{
class Object;
class Type;
class Attribute;
} // namespace System

namespace managed
{
struct ClassRecord;
struct MethodRecord;
struct MethodNameIndex;
struct CppSignature;

// ECMA-335 element type codes.
enum TypeCode : uint8_t
{
    kTypeVoid = 0x01,
    kTypeBoolean = 0x02,
    kTypeChar = 0x03,
    kTypeI1 = 0x04,
    kTypeU1 = 0x05,
    kTypeI2 = 0x06,
    kTypeU2 = 0x07,
    kTypeI4 = 0x08,
    kTypeU4 = 0x09,
    kTypeI8 = 0x0a,
    kTypeU8 = 0x0b,
    kTypeR4 = 0x0c,
    kTypeR8 = 0x0d,
    kTypeString = 0x0e,
    kTypePtr = 0x0f,
    kTypeByRef = 0x10,
    kTypeValueType = 0x11,
    kTypeClass = 0x12,
    kTypeVar = 0x13,
    kTypeArray = 0x14,
    kTypeGenericInst = 0x15,
    kTypeI = 0x18,
    kTypeU = 0x19,
    kTypeObject = 0x1c,
    kTypeSZArray = 0x1d,
    kTypeMVar = 0x1e,
};

// ECMA-335 type attribute bits.
enum TypeAttributes : uint32_t
{
    kTypeAttrPublic = 0x1,
    kTypeAttrInterface = 0x20,
    kTypeAttrAbstract = 0x80,
    kTypeAttrSealed = 0x100,
    kTypeAttrSerializable = 0x2000,
    kTypeAttrBeforeFieldInit = 0x100000,
};

// ECMA-335 field attribute bits (16-bit word).
enum FieldAttributes : uint16_t
{
    kFieldAttrPrivate = 0x1,
    kFieldAttrFamily = 0x4,
    kFieldAttrPublic = 0x6,
    kFieldAttrAccessMask = 0x7,
    kFieldAttrStatic = 0x10,
    kFieldAttrInitOnly = 0x20,
    kFieldAttrLiteral = 0x40,
    kFieldAttrNotSerialized = 0x80,
};

// A type as fields, parameters and return values name it: a class and whether it is passed
// by reference. Each record owns its two descriptors (by value and by reference).
struct TypeDescriptor
{
    const ClassRecord* klass = nullptr;
    bool byRef = false;

    uint8_t GetTypeCode() const;
};

// A custom attribute on a class, field or method: its class and a maker of its instance.
struct AttributeRecord
{
    const ClassRecord* klass = nullptr;
    Ref<System::Object> (*make)(const AttributeRecord&) = nullptr;
    void (*init)(System::Object* instance) = nullptr;  // sets the constructor arguments
};

struct FieldRecord
{
    std::string name;
    const TypeDescriptor* type = nullptr;
    const ClassRecord* parent = nullptr;  // declaring class
    int32_t offset = 0;                   // from the object start, header included; -1 for statics
    uint16_t attributes = kFieldAttrPublic;
    void* staticAddress = nullptr;        // static fields: the address of the storage
    std::vector<AttributeRecord> customAttributes;
};

// How the runtime calls a method: the target (null for static methods), the argument block
// and whether its entries are objects (boxed values, by-reference values written back into
// their boxes) or raw pointers (a value argument by the address of its storage, a reference
// argument by the object itself). The result is an owned object: a box for value results,
// null for void.
using MethodInvoker = Ref<System::Object> (*)(const MethodRecord* method, System::Object* target, void** args,
                                              bool boxedArgs);

enum MethodFlags : uint32_t
{
    kMethodStatic = 0x1,
    kMethodVirtual = 0x2,
    kMethodAbstract = 0x4,
    kMethodGenericDefinition = 0x8,  // an open generic method: never matched by name lookups
    kMethodConstructor = 0x10,
    kMethodEntryTakesObject = 0x20,  // the thunk runs on the object itself (a reference class's member)
};

struct MethodRecord
{
    std::string name;
    const ClassRecord* klass = nullptr;
    std::vector<const TypeDescriptor*> parameters;
    const TypeDescriptor* returnType = nullptr;
    uint32_t flags = 0;
    int32_t slot = -1;               // virtual table slot, -1 when not virtual
    MethodInvoker invoker = nullptr;
    void* thunk = nullptr;           // typed entry R(*)(Object*, Args...) for instance methods
    const CppSignature* cppSignature = nullptr;  // the C++ types the thunk takes (null: unknown)
    std::vector<AttributeRecord> customAttributes;

    bool IsStatic() const { return (flags & kMethodStatic) != 0; }
    bool IsInstance() const { return !IsStatic(); }
    int32_t GetParamCount() const { return static_cast<int32_t>(parameters.size()); }
};

struct ImageRecord
{
    std::string name;  // assembly file name, such as "mscorlib.dll"
    std::vector<ClassRecord*> classes;  // in registration order
};

// What the runtime knows about how to make, destroy and walk instances.
struct InstanceOps
{
    void (*construct)(void* memory) = nullptr;  // default C++ construction after the header is set
    void (*destroy)(System::Object* object) = nullptr;
    // Value types: copy and destroy of the unboxed payload.
    void (*copyValue)(void* destination, const void* source) = nullptr;
    void (*destroyValue)(void* value) = nullptr;
    // Extra references not described by fields (visited for reachability, never freed by it).
    void (*traceExtra)(System::Object* object, void (*visit)(System::Object*, void*), void* user) = nullptr;
    // System.Object virtuals; null inherits the parent's.
    bool (*equals)(System::Object* self, System::Object* other) = nullptr;
    int32_t (*getHashCode)(System::Object* self) = nullptr;
    Ref<System::Object> (*toString)(System::Object* self) = nullptr;
    void (*finalize)(System::Object* self) = nullptr;
};

// Per-class storage of a record built on first use, constant-initialized so that it is usable
// from any static initializer.
struct ClassSlot
{
    std::atomic<ClassRecord*> ready{nullptr};
    ClassRecord* building = nullptr;
};

// Creates (or returns) the record of a slot; the describe step may use other records, the
// class itself included. Records finish (virtual table, reference offsets) once the outermost
// build ends, parents (and inline value types, array elements) first.
ClassRecord* BuildClassRecord(ClassSlot& slot, void (*describe)(ClassRecord*, void*), void* user);

struct ClassRecord
{
    const ImageRecord* image = nullptr;
    std::string namespaze;
    std::string name;
    std::string fullName;  // namespace, a dot when it is not empty, and the name
    const ClassRecord* parent = nullptr;
    std::vector<const ClassRecord*> interfaces;
    uint32_t typeAttributes = kTypeAttrPublic;
    uint8_t typeCode = kTypeClass;
    bool isValueType = false;
    bool isEnum = false;
    bool isInterface = false;
    bool isGenericDefinition = false;   // an open generic such as "List`1"
    bool isGenericInstance = false;     // a closed generic, registered on first use
    bool isGenericParameter = false;
    bool isArray = false;
    bool isVariableSize = false;        // strings and arrays
    bool registeredAtStartup = true;    // part of the metadata (closed generics and arrays are not)
    bool finalizeOnMainThread = false;  // the finalizer touches the engine
    bool holdsReferences = false;       // instances can hold declared references (collector)
    bool finished = false;
    const ClassRecord* enumUnderlying = nullptr;
    const ClassRecord* genericDefinition = nullptr;
    std::vector<const ClassRecord*> genericArguments;
    const ClassRecord* elementClass = nullptr;  // array classes
    int32_t rank = 0;
    uint32_t instanceSize = 0;  // header included; for value types the boxed size
    uint32_t valueSize = 0;     // value types: the unboxed size

    std::vector<FieldRecord*> fields;    // own fields in declaration order (statics included)
    std::vector<MethodRecord*> methods;  // own methods in declaration order
    std::vector<AttributeRecord> customAttributes;
    std::vector<const MethodRecord*> vtable;
    std::vector<int32_t> referenceOffsets;  // every reference slot of an instance, bases included
    InstanceOps ops;

    TypeDescriptor byValue;
    TypeDescriptor byReference;

    mutable ClassSlot arraySlot;  // the array class of this element class
    mutable std::atomic<System::Object*> typeObject{nullptr};
    // Methods by name over the whole chain, in search order: made on the first lookup of a finished record.
    mutable std::atomic<const MethodNameIndex*> methodIndex{nullptr};

    bool IsSubclassOf(const ClassRecord* base) const;  // the class itself, a base or an interface
    bool Implements(const ClassRecord* interfaceClass) const;
    bool IsReferenceType() const { return !isValueType; }
    bool IsAbstract() const { return (typeAttributes & kTypeAttrAbstract) != 0; }
    bool HasAttribute(const ClassRecord* attributeClass) const;
    uint32_t ElementSize() const;  // bytes one element of this class takes in an array

    const FieldRecord* GetField(const char* name) const;
    // Name lookup with search flags: 1 instance only, 2 static only, 4 no parameters,
    // 8 this class only; paramCount -1 takes any count.
    // Inline so that a literal name's length is known where it is written.
    const MethodRecord* FindMethod(const char* name, int32_t paramCount, uint32_t searchFlags) const
    {
        return name == nullptr ? nullptr : FindMethod(std::string_view(name), paramCount, searchFlags);
    }
    const MethodRecord* FindMethod(std::string_view name, int32_t paramCount, uint32_t searchFlags) const;
    const MethodRecord* FindImplementation(const MethodRecord* interfaceOrVirtual) const;
    const ClassRecord* GetArrayClass() const;
};

enum MethodSearchFlags : uint32_t
{
    kSearchInstanceOnly = 1,
    kSearchStaticOnly = 2,
    kSearchNoParameters = 4,
    kSearchThisClassOnly = 8,
};

// Images and classes.
const ImageRecord* GetCorlibImage();
const ImageRecord* GetImage(const char* name);  // by assembly file name; null when unknown
ImageRecord* GetOrCreateImage(const char* name);
const ClassRecord* ClassFromImage(const ImageRecord* image, const char* namespaze, const char* name);
// The first class registered under a full name ("Namespace.Name", any image), or null when no image
// has a class of that full name.
const ClassRecord* FindClassByFullName(std::string_view fullName);
inline const ClassRecord* ClassFromFullName(const char* fullName)
{
    return fullName == nullptr ? nullptr : FindClassByFullName(std::string_view(fullName));
}
void ForEachClass(void (*visit)(const ClassRecord*, void*), void* user);

// Adds a finished record to its image (called by the registration helpers).
void AddClassToImage(ClassRecord* record);
// Completes a record after its fields and methods are declared: the virtual table and the
// reference offsets, inherited from the parent. An override whose C++ signature differs from
// the method it would replace is refused: logged, listed below, and left out of the table.
void FinishClassRecord(ClassRecord* record);
std::vector<std::string> ClassRegistrationErrors();  // every refusal so far, in order

// The reflection type object of a class (immortal), and back.
System::Type* GetTypeObject(const ClassRecord* klass);
const ClassRecord* ClassFromTypeObject(System::Object* typeObject);

// Full type name in the runtime's default format ("System.Int32", "OrvelEngine.Vector3[]").
std::string GetTypeName(const TypeDescriptor* type);
} // namespace managed
