#include "Tests/Runtime/Mono/Tsan/TsanScriptingStart.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdarg>
#include <filesystem>
#include <string>

#include "Platform/Managed/Metadata.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"

namespace
{
int TsanScriptingSilent(int, const char*, va_list)
{
    return 0;
}
} // namespace

ScriptingManager* StartTsanScripting()
{
    static ScriptingManager* manager = [] {
        SetConsolePrintHook(&TsanScriptingSilent);
        RunInitializeCallbacks();
        RegisterMonoManagerClass();  // the behaviours' library registers it in the engine; it is not linked here
        RegisterAllClasses();
        InitializeAllClasses();
        CallInitializeClassCallbacks();
        CallPostInitializeClassCallbacks();
        namespace fs = std::filesystem;
        const std::string folder = (fs::temp_directory_path() / ("scripting-tsan-" + std::to_string(getpid()))).string();
        fs::create_directories(fs::path(folder) / "Metadata");
        EXPECT_TRUE(managed::WriteMetadataFile(folder + "/Metadata/global-metadata.dat"));
        const char* args[] = {""};
        EXPECT_TRUE(StartScripting(folder.c_str(), folder.c_str(), 1, args));
        fs::remove_all(folder);
        MonoManager* created = static_cast<MonoManager*>(
            Object::CreateObjectByClassID(MonoManager::kClassID, 0, kMemManager, kCreateObjectDefault));
        SetGlobalManager(kMonoManager, created);
        created->SetAssemblyNames({"OrvelEngine.dll", "Assembly-CSharp.dll"});
        created->FinishLoad(0);
        SetConsolePrintHook(nullptr);
        return static_cast<ScriptingManager*>(created);
    }();
    return manager;
}
