#pragma once
// What the procedural benchmarks share: the engine's classes started once for the program (which creates the
// procedural-texture system), and objects made by class and reset.
#include "Runtime/Objects/Object.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

inline void StartProceduralBenchClasses()
{
    static const bool started = [] {
        RunInitializeCallbacks();
        RegisterAllClasses();
        InitializeAllClasses();
        CallInitializeClassCallbacks();
        CallPostInitializeClassCallbacks();
        return true;
    }();
    (void)started;
}

template <class T>
T* MakeProceduralBenchObject()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}
