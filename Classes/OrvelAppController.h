#pragma once
// The application controller: owner of the engine's main view, the root view controller and the main
// display. Only the members the display and view code uses are declared here; the launch sequence and the
// frame driver add theirs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Host/HostApplicationMain.h"

class DisplayConnection;
class OrvelView;
namespace host
{
class HostObject;
class PropertyValue;
struct HostError;
struct LocalNotification;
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
    bool osAtLeast7_0 = true;
    bool osAtLeast8_0 = true;
    bool osAtLeast8_1 = true;
    bool osAtLeast8_2 = true;
    bool osAtLeast9_0 = true;
};
OrvelHostFlags& GetOrvelHostFlags();

// The main view's content orientation (1 to 4); 1 without a main view.
int GetContentOrientation();

// Sends the selector to the application delegate's render plug-in when it answers it; the result, or 0.
intptr_t CallRenderDelegate(const char* selector);
intptr_t CallRenderDelegateWithArg(const char* selector, intptr_t argument);

// Names of the notifications the controller posts for plug-ins.
extern const char* const kOrvelDidReceiveLocalNotification;
extern const char* const kOrvelDidReceiveRemoteNotification;
extern const char* const kOrvelDidRegisterForRemoteNotificationsWithDeviceToken;
extern const char* const kOrvelDidFailToRegisterForRemoteNotificationsWithError;
extern const char* const kOrvelOnOpenURL;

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
    // Notifications for the application: posted for plug-ins, then handed to the engine.
    void didReceiveLocalNotification(const host::LocalNotification& notification);
    void didReceiveRemoteNotification(const host::PropertyValue& payload);
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::vector<uint8_t>& token);
    void didFailToRegisterForRemoteNotificationsWithError(const host::HostError& error);
    // A URL handed to the application: posted for plug-ins with the values present; always YES.
    bool openURL(const std::optional<std::string>& url, const std::optional<std::string>& sourceApplication,
                 const std::optional<host::PropertyValue>& annotation);

    // The render plug-in (null unless one is set).
    std::shared_ptr<host::HostObject> renderDelegate;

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
