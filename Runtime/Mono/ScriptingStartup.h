#pragma once
// Internal-call registration and the start of the managed runtime. The engine's script API
// reaches native code through internal calls registered under the script method's full name,
// "Namespace.Class::Method" (UTF-8, case-sensitive), before the runtime starts; a script call
// site binds its function once, by the name followed by the parameter list.
#include "Platform/Managed/CppSignature.h"

// Stores the function under the name in the runtime's registry; a later registration of the same
// name replaces it. The typed form records the function's C++ signature: a script call site
// whose function type differs is refused when it binds.
void RegisterInternalCall(const char* name, const void* function,
                          const managed::CppSignature* signature = nullptr);
template <typename F>
void RegisterInternalCall(const char* name, F* function)
{
    ::RegisterInternalCall(name, reinterpret_cast<const void*>(function), managed::CppSignatureOfFunction<F*>::Get());
}
// A body whose native result has the layout of the script value type ScriptResult: a call site that
// returns that script type by value binds to it.
template <typename ScriptResult, typename R, typename... A>
void RegisterInternalCallReturning(const char* name, R (*function)(A...))
{
    ::RegisterInternalCall(name, reinterpret_cast<const void*>(function), managed::CppSignatureOf<ScriptResult, A...>());
}

// The binding units' registration functions, run by StartScripting in the order they were added
// (the script bindings add theirs, in their fixed order, before the engine starts).
typedef void (*InternalCallRegistrationFunction)();
void AddInternalCallRegistration(InternalCallRegistrationFunction function);
// Runs every added registration function once, in order.
void RegisterAllInternalCalls();

// Registers every internal call, then the engine modules' bindings; hands the command line and
// the two folders (the data folder first) to the runtime and initialises it with the root domain
// "VELMAR Root Domain", attaching the calling thread as the main thread. False when the runtime
// cannot start (its metadata file is missing or does not match), so the host reports
// "VELMAR intialization failed".
bool StartScripting(const char* dataFolder, const char* configFolder, int argc, const char** argv);

// Lets native objects hold their script wrappers through GC handles (done by StartScripting).
void InstallScriptingHandleSlots();

// Lets the frame drain main-thread finalizers and level loads and unused-asset unloads collect script
// cycles (done by StartScripting).
void InstallScriptingCollectionSlots();
