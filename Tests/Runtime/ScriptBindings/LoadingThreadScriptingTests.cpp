// The preload thread on the scripting runtime: attached for its whole life, so that what it reads may build
// script objects; a collection on the main thread goes through while it waits (for its main-thread step or
// for work), and it detaches when it stops.
#include <chrono>
#include <string>

#include "Platform/Managed/String.h"
#include "Platform/Managed/Threads.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Player/PreloadManager.h"
#include "Runtime/Player/PreloadManagerOperation.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace
{
double SecondsOf(const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Builds a script string on the loading thread, and collects on the main thread while the loading thread
// waits for the main-thread step.
class ScriptReadingOperation : public PreloadManagerOperation
{
public:
    void RunOnLoadingThread() override
    {
        attached = managed::IsThreadAttached();
        text = ScriptingStringToCpp(System::String::New("read on the loading thread").Get());
    }
    void RunOnMainThread() override
    {
        collectSeconds = SecondsOf(&ScriptingCollectGarbage);
        MarkDone();
    }
    bool NeedsMainThreadStep() override { return true; }
    bool IsSynchronous() override { return false; }

    bool attached = false;
    std::string text;
    double collectSeconds = -1.0;
};

class LoadingThreadScriptingTest : public scripttest::ScriptComponentTest
{
};

TEST_F(LoadingThreadScriptingTest, TheThreadStaysAttachedAndNeverHoldsUpACollection)
{
    const size_t before = managed::AttachedThreadCount();
    auto* operation = ORVEL_NEW(ScriptReadingOperation, kMemManager)();
    GetPreloadManager().EnqueueLoadingOperation(operation);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!operation->IsDone() && std::chrono::steady_clock::now() < deadline)
    {
        GetPreloadManager().IntegrateBackgroundLoading();
        RunFrame();
    }
    ASSERT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->attached);
    EXPECT_EQ(operation->text, "read on the loading thread");
    // A stopped world waits for threads that neither pass a safepoint nor wait in a safe region; the
    // runtime warns after 2 s of that.
    EXPECT_LT(operation->collectSeconds, 1.0);
    operation->Release();  // the creator's reference

    // Idle, the thread waits for work attached; a collection goes through all the same.
    EXPECT_EQ(managed::AttachedThreadCount(), before + 1);
    EXPECT_LT(SecondsOf(&ScriptingCollectGarbage), 1.0);
    StopPreloadThread();
    EXPECT_EQ(managed::AttachedThreadCount(), before);
}
} // namespace
