#include "Platform/Host/HostApplicationMain.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostURLConnection.h"

namespace host
{
const char* const kHostApplicationDidFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
const char* const kHostApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
const char* const kHostApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
const char* const kHostApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
const char* const kHostApplicationWillEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
const char* const kHostApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";

namespace
{
ExitHook s_ExitHook = nullptr;
std::vector<std::function<void()>> s_Queue;
// Blocks may be queued from any thread (the main queue); they run on the main thread.
std::mutex& RunLoopQueueMutex()
{
    static std::mutex mutex;
    return mutex;
}
std::vector<DisplayLink*> s_Links;
// The application's delegate lives as long as the process, as the system's own does.
ApplicationDelegate* s_Delegate = nullptr;
bool s_TerminationRequested = false;

std::map<std::string, ApplicationDelegateFactory>& DelegateClasses()
{
    static std::map<std::string, ApplicationDelegateFactory> classes;
    return classes;
}
} // namespace

void SetExitHook(ExitHook hook) { s_ExitHook = hook; }

void ExitProcess(int code)
{
    if (s_ExitHook != nullptr)
    {
        s_ExitHook(code);
        return;
    }
    fflush(stdout);
    exit(code);
}

void PerformOnNextTurn(std::function<void()> block)
{
    std::lock_guard<std::mutex> lock(RunLoopQueueMutex());
    s_Queue.push_back(std::move(block));
}

int RunLoopTurn()
{
    std::vector<std::function<void()>> turn;
    {
        std::lock_guard<std::mutex> lock(RunLoopQueueMutex());
        turn.swap(s_Queue);
    }
    for (auto& block : turn)
        block();
    return static_cast<int>(turn.size());
}

int PendingRunLoopBlocks()
{
    std::lock_guard<std::mutex> lock(RunLoopQueueMutex());
    return static_cast<int>(s_Queue.size());
}

void ClearRunLoop()
{
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(RunLoopQueueMutex());
        dropped.swap(s_Queue);
    }
}

void DisplayLink::Refresh()
{
    if (m_Paused)
        return;
    const int interval = m_FrameInterval < 1 ? 1 : m_FrameInterval;
    if (++m_Refreshes % interval == 0)
        m_Target();
}

void AddDisplayLink(DisplayLink* link)
{
    if (link != nullptr && std::find(s_Links.begin(), s_Links.end(), link) == s_Links.end())
        s_Links.push_back(link);
}

void RemoveDisplayLink(DisplayLink* link) { s_Links.erase(std::remove(s_Links.begin(), s_Links.end(), link), s_Links.end()); }

void RegisterApplicationDelegateClass(const std::string& name, ApplicationDelegateFactory factory)
{
    DelegateClasses()[name] = factory;
}

void RequestApplicationTermination() { s_TerminationRequested = true; }

int ApplicationMain(const char* delegateClassName, int64_t maxTurns)
{
    auto found = DelegateClasses().find(delegateClassName != nullptr ? delegateClassName : "");
    if (found == DelegateClasses().end() || found->second == nullptr)
    {
        fprintf(stderr, "Unable to instantiate the application delegate: class %s not found\n",
                delegateClassName != nullptr ? delegateClassName : "(null)");
        return 1;
    }
    if (s_Delegate != nullptr)
    {
        fprintf(stderr, "The application main runs once per process\n");
        return 1;
    }
    s_Delegate = found->second().release();
    ApplicationDelegate* delegate = s_Delegate;
    s_TerminationRequested = false;
    HostNotificationCenter& center = HostNotificationCenter::DefaultCenter();
    if (!delegate->didFinishLaunching())
        return 1;
    center.PostNotification(kHostApplicationDidFinishLaunchingNotification, nullptr);
    delegate->didBecomeActive();
    center.PostNotification(kHostApplicationDidBecomeActiveNotification, nullptr);
    for (int64_t turn = 0; !s_TerminationRequested && (maxTurns < 0 || turn < maxTurns); turn++)
    {
        RunLoopTurn();
        // URL connections deliver their callbacks on the main run loop.
        PumpURLConnections(0);
        // A link may go away while another fires: refresh a copy of the list.
        std::vector<DisplayLink*> links = s_Links;
        for (DisplayLink* link : links)
            if (std::find(s_Links.begin(), s_Links.end(), link) != s_Links.end())
                link->Refresh();
    }
    center.PostNotification(kHostApplicationWillTerminateNotification, nullptr);
    delegate->willTerminate();
    s_Links.clear();
    ClearRunLoop();
    return 0;
}
} // namespace host
