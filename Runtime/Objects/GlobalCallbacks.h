#pragma once
// Engine-wide events that units subscribe to: eight arrays of six callback slots each.
#include <cstdint>

class CallbackArray
{
public:
    typedef void (*Callback)();
    enum
    {
        kMaxCallbacks = 6
    };

    // Stores the function in the first free slot; false (with a logged error) when all are taken.
    bool Register(Callback callback);
    // Clears every slot holding the function.
    void Unregister(Callback callback);
    // Calls each set slot in slot order.
    void Invoke();
    void Clear();

private:
    Callback m_Callbacks[kMaxCallbacks];
};

enum GlobalCallbackArray : int32_t
{
    kDidLoadLevelCallbacks = 0,          // after a level loaded and "OnLevelWasLoaded" was sent
    kAnimationManagerCallbacks = 1,      // never invoked
    kDidUnloadSceneCallbacks = 2,        // after the previous scene's objects were unloaded
    kInitializedEngineGraphicsCallbacks = 5, // at the end of graphics start-up
    kGlobalCallbackArrayCount = 8,
};

struct GlobalCallbacks
{
    CallbackArray arrays[kGlobalCallbackArrayCount];
    CallbackArray& operator[](int32_t index) { return arrays[index]; }
};

GlobalCallbacks& GetGlobalCallbacks();
