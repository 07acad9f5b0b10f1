#pragma once
// The unused-asset collection's view of the managed heap: the reachability walk from the static fields
// and from script behaviours' managed instances, reporting the engine objects whose wrappers it reaches.
// Script behaviours' script assets, unload handlers and coroutines come from the behaviours' own class.
#include <cstdint>

#include "Runtime/Mono/ScriptingTypes.h"

class Object;

// Fills the collection's scripting slots (done by StartScripting).
void InstallUnusedAssetScriptScan();

// What the behaviours' class adds; the functions stay owned by the caller, null removes them.
struct UnusedAssetBehaviourFunctions
{
    int32_t (*getScriptInstanceID)(Object* behaviour);
    void (*prepareForUnload)(Object* behaviour);
    // Calls visit with the enumerator of each of the behaviour's coroutines.
    void (*forEachCoroutineEnumerator)(Object* behaviour, void (*visit)(ScriptingObjectPtr root, void* context),
                                       void* context);
};
void SetUnusedAssetBehaviourFunctions(const UnusedAssetBehaviourFunctions* functions);
