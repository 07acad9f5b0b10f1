#pragma once
// Script field serialization: which fields of a script class are serialized (the field rule), the
// field kinds, and the per-class command lists that every transfer runs. A script class's fields are
// walked once per class and transfer family; a transfer then makes one pass over a flat array of
// commands, each a direct handler call with its field descriptor. Nested plain classes are stored
// inline (a nested-class command followed by its sub-commands), so running a list allocates nothing.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Utilities/DynamicArray.h"

struct CommonScriptingClasses;
struct MonoScriptCache;
struct ScriptFieldDescriptor;
struct SerializationHandlerContext;

typedef void (*SerializationHandler)(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context);

// Transfer keys: the transfer code in the low byte, the references-only flag in the high byte.
enum ScriptTransferKey : uint16_t
{
    kScriptTransferBinaryRead = 1,
    kScriptTransferBinaryWrite = 3,
    kScriptTransferTypeTree = 6,
    kScriptTransferRemap = 0x107,
    kScriptTransferReferencesOnly = 0x100,
};

// The field kinds, in handler order.
enum ScriptFieldKind : int32_t
{
    kScriptFieldNone = -1,
    kScriptFieldString = 0,
    kScriptFieldSByte,
    kScriptFieldByte,
    kScriptFieldInt16,
    kScriptFieldUInt16,
    kScriptFieldInt32,
    kScriptFieldUInt32,
    kScriptFieldInt64,
    kScriptFieldUInt64,
    kScriptFieldSingle,
    kScriptFieldDouble,
    kScriptFieldVector3,
    kScriptFieldVector2,
    kScriptFieldVector4,
    kScriptFieldRect,
    kScriptFieldQuaternion,
    kScriptFieldMatrix4x4,
    kScriptFieldBounds,
    kScriptFieldColor,
    kScriptFieldColor32,
    kScriptFieldLayerMask,
    kScriptFieldAnimationCurve,
    kScriptFieldGradient,
    kScriptFieldRectOffset,
    kScriptFieldGUIStyle,
    kScriptFieldReference,
    kScriptFieldKindCount
};

// Meta flags the rule and the selector give to field nodes.
enum : uint32_t
{
    kScriptFieldMetaFlags = 0x800,
    kScriptBooleanMetaFlag = 0x100,
};

// What the rule and the command builders see of one field.
struct ScriptFieldInfo
{
    ScriptingFieldPtr field = nullptr;
    ScriptingClassPtr fieldClass = nullptr;
    ScriptingTypePtr type = nullptr;
    int32_t typeCode = 0;
    uint32_t attributes = 0;
    const char* name = "";
    uint16_t transferKey = 0;
    uint32_t metaFlags = 0;
    int32_t depth = 0;
    const CommonScriptingClasses* commonClasses = nullptr;
};

// The field descriptor every command carries.
struct ScriptFieldDescriptor
{
    ScriptingFieldPtr field = nullptr;
    const char* name = "";
    const char* className = "";  // arrays of nested plain classes: the element class's name
    ScriptingClassPtr fieldClass = nullptr;
    int32_t typeCode = 0;
    int32_t offset = 0;  // from the start of a managed object of the declaring class, header included
    uint32_t metaFlags = 0;
    ScriptingClassPtr valueClass = nullptr;  // arrays and lists: the element class
    int32_t valueTypeCode = 0;               // arrays and lists: the element type code
    SerializationHandler elementHandler = nullptr;
    int32_t nestedCommandCount = 0;
};

struct SerializationCommand
{
    SerializationHandler handler;
    ScriptFieldDescriptor descriptor;
    ScriptingMethodPtr method;  // callback commands only
    bool runBefore;
    bool runAfter;
};

struct SerializationCommandList
{
    SerializationCommandList();

    DynamicArray<SerializationCommand> commands;
    bool depthErrorReported;
};

// Per script class: the four lists, built once and read-only after publication.
struct SerializationCommandCache
{
    enum
    {
        kMaxEntries = 7
    };
    struct Entry
    {
        uint16_t transferKey = 0;
        SerializationCommandList list;
    };
    int32_t count = 0;
    Entry entries[kMaxEntries];
};

// Where the fields of one instance live: a managed object (fields at their offsets), or raw value
// storage of a struct (fields at their offsets minus the object header).
struct ScriptInstanceContext
{
    bool isObject = true;
    void* instance = nullptr;
    ScriptingClassPtr klass = nullptr;

    void* FieldAddress(int32_t offset) const
    {
        const intptr_t header = isObject ? 0 : static_cast<intptr_t>(2 * sizeof(void*));
        return static_cast<char*>(instance) + offset - header;
    }
};

// The managed array behind an array-like field and its element count (-1: the field holds none).
struct ScriptArraySlot
{
    ScriptingArrayRef array;
    int32_t count = -1;
};

struct SerializationCommandCursor
{
    const SerializationCommand* current = nullptr;
    const SerializationCommand* end = nullptr;

    size_t Remaining() const { return static_cast<size_t>(end - current); }
};

struct SerializationHandlerContext
{
    ScriptInstanceContext instance;
    SerializationCommandCursor cursor;
    void* transfer = nullptr;
    ScriptArraySlot* arraySlot = nullptr;

    // The command whose handler is running (the cursor is already past it).
    const SerializationCommand& CurrentCommand() const { return cursor.current[-1]; }
};

// One transfer family: its key, its handlers per kind and its structural handlers. A null kind
// handler means the family has no command for that kind.
struct SerializationFamily
{
    uint16_t transferKey;
    SerializationHandler fieldHandlers[kScriptFieldKindCount];
    SerializationHandler elementHandlers[kScriptFieldKindCount];
    SerializationHandler dispatchArray;     // runs an array-like field's element handler over its slot
    SerializationHandler nestedClass;       // a nested plain class field
    SerializationHandler nestedClassArray;  // element handler of arrays of nested plain classes
    SerializationHandler callback;          // serialization callbacks; null: never called
};

const SerializationFamily& GetBinaryReadFamily();
const SerializationFamily& GetBinaryWriteFamily();
const SerializationFamily& GetTypeTreeFamily();
const SerializationFamily& GetRemapFamily();
const SerializationFamily* GetSerializationFamily(uint16_t transferKey);

// The field rule; writes the field's meta flags.
bool IsFieldSerializable(SerializationCommandList& list, ScriptingClassPtr declaringClass, int32_t depth,
                         ScriptFieldInfo& info, const CommonScriptingClasses& common);
// A field of that class is serialized as a nested plain class.
bool IsNestedSerializableClass(ScriptingClassPtr klass);
// A single-dimension array or the core library's generic list.
bool IsArrayLikeField(int32_t typeCode, ScriptingClassPtr fieldClass);

// The kind of a field (or of an array's elements): logs unsupported enums, adds the Boolean meta
// flag to the descriptor, sets touchesReferences for GUIStyle and references.
ScriptFieldKind SelectFieldKind(ScriptFieldDescriptor& descriptor, const CommonScriptingClasses& common,
                                bool& touchesReferences);

struct ScriptCommandBuildState
{
    ScriptingClassPtr klass = nullptr;
    const CommonScriptingClasses* commonClasses = nullptr;
    int32_t depth = 0;
    uint16_t transferKey = 0;
};
void BuildClassCommands(const SerializationFamily& family, const ScriptCommandBuildState& state,
                        SerializationCommandList& list, bool isBaseClass);
void AddSerializationCallbackCommand(const SerializationFamily& family, ScriptingMethodPtr interfaceMethod,
                                     ScriptingClassPtr interfaceClass, ScriptingClassPtr klass,
                                     SerializationCommandList& list, bool runAfter, bool runBefore);

// The cached list of a key, building and publishing all four on first use; null without a record.
const SerializationCommandList* GetSerializationCommandList(MonoScriptCache* cacheRecord, uint16_t transferKey);
// Builds a cache with the four lists of a class (exposed for tests and the cache record).
SerializationCommandCache* BuildSerializationCommandCache(ScriptingClassPtr klass);
void DestroySerializationCommandCache(SerializationCommandCache* cache);

// What the rule and the builders see of a field, before the rule sets its meta flags.
ScriptFieldInfo MakeScriptFieldInfo(ScriptingFieldPtr field, uint16_t transferKey, int32_t depth,
                                    const CommonScriptingClasses* common);

// Runs a list's commands in order on the target.
void RunCommandList(const SerializationCommandList& list, void* transfer, const ScriptInstanceContext& target);
void RunCommandRange(const SerializationCommand* begin, const SerializationCommand* end, void* transfer,
                     const ScriptInstanceContext& target);

// Takes the nested range of a nested-class command from the cursor.
void TakeNestedCommands(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context,
                        const SerializationCommand*& begin, const SerializationCommand*& end);
// The instance of a nested plain class field; holder keeps a created object alive.
ScriptInstanceContext GetNestedInstanceContext(const ScriptFieldDescriptor& descriptor,
                                               const ScriptInstanceContext& owner, ScriptingObjectRef& holder);
// Takes the nested range and gives the nested instance of a nested-class command.
ScriptInstanceContext TakeNestedClass(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context,
                                      const SerializationCommand*& begin, const SerializationCommand*& end,
                                      ScriptingObjectRef& holder);
// The shared body of nested-class commands without type-tree wrapping.
void RunNestedClassCommands(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context);
// Invokes a callback command's method on the instance (objects only; exceptions are logged).
void InvokeSerializationCallback(const SerializationHandlerContext& context);

// Runs a list for one instance: the cached list of the family, or a temporary one without a record.
void RunScriptInstanceCommands(uint16_t transferKey, void* transfer, ScriptingObjectPtr instance,
                               ScriptingClassPtr klass, MonoScriptCache* cacheRecord);

// The common classes of the script manager (null while it is not loaded).
const CommonScriptingClasses* GetSerializationCommonClasses();
