#pragma once
// Access to the managed array behind an array-like script field (a single-dimension array, or the
// core library's generic list and its item array), and to objects held in class-typed fields.
#include "Runtime/Mono/Serialization/SerializationCommands.h"

struct ScriptArrayAccessor
{
    ScriptingFieldPtr itemsField = nullptr;
    ScriptInstanceContext itemsOwner;
    ScriptingClassPtr elementClass = nullptr;
    bool isArray = false;
    ScriptingFieldPtr listField = nullptr;
    ScriptInstanceContext listOwner;
    ScriptingObjectRef listObject;  // keeps a list created by the accessor alive until it is stored
};

void OpenScriptArrayAccessor(ScriptArrayAccessor& accessor, const ScriptInstanceContext& owner, ScriptingFieldPtr field);
// {array, length} for arrays, {item array, size} for lists (the size clamped to the item array);
// {null, -1} when the field holds nothing.
ScriptArraySlot GetScriptArray(const ScriptArrayAccessor& accessor);
// Writes the slot's array back; for lists also the size and the list object.
void StoreScriptArray(const ScriptArrayAccessor& accessor, const ScriptArraySlot& slot);
inline ScriptingClassPtr GetScriptArrayElementClass(const ScriptArrayAccessor& accessor)
{
    return accessor.elementClass;
}

// The dispatch shape every family runs for an array-like field: the accessor opened on the field with
// the handler context's instance and its slot ({null, -1} without an instance).
ScriptArraySlot OpenArrayFieldSlot(const ScriptFieldDescriptor& descriptor, const SerializationHandlerContext& context,
                                   ScriptArrayAccessor& accessor);
// Calls the descriptor's element handler with the slot attached; the cursor moves on as far as the
// handler moved it (nested-class arrays take their sub-commands).
void RunArrayElementHandler(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context,
                            ScriptArraySlot& slot);

// The object held in a class-typed field: a null field gets a new object whose parameterless
// constructor has run, stored into the field when store is set. Holder keeps the object alive.
ScriptInstanceContext GetOrCreateFieldObject(ScriptingFieldPtr field, const ScriptInstanceContext& owner, bool store,
                                             ScriptingObjectRef& holder);

// The reference slot of a field (fields of reference type are one counted pointer).
inline ScriptingObjectRef* FieldReferenceSlot(const ScriptInstanceContext& owner, int32_t offset)
{
    return static_cast<ScriptingObjectRef*>(owner.FieldAddress(offset));
}

// Runs the nested commands once per element of an array of nested plain classes: value-type
// elements in place, class elements as the objects in the array (null ones replaced by new,
// constructed objects stored into the array).
void RunNestedClassArrayElements(ScriptingArrayPtr array, int32_t count, ScriptingClassPtr elementClass,
                                 const SerializationCommand* begin, const SerializationCommand* end, void* transfer,
                                 void (*beforeElement)(void*, const ScriptFieldDescriptor&),
                                 void (*afterElement)(void*), const ScriptFieldDescriptor& descriptor);
