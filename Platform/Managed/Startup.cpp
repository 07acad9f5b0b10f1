// Runtime start: command line, folders, core class registration, the metadata check, the root
// domain and the main thread.
#include "Platform/Managed/Startup.h"

#include <mutex>
#include <string>
#include <vector>

#include "Platform/Managed/AppDomain.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Metadata.h"
#include "Platform/Managed/ObjectLifetime.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"

namespace managed
{
namespace
{
struct StartState
{
    std::mutex mutex;
    std::vector<std::string> commandLine;
    std::string dataFolder;
    std::string configFolder;
    std::string domainName;
    Domain domain{nullptr};
    bool initialized = false;
    ThreadRecord* mainThread = nullptr;
    std::vector<void (*)()> hooks;
};

StartState& StartupState()
{
    static StartState* const state = new StartState();
    return *state;
}
} // namespace

void SetCommandLine(int argc, const char* const* argv)
{
    StartState& state = StartupState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.commandLine.clear();
    for (int i = 0; i < argc && argv != nullptr; ++i)
        state.commandLine.emplace_back(argv[i] ? argv[i] : "");
}

int GetCommandLineCount()
{
    StartState& state = StartupState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return static_cast<int>(state.commandLine.size());
}

const char* GetCommandLineArgument(int index)
{
    StartState& state = StartupState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (index < 0 || static_cast<size_t>(index) >= state.commandLine.size())
        return nullptr;
    return state.commandLine[static_cast<size_t>(index)].c_str();
}

void SetFolders(const char* dataFolder, const char* configFolder)
{
    StartState& state = StartupState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.dataFolder = dataFolder ? dataFolder : "";
    state.configFolder = configFolder ? configFolder : "";
}

const char* GetDataFolder()
{
    return StartupState().dataFolder.c_str();
}

const char* GetConfigFolder()
{
    return StartupState().configFolder.c_str();
}

void AddClassRegistrationHook(void (*hook)())
{
    StartState& state = StartupState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.hooks.push_back(hook);
}

void RegisterRuntimeClasses()
{
    const ClassRecord* (*const classes[])() = {
        &System::Object::Class,
        &System::String::Class,
        &System::Array::Class,
        &System::Type::Class,
        &System::Attribute::Class,
        &System::Exception::Class,
        &System::SystemException::Class,
        &System::NullReferenceException::Class,
        &System::IndexOutOfRangeException::Class,
        &System::InvalidCastException::Class,
        &System::ArrayTypeMismatchException::Class,
        &System::ArithmeticException::Class,
        &System::OverflowException::Class,
        &System::DivideByZeroException::Class,
        &System::ArgumentException::Class,
        &System::ArgumentNullException::Class,
        &System::ArgumentOutOfRangeException::Class,
        &System::InvalidOperationException::Class,
        &System::NotSupportedException::Class,
        &System::NotImplementedException::Class,
        &System::OutOfMemoryException::Class,
        &System::MissingMethodException::Class,
        &System::ExecutionEngineException::Class,
        &System::ObjectDisposedException::Class,
        &System::FormatException::Class,
        &System::Security::SecurityException::Class,
        &System::Delegate::Class,
        &System::MulticastDelegate::Class,
        &System::Collections::IEnumerator::Class,
        &System::Collections::IEnumerable::Class,
        &System::IDisposable::Class,
        &CoroutineEnumerator::Class,
        &System::Threading::Thread::Class,
        &System::EventArgs::Class,
        &System::UnhandledExceptionEventArgs::Class,
        &System::AppDomain::Class,
        &core::Void, &core::Boolean, &core::Char, &core::SByte, &core::Byte, &core::Int16, &core::UInt16,
        &core::Int32, &core::UInt32, &core::Int64, &core::UInt64, &core::Single, &core::Double, &core::IntPtr,
        &core::UIntPtr,
    };
    for (auto get : classes)
        get();
    std::vector<void (*)()> hooks;
    {
        StartState& state = StartupState();
        std::lock_guard<std::mutex> lock(state.mutex);
        hooks = state.hooks;
    }
    for (auto hook : hooks)
        hook();
}

Domain* GetDomain()
{
    StartState& state = StartupState();
    return state.initialized ? &state.domain : nullptr;
}

std::atomic<bool> g_RuntimeInitialized{false};

Domain* InitializeRuntime(const char* rootDomainName)
{
    RegisterRuntimeClasses();
    StartState& state = StartupState();
    if (state.initialized)
        return &state.domain;
    InternRegisteredLiterals();
    std::string folder = state.dataFolder;
    std::string path = (folder.empty() ? std::string(".") : folder) + "/" + kMetadataFolderName + "/" + kMetadataFileName;
    std::string reason;
    switch (CheckMetadataFile(path, reason))
    {
    case MetadataCheck::kOk:
        break;
    case MetadataCheck::kMissing:
        LogRuntimeMessage(kLogError, "The metadata file '%s' is missing: %s", path.c_str(), reason.c_str());
        return nullptr;
    case MetadataCheck::kCorrupt:
        LogRuntimeMessage(kLogError, "The metadata file '%s' is damaged: %s", path.c_str(), reason.c_str());
        return nullptr;
    case MetadataCheck::kMismatch:
        LogRuntimeMessage(kLogError, "The metadata file '%s' does not match this program: %s", path.c_str(), reason.c_str());
        return nullptr;
    }
    state.domainName = rootDomainName ? rootDomainName : "";
    state.domain.name = state.domainName.c_str();
    state.initialized = true;
    g_RuntimeInitialized.store(true, std::memory_order_release);
    SetMainThreadId();
    state.mainThread = ThreadAttach(&state.domain);
    return &state.domain;
}

void ShutdownRuntime()
{
    StartState& state = StartupState();
    if (!state.initialized)
        return;
    RunPendingFinalizers();
    ThreadDetach(state.mainThread);
    state.mainThread = nullptr;
    state.initialized = false;
    g_RuntimeInitialized.store(false, std::memory_order_release);
    ClearMainThreadId();
}
} // namespace managed
