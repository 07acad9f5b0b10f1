// The banner and interstitial ad wrappers on the ad stand-ins, with stand-in script classes ADBannerView and
// ADInterstitialAd whose static event methods record that they ran.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/OrvelADBanner.h"
#include "Classes/UI/OrvelInterstitialAd.h"
#include "Classes/UI/OrvelView.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostViewController.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/ScriptBindings/HostNotifications.h"
#include "Tests/Support/EngineTestStart.h"

namespace adtest
{
std::vector<std::string>& AdScriptEvents()
{
    static std::vector<std::string> events;
    return events;
}

class ADBannerView : public System::Object
{
    ORVEL_CLASS(ADBannerView)
public:
    static void FireBannerWasClicked() { AdScriptEvents().push_back("banner clicked"); }
    static void FireBannerWasLoaded() { AdScriptEvents().push_back("banner loaded"); }
};

class ADInterstitialAd : public System::Object
{
    ORVEL_CLASS(ADInterstitialAd)
public:
    static void FireInterstitialWasLoaded() { AdScriptEvents().push_back("interstitial loaded"); }
};

ORVEL_DEFINE_CLASS(ADBannerView, System::Object, "OrvelEngine.dll", "OrvelEngine", "ADBannerView")
{
    ORVEL_METHOD(FireBannerWasClicked);
    ORVEL_METHOD(FireBannerWasLoaded);
}

ORVEL_DEFINE_CLASS(ADInterstitialAd, System::Object, "OrvelEngine.dll", "OrvelEngine", "ADInterstitialAd")
{
    ORVEL_METHOD(FireInterstitialWasLoaded);
}
} // namespace adtest

namespace
{
using adtest::AdScriptEvents;

// What the ads asked of the player: 2 paused, 0 running.
int& AdPauseState()
{
    static int state = 0;
    return state;
}

// A scripting manager whose table holds the stand-in ad classes' event methods, so that delivered flags
// reach them.
class AdScriptingManager
{
public:
    AdScriptingManager()
    {
        m_Manager = static_cast<MonoManager*>(Object::CreateObjectByClassID(MonoManager::kClassID, 0, kMemManager, kCreateObjectDefault));
        SetGlobalManager(kMonoManager, m_Manager);
        CommonScriptingClasses& common = m_Manager->GetCommonClasses();
        const managed::ClassRecord* banner = managed::ClassFromFullName("OrvelEngine.ADBannerView");
        const managed::ClassRecord* interstitial = managed::ClassFromFullName("OrvelEngine.ADInterstitialAd");
        common.adBannerViewFireBannerWasClicked = FindMethodByName(banner, "FireBannerWasClicked", 0);
        common.adBannerViewFireBannerWasLoaded = FindMethodByName(banner, "FireBannerWasLoaded", 0);
        common.adInterstitialAdFireInterstitialWasLoaded = FindMethodByName(interstitial, "FireInterstitialWasLoaded", 0);
    }
    ~AdScriptingManager()
    {
        SetGlobalManager(kMonoManager, nullptr);
        DeleteObjectImmediately(m_Manager);
    }
    AdScriptingManager(const AdScriptingManager&) = delete;
    AdScriptingManager& operator=(const AdScriptingManager&) = delete;

private:
    MonoManager* m_Manager;
};

class AdsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const bool initialized = [] {
            StartEngineForTests();
            return true;
        }();
        (void)initialized;
        DeliverHostNotifications(); // flags left by other tests
        AdScriptEvents().clear();
        AdPauseState() = 0;
        SetAdPauseFunction([](bool paused) { AdPauseState() = paused ? 2 : 0; });
        OrvelInterstitialAd::ResetState();
        m_Parent = std::make_shared<host::HostView>(host::HostSize{480, 320});
    }
    void TearDown() override
    {
        SetAdPauseFunction(nullptr);
        OrvelInterstitialAd::ResetState();
    }

    std::shared_ptr<host::HostView> m_Parent;
};

struct BannerPlacementCase
{
    const char* name;
    int adType;
    int32_t layout;
    bool showing;
    host::HostPoint expectedCenter;
};

TEST_F(AdsTest, BannersArePlacedByTypeLayoutAndVisibility)
{
    // Parent 480 x 320; a banner is 320 x 50, a medium rectangle 300 x 250; the manual point is (100, 60).
    const BannerPlacementCase cases[] = {
        {"standard layout 5: bottom, centred", host::kHostADTypeBanner, 5, true, {240, 295}},
        {"standard layout 2: only bit 0 counts, top", host::kHostADTypeBanner, 2, true, {240, 25}},
        {"standard manual: centred, at the manual y", host::kHostADTypeBanner, -1, true, {240, 60}},
        {"medium layout 6: right edge, centred vertically", host::kHostADTypeMediumRectangle, 6, true, {330, 160}},
        {"medium layout 0: top left", host::kHostADTypeMediumRectangle, 0, true, {150, 125}},
        {"medium layout 15: manual coordinates", host::kHostADTypeMediumRectangle, 15, true, {100, 60}},
        {"medium manual", host::kHostADTypeMediumRectangle, -1, true, {100, 60}},
        {"not shown: below the parent", host::kHostADTypeBanner, 5, false, {240, 370}},
        {"medium not shown: below the parent", host::kHostADTypeMediumRectangle, 6, false, {330, 570}},
    };
    for (const BannerPlacementCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        OrvelADBanner banner(m_Parent.get(), c.layout, c.adType);
        EXPECT_EQ(banner.view()->GetSuperview(), m_Parent.get());
        EXPECT_EQ(banner.view()->GetAutoresizingMask(), 18u);
        banner.positionForUserLayout({100, 60});
        banner.showBanner(c.showing);
        EXPECT_EQ(banner.adVisible(), c.showing);
        EXPECT_DOUBLE_EQ(banner.view()->GetCenter().x, c.expectedCenter.x);
        EXPECT_DOUBLE_EQ(banner.view()->GetCenter().y, c.expectedCenter.y);
        EXPECT_EQ(banner.view()->GetBounds(), banner.view()->SizeThatFits(m_Parent->GetBounds()));
    }
    EXPECT_TRUE(m_Parent->GetSubviews().empty()) << "released banners leave their parent";
}

TEST_F(AdsTest, BannerWithoutSizeThatFitsKeepsItsSizeAndFollowsNewLayouts)
{
    OrvelADBanner banner(m_Parent.get(), 0);
    // A view that does not answer sizeThatFits: keeps the size it has.
    banner.view()->SetAnswersSizeThatFits(false);
    banner.view()->SetBounds({200, 40});
    banner.showBanner(true);
    EXPECT_EQ(banner.view()->GetBounds(), (host::HostSize{200, 40}));
    EXPECT_DOUBLE_EQ(banner.view()->GetCenter().y, 20);
    banner.view()->SetAnswersSizeThatFits(true);
    banner.layoutBanner(1);
    EXPECT_DOUBLE_EQ(banner.view()->GetCenter().y, 295);
}

TEST_F(AdsTest, AFailedBannerMovesBelowTheParentAndRotationsHideIt)
{
    OrvelADBanner banner(m_Parent.get(), 1);
    banner.showBanner(true);
    ASSERT_DOUBLE_EQ(banner.view()->GetCenter().y, 295);

    host::HostNotificationCenter& center = host::HostNotificationCenter::DefaultCenter();
    center.PostNotification(kOrvelViewWillRotate, nullptr);
    EXPECT_TRUE(banner.view()->IsHidden());
    m_Parent->SetBounds({320, 480});
    center.PostNotification(kOrvelViewDidRotate, nullptr);
    EXPECT_FALSE(banner.view()->IsHidden());
    EXPECT_DOUBLE_EQ(banner.view()->GetCenter().x, 160);
    EXPECT_DOUBLE_EQ(banner.view()->GetCenter().y, 455);

    testing::internal::CaptureStdout();
    banner.view()->RaiseFailure("no inventory");
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ADBannerView error: no inventory\n");
    EXPECT_FALSE(banner.adVisible());
    EXPECT_DOUBLE_EQ(banner.view()->GetCenter().y, 530);

    // Not showing: a rotation hides it and leaves it hidden.
    center.PostNotification(kOrvelViewWillRotate, nullptr);
    center.PostNotification(kOrvelViewDidRotate, nullptr);
    EXPECT_TRUE(banner.view()->IsHidden());
}

TEST_F(AdsTest, AnInAppBannerActionPausesAndItsEndResumesAndRaisesClickedOnceAtTheNextFrame)
{
    AdScriptingManager scripts;
    auto banner = std::make_unique<OrvelADBanner>(m_Parent.get(), 1);
    host::HostADBannerView* view = banner->view();

    EXPECT_TRUE(view->RaiseActionBegin(false));
    EXPECT_EQ(AdPauseState(), 2);
    view->RaiseActionFinished();
    EXPECT_EQ(AdPauseState(), 0);
    EXPECT_TRUE(AdScriptEvents().empty()) << "scripts hear of it at the next frame";
    view->RaiseAdLoaded();
    DeliverHostNotifications();
    EXPECT_EQ(AdScriptEvents(), (std::vector<std::string>{"banner clicked", "banner loaded"}));
    DeliverHostNotifications();
    EXPECT_EQ(AdScriptEvents().size(), 2u) << "delivered once";

    // An action that leaves the application is allowed without pausing.
    EXPECT_TRUE(view->RaiseActionBegin(true));
    EXPECT_EQ(AdPauseState(), 0);
    banner.reset();
    EXPECT_TRUE(m_Parent->GetSubviews().empty());
}

TEST_F(AdsTest, InterstitialPausesWhileCoveringTheGameViewAndReloadsOrReleasesAfterwards)
{
    AdScriptingManager scripts;
    auto controller = std::make_shared<host::HostViewController>();
    const int liveBefore = host::HostADInterstitialAd::LiveCount();
    host::HostNotificationCenter& center = host::HostNotificationCenter::DefaultCenter();
    const size_t observersBefore = center.GetObserverCount(kOrvelMainViewDidDisappear);
    {
        OrvelInterstitialAd ad(controller, true);
        // Game view lifecycle before show: nothing.
        center.PostNotification(kOrvelMainViewDidDisappear, nullptr);
        EXPECT_EQ(AdPauseState(), 0);

        ad.show();
        EXPECT_EQ(ad.view()->GetPresentedFrom(), controller.get());
        EXPECT_EQ(OrvelInterstitialAd::State(), 1);
        center.PostNotification(kOrvelMainViewDidDisappear, nullptr);
        EXPECT_EQ(AdPauseState(), 2);
        EXPECT_EQ(OrvelInterstitialAd::State(), 2);
        center.PostNotification(kOrvelMainViewWillAppear, nullptr);
        EXPECT_EQ(AdPauseState(), 0);
        EXPECT_EQ(OrvelInterstitialAd::State(), 0);

        ad.view()->RaiseLoaded();
        DeliverHostNotifications();
        EXPECT_EQ(AdScriptEvents(), std::vector<std::string>{"interstitial loaded"});
        EXPECT_TRUE(ad.view()->RaiseActionBegin(false));

        // Auto-reload: a new ad after the action, and after a failure (which is logged).
        host::HostADInterstitialAd* first = ad.view();
        first->RaiseActionFinished();
        ASSERT_NE(ad.view(), nullptr);
        EXPECT_EQ(ad.view()->GetPresentCount(), 0) << "a fresh ad";
        testing::internal::CaptureStdout();
        ad.view()->RaiseFailure("throttled");
        fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "ADInterstitialAd error: throttled\n");
        ASSERT_NE(ad.view(), nullptr);
        EXPECT_EQ(host::HostADInterstitialAd::LiveCount(), liveBefore + 1);
    }
    EXPECT_EQ(host::HostADInterstitialAd::LiveCount(), liveBefore);
    EXPECT_EQ(center.GetObserverCount(kOrvelMainViewDidDisappear), observersBefore);

    // Without auto-reload an unloaded ad is released; showing then does nothing.
    OrvelInterstitialAd once(controller, false);
    once.view()->RaiseUnloaded();
    EXPECT_EQ(once.view(), nullptr);
    once.show();
    EXPECT_EQ(OrvelInterstitialAd::State(), 0);
}

TEST_F(AdsTest, InterstitialPresentingAfterItsControllerIsGoneDoesNothing)
{
    auto controller = std::make_shared<host::HostViewController>();
    OrvelInterstitialAd ad(controller, false);
    controller.reset();
    ad.show();
    EXPECT_EQ(ad.view()->GetPresentCount(), 0);
    EXPECT_EQ(OrvelInterstitialAd::State(), 0);
    host::HostNotificationCenter::DefaultCenter().PostNotification(kOrvelMainViewDidDisappear, nullptr);
    EXPECT_EQ(AdPauseState(), 0);
}
} // namespace
