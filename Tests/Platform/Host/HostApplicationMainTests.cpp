// The application main: the delegate class found by name, the event order, run-loop turns and display links,
// and process exits through the observable hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Host/HostApplicationMain.h"

namespace
{
std::vector<std::string> s_Events;

class RecordingDelegate : public host::ApplicationDelegate
{
public:
    bool didFinishLaunching() override
    {
        s_Events.push_back("launch");
        host::PerformOnNextTurn([] {
            s_Events.push_back("turn 1");
            host::PerformOnNextTurn([] { s_Events.push_back("turn 2"); });
        });
        return true;
    }
    void didBecomeActive() override { s_Events.push_back("active"); }
    void willTerminate() override { s_Events.push_back("terminate"); }
};

int s_ExitCode = -1;
} // namespace

TEST(HostApplicationMain, RunsTheNamedDelegateThroughLaunchActivationTurnsAndTermination)
{
    // One application main per process: the unknown class is checked first, as it never starts one.
    s_Events.clear();
    EXPECT_EQ(host::ApplicationMain("NoSuchController"), 1);
    host::RegisterApplicationDelegateClass("RecordingController",
                                           [] { return std::unique_ptr<host::ApplicationDelegate>(new RecordingDelegate); });
    EXPECT_EQ(host::ApplicationMain("RecordingController", 3), 0);
    // A block queued during a turn waits for the next one.
    EXPECT_EQ(s_Events, (std::vector<std::string>{"launch", "active", "turn 1", "turn 2", "terminate"}));
    EXPECT_EQ(host::PendingRunLoopBlocks(), 0);
    EXPECT_EQ(host::ApplicationMain("RecordingController", 1), 1); // the application object exists once
}

TEST(HostApplicationMain, DisplayLinkFiresEveryIntervalWhileNotPaused)
{
    int fired = 0;
    host::DisplayLink link([&] { ++fired; });
    link.setFrameInterval(2);
    for (int refresh = 0; refresh < 6; refresh++)
        link.Refresh();
    EXPECT_EQ(fired, 3);
    link.setPaused(true);
    for (int refresh = 0; refresh < 6; refresh++)
        link.Refresh();
    EXPECT_EQ(fired, 3);
    link.setPaused(false);
    link.setFrameInterval(1);
    link.Refresh();
    EXPECT_EQ(fired, 4);
}

TEST(HostApplicationMain, ExitsGoThroughTheHook)
{
    host::SetExitHook([](int code) { s_ExitCode = code; });
    host::ExitProcess(3);
    host::SetExitHook(nullptr);
    EXPECT_EQ(s_ExitCode, 3);
}
