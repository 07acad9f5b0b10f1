#pragma once
// Where script behaviours reach modules that are not always present: the GUI pass's clip stack, object
// state and event type, the camera's image filters, and the behaviours' audio filters (through the
// audio module). Each slot is filled by its module; unset, the behaviours skip what it serves.
#include <cstdint>

class Object;

namespace Orvel
{
class Behaviour;

// Every entry is set when the slots are.
struct ScriptGUISlots
{
    void (*beginClip)();  // the clip stack for the current event
    void (*endClip)();
    void (*resetClip)();
    void* (*createObjectState)();  // a behaviour's GUI state, owned by the behaviour
    void (*deleteObjectState)(void* state);
    void (*beginObjectState)(void* state);  // makes it current and resets the GUI colours
    void (*endObjectState)();
    int32_t (*currentEventType)();  // 12: the event was used
};
void SetScriptGUISlots(const ScriptGUISlots* slots);
const ScriptGUISlots* GetScriptGUISlots();

// A camera's image filter running a behaviour's OnRenderImage with the source and destination textures.
typedef void (*ScriptImageFilterFunction)(Behaviour& behaviour, Object* source, Object* destination);
struct ScriptImageFilterSlots
{
    void (*addFilter)(Object& camera, Behaviour& behaviour, ScriptImageFilterFunction render, bool transformsToLDR,
                      bool opaque);
    void (*removeFilter)(Object& camera, Behaviour& behaviour);
};
void SetScriptImageFilterSlots(const ScriptImageFilterSlots* slots);
const ScriptImageFilterSlots* GetScriptImageFilterSlots();
} // namespace Orvel
