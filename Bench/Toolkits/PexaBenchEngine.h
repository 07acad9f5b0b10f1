#pragma once
// The engine as far as the UI toolkit's benchmarks need it: script components with the compiled-in script
// classes, the clock, the screen and the frame's update and late-update passes.
#include <unistd.h>

#include <cstdarg>
#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Managed/Metadata.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/BehaviourManager.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"

namespace pexabench
{
template <class T>
T* Create()
{
    return static_cast<T*>(::Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

inline int Silent(int, const char*, va_list)
{
    return 0;
}

struct Engine
{
    TimeManager* time = nullptr;

    // A 1136 x 640 screen; the metadata file is written to a temporary folder named after the program. The
    // assemblies whose classes the scripts may add (the game's benchmarks add the toolkits' first-pass ones too).
    explicit Engine(const char* name,
                    const std::vector<std::string>& assemblies = {"OrvelEngine.dll", "Assembly-CSharp.dll"})
    {
        StartEngineForTests();
        namespace fs = std::filesystem;
        const std::string folder = (fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()))).string();
        fs::create_directories(fs::path(folder) / "Metadata");
        managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat");
        const char* args[] = {""};
        SetConsolePrintHook(&Silent);  // the table fill names the engine classes the script API lacks
        StartScripting(folder.c_str(), folder.c_str(), 1, args);
        fs::remove_all(folder);
        MonoManager* manager = Create<MonoManager>();
        SetGlobalManager(kMonoManager, manager);
        manager->SetAssemblyNames(assemblies);
        manager->FinishLoad(0);
        SetConsolePrintHook(nullptr);
        time = Create<TimeManager>();
        time->ResetClocks();
        SetGlobalManager(kTimeManager, time);
        SetGlobalManager(kDelayedCallManager, Create<DelayedCallManager>());
        CreateScreenManager();
        GetScreenValues().screenWidth = 1136;
        GetScreenValues().screenHeight = 640;
    }

    void Frame()
    {
        time->Update();
        Orvel::GetBehaviourManager().Update();
        Orvel::GetLateBehaviourManager().Update();
    }
};
} // namespace pexabench
