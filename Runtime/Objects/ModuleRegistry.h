#pragma once
// Engine modules that register their own classes (and script bindings) at start-up. The list has
// room for 10 modules; the seven built-in modules take the first entries in a fixed order, each
// filled by its module when that module is part of the program.
#include <cstdint>

typedef void (*ModuleRegisterFunction)();

enum BuiltinModule : int32_t
{
    kNavigationModule = 0,
    kAnimationModule,
    kPhysicsModule,
    kTerrainModule,
    kPhysics2DModule,
    kAudioModule,
    kCanvasUIModule,
    kBuiltinModuleCount,
};

enum
{
    kMaxModuleCount = 10
};

// Appends a module; false (with a logged error) when the list is full.
bool RegisterModuleCallbacks(ModuleRegisterFunction registerClasses, ModuleRegisterFunction registerBindings);
// A built-in module's entry, set by the module itself.
void SetBuiltinModuleCallbacks(BuiltinModule module, ModuleRegisterFunction registerClasses,
                               ModuleRegisterFunction registerBindings);
// Calls every module's register-classes function in list order (end of RegisterAllClasses).
void RunModuleClassRegistration();
// Calls every module's register-bindings function in list order.
void RunModuleBindingRegistration();
int32_t GetModuleCount();
