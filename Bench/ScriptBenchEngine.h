#pragma once
// The engine as the script benchmarks need it: started as the tests start it, the managed runtime on a
// metadata file written to a scratch folder (removed again), and the script manager in its slot over the
// assemblies named. The start's table fill names the engine classes the script API lacks; that output is
// silenced.
#include <unistd.h>

#include <cstdarg>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Managed/Metadata.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"

inline int ScriptBenchSilentConsole(int, const char*, va_list) { return 0; }

inline MonoManager* StartScriptBenchEngine(const char* name, const std::vector<std::string>& assemblies)
{
    StartEngineForTests();
    namespace fs = std::filesystem;
    const std::string folder = (fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()))).string();
    fs::create_directories(fs::path(folder) / "Metadata");
    managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat");
    const char* args[] = {""};
    SetConsolePrintHook(&ScriptBenchSilentConsole);
    StartScripting(folder.c_str(), folder.c_str(), 1, args);
    fs::remove_all(folder);
    auto* manager =
        static_cast<MonoManager*>(Object::CreateObjectByClassID(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetGlobalManager(kMonoManager, manager);
    manager->SetAssemblyNames(assemblies);
    manager->FinishLoad(0);
    SetConsolePrintHook(nullptr);
    return manager;
}
