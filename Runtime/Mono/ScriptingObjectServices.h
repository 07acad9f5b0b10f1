#pragma once
// Services through which bindings and the bridge pass engine objects to scripts and act on them:
// script wrappers (one per native object, made on demand), method lookups by name, the mapping
// from a managed engine class to an engine class ID, finding all objects of a managed type, and
// tracked wrappers of native records that are not engine objects. Main thread only, except the
// threaded wrapper lookup that the field deserializer uses on the loading thread.
#include <cstddef>
#include <cstdint>

#include "Runtime/Mono/ScriptingTypes.h"

class Object;

// The object's cached wrapper, or a new one made and bound; null for null, and for a script
// behaviour (class 114), whose wrapper is its script instance and is made elsewhere.
ScriptingObjectPtr GetOrCreateScriptWrapper(Object* object);
// Binds a wrapper to an object under the object-creation lock; when the object got a wrapper
// meanwhile, that one is returned and the given one is dropped.
ScriptingObjectPtr ConnectScriptingWrapperToObject(ScriptingObjectPtr wrapper, Object* object);
// The wrapper of the object with that instance ID (loaded when needed); null for 0 or a missing object.
ScriptingObjectPtr InstanceIDToScriptingWrapper(int32_t instanceID);
// With transfer flag 0x800000 (reading on the loading thread) the object is looked up under the
// object-creation lock and read on this thread when it is not loaded.
ScriptingObjectPtr InstanceIDToScriptingWrapperThreaded(int32_t instanceID, uint32_t transferFlags);
// The same for script-field readers; the class is not consulted (callers check it).
inline ScriptingObjectPtr ScriptingObjectFromInstanceID(int32_t instanceID, ScriptingClassPtr, uint32_t transferFlags)
{
    return InstanceIDToScriptingWrapperThreaded(instanceID, transferFlags);
}

// Method lookups by name with the search flags of ScriptingMethodSearchFlags (8: this class only).
ScriptingMethodRef FindMethodByName(ScriptingClassPtr klass, const char* name, uint32_t searchFlags);
// The class by name (core library first, then the script assemblies; the assembly name takes no
// part), then its first method of the name with any parameter count, in that class only.
ScriptingMethodRef FindMethodInClass(const char* assemblyName, const char* namespaze, const char* className,
                                     const char* methodName);
ScriptingMethodRef FindMethodInNamedClass(const char* assemblyName, const char* namespaze, const char* className,
                                          const char* methodName, uint32_t searchFlags);

// The engine class ID a managed class stands for: its own name or its nearest ancestor's that
// names an engine class of the same kind (script behaviours and scriptable objects map to 114);
// -1 for a class outside the engine hierarchy.
int32_t ScriptingClassToClassID(ScriptingClassPtr klass);

// Mode 0: every live object; 1 (Object.FindObjectsOfType): also skips objects of serialized
// files and those the scene reports inactive; 2 (Resources.FindObjectsOfTypeAll): hidden ones
// too. Wrappers in ascending instance-ID order, in an array of the type's class; null (logged)
// for a type that maps to no engine class.
ScriptingArrayRef FindAllObjectsOfType(ScriptingObjectPtr systemType, int32_t mode);
ScriptingArrayRef BuildObjectArray(ScriptingObjectPtr const* objects, size_t count, ScriptingClassPtr elementClass);
// The scene fills this: whether an object counts as active for mode 1 (a game object active in
// the hierarchy, a component on an active game object, scriptable objects always). Unset, every
// object counts.
typedef bool (*FindObjectsActiveFunction)(Object* object);
void SetFindObjectsActiveFunction(FindObjectsActiveFunction function);
FindObjectsActiveFunction GetFindObjectsActiveFunction();

// A native record that is not an engine object and is seen by scripts: its first field is a
// strong GC handle to its managed object, whose first instance field points back to the record.
// The record's owner frees the handle when the record goes.
struct TrackedReferenceBase
{
    ScriptingGCHandle m_MonoObjectReference;
};
ScriptingObjectPtr GetOrCreateTrackedWrapper(TrackedReferenceBase* record, ScriptingClassPtr klass);

// The component types a script class requires (the script side's attribute helper), or null.
ScriptingArrayRef GetRequiredComponentTypes(ScriptingClassPtr klass);

// Object.DestroyImmediate: the full destroy. Unloading: the object is unregistered and deleted
// without telling the persistent manager, so a later resolve reads it again from its file.
void DestroyObjectImmediateFromScripting(Object* object);
void UnloadObjectFromScripting(Object* object);
