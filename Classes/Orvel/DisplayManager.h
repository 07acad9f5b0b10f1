#pragma once
// Displays: one DisplayConnection per screen the system reports, with that screen's window, view and
// surface record; the DisplayManager follows screens connecting and disconnecting, gives the engine the
// current list and fans the frame steps and the present out to every display that has a surface.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Classes/Orvel/DisplaySurface.h"
#include "Platform/Host/HostScreen.h"

class GLContext;
namespace host
{
class HostView;
class HostWindow;
struct HostNotification;
} // namespace host

class DisplayConnection
{
public:
    explicit DisplayConnection(host::HostScreen* screen); // init:
    // Drops the surface (all stages), then the view and the window.
    ~DisplayConnection();
    DisplayConnection(const DisplayConnection&) = delete;
    DisplayConnection& operator=(const DisplayConnection&) = delete;

    void updateScreenSize();
    DisplayConnection* createView(bool useForRendering) { return createView(useForRendering, true); }
    DisplayConnection* createView(bool useForRendering, bool showRightAway);
    void shouldShowWindow(bool show);
    void initRendering();
    void recreateSurface(const RenderingSurfaceParams& params);
    void present();
    void requestRenderingResolution(host::HostSize size);
    // A lost OpenGL ES context (a GPU reset): the surface's objects died with it. loseContext drops the
    // context and forgets the surface's object names without deleting them; replaceContext makes a new
    // context in the group of the current first context; rebuildSurfaceObjects remakes every stage of the
    // surface at its settings (the engine's records of it are kept and refilled).
    void loseContext();
    bool replaceContext();
    void rebuildSurfaceObjects();

    host::HostScreen* screen() const { return _screen.get(); }
    host::HostWindow* window() const { return _window.get(); }
    host::HostView* view() const { return _view.get(); }
    host::HostSize screenSize() const { return _screenSize; }
    OrvelDisplaySurfaceBase* surface() const { return _surface; }
    OrvelDisplaySurfaceGLES* surfaceGLES() const;
    OrvelDisplaySurfaceMTL* surfaceMTL() const;
    bool needsRecreateSurface() const { return _needRecreateSurface; }

private:
    bool _needRecreateSurface = false;
    host::HostSize _requestedRenderingSize{-1, -1};
    std::shared_ptr<host::HostScreen> _screen;
    std::shared_ptr<host::HostWindow> _window;
    std::shared_ptr<host::HostView> _view;
    host::HostSize _screenSize;
    OrvelDisplaySurfaceBase* _surface = nullptr;
    std::unique_ptr<GLContext> m_Context; // the surface's context, in the first context's sharegroup
};

class DisplayManager
{
public:
    // Makes the instance; a second call raises an assertion and keeps the first.
    static DisplayManager* Initialize();
    // The instance, made on first call.
    static DisplayManager* Instance();
    // Frees the instance and every connection (process end and tests).
    static void Destroy();

    void registerScreen(host::HostScreen* screen);
    DisplayConnection* display(const host::HostScreen* screen) const;
    bool displayAvailable(const host::HostScreen* screen) const { return display(screen) != nullptr; }
    size_t displayCount() const { return _displayConnection.size(); }
    DisplayConnection* mainDisplay() const { return _mainDisplay; }

    // Every connection with a surface, in registration order.
    void enumerateDisplaysWithBlock(const std::function<void(DisplayConnection&)>& block);
    void updateDisplayListInOrvel();
    void prepareFrameRendering();
    void startFrameRendering();
    void teardownRendering();
    void present();

    void screenDidConnect(const host::HostNotification& notification);
    void screenDidDisconnect(const host::HostNotification& notification);

    // Public for the labelled delete; Destroy is the way to end the instance.
    ~DisplayManager();

private:
    DisplayManager();

    std::vector<std::pair<const host::HostScreen*, std::unique_ptr<DisplayConnection>>> _displayConnection;
    DisplayConnection* _mainDisplay = nullptr;
};

// Engine entry points for displays.
int HostGetDisplayCount();
bool HostIsDisplayAvailable(const host::HostScreen* screen);
void HostGetDisplaySize(const host::HostScreen* screen, int* width, int* height);
// The same for the display at a place of the scripts' display list (the host's screens in the system's order,
// those the manager knows); false, with nothing written, when there is no display at that place.
bool HostGetDisplaySizeAt(int index, int* width, int* height);
void HostGetDisplayRenderBuffers(const host::HostScreen* screen, OrvelRenderSurface* color, OrvelRenderSurface* depth);
void HostSetDisplayRenderingResolution(const host::HostScreen* screen, int width, int height);
GLContext* HostGetMainEAGLContext();
void HostStartFrameRendering();
// Gives the display a view and a surface at its screen's size when it has none yet.
void EnsureDisplayRendering(DisplayConnection* connection);
