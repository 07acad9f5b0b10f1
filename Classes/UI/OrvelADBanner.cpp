#include "Classes/UI/OrvelADBanner.h"

#include <cstdio>

#include "Classes/Orvel/HostAdEntries.h"
#include "Classes/Orvel/HostEngineEntries.h"
#include "Classes/OrvelAppController.h"
#include "Classes/UI/OrvelView.h"
#include "Platform/Host/HostNotificationCenter.h"

namespace
{
constexpr unsigned kAdBannerAutoresizingMask = 18; // flexible width and height
AdPauseFunction s_AdPauseFunction = nullptr;
} // namespace

void SetAdPauseFunction(AdPauseFunction function) { s_AdPauseFunction = function; }

void PausePlayerForAd(bool paused)
{
    if (s_AdPauseFunction != nullptr)
        s_AdPauseFunction(paused);
    else
        HostSetPaused(paused);
}

void RereadOrientationAfterAd()
{
    if (OrvelAppController* app = OrvelAppController::GetApplicationDelegate())
        app->updateOrientationFromController(app->rootViewController());
}

OrvelADBanner::OrvelADBanner(host::HostView* parent, int32_t layout, int adType)
    : _view(std::make_shared<host::HostADBannerView>(adType)), _bannerLayout(layout)
{
    if (host::HostScreen* screen = host::GetMainHostScreen())
        _view->SetContentScaleFactor(screen->GetScale());
    if (parent != nullptr)
        _view->SetBounds(parent->GetBounds());
    _view->SetAutoresizingMask(kAdBannerAutoresizingMask);
    _view->SetDelegate(this);
    if (parent != nullptr)
        parent->AddSubview(_view);
    layoutBannerImpl();

    host::HostNotificationCenter& center = host::HostNotificationCenter::DefaultCenter();
    center.AddObserver(this, kOrvelViewWillRotate, [this](const host::HostNotification&) { orientationWillChange(); });
    center.AddObserver(this, kOrvelViewDidRotate, [this](const host::HostNotification&) { orientationDidChange(); });
    HostSetViewTouchPolicy(_view.get(), 1);
}

OrvelADBanner::~OrvelADBanner()
{
    host::HostNotificationCenter::DefaultCenter().RemoveObserver(this);
    HostForgetViewTouchPolicy(_view.get());
    _view->SetDelegate(nullptr);
    _view->RemoveFromSuperview();
}

void OrvelADBanner::layoutBanner(int32_t layout)
{
    _bannerLayout = layout;
    layoutBannerImpl();
}

void OrvelADBanner::positionForUserLayout(host::HostPoint center)
{
    _userLayoutCenter = center;
    layoutBannerImpl();
}

void OrvelADBanner::showBanner(bool show)
{
    _view->SetHidden(false);
    _showingBanner = show;
    layoutBannerImpl();
}

void OrvelADBanner::orientationWillChange() { _view->SetHidden(true); }

void OrvelADBanner::orientationDidChange()
{
    if (_showingBanner)
        _view->SetHidden(false);
    layoutBannerImpl();
}

void OrvelADBanner::layoutBannerImpl()
{
    host::HostView* parent = _view->GetSuperview();
    if (parent == nullptr)
        return;
    const host::HostSize parentSize = parent->GetBounds();
    const host::HostSize size = _view->AnswersSizeThatFits() ? _view->SizeThatFits(parentSize) : _view->GetBounds();
    const bool mediumRect = _view->GetAdType() == host::kHostADTypeMediumRectangle;
    const bool manual = _bannerLayout == kManualLayout;

    // A standard banner is always centred horizontally and sits at the top or the bottom.
    double x = parentSize.width / 2;
    if (manual)
        x = mediumRect ? _userLayoutCenter.x : parentSize.width / 2;
    else if (mediumRect)
    {
        switch ((_bannerLayout >> 2) & 3)
        {
        case 0: x = size.width / 2; break;
        case 1: x = parentSize.width - size.width / 2; break;
        case 2: x = parentSize.width / 2; break;
        default: x = _userLayoutCenter.x; break;
        }
    }

    // A hidden banner waits below the parent's bottom edge.
    double y = parentSize.height + size.height;
    if (_showingBanner && manual)
        y = _userLayoutCenter.y;
    else if (_showingBanner)
    {
        switch (_bannerLayout & (mediumRect ? 3 : 1))
        {
        case 0: y = size.height / 2; break;
        case 1: y = parentSize.height - size.height / 2; break;
        case 2: y = parentSize.height / 2; break;
        default: y = _userLayoutCenter.y; break;
        }
    }
    _view->PlaceAt({x, y}, size);
    parent->LayoutSubviews();
}

void OrvelADBanner::bannerViewDidLoadAd(host::HostADBannerView*) { HostBannerWasLoaded(); }

bool OrvelADBanner::bannerViewActionShouldBegin(host::HostADBannerView*, bool willLeaveApplication)
{
    if (!willLeaveApplication)
        PausePlayerForAd(true);
    return true;
}

void OrvelADBanner::bannerViewActionDidFinish(host::HostADBannerView*)
{
    RereadOrientationAfterAd();
    PausePlayerForAd(false);
    HostBannerWasClicked();
}

void OrvelADBanner::bannerViewDidFailToReceiveAd(host::HostADBannerView*, const host::HostError& error)
{
    printf("ADBannerView error: %s\n", error.localizedDescription.value_or("(null)").c_str());
    _showingBanner = false;
    layoutBannerImpl();
}
