#include "Tests/Runtime/Mono/MonoTestSupport.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>

#include "Platform/Managed/Metadata.h"
#include "Platform/Managed/Startup.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Runtime/Utilities/Log.h"

namespace monotest
{
IMPLEMENT_OBJECT_CLASS(GameObject)
IMPLEMENT_OBJECT_CLASS(Component)
IMPLEMENT_OBJECT_CLASS(Transform)
IMPLEMENT_OBJECT_CLASS(Behaviour)
IMPLEMENT_OBJECT_CLASS(Halo)
IMPLEMENT_OBJECT_CLASS(AudioSource)
IMPLEMENT_OBJECT_CLASS(AudioReverbZone)
IMPLEMENT_OBJECT_CLASS(MonoBehaviour)

namespace
{
std::string s_DataFolder;
MonoManager* s_Manager = nullptr;
LogCapture* s_Capture = nullptr;

int CaptureConsole(int, const char* format, va_list args)
{
    char buffer[16384];
    vsnprintf(buffer, sizeof(buffer), format, args);
    s_Capture->console += buffer;
    return 0;
}

void CaptureLog(const char* message, const char* stackTrace, int logType)
{
    s_Capture->entries.push_back(LogEntry{message, stackTrace, logType});
}

// The engine start as far as the bridge goes, once for the whole test program.
class BridgeEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        REGISTER_CLASS_CALLBACKS(GameObject, nullptr, nullptr, nullptr);
        REGISTER_CLASS_CALLBACKS(Component, nullptr, nullptr, nullptr);
        REGISTER_CLASS_CALLBACKS(Transform, nullptr, nullptr, nullptr);
        REGISTER_CLASS_CALLBACKS(Behaviour, nullptr, nullptr, nullptr);
        REGISTER_CLASS_CALLBACKS(Halo, nullptr, nullptr, nullptr);
        REGISTER_CLASS_CALLBACKS(AudioSource, nullptr, nullptr, nullptr);
        REGISTER_CLASS_CALLBACKS(AudioReverbZone, nullptr, nullptr, nullptr);
        REGISTER_CLASS_CALLBACKS(MonoBehaviour, nullptr, nullptr, nullptr);
        RegisterMonoManagerClass();
        InitializeAllClasses();
        ResolveManagerClassIDs();

        namespace fs = std::filesystem;
        s_DataFolder = (fs::temp_directory_path() / ("bridge-tests-" + std::to_string(getpid()))).string();
        fs::create_directories(fs::path(s_DataFolder) / "Metadata");
        ASSERT_TRUE(managed::WriteMetadataFile(s_DataFolder + "/Metadata/global-metadata.dat"));
        const char* args[] = {""};
        ASSERT_TRUE(StartScripting(s_DataFolder.c_str(), s_DataFolder.c_str(), 1, args));

        LogCapture quiet;  // the table fill reports the engine classes the test image lacks
        Object* manager = Object::CreateObjectByClassID(MonoManager::kClassID, 0, kMemManager, kCreateObjectDefault);
        s_Manager = static_cast<MonoManager*>(manager);
        SetGlobalManager(kMonoManager, s_Manager);
        s_Manager->SetAssemblyNames({"OrvelEngine.dll", "", "Assembly-CSharp.dll"});
        s_Manager->FinishLoad(0);
    }

    void TearDown() override
    {
        DeleteObjectImmediately(s_Manager);
        s_Manager = nullptr;
        managed::ShutdownRuntime();
        std::filesystem::remove_all(s_DataFolder);
        CallCleanupClassCallbacks();
        RunCleanupCallbacks();
    }
};

[[maybe_unused]] testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new BridgeEnvironment);
} // namespace

const std::string& DataFolder()
{
    return s_DataFolder;
}

MonoManager& Manager()
{
    return *s_Manager;
}

LogCapture::LogCapture()
{
    s_Capture = this;
    SetConsolePrintHook(&CaptureConsole);
    SetLogCallback(&CaptureLog, true);
}

LogCapture::~LogCapture()
{
    SetLogCallback(nullptr, false);
    SetConsolePrintHook(nullptr);
    s_Capture = nullptr;
}

size_t LogCapture::Count(const std::string& text) const
{
    size_t count = 0;
    for (const LogEntry& entry : entries)
        count += entry.message.find(text) != std::string::npos ? 1 : 0;
    return count;
}
} // namespace monotest
