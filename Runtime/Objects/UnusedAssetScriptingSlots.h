#pragma once
// Where the unused-asset collection reaches the scripting runtime: the managed reachability walk that
// finds engine objects held by script fields, and the script side of script behaviours (class 114).
// The scripting bridge fills the slots when it starts; with no slots the collection skips the managed
// walk, follows a script behaviour's references through its transfer and calls no script handler.
#include <cstddef>
#include <cstdint>

class Object;

// Called with the instance IDs of the engine objects whose script wrappers the walk reached.
typedef void (*ScriptLivenessMarkFunction)(void* userData, const int32_t* instanceIDs, size_t count);

struct UnusedAssetScriptingSlots
{
    // Starts the walk (reporting in batches of up to capacity); null when no walk can run.
    void* (*beginScan)(size_t capacity, ScriptLivenessMarkFunction mark, void* userData);
    // Walks from a script behaviour's managed instance and the managed objects of its running coroutines.
    void (*scanFromBehaviour)(Object* behaviour, void* scan);
    // Walks from the managed static fields.
    void (*scanFromStatics)(void* scan);
    void (*endScan)(void* scan);
    // The instance ID of the behaviour's script asset ("m_Script"); null slot: the behaviour's transfer is used.
    int32_t (*getScriptInstanceID)(Object* behaviour);
    // Runs "OnDisable" (and "OnDisableINTERNAL") of a behaviour about to be unloaded; may be null.
    void (*prepareForUnload)(Object* behaviour);
};

// The slots stay owned by the caller; null removes them.
void SetUnusedAssetScriptingSlots(const UnusedAssetScriptingSlots* slots);
const UnusedAssetScriptingSlots* GetUnusedAssetScriptingSlots();
