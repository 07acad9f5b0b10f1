#pragma once
// Shared by the preload tests: a recording operation, stand-ins for level activation and the unused-asset
// collection, and frames run until a condition holds (with a generous limit).
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/PreloadManagerOperation.h"

namespace preloadtest
{
// What ran where, in order, from both threads.
class Journal
{
public:
    void Add(const std::string& entry);
    std::vector<std::string> Entries();
    void Clear();

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Entries;
};
Journal& GetJournal();

// Records "load <name>" on the thread and "main <name>" in its main-thread step.
class RecordingOperation : public PreloadManagerOperation
{
public:
    RecordingOperation(const char* name, bool mainThreadStep, bool synchronous = false);
    ~RecordingOperation() override;

    void RunOnLoadingThread() override;
    void RunOnMainThread() override;
    bool NeedsMainThreadStep() override { return m_MainThreadStep; }
    bool IsSynchronous() override { return m_Synchronous; }

    static int& DestroyedCount();

private:
    std::string m_Name;
    bool m_MainThreadStep;
    bool m_Synchronous;
};

RecordingOperation* NewOperation(const char* name, bool mainThreadStep, bool synchronous = false);

class PreloadTest : public testing::Test
{
public:
    void SetUp() override;
    void TearDown() override;

    // Runs frames (the player loop's preload step) until the condition holds; false after the limit.
    static bool RunFramesUntil(const std::function<bool()>& condition);
    // Waits, without running frames, until the thread hands the operation over for its main-thread step.
    static bool WaitUntilAwaiting(PreloadManagerOperation* operation);
    static void Frame();
};
} // namespace preloadtest
