#pragma once
// The engine's views: OrvelRenderingView, whose layer class is chosen once per process for the rendering
// API, and OrvelView, the main view the engine draws into. OrvelView reports its drawable size, asks for
// its surface to be rebuilt when its size changes, and posts rotation notifications.
#include <memory>

#include "Platform/Host/HostTouch.h"
#include "Platform/Host/HostView.h"

// Orientation conversions between the engine and the interface: 1 to 4 stay, anything else is portrait.
int ConvertToOrvelScreenOrientation(int orientation);
int ConvertToIosScreenOrientation(int orientation);

class OrvelRenderingView : public host::HostView
{
public:
    static host::HostClass* StaticClass();
    explicit OrvelRenderingView(host::HostSize frame, host::HostClass* hostClass = nullptr);
    // Installs the layer class for the API: "CAEAGLLayer" for OpenGL ES, the class "CAMetalLayer" of the
    // QuartzCore framework for Metal, none for other values. Call before any view exists.
    static void InitializeForAPI(int api);
};

class OrvelView : public OrvelRenderingView
{
public:
    static host::HostClass* StaticClass();
    OrvelView(host::HostSize frame, double scaleFactor);
    explicit OrvelView(host::HostSize frame) : OrvelView(frame, 1.0) {}
    // Frame = the main screen's bounds, scale = its native scale (its scale where it has none).
    static std::shared_ptr<OrvelView> initFromMainScreen();

    void LayoutSubviews() override;
    void onUpdateSurfaceSize(host::HostSize size);
    void willRotateTo(int orientation);
    void didRotate();
    int contentOrientation() const { return _curOrientation; }
    void recreateGLESSurfaceIfNeeded();
    void recreateGLESSurface();

    // Touch batches from the window system go to the engine's touch intake.
    void touchesBegan(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches);
    void touchesMoved(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches);
    void touchesEnded(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches);
    void touchesCancelled(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches);
    // The view as touches see it: placed at the window's origin, its bounds in points.
    const host::TouchView& touchView() const { return _touchView; }

    host::HostSize surfaceSize() const { return _surfaceSize; }
    bool recreateViewPending() const { return _recreateView; }

private:
    void initImpl(host::HostSize frame, double scaleFactor);

    host::HostSize _surfaceSize;
    host::TouchView _touchView{0, 0, 0, 0};
    int _curOrientation = 0;
    bool _recreateView = false;
    // The quality setting's sample count the surface was last rebuilt for (-1: not rebuilt here yet). A
    // plug-in may build it with another count; the setting is what a later check compares with.
    int _rebuiltForSamples = -1;
};

// Names of the notifications the views and controllers post.
extern const char* const kOrvelViewWillRotate;
extern const char* const kOrvelViewDidRotate;
extern const char* const kOrvelMainViewWillAppear;
extern const char* const kOrvelMainViewDidAppear;
extern const char* const kOrvelMainViewWillDisappear;
extern const char* const kOrvelMainViewDidDisappear;
