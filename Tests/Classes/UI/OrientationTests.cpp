#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostSettings.h"
#include "Classes/Orvel/EngineHostEntries.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Tests/Classes/HostTestState.h"

namespace
{
// The application controller after launch and showGameUI, on the recording Metal layer, asking the engine's
// screen manager for orientations and sizes.
class OrientationTest : public ::testing::Test
{
protected:
    void SetUp() override { Launch(true); }

    void Launch(bool atLeast8)
    {
        PrepareMetalLaunch(MakeScreen(160, 240, 2));
        GetOrvelHostFlags().osAtLeast8_0 = atLeast8;
        // No device to wait for here: the wait is counted instead.
        GetHostEntries().HostFinishRendering = [] { ++GetHostStandIn().finishRenderingCalls; };
        m_App = std::make_unique<OrvelAppController>();
        BuildLaunchHierarchy(*m_App);
        m_App->showGameUI();
    }

    void TearDown() override
    {
        DisplayManager::Destroy();
        m_App.reset();
        ReleaseScreenManager();
        ResetScreenValues();
        ResetHostLayerState();
    }

    unsigned RootMask() { return m_App->rootViewController()->SupportedInterfaceOrientations(); }

    std::unique_ptr<OrvelAppController> m_App;
};

TEST_F(OrientationTest, LaunchBuildsTheHierarchyAndShowsTheGame)
{
    EXPECT_EQ(GetLastOrvelHostAssertion(), std::string());
    ASSERT_NE(m_App->orvelView, nullptr);
    EXPECT_EQ(m_App->rootView, m_App->orvelView);
    EXPECT_EQ(m_App->window()->GetRootViewController(), m_App->rootViewController());
    EXPECT_TRUE(m_App->window()->IsKeyWindow());
    EXPECT_EQ(m_App->orvelView->GetAutoresizingMask(), 18u);
    EXPECT_TRUE(m_App->orvelView->IsExclusiveTouch());
    EXPECT_TRUE(GetOrvelHostFlags().engineStarted);
    EXPECT_FALSE(GetOrvelHostFlags().skipPresent);
    EXPECT_TRUE(host::HostApplication::Shared().AreAnimationsEnabled());
    EXPECT_NE(dynamic_cast<metal::MetalLayer*>(m_App->orvelView->GetLayer()), nullptr);
    // The surface was built at the drawable size, and the back buffer is its engine pair.
    const OrvelDisplaySurfaceBase* surface = m_App->mainDisplay->surface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->systemWidth, 320u);
    EXPECT_EQ(surface->systemHeight, 480u);
    EXPECT_EQ(GetHostStandIn().backBufferColor, surface->engineColorBuffer);
    // The engine's screen is the back buffer's size, its surface size the view's drawable.
    EXPECT_EQ(GetScreenManager().GetWidth(), 320);
    EXPECT_EQ(GetScreenManager().GetHeight(), 480);
    EXPECT_EQ(GetScreenValues().surfaceWidth, 320);
    EXPECT_EQ(GetScreenValues().surfaceHeight, 480);
}

TEST_F(OrientationTest, FixedRequestsLockTheRootControllerAndTheStatusBar)
{
    struct Case
    {
        int requested;
        unsigned mask;
    };
    for (const Case c : {Case{3, 8u}, Case{4, 16u}, Case{2, 4u}, Case{1, 2u}})
    {
        GetScreenManager().SetRequestedOrientation(c.requested);
        const int finishesBefore = GetHostStandIn().finishRenderingCalls;
        m_App->checkOrientationRequest();
        EXPECT_EQ(m_App->rootViewController()->GetClass(), LockedViewControllerClass(c.requested));
        EXPECT_EQ(RootMask(), c.mask) << "orientation " << c.requested;
        EXPECT_EQ(host::HostApplication::Shared().GetStatusBarOrientation(), c.requested);
        EXPECT_EQ(m_App->orvelView->contentOrientation(), c.requested);
        EXPECT_EQ(m_App->window()->GetRootViewController(), m_App->rootViewController());
        EXPECT_EQ(m_App->rootViewController()->GetView(), m_App->orvelView.get());
        EXPECT_EQ(GetHostStandIn().finishRenderingCalls, finishesBefore + 1);
    }
    // Asking again for the orientation in force changes nothing.
    const std::shared_ptr<host::HostViewController> kept = m_App->rootController;
    m_App->checkOrientationRequest();
    EXPECT_EQ(m_App->rootController, kept);
}

TEST_F(OrientationTest, AutorotationWithinTheEnabledLandscapesIsBuiltOnceAndFollowsTheDevice)
{
    GetScreenManager().SetRequestedOrientation(5);
    // The two landscapes only.
    GetScreenManager().SetAllowedOrientation(1, false);
    GetScreenManager().SetAllowedOrientation(2, false);
    GetScreenManager().SetAllowedOrientation(4, true);
    GetScreenManager().SetAllowedOrientation(8, true);
    m_App->checkOrientationRequest();
    const std::shared_ptr<host::HostViewController> kept = m_App->rootController; // its address stays taken
    host::HostViewController* root = kept.get();
    EXPECT_EQ(root->GetClass(), OrvelDefaultViewController::StaticClass());
    EXPECT_EQ(RootMask(), 24u);
    m_App->checkOrientationRequest();
    EXPECT_EQ(m_App->rootViewController(), root);

    int willRotate = 0, didRotate = 0;
    host::HostNotificationCenter& center = host::HostNotificationCenter::DefaultCenter();
    center.AddObserver(this, kOrvelViewWillRotate, [&](const host::HostNotification& n) {
        EXPECT_EQ(n.object, m_App->orvelView.get());
        ++willRotate;
    });
    center.AddObserver(this, kOrvelViewDidRotate, [&](const host::HostNotification&) { ++didRotate; });
    host::HostApplication::Shared().RotateDevice(4);
    EXPECT_EQ(m_App->orvelView->contentOrientation(), 4);
    EXPECT_EQ(host::HostApplication::Shared().GetStatusBarOrientation(), 4);
    host::HostApplication::Shared().RotateDevice(1); // portrait is not enabled
    EXPECT_EQ(m_App->orvelView->contentOrientation(), 4);
    center.RemoveObserver(this);
    EXPECT_EQ(willRotate, 1);
    EXPECT_EQ(didRotate, 1);

    // Back to a fixed orientation, then auto-rotation again builds a new controller.
    GetScreenManager().SetRequestedOrientation(3);
    m_App->checkOrientationRequest();
    GetScreenManager().SetRequestedOrientation(5);
    m_App->checkOrientationRequest();
    EXPECT_EQ(m_App->rootViewController()->GetClass(), OrvelDefaultViewController::StaticClass());
    EXPECT_NE(m_App->rootViewController(), root);
}

TEST_F(OrientationTest, OlderSystemsUseTheAutorotatingControllerForFixedRequests)
{
    TearDown();
    Launch(false);
    GetScreenManager().SetRequestedOrientation(3);
    m_App->checkOrientationRequest();
    EXPECT_EQ(m_App->rootViewController()->GetClass(), OrvelDefaultViewController::StaticClass());
    EXPECT_EQ(RootMask(), 8u);
    EXPECT_EQ(host::HostApplication::Shared().GetStatusBarOrientation(), 3);
}

TEST_F(OrientationTest, OnlyASizeChangeRecreatesTheSurface)
{
    metal::Device& device = *GetOrvelRenderingState().metalDevice;
    const int texturesBefore = device.GetTexturesMade();
    m_App->orvelView->LayoutSubviews();
    m_App->repaint();
    EXPECT_EQ(device.GetTexturesMade(), texturesBefore);
    EXPECT_FALSE(m_App->orvelView->recreateViewPending());

    m_App->orvelView->SetBounds({240, 160});
    m_App->orvelView->LayoutSubviews();
    EXPECT_TRUE(m_App->orvelView->recreateViewPending());
    m_App->repaint();
    EXPECT_GT(device.GetTexturesMade(), texturesBefore);
    EXPECT_EQ(m_App->mainDisplay->surface()->systemWidth, 480u);
    EXPECT_FALSE(m_App->orvelView->recreateViewPending());
}

TEST_F(OrientationTest, MainViewLifecycleReachesObserversThatRespond)
{
    host::HostClass* observerClass = host::RegisterHostClass("OrientationTestLifecycleObserver", nullptr);
    std::vector<std::pair<std::string, intptr_t>> calls;
    observerClass->AddMethod("viewDidAppear:", [&](host::HostObject*, intptr_t controller) {
        calls.emplace_back("viewDidAppear:", controller);
        return intptr_t{0};
    }, "v12@0:4c8");
    host::HostObject observer(observerClass);
    ObserveMainViewLifecycle(&observer);
    EXPECT_EQ(host::HostNotificationCenter::DefaultCenter().GetObserverCount(kOrvelMainViewWillAppear), 0u);
    auto* root = static_cast<OrvelViewControllerBase*>(m_App->rootViewController());
    root->ViewWillAppear(false);
    root->ViewDidAppear(false);
    StopObservingMainViewLifecycle(&observer);
    root->ViewDidAppear(false);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].second, reinterpret_cast<intptr_t>(root));
}

TEST_F(OrientationTest, BadOrientationForALockedControllerAsserts)
{
    EXPECT_EQ(m_App->createOrvelViewControllerForOrientation(7), nullptr);
    EXPECT_STREQ(GetLastOrvelHostAssertion(), "bad ScreenOrientation provided");
}

TEST(OrvelViewControllerTest, StatusBarAnswersComeFromTheInformationDictionaryOnce)
{
    ResetHostLayerState();
    host::RemoveInfoDictionaryValue("UIStatusBarHidden");
    host::RemoveInfoDictionaryValue("UIStatusBarStyle");
    OrvelViewControllerBase controller;
    EXPECT_TRUE(controller.PrefersStatusBarHidden()); // a missing key hides the status bar
    EXPECT_EQ(controller.PreferredStatusBarStyle(), 0);

    ResetStatusBarSettings();
    host::SetInfoDictionaryValue("UIStatusBarHidden", "NO");
    host::SetInfoDictionaryValue("UIStatusBarStyle", "UIStatusBarStyleBlackTranslucent");
    EXPECT_FALSE(controller.PrefersStatusBarHidden());
    EXPECT_EQ(controller.PreferredStatusBarStyle(), 1);
    host::SetInfoDictionaryValue("UIStatusBarHidden", "YES"); // read once and kept
    EXPECT_FALSE(controller.PrefersStatusBarHidden());
    host::RemoveInfoDictionaryValue("UIStatusBarHidden");
    host::RemoveInfoDictionaryValue("UIStatusBarStyle");
    ResetStatusBarSettings();
}

TEST(OrvelViewControllerTest, LayerClassFollowsTheRenderingApi)
{
    struct Case
    {
        int api;
        const char* layerClass;
    };
    for (const Case c : {Case{apiOpenGLES2, "CAEAGLLayer"}, Case{apiMetal, "CAMetalLayer"}, Case{apiNone, "CALayer"}})
    {
        ResetHostLayerState(c.api);
        const host::HostMethod* method = OrvelRenderingView::StaticClass()->GetOwnMethod("layerClass", host::kHostClassMethod);
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(method->types, "#8@0:4");
        OrvelView view({10, 10}, 2);
        EXPECT_EQ(view.GetLayer()->GetClass()->GetName(), c.layerClass);
        EXPECT_EQ(view.GetLayer()->GetContentsScale(), 2.0);
    }
    ResetHostLayerState();
}
} // namespace
