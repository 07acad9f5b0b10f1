#pragma once
// The application object of the host layer: process exits that tests can observe, the main run loop's
// queue of blocks for a later turn, the display link that fires at the screen's refresh, and the
// application main that creates the delegate class by name and drives launch, activation, refreshes and
// termination. Main thread only, but for queueing a block.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace host
{
// Ends the process with the code, through the exit hook when one is set (the hook returns and the caller
// backs out), else through exit().
typedef void (*ExitHook)(int code);
void SetExitHook(ExitHook hook);
void ExitProcess(int code);

// Queues a block for a later turn of the main run loop; any thread may queue (the blocks run on the main thread).
void PerformOnNextTurn(std::function<void()> block);
// Runs the blocks queued before this turn (blocks they queue wait for the next); answers how many ran.
int RunLoopTurn();
int PendingRunLoopBlocks();
void ClearRunLoop();

// Fires its target every frameInterval refreshes of the screen while it is not paused.
class DisplayLink
{
public:
    explicit DisplayLink(std::function<void()> target) : m_Target(std::move(target)) {}
    void setFrameInterval(int interval) { m_FrameInterval = interval; }
    int frameInterval() const { return m_FrameInterval; }
    void setPaused(bool paused) { m_Paused = paused; }
    bool isPaused() const { return m_Paused; }
    // One refresh of the screen.
    void Refresh();

private:
    std::function<void()> m_Target;
    int m_FrameInterval = 1;
    int64_t m_Refreshes = 0;
    bool m_Paused = false;
};

// The display links the application refreshes (added to the main run loop).
void AddDisplayLink(DisplayLink* link);
void RemoveDisplayLink(DisplayLink* link);

// What an application delegate answers to.
class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching() { return true; }
    virtual void didBecomeActive() {}
    virtual void willResignActive() {}
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}
    virtual void willTerminate() {}
};

typedef std::unique_ptr<ApplicationDelegate> (*ApplicationDelegateFactory)();
void RegisterApplicationDelegateClass(const std::string& name, ApplicationDelegateFactory factory);

// The application's lifecycle notifications, posted by the application main on the default centre.
extern const char* const kHostApplicationDidFinishLaunchingNotification;  // "UIApplicationDidFinishLaunchingNotification"
extern const char* const kHostApplicationDidBecomeActiveNotification;     // "UIApplicationDidBecomeActiveNotification"
extern const char* const kHostApplicationWillResignActiveNotification;    // "UIApplicationWillResignActiveNotification"
extern const char* const kHostApplicationDidEnterBackgroundNotification;  // "UIApplicationDidEnterBackgroundNotification"
extern const char* const kHostApplicationWillEnterForegroundNotification; // "UIApplicationWillEnterForegroundNotification"
extern const char* const kHostApplicationWillTerminateNotification;       // "UIApplicationWillTerminateNotification"

// Asks the running application to end after the current turn (the delegate gets willTerminate).
void RequestApplicationTermination();

// Creates the delegate class found by name, launches it, activates it, then runs turns of the main run loop
// (queued blocks, then one refresh of every display link) until termination is requested, when the
// delegate is told and 0 is answered. An unknown class name or a failed launch answers 1. When
// maxTurns is not negative, the application terminates after that many turns.
int ApplicationMain(const char* delegateClassName, int64_t maxTurns = -1);
} // namespace host
