#pragma once
// The engine as far as the UI toolkit's benchmarks need it: script components with the compiled-in script
// classes, the clock, the screen and the frame's update and late-update passes.
#include <string>
#include <vector>

#include "Bench/ScriptBenchEngine.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/BehaviourManager.h"

namespace pexabench
{
template <class T>
T* Create()
{
    return static_cast<T*>(::Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// The console hook that silences what a benchmark's own steps print.
inline int Silent(int level, const char* format, va_list arguments)
{
    return ScriptBenchSilentConsole(level, format, arguments);
}

struct Engine
{
    TimeManager* time = nullptr;

    // A 1136 x 640 screen; the metadata file is written to a temporary folder named after the program. The
    // assemblies whose classes the scripts may add (the game's benchmarks add the toolkits' first-pass ones too).
    explicit Engine(const char* name,
                    const std::vector<std::string>& assemblies = {"OrvelEngine.dll", "Assembly-CSharp.dll"})
    {
        StartScriptBenchEngine(name, assemblies);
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
