#pragma once
// Stand-ins for the system's ad views: a banner view that sizes itself for its parent and an interstitial ad
// presented from a view controller. No ad network is behind them: tests raise the delegate events (an ad
// loaded, failed, an action begun or finished, an ad unloaded) and read what the wrappers did.
#include <memory>
#include <string>

#include "Platform/Host/HostNotifications.h"
#include "Platform/Host/HostTouch.h"
#include "Platform/Host/HostView.h"

namespace host
{
class HostADBannerView;
class HostADInterstitialAd;
class HostViewController;

class HostADBannerViewDelegate
{
public:
    virtual ~HostADBannerViewDelegate() = default;
    virtual void bannerViewDidLoadAd(HostADBannerView* banner) = 0;
    // Answers whether the action may run.
    virtual bool bannerViewActionShouldBegin(HostADBannerView* banner, bool willLeaveApplication) = 0;
    virtual void bannerViewActionDidFinish(HostADBannerView* banner) = 0;
    virtual void bannerViewDidFailToReceiveAd(HostADBannerView* banner, const HostError& error) = 0;
};

// Ad types of the banner view.
enum HostADType
{
    kHostADTypeBanner = 0,
    kHostADTypeMediumRectangle = 1,
};

// The banner view is also what touch intake sees of it (its frame follows its centre and bounds).
class HostADBannerView : public HostView, public TouchView
{
public:
    // Registered as "ADBannerView".
    static HostClass* StaticClass();
    explicit HostADBannerView(int adType);

    int GetAdType() const { return m_AdType; }
    void SetDelegate(HostADBannerViewDelegate* delegate) { m_Delegate = delegate; }
    HostADBannerViewDelegate* GetDelegate() const { return m_Delegate; }
    void SetHidden(bool hidden) { m_Hidden = hidden; }
    bool IsHidden() const { return m_Hidden; }
    void PlaceAt(HostPoint center, HostSize size);

    // sizeThatFits: the ad's own size (320 x 50 for a banner, 300 x 250 for a medium rectangle, or what a
    // test set), wherever it is asked from.
    bool AnswersSizeThatFits() const { return m_AnswersSizeThatFits; }
    void SetAnswersSizeThatFits(bool answers) { m_AnswersSizeThatFits = answers; }
    HostSize SizeThatFits(HostSize parentSize) const;
    void SetFittingSize(HostSize size) { m_FittingSize = size; }

    // Test drivers: the delegate hears each event; an action answers whether the delegate allowed it.
    void RaiseAdLoaded();
    bool RaiseActionBegin(bool willLeaveApplication);
    void RaiseActionFinished();
    void RaiseFailure(const std::string& description);

private:
    int m_AdType;
    HostADBannerViewDelegate* m_Delegate = nullptr;
    bool m_Hidden = false;
    bool m_AnswersSizeThatFits = true;
    HostSize m_FittingSize;
};

class HostADInterstitialAdDelegate
{
public:
    virtual ~HostADInterstitialAdDelegate() = default;
    virtual void interstitialAdDidLoad(HostADInterstitialAd* ad) = 0;
    virtual bool interstitialAdActionShouldBegin(HostADInterstitialAd* ad, bool willLeaveApplication) = 0;
    virtual void interstitialAdDidFail(HostADInterstitialAd* ad, const HostError& error) = 0;
    virtual void interstitialAdDidUnload(HostADInterstitialAd* ad) = 0;
    virtual void interstitialAdActionDidFinish(HostADInterstitialAd* ad) = 0;
};

class HostADInterstitialAd
{
public:
    HostADInterstitialAd();
    ~HostADInterstitialAd();

    void SetDelegate(HostADInterstitialAdDelegate* delegate) { m_Delegate = delegate; }
    HostADInterstitialAdDelegate* GetDelegate() const { return m_Delegate; }
    // presentFromViewController: remembers the controller it was presented from (tests read it).
    void PresentFromViewController(HostViewController* controller);
    HostViewController* GetPresentedFrom() const { return m_PresentedFrom; }
    int GetPresentCount() const { return m_PresentCount; }

    // Test drivers; an event without a delegate goes nowhere.
    void RaiseLoaded();
    bool RaiseActionBegin(bool willLeaveApplication);
    void RaiseFailure(const std::string& description);
    void RaiseUnloaded();
    void RaiseActionFinished();

    // Interstitial ads alive in the process (tests check that released ones are gone).
    static int LiveCount();

private:
    HostADInterstitialAdDelegate* m_Delegate = nullptr;
    HostViewController* m_PresentedFrom = nullptr;
    int m_PresentCount = 0;
};
} // namespace host
