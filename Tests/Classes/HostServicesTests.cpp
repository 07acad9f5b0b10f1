// The controller's notifications and URLs, the host layer's set-up (system log routing, uncaught
// exceptions), URL opening through the configured program, and the page viewer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <any>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/OrvelHostLayer.h"
#include "Classes/WebViewController.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Platform/Host/HostDeploymentSettings.h"
#include "Platform/Host/HostExceptions.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Platform/Host/HostNotifications.h"
#include "Platform/Host/HostSettings.h"
#include "Platform/Host/HostURLOpener.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/WebView/WebView.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Platform/NotificationIntake.h"
#include "Runtime/Platform/OpenURL.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Classes/HostTestState.h"

namespace
{
struct Posted
{
    std::string name;
    void* object;
    std::any userInfo;
};

// Records the controller's posts of the given names.
class PostRecorder
{
public:
    explicit PostRecorder(std::vector<const char*> names)
    {
        for (const char* name : names)
            host::HostNotificationCenter::DefaultCenter().AddObserver(this, name, [this](const host::HostNotification& n) {
                posts.push_back({n.name, n.object, n.userInfo});
            });
    }
    ~PostRecorder() { host::HostNotificationCenter::DefaultCenter().RemoveObserver(this); }
    std::vector<Posted> posts;
};

class HostServicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetHostLayerState();
        ClearReceivedNotifications();
        host::SetLaunchOptions({});
    }
    void TearDown() override
    {
        ClearReceivedNotifications();
        host::SetLaunchOptions({});
        host::SetExitHook(nullptr);
        ResetHostLayerState();
    }
};

TEST_F(HostServicesTest, LaunchNotificationsAreQueuedWithoutAPostLaterOnesArePostedFirst)
{
    host::LaunchOptions options;
    options.localNotification = host::LocalNotification{};
    options.localNotification->alertBody = "at launch";
    options.remoteNotification = host::PropertyValue::Dictionary({{"aps", host::PropertyValue::Dictionary({{"alert", host::PropertyValue::Text("push")}})}});
    host::SetLaunchOptions(options);
    PostRecorder recorder({kOrvelDidReceiveLocalNotification, kOrvelDidReceiveRemoteNotification});
    static int exitCode = -1;
    host::SetExitHook([](int code) { exitCode = code; });
    OrvelAppController controller;
    // No bundle: the engine does not start, but the launch's notifications were handed over first.
    EXPECT_FALSE(controller.didFinishLaunching());
    EXPECT_EQ(exitCode, 1);
    EXPECT_TRUE(recorder.posts.empty());
    ASSERT_EQ(GetReceivedLocalNotifications().size(), 1u);
    EXPECT_EQ(GetReceivedLocalNotifications()[0]->alertBody, "at launch");
    ASSERT_EQ(GetReceivedRemoteNotifications().size(), 1u);

    // Later deliveries: posted with the controller and the notification, then queued.
    host::LocalNotification later;
    later.alertBody = "later";
    size_t queuedWhenPosted = 0;
    host::HostNotificationCenter::DefaultCenter().AddObserver(&queuedWhenPosted, kOrvelDidReceiveLocalNotification,
                                                            [&](const host::HostNotification&) {
                                                                queuedWhenPosted = GetReceivedLocalNotifications().size();
                                                            });
    controller.didReceiveLocalNotification(later);
    host::HostNotificationCenter::DefaultCenter().RemoveObserver(&queuedWhenPosted);
    EXPECT_EQ(queuedWhenPosted, 1u);
    ASSERT_EQ(recorder.posts.size(), 1u);
    EXPECT_EQ(recorder.posts[0].object, &controller);
    EXPECT_EQ(std::any_cast<host::LocalNotification>(recorder.posts[0].userInfo).alertBody, "later");
    EXPECT_EQ(GetReceivedLocalNotifications().size(), 2u);

    controller.didReceiveRemoteNotification(host::PropertyValue::Dictionary({{"k", host::PropertyValue::Bool(true)}}));
    EXPECT_EQ(recorder.posts.size(), 2u);
    EXPECT_EQ(GetReceivedRemoteNotifications().size(), 2u);

    PostRecorder registration({kOrvelDidRegisterForRemoteNotificationsWithDeviceToken,
                               kOrvelDidFailToRegisterForRemoteNotificationsWithError});
    controller.didRegisterForRemoteNotificationsWithDeviceToken({0xAB, 0xCD});
    controller.didFailToRegisterForRemoteNotificationsWithError(host::HostError{});
    ASSERT_EQ(registration.posts.size(), 2u);
    EXPECT_EQ(std::any_cast<host::PropertyValue>(registration.posts[0].userInfo).data(), (std::vector<uint8_t>{0xAB, 0xCD}));
    EXPECT_EQ(*GetRemoteNotificationDeviceToken(), (std::vector<uint8_t>{0xAB, 0xCD}));
    EXPECT_EQ(GetRemoteNotificationError(), "unknown error");
}

TEST_F(HostServicesTest, OpenURLPostsThePresentValuesInOrderAndAnswersYes)
{
    PostRecorder recorder({kOrvelOnOpenURL});
    OrvelAppController controller;
    EXPECT_TRUE(controller.openURL(std::string("orvel://gift"), std::nullopt, host::PropertyValue::Number(1)));
    EXPECT_TRUE(controller.openURL(std::string("orvel://x"), std::string("com.example.app"), std::nullopt));
    ASSERT_EQ(recorder.posts.size(), 2u);
    const auto keys = [](const std::any& info) {
        std::vector<std::string> names;
        const host::PropertyValue value = std::any_cast<host::PropertyValue>(info);
        for (const auto& entry : value.entries())
            names.push_back(entry.first);
        return names;
    };
    EXPECT_EQ(keys(recorder.posts[0].userInfo), (std::vector<std::string>{"url", "annotation"}));
    EXPECT_EQ(keys(recorder.posts[1].userInfo), (std::vector<std::string>{"url", "sourceApplication"}));
    EXPECT_EQ(recorder.posts[0].object, &controller);
}

// Standard output pointed at a pipe or a file while the host layer is set up.
class StandardOutput
{
public:
    explicit StandardOutput(int fd)
    {
        fflush(stdout);
        m_Saved = dup(STDOUT_FILENO);
        dup2(fd, STDOUT_FILENO);
    }
    ~StandardOutput()
    {
        fflush(stdout);
        dup2(m_Saved, STDOUT_FILENO);
        close(m_Saved);
    }

private:
    int m_Saved;
};

TEST_F(HostServicesTest, ConsoleGoesToTheSystemLogOnlyWhenStandardOutputIsNoFile)
{
    std::vector<std::string> logged;
    host::SetSystemLogSink([&](const std::string& message) { logged.push_back(message); });
    {
        char path[] = "/tmp/orvel-stdout-XXXXXX";
        const int file = mkstemp(path);
        ASSERT_GE(file, 0);
        {
            StandardOutput redirect(file);
            InitHostLayer();
            LogToConsole("to the file %d\n", 1);
        }
        close(file);
        unlink(path);
        EXPECT_TRUE(logged.empty());
    }
    {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        {
            StandardOutput redirect(pipeEnds[1]);
            InitHostLayer();
            LogToConsole("to the pipe %d\n", 2);
        }
        close(pipeEnds[1]);
        close(pipeEnds[0]);
        EXPECT_EQ(logged, std::vector<std::string>{"to the pipe 2\n"});
    }
    SetConsolePrintHook(nullptr);
    host::SetSystemLogSink(nullptr);
    EXPECT_STREQ(getenv("XDG_CONFIG_HOME"), (host::ContainerPath() + "/Documents").c_str());
    EXPECT_TRUE(GetOrvelHostFlags().osAtLeast9_0); // the default profile's system is 9.0
}

std::vector<std::string> s_PreviousHandlerSaw;
void PreviousHandler(const host::HostException& exception) { s_PreviousHandlerSaw.push_back(exception.reason); }

TEST_F(HostServicesTest, UncaughtExceptionIsLoggedThenPassedToThePreviousHandler)
{
    std::vector<std::string> logged;
    host::SetSystemLogSink([&](const std::string& message) {
        logged.push_back(message);
        EXPECT_TRUE(s_PreviousHandlerSaw.empty()); // the log line comes first
    });
    host::SetUncaughtExceptionHandler(&PreviousHandler);
    {
        char path[] = "/tmp/orvel-stdout-XXXXXX";
        const int file = mkstemp(path);
        StandardOutput redirect(file);
        InitHostLayer();
        close(file);
        unlink(path);
    }
    InitHostLayer(); // a second set-up keeps the first previous handler
    host::ReportUncaughtException({"std::runtime_error", "boom", {"frame 0", "frame 1"}});
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "Uncaught exception: std::runtime_error: boom\nframe 0\nframe 1");
    EXPECT_EQ(s_PreviousHandlerSaw, std::vector<std::string>{"boom"});
    SetConsolePrintHook(nullptr);
    host::SetSystemLogSink(nullptr);
    host::SetUncaughtExceptionHandler(nullptr);
}

TEST_F(HostServicesTest, URLsReachTheConfiguredOpenerAsOneArgument)
{
    char folder[] = "/tmp/orvel-opener-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string root = folder;
    const std::string script = root + "/opener.sh";
    {
        std::ofstream out(script);
        out << "#!/bin/sh\necho \"$#\" > '" << root << "/args'\nprintf '%s' \"$1\" >> '" << root << "/args'\n";
    }
    chmod(script.c_str(), 0700);
    setenv(host::kURLOpener.environmentVariable, script.c_str(), 1);
    host::ClearOpenedURLs();

    // Texts that are no URL open nothing.
    for (const char* text : {"", "no url", "://x", "http://a b", "http://x/%zz", "1http://x"})
        OpenURL(text);
    EXPECT_TRUE(host::GetOpenedURLs().empty());
    EXPECT_EQ(host::WaitForURLOpeners(), 0);

    // Through a shell this would run the program below (it leaves a mark); as one argument it runs nothing.
    const std::string mark = root + "/mark.sh";
    {
        std::ofstream out(mark);
        out << "#!/bin/sh\ntouch '" << root << "/pwned'\n";
    }
    chmod(mark.c_str(), 0700);
    const std::string hostile = "https://example.com/a;rm%20-rf%20~;" + mark + ";$(" + mark + ")'&x=1";
    OpenURL(hostile);
    EXPECT_EQ(host::WaitForURLOpeners(), 1);
    std::ifstream in(root + "/args");
    std::stringstream seen;
    seen << in.rdbuf();
    EXPECT_EQ(seen.str(), "1\n" + hostile);
    struct stat info;
    EXPECT_NE(stat((root + "/pwned").c_str(), &info), 0);
    EXPECT_EQ(host::GetOpenedURLs(), std::vector<std::string>{hostile});

    // Without the setting the URL is only recorded.
    unsetenv(host::kURLOpener.environmentVariable);
    OpenURL("https://example.com/");
    EXPECT_EQ(host::WaitForURLOpeners(), 0);
    EXPECT_EQ(host::GetOpenedURLs().size(), 2u);
    host::ClearOpenedURLs();
    std::filesystem::remove_all(root);
}

TEST_F(HostServicesTest, PageViewerFramesFollowTheWindowRectangle)
{
    const struct
    {
        float window[4];
        double scale;
        host::HostRect webView, closeButton;
    } cases[] = {
        {{0, 0, 320, 480}, 1, {0, 16, 320, 432}, {0, 448, 320, 32}},
        {{0, 0, 640, 960}, 2, {0, 16, 320, 432}, {0, 448, 320, 32}},
        {{0, 0, 750, 1334}, 2, {0, 16, 375, 619}, {0, 635, 375, 32}},
        {{20, 40, 200, 300}, 0, {20, 56, 200, 252}, {20, 308, 200, 32}}, // no scale: one pixel a point
        {{0, 0, 100, 30}, 1, {0, 16, 100, 0}, {0, 16, 100, 32}},         // shorter than bar and button
    };
    for (const auto& c : cases)
    {
        const WebViewController::Frames frames = WebViewController::FramesForWindow(c.window, c.scale);
        const host::HostRect got[2] = {frames.webView, frames.closeButton};
        const host::HostRect want[2] = {c.webView, c.closeButton};
        for (int i = 0; i < 2; i++)
            EXPECT_TRUE(got[i].x == want[i].x && got[i].y == want[i].y && got[i].width == want[i].width &&
                        got[i].height == want[i].height)
                << c.window[2] << "x" << c.window[3] << " at " << c.scale << ", view " << i << ": " << got[i].x << " "
                << got[i].y << " " << got[i].width << " " << got[i].height;
    }
}

class PageViewerTest : public HostServicesTest
{
protected:
    void SetUp() override
    {
        HostServicesTest::SetUp();
        host::SetHostScreens({MakeScreen(375, 667, 2)});
        GetRenderManagerSlots().getWindowRect = [](float rect[4]) {
            const float window[4] = {0, 0, 750, 1334};
            std::copy(window, window + 4, rect);
            return true;
        };
        window = std::make_shared<host::HostWindow>(host::HostSize{375, 667});
        window->MakeKeyAndVisible();
        host::HostApplication::Shared().SetStatusBarHidden(true);
    }
    void TearDown() override
    {
        GetRenderManagerSlots().getWindowRect = nullptr;
        HostServicesTest::TearDown();
        window.reset();
        webview::ForgetAll();
    }
    static std::string Frame(const host::HostRect& r)
    {
        std::ostringstream text;
        text << r.x << " " << r.y << " " << r.width << " " << r.height;
        return text.str();
    }
    std::shared_ptr<host::HostWindow> window;
};

TEST_F(PageViewerTest, ItsViewsShowThePageOnTheKeyWindowAndTheCloseButtonResumesThePlayer)
{
    auto viewer = std::make_unique<WebViewController>();
    host::HostWebView& page = viewer->webView();
    host::HostButton& close = viewer->closeButton();
    EXPECT_EQ(page.GetClass()->GetName(), "UIWebView");
    EXPECT_EQ(Frame(page.GetFrame()), "0 16 375 619");
    EXPECT_EQ(webview::GetFrame(page.GetLayerView()).height, 619);
    EXPECT_EQ(page.GetDelegate(), viewer.get());
    EXPECT_TRUE(page.scalesPageToFit);
    EXPECT_EQ(page.backgroundColor[0] + page.backgroundColor[1] + page.backgroundColor[2] + page.backgroundColor[3], 4);
    EXPECT_EQ(close.GetClass()->GetName(), "UIButton");
    EXPECT_EQ(close.GetButtonType(), host::kHostButtonTypeRoundedRect);
    EXPECT_EQ(Frame(close.GetFrame()), "0 635 375 32");
    EXPECT_EQ(close.GetTitle(host::kHostControlStateNormal), "Close");
    EXPECT_EQ(close.backgroundColor[3], 0);
    EXPECT_FALSE(viewer->isShown());

    viewer->load("https://example.com/page?a=1");
    ASSERT_EQ(window->GetSubviews().size(), 2u);
    EXPECT_EQ(window->GetSubviews()[0].get(), &page);
    EXPECT_EQ(window->GetSubviews()[1].get(), &close);
    EXPECT_FALSE(host::HostApplication::Shared().IsStatusBarHidden());
    EXPECT_EQ(webview::CurrentPage(page.GetLayerView()), "https://example.com/page?a=1");
    EXPECT_EQ(webview::Calls(page.GetLayerView()).back(), "load https://example.com/page?a=1");

    // A load that ends well changes nothing; only a tap (touch up inside) closes.
    webview::RaiseLoadComplete(page.GetLayerView(), true, "");
    page.DeliverEvents();
    EXPECT_EQ(viewer->loadedHTML(), "");
    close.SendActionsForControlEvents(1); // touch down
    EXPECT_TRUE(viewer->isShown());
    close.SendActionsForControlEvents(host::kHostControlEventTouchUpInside);
    EXPECT_FALSE(viewer->isShown());
    EXPECT_TRUE(window->GetSubviews().empty());
    EXPECT_TRUE(host::HostApplication::Shared().IsStatusBarHidden());
    EXPECT_EQ(GetPlayerPause(), 0);

    // Going, the viewer takes its views off the window and its layer view goes with them.
    viewer->load("https://example.com/again");
    const int32_t layerView = page.GetLayerView();
    viewer.reset();
    EXPECT_TRUE(window->GetSubviews().empty());
    EXPECT_FALSE(webview::Exists(layerView));
}

TEST_F(PageViewerTest, AFailedLoadShowsItsDescriptionEscapedAndATextThatIsNoURLLoadsNothing)
{
    const std::string head = "<html><center><font size=+5 color='red'>An error occurred:<br>";
    const std::string tail = "</font></center></html>";
    const struct
    {
        std::string url;
        std::string requested;
        std::string description;
        std::string shown;
    } cases[] = {
        {"https://example.com/page", "https://example.com/page", "<script>alert('x')</script> & more",
         "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; more"},
        {"http://127.0.0.1:1/", "http://127.0.0.1:1/", "\"><img src=x onerror=alert(1)>",
         "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"},
        {"not a url", "", "The network connection was lost.", "The network connection was lost."},
        {"https://example.com/<b>", "", "", ""},
    };
    for (const auto& c : cases)
    {
        WebViewController viewer;
        const int32_t layerView = viewer.webView().GetLayerView();
        viewer.load(c.url);
        EXPECT_TRUE(viewer.isShown()) << c.url;
        EXPECT_EQ(viewer.requestedURL(), c.requested) << c.url;
        EXPECT_EQ(webview::CurrentPage(layerView), c.requested) << c.url;
        webview::RaiseLoadComplete(layerView, false, c.description);
        viewer.webView().DeliverEvents();
        EXPECT_EQ(viewer.loadedHTML(), head + c.shown + tail) << c.url;
        // The error page has no base address; loading a page again leaves it.
        EXPECT_EQ(webview::CurrentPage(layerView), "") << c.url;
        viewer.load("https://example.com/next");
        EXPECT_EQ(viewer.loadedHTML(), "") << c.url;
    }
}
} // namespace
