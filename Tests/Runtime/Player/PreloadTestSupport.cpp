#include "PreloadTestSupport.h"

#include <chrono>
#include <thread>

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Player/PlayerLoopHooks.h"

namespace preloadtest
{
namespace
{
// Generous: a loaded machine under the sanitizers still finishes these in milliseconds.
const std::chrono::seconds kLimit(20);
} // namespace

void Journal::Add(const std::string& entry)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.push_back(entry);
}

std::vector<std::string> Journal::Entries()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Entries;
}

void Journal::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.clear();
}

Journal& GetJournal()
{
    static Journal journal;
    return journal;
}

RecordingOperation::RecordingOperation(const char* name, bool mainThreadStep, bool synchronous)
    : m_Name(name), m_MainThreadStep(mainThreadStep), m_Synchronous(synchronous)
{
}

RecordingOperation::~RecordingOperation() { DestroyedCount()++; }

int& RecordingOperation::DestroyedCount()
{
    static int count = 0;
    return count;
}

void RecordingOperation::RunOnLoadingThread()
{
    GetJournal().Add("load " + m_Name);
    SetProgress(0.9f);
    if (!m_MainThreadStep)
    {
        SetProgress(1.0f);
        MarkDone();
    }
}

void RecordingOperation::RunOnMainThread()
{
    GetJournal().Add("main " + m_Name);
    SetProgress(1.0f);
    MarkDone();
}

RecordingOperation* NewOperation(const char* name, bool mainThreadStep, bool synchronous)
{
    return ORVEL_NEW(RecordingOperation, kMemManager)(name, mainThreadStep, synchronous);
}

void PreloadTest::SetUp()
{
    GetJournal().Clear();
    RecordingOperation::DestroyedCount() = 0;
    GetPreloadSlots() = PreloadSlots{};
    SetUnloadUnusedAssetsFunction(nullptr);
}

void PreloadTest::TearDown()
{
    DestroyPreloadManager();
    GetPreloadSlots() = PreloadSlots{};
    SetUnloadUnusedAssetsFunction(nullptr);
}

void PreloadTest::Frame()
{
    PlayerLoopCallback step = GetPlayerLoopSlots().integrateBackgroundLoading;
    ASSERT_NE(step, nullptr);
    step();
}

bool PreloadTest::RunFramesUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Frame();
        std::this_thread::yield();
    }
    return true;
}

bool PreloadTest::WaitUntilAwaiting(PreloadManagerOperation* operation)
{
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (GetPreloadManager().GetOperationAwaitingIntegration() != operation)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}
} // namespace preloadtest
