#include "Classes/UI/SplashScreen.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/OrvelAppController.h"
#include "Classes/UI/OrvelViewController.h"
#include "Platform/Host/DeviceProfile.h"
#include "Platform/Host/HostSettings.h"
#include "Platform/Host/PlatformQueries.h"

namespace
{
constexpr unsigned kSplashFlexibleWidthAndHeight = 18;

std::shared_ptr<SplashScreen>& SplashSlot()
{
    static std::shared_ptr<SplashScreen> splash;
    return splash;
}

std::shared_ptr<SplashScreenController>& ControllerSlot()
{
    static std::shared_ptr<SplashScreenController> controller;
    return controller;
}

SplashPictureObserver& Observer()
{
    static SplashPictureObserver observer;
    return observer;
}

// The rotation that turns portrait content to the orientation.
host::HostAffineTransform OrientationRotation(int orientation)
{
    switch (orientation)
    {
    case 2: return host::HostAffineTransform::Rotation(M_PI);
    case 3: return host::HostAffineTransform::Rotation(M_PI_2);
    case 4: return host::HostAffineTransform::Rotation(-M_PI_2);
    default: return {};
    }
}

bool IsPad() { return host::GetDeviceProfile().model.rfind("iPad", 0) == 0; }

double ScreenSideOf(double points) { return std::round(points); }
} // namespace

int ConvertInterfaceOrientation(int orientation, int* bit)
{
    const int converted = orientation >= 1 && orientation <= 4 ? orientation : 1;
    if (bit != nullptr)
        *bit = 1 << (converted - 1);
    return converted;
}

int ClampOrientation(int orientation) { return orientation >= 1 && orientation <= 4 ? orientation : 1; }

void OrientView(host::HostViewController* controller, host::HostView* view, int orientation)
{
    if (view == nullptr)
        return;
    host::HostAffineTransform turn = OrientationRotation(orientation);
    if (GetOrvelHostFlags().osAtLeast8_0 && controller != nullptr)
        turn = OrientationRotation(ClampOrientation(controller->GetInterfaceOrientation())).Inverted().Concat(turn);
    const host::HostAffineTransform m = view->GetTransform().Inverted().Concat(turn);
    const host::HostSize size = view->GetBounds();
    view->SetTransform(turn);
    view->SetBounds({std::fabs(size.width * m.a + size.height * m.c), std::fabs(size.width * m.b + size.height * m.d)});
}

host::HostClass* SplashScreen::StaticClass()
{
    static host::HostClass* const cls = host::RegisterHostClass("SplashScreen", host::HostImageView::StaticClass());
    return cls;
}

SplashScreen* SplashScreen::Instance() { return SplashSlot().get(); }

SplashScreen::SplashScreen(host::HostSize frame, bool rotatingPictures, bool usesLaunchFile)
    : host::HostImageView(frame, StaticClass()), m_RotatingPictures(rotatingPictures), m_UsesLaunchFile(usesLaunchFile)
{
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::updateOrientation(int orientation)
{
    const char* orientationPart = "";
    if (m_RotatingPictures)
    {
        if ((orientation == 1 || orientation == 2) && m_PortraitListed)
            orientationPart = "-Portrait";
        else if ((orientation == 3 || orientation == 4) && m_LandscapeListed)
            orientationPart = "-Landscape";
        else
            orientationPart = m_PortraitListed ? "-Portrait" : "-Landscape";
    }
    if (m_UsesLaunchFile)
    {
        if (m_XibView)
            return;
        std::vector<std::shared_ptr<host::HostView>> views = host::LoadNibNamed("LaunchScreen");
        if (!views.empty() && views.front())
        {
            m_XibView = views.front();
            AddSubview(m_XibView);
        }
        return;
    }
    const host::HostScreen* screen = host::GetMainHostScreen();
    const double scale = screen != nullptr ? screen->GetScale() : 1;
    const host::HostSize bounds = screen != nullptr ? screen->GetBounds() : host::HostSize{};
    const bool at7 = GetOrvelHostFlags().osAtLeast7_0;
    char name[128];
    if (IsPad())
    {
        snprintf(name, sizeof(name), "LaunchImage%s%s%s~ipad", at7 ? "-700" : "", orientationPart,
                 std::fmin(scale, 2.0) > 1 ? "@2x" : "");
    }
    else
    {
        const double limited = std::fmin(scale, 3.0);
        const char* scalePart = limited > 2 ? "@3x" : limited > 1 ? "@2x" : "";
        const char* versionPart = at7 ? "-700" : "";
        const char* heightPart = "";
        const double height = ScreenSideOf(bounds.height), width = ScreenSideOf(bounds.width);
        if (height == 568 || width == 568)
            heightPart = "-568h";
        else if (height == 667 || width == 667)
        {
            heightPart = "-667h";
            versionPart = "-800";
            if (scale > 2)
                scalePart = "@2x";
        }
        else if (height == 736 || width == 736)
        {
            heightPart = "-736h";
            versionPart = "-800";
        }
        snprintf(name, sizeof(name), "LaunchImage%s%s%s%s", versionPart, orientationPart, heightPart, scalePart);
    }
    // A missing file gives an empty picture.
    const std::string path = host::PathForResource(name, "png");
    std::shared_ptr<host::HostImage> picture = path.empty() ? nullptr : host::HostImage::WithContentsOfFile(path);
    if (m_ImageView)
        unloadImage();
    m_PictureName = name;
    if (Observer().loaded != nullptr)
        Observer().loaded(m_PictureName, picture.get());
    if (m_ImageView)
        m_ImageView->SetImage(std::move(picture));
    else
    {
        m_ImageView = std::make_shared<host::HostImageView>(std::move(picture));
        AddSubview(m_ImageView);
    }
    LayoutSubviews();
}

void SplashScreen::LayoutSubviews()
{
    host::HostView* shown = m_XibView ? m_XibView.get() : m_ImageView.get();
    if (shown == nullptr)
        return;
    const host::HostSize bounds = GetBounds();
    shown->SetBounds(bounds);
    shown->SetCenter({bounds.width / 2, bounds.height / 2});
}

void SplashScreen::unloadImage()
{
    if (!m_ImageView || m_ImageView->GetImage() == nullptr)
        return;
    m_ImageView->SetImage(nullptr);
    if (Observer().released != nullptr)
        Observer().released(m_PictureName);
}

void SplashScreen::freeSubviews()
{
    if (m_ImageView)
    {
        unloadImage();
        m_ImageView->RemoveFromSuperview();
        m_ImageView.reset();
    }
    if (m_XibView)
    {
        m_XibView->RemoveFromSuperview();
        m_XibView.reset();
    }
}

host::HostClass* SplashScreenController::StaticClass()
{
    static host::HostClass* const cls = [] {
        host::HostClass* c = host::RegisterHostClass("SplashScreenController", host::HostViewController::StaticClass());
        c->AddMethod("shouldAutorotate", [](host::HostObject*, intptr_t) -> intptr_t { return 1; }, "c8@0:4");
        c->AddMethod(
            "supportedInterfaceOrientations",
            [](host::HostObject* self, intptr_t) -> intptr_t {
                auto* controller = dynamic_cast<SplashScreenController*>(self);
                return controller != nullptr ? controller->supportedMask() : 0;
            },
            "I8@0:4");
        return c;
    }();
    return cls;
}

SplashScreenController* SplashScreenController::Instance() { return ControllerSlot().get(); }

SplashScreenController::SplashScreenController() : host::HostViewController(StaticClass()) {}

SplashScreenController::~SplashScreenController() = default;

unsigned SplashScreenController::supportedMask() const
{
    return (m_Portrait ? 2u : 0u) | (m_PortraitUpsideDown ? 4u : 0u) | (m_LandscapeRight ? 8u : 0u) | (m_LandscapeLeft ? 16u : 0u);
}

void SplashScreenController::create(host::HostWindow* window)
{
    std::vector<std::string> listed;
    host::GetInfoDictionaryArray("UISupportedInterfaceOrientations", listed);
    auto isListed = [&listed](const char* name) {
        for (const std::string& item : listed)
            if (item == name)
                return true;
        return false;
    };
    m_Portrait = isListed("UIInterfaceOrientationPortrait");
    m_PortraitUpsideDown = isListed("UIInterfaceOrientationPortraitUpsideDown");
    m_LandscapeRight = isListed("UIInterfaceOrientationLandscapeRight");
    m_LandscapeLeft = isListed("UIInterfaceOrientationLandscapeLeft");
    const host::HostScreen* screen = host::GetMainHostScreen();
    const host::HostSize bounds = screen != nullptr ? screen->GetBounds() : host::HostSize{};
    m_RotatingPictures = IsPad() || ScreenSideOf(bounds.height) == 736 || ScreenSideOf(bounds.width) == 736;
    const char* storyboard = GetLaunchStoryboardName();
    const bool launchFile = storyboard != nullptr && std::string(storyboard) == "LaunchScreen" && GetOrvelHostFlags().osAtLeast8_0 && !IsPad();
    m_LandscapeOnlyLaunchFile = launchFile && !m_Portrait && !m_PortraitUpsideDown;
    if (!m_RotatingPictures && (m_Portrait || m_PortraitUpsideDown))
        m_LandscapeRight = m_LandscapeLeft = false;
    if (launchFile && m_LandscapeRight)
        m_LandscapeLeft = false;

    m_Splash = std::make_shared<SplashScreen>(bounds, m_RotatingPictures, launchFile);
    m_Splash->m_PortraitListed = m_Portrait || m_PortraitUpsideDown;
    m_Splash->m_LandscapeListed = m_LandscapeRight || m_LandscapeLeft;
    m_Splash->SetContentScaleFactor(screen != nullptr ? screen->GetScale() : 1);
    if (m_RotatingPictures)
        m_Splash->SetAutoresizingMask(kSplashFlexibleWidthAndHeight);
    SplashSlot() = m_Splash;
    SetView(m_Splash);
    SetWantsFullScreenLayout(true);
    if (window != nullptr)
    {
        window->AddSubview(m_Splash);
        window->SetRootViewController(std::static_pointer_cast<host::HostViewController>(shared_from_this()));
        window->BringSubviewToFront(m_Splash.get());
    }
    m_Splash->updateOrientation(GetInterfaceOrientation());
    OrientView(this, m_Splash.get(), m_RotatingPictures ? GetInterfaceOrientation() : m_LandscapeOnlyLaunchFile ? 3 : 1);
}

void SplashScreenController::WillRotateToInterfaceOrientation(int orientation, double duration)
{
    if (m_RotatingPictures && m_Splash)
        m_Splash->updateOrientation(orientation);
    host::HostViewController::WillRotateToInterfaceOrientation(orientation, duration);
}

void SplashScreenController::DidRotateFromInterfaceOrientation(int fromOrientation)
{
    if (!m_RotatingPictures && m_Splash)
        OrientView(this, m_Splash.get(), m_LandscapeOnlyLaunchFile ? 3 : 1);
    host::HostViewController::DidRotateFromInterfaceOrientation(fromOrientation);
}

void ShowSplashScreen(host::HostWindow* window)
{
    static const bool statusBarMethods = [] {
        AddViewControllerStatusBarMethods(SplashScreenController::StaticClass());
        return true;
    }();
    (void)statusBarMethods;
    HideSplashScreen();
    ControllerSlot() = std::make_shared<SplashScreenController>();
    ControllerSlot()->create(window);
}

void HideSplashScreen()
{
    if (std::shared_ptr<SplashScreen> splash = SplashSlot())
    {
        splash->RemoveFromSuperview();
        splash->freeSubviews();
        SplashSlot().reset();
    }
    if (std::shared_ptr<SplashScreenController> controller = ControllerSlot())
    {
        controller->SetView(nullptr);
        controller->m_Splash.reset();
        ControllerSlot().reset();
    }
}

void SetSplashPictureObserver(SplashPictureObserver observer) { Observer() = observer; }
