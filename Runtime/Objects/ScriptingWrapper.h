#pragma once
// The engine's view of a script-side engine object: after the managed object header (class
// record, lock word) its first two fields are the instance ID and the cached native pointer.
#include <cstdint>

class Object;

struct ScriptingEngineObject
{
    void* classRecord;
    uintptr_t lockWord;
    int32_t m_InstanceID;
    Object* m_CachedPtr;
};

// A wrapper is alive while it holds its native pointer, or when its instance ID still resolves to
// an object that is not a script behaviour (a behaviour whose wrapper lost its pointer is destroyed).
bool IsNativeObjectAlive(ScriptingEngineObject* wrapper);
// Equality of script-side engine objects: a destroyed object equals null.
bool CompareBaseObjects(ScriptingEngineObject* a, ScriptingEngineObject* b);
