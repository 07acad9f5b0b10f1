#pragma once
// The engine view's controllers: OrvelDefaultViewController rotates with the device within the enabled
// orientations (it gets its autorotation methods at run time); four controllers are locked to one
// orientation each. The base forwards rotations to the engine view and posts the main view's lifecycle.
#include <memory>

#include "Platform/Host/HostViewController.h"

class OrvelView;

class OrvelViewControllerBase : public host::HostViewController
{
public:
    static host::HostClass* StaticClass();
    // init: the status-bar methods are added to the base class.
    explicit OrvelViewControllerBase(host::HostClass* hostClass = nullptr);

    void assignOrvelView(std::shared_ptr<OrvelView> view) { _orvelView = std::move(view); }
    OrvelView* orvelView() const { return _orvelView.get(); }

    void WillRotateToInterfaceOrientation(int orientation, double duration) override;
    void DidRotateFromInterfaceOrientation(int fromOrientation) override;
    void ViewWillAppear(bool animated) override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    void ViewDidDisappear(bool animated) override;

private:
    std::shared_ptr<OrvelView> _orvelView;
};

class OrvelDefaultViewController : public OrvelViewControllerBase
{
public:
    static host::HostClass* StaticClass();
    OrvelDefaultViewController() : OrvelViewControllerBase(StaticClass()) {}
};

// The controller class locked to an engine orientation (1 to 4), or null.
host::HostClass* LockedViewControllerClass(int orientation);
std::shared_ptr<OrvelViewControllerBase> MakeLockedViewController(int orientation);

// Methods added at run time (an implementation the class has stays): the autorotation set
// (supportedInterfaceOrientations, shouldAutorotate, and on systems before 6.0
// shouldAutorotateToInterfaceOrientation:) and the status-bar set (prefersStatusBarHidden,
// preferredStatusBarStyle, read once from the information dictionary).
void AddViewControllerAutorotationMethods(host::HostClass* controllerClass);
void AddViewControllerStatusBarMethods(host::HostClass* controllerClass);
// The status-bar answers read once from the information dictionary (tests start over with this).
void ResetStatusBarSettings();

void AttemptRotationToDeviceOrientation();

// Other host objects follow the main view's lifecycle: each of "viewWillAppear:", "viewDidAppear:",
// "viewWillDisappear:" and "viewDidDisappear:" the object responds to is called (with the root view
// controller) when the matching notification is posted.
void ObserveMainViewLifecycle(host::HostObject* object);
void StopObservingMainViewLifecycle(host::HostObject* object);
