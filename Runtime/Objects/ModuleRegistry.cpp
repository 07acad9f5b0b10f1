#include "Runtime/Objects/ModuleRegistry.h"

#include "Runtime/Utilities/Log.h"

namespace
{
struct ModuleEntry
{
    ModuleRegisterFunction registerClasses;
    ModuleRegisterFunction registerBindings;
};

ModuleEntry s_Modules[kMaxModuleCount];
int32_t s_ModuleCount = 0;

// The list is filled with the built-in modules on first use.
void EnsureBuiltinModules()
{
    if (s_ModuleCount < kBuiltinModuleCount)
        s_ModuleCount = kBuiltinModuleCount;
}
} // namespace

bool RegisterModuleCallbacks(ModuleRegisterFunction registerClasses, ModuleRegisterFunction registerBindings)
{
    EnsureBuiltinModules();
    if (s_ModuleCount >= kMaxModuleCount)
    {
        ErrorString("RegisterModuleCallbacks: the module list is full; the module is not registered");
        return false;
    }
    s_Modules[s_ModuleCount++] = ModuleEntry{registerClasses, registerBindings};
    return true;
}

void SetBuiltinModuleCallbacks(BuiltinModule module, ModuleRegisterFunction registerClasses,
                               ModuleRegisterFunction registerBindings)
{
    if (module < 0 || module >= kBuiltinModuleCount)
        return;
    EnsureBuiltinModules();
    s_Modules[module] = ModuleEntry{registerClasses, registerBindings};
}

void RunModuleClassRegistration()
{
    EnsureBuiltinModules();
    for (int32_t i = 0; i < s_ModuleCount; i++)
        if (s_Modules[i].registerClasses != nullptr)
            s_Modules[i].registerClasses();
}

void RunModuleBindingRegistration()
{
    EnsureBuiltinModules();
    for (int32_t i = 0; i < s_ModuleCount; i++)
        if (s_Modules[i].registerBindings != nullptr)
            s_Modules[i].registerBindings();
}

int32_t GetModuleCount()
{
    EnsureBuiltinModules();
    return s_ModuleCount;
}
