#include "Platform/Host/HostAds.h"

#include <atomic>

namespace host
{
namespace
{
std::atomic<int> s_HostAdsLiveInterstitials{0};

HostError HostAdsError(const std::string& description)
{
    HostError error;
    error.domain = "ADErrorDomain";
    error.localizedDescription = description;
    return error;
}
} // namespace

HostClass* HostADBannerView::StaticClass()
{
    static HostClass* const cls = RegisterHostClass("ADBannerView", HostView::StaticClass());
    return cls;
}

HostADBannerView::HostADBannerView(int adType)
    : HostView(HostSize{}, StaticClass()), TouchView(0, 0, 0, 0), m_AdType(adType),
      m_FittingSize(adType == kHostADTypeMediumRectangle ? HostSize{300, 250} : HostSize{320, 50})
{
}

void HostADBannerView::PlaceAt(HostPoint center, HostSize size)
{
    SetCenter(center);
    SetBounds(size);
    SetFrame(center.x - size.width / 2, center.y - size.height / 2, size.width, size.height);
}

HostSize HostADBannerView::SizeThatFits(HostSize) const { return m_FittingSize; }

void HostADBannerView::RaiseAdLoaded()
{
    if (m_Delegate != nullptr)
        m_Delegate->bannerViewDidLoadAd(this);
}

bool HostADBannerView::RaiseActionBegin(bool willLeaveApplication)
{
    return m_Delegate != nullptr && m_Delegate->bannerViewActionShouldBegin(this, willLeaveApplication);
}

void HostADBannerView::RaiseActionFinished()
{
    if (m_Delegate != nullptr)
        m_Delegate->bannerViewActionDidFinish(this);
}

void HostADBannerView::RaiseFailure(const std::string& description)
{
    if (m_Delegate != nullptr)
        m_Delegate->bannerViewDidFailToReceiveAd(this, HostAdsError(description));
}

HostADInterstitialAd::HostADInterstitialAd() { ++s_HostAdsLiveInterstitials; }
HostADInterstitialAd::~HostADInterstitialAd() { --s_HostAdsLiveInterstitials; }

int HostADInterstitialAd::LiveCount() { return s_HostAdsLiveInterstitials.load(); }

void HostADInterstitialAd::PresentFromViewController(HostViewController* controller)
{
    m_PresentedFrom = controller;
    ++m_PresentCount;
}

void HostADInterstitialAd::RaiseLoaded()
{
    if (m_Delegate != nullptr)
        m_Delegate->interstitialAdDidLoad(this);
}

bool HostADInterstitialAd::RaiseActionBegin(bool willLeaveApplication)
{
    return m_Delegate != nullptr && m_Delegate->interstitialAdActionShouldBegin(this, willLeaveApplication);
}

void HostADInterstitialAd::RaiseFailure(const std::string& description)
{
    if (m_Delegate != nullptr)
        m_Delegate->interstitialAdDidFail(this, HostAdsError(description));
}

void HostADInterstitialAd::RaiseUnloaded()
{
    if (m_Delegate != nullptr)
        m_Delegate->interstitialAdDidUnload(this);
}

void HostADInterstitialAd::RaiseActionFinished()
{
    if (m_Delegate != nullptr)
        m_Delegate->interstitialAdActionDidFinish(this);
}
} // namespace host
