#pragma once
// The application controller: owner of the engine's main view, the root view controller and the main
// display. Only the members the display and view code uses are declared here; the launch sequence and the
// frame driver add theirs.
#include <memory>

#include "Platform/Host/HostApplicationMain.h"

class DisplayConnection;
class OrvelView;
namespace host
{
class HostView;
class HostViewController;
class HostWindow;
} // namespace host

// Process-wide host flags (main thread only).
struct OrvelHostFlags
{
    bool engineStarted = false;
    bool resignedActive = false;
    bool skipPresent = false;
    bool startScheduled = false;
    // The running system version is at least the named one.
    bool osAtLeast6_0 = true;
    bool osAtLeast8_0 = true;
};
OrvelHostFlags& GetOrvelHostFlags();

class OrvelAppController : public host::ApplicationDelegate
{
public:
    OrvelAppController();
    ~OrvelAppController() override;
    OrvelAppController(const OrvelAppController&) = delete;
    OrvelAppController& operator=(const OrvelAppController&) = delete;

    // The application delegate: the controller made last and still alive, or null.
    static OrvelAppController* GetApplicationDelegate();

    std::shared_ptr<OrvelView> orvelView;
    std::shared_ptr<host::HostView> rootView;
    std::shared_ptr<host::HostViewController> rootController;
    DisplayConnection* mainDisplay = nullptr;
    // The main display connection's window (the connection owns it).
    host::HostWindow* window() const;
    host::HostViewController* rootViewController() const { return rootController.get(); }

    std::unique_ptr<host::DisplayLink> displayLink;

    // Application events, in the order the system sends them.
    bool didFinishLaunching() override;
    void didBecomeActive() override;
    // The second start-up stage, on a later run-loop turn after the first activation.
    void startOrvel();
    void willResignActive() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    void didReceiveMemoryWarning();
    void willTerminate() override;
    // Empty hooks a subclass may fill.
    virtual void preStartOrvel() {}
    virtual void shouldAttachRenderDelegate() {}

    // Frame driver and rendering API choice.
    void createDisplayLink();
    void repaintDisplayLink();
    bool paused() const;
    void setPaused(bool paused);
    void selectRenderingAPI();
    int renderingAPI() const;
    void callbackGfxInited();
    void callbackPresent();
    void callbackFramerateChange(int framesPerSecond);

    // One frame of the frame driver: orientation request, surface check, then the engine frame unless paused.
    void repaint();

    // View handling.
    host::HostView* initOrvelView();
    virtual std::shared_ptr<host::HostView> initOrvelViewImpl();
    void createViewHierarchy();
    virtual void createViewHierarchyImpl();
    std::shared_ptr<host::HostViewController> createRootViewController();
    std::shared_ptr<host::HostViewController> createAutorotatingOrvelViewController();
    std::shared_ptr<host::HostViewController> createOrvelViewControllerForOrientation(int orientation);
    void releaseViewHierarchy();
    void showGameUI();
    void transitionToViewController(std::shared_ptr<host::HostViewController> controller);
    void checkOrientationRequest();
    void orientOrvel(int orientation);
    void onForcedOrientation(int orientation);
    void updateOrientationFromController(host::HostViewController* controller);

private:
    bool m_AutorotationInForce = false;
};
