#pragma once
// The engine started for a fuzz target: memory, the initialise callbacks, every class registered and
// initialised, the console silenced; and objects made reset, as a level's loading would make them.
#include <cstdarg>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"

inline int SilenceFuzzConsole(int, const char*, va_list) { return 0; }

inline void StartEngineForFuzzing()
{
    InitializeThreadMemory();
    SetConsolePrintHook(&SilenceFuzzConsole);
    RunInitializeCallbacks();
    RegisterAllClasses();
    InitializeAllClasses();
    CallInitializeClassCallbacks();
    CallPostInitializeClassCallbacks();
}

template <class T>
T* CreateResetForFuzzing()
{
    T* object = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    object->Reset();
    return object;
}
