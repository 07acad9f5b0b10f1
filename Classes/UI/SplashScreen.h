#pragma once
// The launch picture shown full-screen from the moment the window exists until the first game frame, in
// the orientation of the system's launch screen, and its controller, which also tells the application
// controller the interface orientation the engine starts in. One of each at a time.
#include <memory>
#include <string>

#include "Platform/Host/HostImageView.h"
#include "Platform/Host/HostViewController.h"

// Interface orientations (1 portrait, 2 upside down, 3 landscape right, 4 landscape left) to the engine's
// number: 1 to 4 stay, anything else is 1. With bit, also its orientation bit (1, 2, 4, 8; 1 otherwise).
int ConvertInterfaceOrientation(int orientation, int* bit = nullptr);
int ClampOrientation(int orientation);
// Turns the view to the orientation relative to the controller's interface orientation, swapping its
// bounds as the turn asks.
void OrientView(host::HostViewController* controller, host::HostView* view, int orientation);

// Removes and releases the splash and its controller; nothing when none is shown.
void HideSplashScreen();

class SplashScreen : public host::HostImageView
{
public:
    static host::HostClass* StaticClass();
    static SplashScreen* Instance();
    SplashScreen(host::HostSize frame, bool rotatingPictures, bool usesLaunchFile);
    ~SplashScreen() override;

    // Loads the launch picture (or the launch interface file) for the interface orientation.
    void updateOrientation(int orientation);
    void LayoutSubviews() override;
    void unloadImage();
    void freeSubviews();

    // The name of the picture last asked for (empty with a launch interface file).
    const std::string& pictureName() const { return m_PictureName; }
    host::HostImageView* imageView() const { return m_ImageView.get(); }
    host::HostView* xibView() const { return m_XibView.get(); }

private:
    friend class SplashScreenController;
    std::shared_ptr<host::HostImageView> m_ImageView;
    std::shared_ptr<host::HostView> m_XibView;
    std::string m_PictureName;
    bool m_RotatingPictures;
    bool m_UsesLaunchFile;
    bool m_PortraitListed = false;
    bool m_LandscapeListed = false;
};

class SplashScreenController : public host::HostViewController
{
public:
    static host::HostClass* StaticClass();
    static SplashScreenController* Instance();
    SplashScreenController();
    ~SplashScreenController() override;

    // Reads the launch settings, builds the splash on the window and makes this the window's root.
    void create(host::HostWindow* window);
    // The interface-orientation mask of the launch settings (2, 4, 8, 16).
    unsigned supportedMask() const;

    void WillRotateToInterfaceOrientation(int orientation, double duration) override;
    void DidRotateFromInterfaceOrientation(int fromOrientation) override;

private:
    friend void HideSplashScreen();
    std::shared_ptr<SplashScreen> m_Splash;
    bool m_Portrait = false, m_PortraitUpsideDown = false, m_LandscapeRight = false, m_LandscapeLeft = false;
    bool m_RotatingPictures = false;
    bool m_LandscapeOnlyLaunchFile = false;
};

void ShowSplashScreen(host::HostWindow* window);

// Told when the splash loads a launch picture (null when the bundle has none of that name) and when it
// releases it; the player logs both.
struct SplashPictureObserver
{
    void (*loaded)(const std::string& name, const host::HostImage* picture) = nullptr;
    void (*released)(const std::string& name) = nullptr;
};
void SetSplashPictureObserver(SplashPictureObserver observer);
