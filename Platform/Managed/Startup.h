#pragma once
// Starting the runtime: the command line, the two folder settings, then initialization with a
// root domain name. The data folder is the scripts' "Managed" folder; its "Metadata/
// global-metadata.dat" is checked, and a missing or mismatched file fails the start.
#include <atomic>

#include "Platform/Managed/Threads.h"

namespace managed
{
void SetCommandLine(int argc, const char* const* argv);
int GetCommandLineCount();
const char* GetCommandLineArgument(int index);
void SetFolders(const char* dataFolder, const char* configFolder);
const char* GetDataFolder();
const char* GetConfigFolder();

// Registers the core classes, checks the metadata, creates the root domain and attaches the
// calling thread as the main thread. Null on failure.
Domain* InitializeRuntime(const char* rootDomainName);
// Detaches the main thread and forgets the domain (records and registrations stay).
void ShutdownRuntime();
extern std::atomic<bool> g_RuntimeInitialized;  // read inline by every script call
inline bool IsRuntimeInitialized()
{
    return g_RuntimeInitialized.load(std::memory_order_acquire);
}

// Forces the registration of every class of the runtime (called by start-up and the writer).
void RegisterRuntimeClasses();
// Hooks that later layers add (the class library registers its classes here).
void AddClassRegistrationHook(void (*hook)());
} // namespace managed
