#pragma once
// A full-screen interstitial ad presented from a view controller. While it covers the game view the player
// is paused; when the game view is about to show again the player resumes. After the ad unloads or its
// action ends it is reloaded (auto-reload) or released. Nothing in the system makes one.
#include <memory>

#include "Platform/Host/HostAds.h"
#include "Platform/Host/HostClasses.h"

namespace host
{
class HostViewController;
}

class OrvelInterstitialAd : public host::HostObject, public host::HostADInterstitialAdDelegate
{
public:
    // Registered as "OrvelInterstitialAd"; answers "viewDidDisappear:" and "viewWillAppear:".
    static host::HostClass* StaticClass();
    // initWithController:autoReload:. The controller is not kept alive: once it is gone, show does nothing.
    OrvelInterstitialAd(const std::shared_ptr<host::HostViewController>& controller, bool autoReload);
    ~OrvelInterstitialAd() override;

    host::HostADInterstitialAd* view() const { return _view.get(); }
    void show();
    void unloadAD();
    void reloadAD();

    void viewDidDisappear();
    void viewWillAppear();

    void interstitialAdDidLoad(host::HostADInterstitialAd* ad) override;
    bool interstitialAdActionShouldBegin(host::HostADInterstitialAd* ad, bool willLeaveApplication) override;
    void interstitialAdDidFail(host::HostADInterstitialAd* ad, const host::HostError& error) override;
    void interstitialAdDidUnload(host::HostADInterstitialAd* ad) override;
    void interstitialAdActionDidFinish(host::HostADInterstitialAd* ad) override;

    // 0 idle, 1 presented, 2 covering the game view (process-wide).
    static int State();
    static void ResetState();

private:
    void afterAdEnded();

    std::unique_ptr<host::HostADInterstitialAd> _view;
    std::weak_ptr<host::HostViewController> _presentController;
    bool _autoReload;
};
