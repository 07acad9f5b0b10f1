#pragma once
// A banner ad placed in a parent view at a layout position and kept there across rotations. The player is
// paused while the user is inside an ad; loaded and clicked banners reach scripts a frame later. Nothing
// in the system makes one: a host that shows ads creates it.
#include <cstdint>
#include <memory>

#include "Platform/Host/HostAds.h"

// After an ad's action the application takes the root view controller's orientation again.
void RereadOrientationAfterAd();

// How ads pause and resume the player (HostSetPaused by default; tests record it instead).
using AdPauseFunction = void (*)(bool paused);
void SetAdPauseFunction(AdPauseFunction function);
void PausePlayerForAd(bool paused);

class OrvelADBanner : public host::HostADBannerViewDelegate
{
public:
    // -1: centred at the manual point. Otherwise bits 0-1 the vertical place, bits 2-3 the horizontal one,
    // each 0 top/left edge, 1 bottom/right edge, 2 centre, 3 the manual coordinate.
    static constexpr int32_t kManualLayout = -1;

    // initWithParent:layout:type: (type 0 is a standard banner, 1 a medium rectangle).
    OrvelADBanner(host::HostView* parent, int32_t layout, int adType = host::kHostADTypeBanner);
    ~OrvelADBanner() override;
    OrvelADBanner(const OrvelADBanner&) = delete;
    OrvelADBanner& operator=(const OrvelADBanner&) = delete;

    host::HostADBannerView* view() const { return _view.get(); }
    bool adVisible() const { return _showingBanner; }
    void layoutBanner(int32_t layout);
    void positionForUserLayout(host::HostPoint center);
    void showBanner(bool show);

    void orientationWillChange();
    void orientationDidChange();

    void bannerViewDidLoadAd(host::HostADBannerView* banner) override;
    bool bannerViewActionShouldBegin(host::HostADBannerView* banner, bool willLeaveApplication) override;
    void bannerViewActionDidFinish(host::HostADBannerView* banner) override;
    void bannerViewDidFailToReceiveAd(host::HostADBannerView* banner, const host::HostError& error) override;

private:
    void layoutBannerImpl();

    std::shared_ptr<host::HostADBannerView> _view;
    host::HostPoint _userLayoutCenter{0, 0};
    int32_t _bannerLayout;
    bool _showingBanner = false;
};
