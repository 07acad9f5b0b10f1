#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/Orvel/EngineHostEntries.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/DeviceProfile.h"
#include "Platform/Host/HostSettings.h"
#include "Platform/Metal/MetalObjects.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Tests/Classes/HostTestState.h"
#include "Tests/Platform/Host/TemporaryFolder.h"

namespace
{
const char* const kSplashAllOrientations[] = {"UIInterfaceOrientationPortrait", "UIInterfaceOrientationPortraitUpsideDown",
                                              "UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationLandscapeLeft"};

std::vector<std::string>& SplashEvents()
{
    static std::vector<std::string> events;
    return events;
}

// A bundle holding a few launch pictures (2 x 2 each), a window on the main screen and an observer that
// records what the splash loads and releases.
class SplashScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetHostLayerState();
        SplashEvents().clear();
        SetSplashPictureObserver({[](const std::string& name, const host::HostImage* picture) {
                                      SplashEvents().push_back((picture != nullptr ? "load " : "missing ") + name);
                                  },
                                  [](const std::string& name) { SplashEvents().push_back("release " + name); }});
        const std::vector<uint8_t> png = host::HostImage::WithPixels(2, 2, std::vector<uint8_t>(16, 200))->PNGRepresentation();
        for (const char* name : {"LaunchImage-800-667h@2x", "LaunchImage-800-Landscape-736h@3x", "LaunchImage-800-Portrait-736h@3x"})
            m_Bundle.WriteFile(std::string(name) + ".png", std::string(png.begin(), png.end()));
        host::SetBundlePath(m_Bundle.Path());
        host::RemoveInfoDictionaryValue("UISupportedInterfaceOrientations");
        host::RemoveInfoDictionaryValue("Orvel_LoadingActivityIndicatorStyle");
    }

    void TearDown() override
    {
        HideActivityIndicator();
        HideSplashScreen();
        SetSplashPictureObserver({});
        host::SetDeviceProfile(host::DefaultDeviceProfile());
        host::RemoveInfoDictionaryValue("UISupportedInterfaceOrientations");
        host::SetBundlePath("");
        m_Window.reset();
        ResetHostLayerState();
    }

    void Show(double width, double height, double scale, const char* model = "iPhone7,2")
    {
        host::DeviceProfile profile = host::DefaultDeviceProfile();
        profile.model = model;
        host::SetDeviceProfile(profile);
        host::SetHostScreens({MakeScreen(width, height, scale)});
        m_Window = std::make_shared<host::HostWindow>(host::HostSize{width, height});
        m_Window->MakeKeyAndVisible();
        ShowSplashScreen(m_Window.get());
    }

    static std::string Picture() { return SplashScreen::Instance() != nullptr ? SplashScreen::Instance()->pictureName() : ""; }

    TemporaryFolder m_Bundle;
    std::shared_ptr<host::HostWindow> m_Window;
};
} // namespace

TEST_F(SplashScreenTest, PictureNameFollowsDeviceScreenAndScale)
{
    struct Case
    {
        double width, height, scale;
        const char* model;
        bool portraitListed;
        const char* name;
    };
    const Case cases[] = {
        {320, 480, 2, "iPhone4,1", false, "LaunchImage-700@2x"},
        {320, 568, 2, "iPhone6,1", false, "LaunchImage-700-568h@2x"},
        {375, 667, 2, "iPhone7,2", false, "LaunchImage-800-667h@2x"},
        // A zoomed display: 667 points at scale 3 still takes the scale-2 picture.
        {375, 667, 3, "iPhone7,1", false, "LaunchImage-800-667h@2x"},
        {414, 736, 3, "iPhone7,1", true, "LaunchImage-800-Portrait-736h@3x"},
        {320, 480, 1, "iPhone3,1", false, "LaunchImage-700"},
        {768, 1024, 2, "iPad4,1", true, "LaunchImage-700-Portrait@2x~ipad"},
        {768, 1024, 3, "iPad4,1", false, "LaunchImage-700-Landscape@2x~ipad"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.portraitListed)
            host::SetInfoDictionaryArray("UISupportedInterfaceOrientations", {"UIInterfaceOrientationPortrait"});
        else
            host::RemoveInfoDictionaryValue("UISupportedInterfaceOrientations");
        Show(c.width, c.height, c.scale, c.model);
        EXPECT_EQ(Picture(), c.name);
        HideSplashScreen();
    }
}

TEST_F(SplashScreenTest, LandscapeOn736PointsLoadsTheLandscapePictureAndFollowsRotation)
{
    host::SetInfoDictionaryArray("UISupportedInterfaceOrientations", {std::begin(kSplashAllOrientations), std::end(kSplashAllOrientations)});
    host::HostApplication::Shared().SetStatusBarOrientation(3);
    Show(414, 736, 3);
    SplashScreenController* controller = SplashScreenController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetInterfaceOrientation(), 3);
    EXPECT_EQ(controller->SupportedInterfaceOrientations(), 30u);
    EXPECT_EQ(Picture(), "LaunchImage-800-Landscape-736h@3x");
    EXPECT_EQ(SplashScreen::Instance()->GetAutoresizingMask(), 18u);
    ASSERT_NE(SplashScreen::Instance()->imageView(), nullptr);
    EXPECT_NE(SplashScreen::Instance()->imageView()->GetImage(), nullptr);

    host::HostApplication::Shared().RotateDevice(1);
    EXPECT_EQ(controller->GetInterfaceOrientation(), 1);
    EXPECT_EQ(Picture(), "LaunchImage-800-Portrait-736h@3x");
    EXPECT_EQ(SplashEvents(), (std::vector<std::string>{"load LaunchImage-800-Landscape-736h@3x", "release LaunchImage-800-Landscape-736h@3x",
                                                        "load LaunchImage-800-Portrait-736h@3x"}));
}

TEST_F(SplashScreenTest, FixedPicturesStayPortraitAndMissingFilesGiveAnEmptyPicture)
{
    // Not rotating, portrait listed: the landscapes are dropped from the supported mask.
    host::SetInfoDictionaryArray("UISupportedInterfaceOrientations", {std::begin(kSplashAllOrientations), std::end(kSplashAllOrientations)});
    Show(320, 568, 2);
    EXPECT_EQ(SplashScreenController::Instance()->SupportedInterfaceOrientations(), 6u);
    EXPECT_EQ(SplashEvents(), std::vector<std::string>{"missing LaunchImage-700-568h@2x"});
    ASSERT_NE(SplashScreen::Instance()->imageView(), nullptr);
    EXPECT_EQ(SplashScreen::Instance()->imageView()->GetImage(), nullptr);
    // The image view fills the splash.
    EXPECT_EQ(SplashScreen::Instance()->imageView()->GetBounds(), (host::HostSize{320, 568}));
}

TEST_F(SplashScreenTest, HideTwiceDoesNothingTheSecondTime)
{
    Show(375, 667, 2);
    ASSERT_NE(SplashScreen::Instance(), nullptr);
    EXPECT_EQ(SplashScreen::Instance()->GetSuperview(), m_Window.get());
    HideSplashScreen();
    EXPECT_EQ(SplashScreen::Instance(), nullptr);
    EXPECT_EQ(SplashScreenController::Instance(), nullptr);
    EXPECT_TRUE(m_Window->GetSubviews().empty());
    HideSplashScreen();
    EXPECT_EQ(SplashEvents(), (std::vector<std::string>{"load LaunchImage-800-667h@2x", "release LaunchImage-800-667h@2x"}));
}

TEST_F(SplashScreenTest, IndicatorOnlyWithAStyleCentredOnItsParent)
{
    Show(375, 667, 2);
    EXPECT_EQ(LoadingActivityIndicatorStyle(), -1);
    ShowActivityIndicator(SplashScreen::Instance(), LoadingActivityIndicatorStyle());
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);

    host::SetInfoDictionaryValue("Orvel_LoadingActivityIndicatorStyle", "2");
    ShowActivityIndicator(SplashScreen::Instance(), LoadingActivityIndicatorStyle());
    ActivityIndicator* indicator = ActivityIndicator::Instance();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetStyle(), 2);
    EXPECT_TRUE(indicator->IsAnimating());
    EXPECT_EQ(indicator->GetContentScaleFactor(), 2.0);
    EXPECT_EQ(indicator->GetSuperview(), SplashScreen::Instance());
    EXPECT_EQ(indicator->GetCenter().x, 375.0 / 2);
    EXPECT_EQ(indicator->GetCenter().y, 667.0 / 2);
    // A second call keeps the one shown.
    ShowActivityIndicator(SplashScreen::Instance(), 0);
    EXPECT_EQ(ActivityIndicator::Instance(), indicator);
    HideActivityIndicator();
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);
    EXPECT_EQ(SplashScreen::Instance()->GetSubviews().size(), 1u); // the image view only
    HideActivityIndicator();
}

TEST(SplashScreenOrientationTest, ConversionsAndViewTurns)
{
    int bit = 0;
    const int table[][3] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 4}, {4, 4, 8}, {0, 1, 1}, {7, 1, 1}};
    for (const auto& row : table)
    {
        EXPECT_EQ(ConvertInterfaceOrientation(row[0], &bit), row[1]);
        EXPECT_EQ(bit, row[2]);
        EXPECT_EQ(ClampOrientation(row[0]), row[1]);
    }
    // A portrait controller turning a 320 x 480 view to landscape swaps its bounds; turning back restores them.
    GetOrvelHostFlags() = OrvelHostFlags{};
    host::HostViewController controller;
    host::HostView view(host::HostSize{320, 480});
    OrientView(&controller, &view, 3);
    EXPECT_NEAR(view.GetBounds().width, 480, 1e-9);
    EXPECT_NEAR(view.GetBounds().height, 320, 1e-9);
    EXPECT_NEAR(view.GetTransform().b, 1, 1e-9);
    OrientView(&controller, &view, 1);
    EXPECT_NEAR(view.GetBounds().width, 320, 1e-9);
    EXPECT_NEAR(view.GetBounds().height, 480, 1e-9);
    // A controller already in landscape needs no turn for landscape content.
    controller.SetInterfaceOrientation(3);
    OrientView(&controller, &view, 3);
    EXPECT_NEAR(view.GetTransform().a, 1, 1e-9);
    EXPECT_NEAR(view.GetBounds().width, 320, 1e-9);
}

TEST_F(SplashScreenTest, TheHierarchyShowsSplashAndIndicatorUntilTheGameViewAndTakesItsOrientation)
{
    PrepareMetalLaunch(MakeScreen(375, 667, 2));
    host::SetInfoDictionaryValue("Orvel_LoadingActivityIndicatorStyle", "0");
    // Only landscape right is listed: the splash controller takes it and the engine view follows.
    host::SetInfoDictionaryArray("UISupportedInterfaceOrientations", {"UIInterfaceOrientationLandscapeRight"});
    {
        OrvelAppController app;
        BuildLaunchHierarchy(app);
        ASSERT_NE(SplashScreen::Instance(), nullptr);
        ASSERT_NE(ActivityIndicator::Instance(), nullptr);
        EXPECT_EQ(ActivityIndicator::Instance()->GetSuperview(), SplashScreen::Instance());
        EXPECT_EQ(app.window()->GetRootViewController(), SplashScreenController::Instance());
        EXPECT_EQ(SplashScreenController::Instance()->GetInterfaceOrientation(), 3);
        EXPECT_EQ(Picture(), "LaunchImage-800-667h@2x");

        // What startOrvel: does before loading the first scene: the engine's orientation from the splash.
        app.updateOrientationFromController(SplashScreenController::Instance());
        EXPECT_EQ(app.orvelView->contentOrientation(), 3);

        app.showGameUI();
        EXPECT_EQ(SplashScreen::Instance(), nullptr);
        EXPECT_EQ(ActivityIndicator::Instance(), nullptr);
        EXPECT_EQ(app.window()->GetRootViewController(), app.rootViewController());
        EXPECT_EQ(SplashEvents().back(), "release LaunchImage-800-667h@2x");
        DisplayManager::Destroy();
    }
    host::RemoveInfoDictionaryValue("Orvel_LoadingActivityIndicatorStyle");
    ReleaseScreenManager();
    ResetScreenValues();
}
