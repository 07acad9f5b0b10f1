// The web page panel over the web view layer: opening a page, the view's events, and the sign-in hand-back,
// which only the opened page's origin (or an allowed one) may make.
#include "Tests/Game/Panels/StartScreen/StartScreenTestSupport.h"

#include "Platform/Managed/Exception.h"

namespace
{
using namespace startscreentest;

constexpr char kWebViewTestPage[] = "http://127.0.0.1:8123/signin";

class WebViewPanelTest : public StartScreenTest
{
public:
    Ref<WebViewPanel> BuildPanel()
    {
        BuildWebViewPanel(container);
        return WebViewPanel::get_Instance().Get();
    }
    int32_t View(WebViewPanel* panel) { return webview::FindByOwner(panel->get_gameObject()->GetInstanceID()); }
};

TEST_F(WebViewPanelTest, AnEmptyAddressDoesNothing)
{
    Ref<WebViewPanel> panel = BuildPanel();
    panel->Open(String::Empty());
    panel->Open(nullptr);
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
    EXPECT_EQ(panel->webView.Get(), nullptr);
    EXPECT_EQ(webview::LiveCount(), 0);
    EXPECT_EQ(panel->GetComponent<PexaPanel>()->get_depth(), 200);
    ASSERT_NE(panel->content.Get(), nullptr);  // the rectangle the page is framed in
    EXPECT_EQ(panel->content->get_name()->ToUtf8(), WebViewPanelLayout::kContent);
}

TEST_F(WebViewPanelTest, OpeningShowsThePageWithItsLoadingIndicatorAndClosingDestroysTheView)
{
    Ref<WebViewPanel> panel = BuildPanel();
    panel->Open(String::New(kWebViewTestPage).Borrow());
    panel->Open(String::New(kWebViewTestPage).Borrow());  // opened again: one view, one registration
    EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
    const int32_t view = View(panel);
    ASSERT_NE(view, 0);
    EXPECT_EQ(webview::LiveCount(), 1);
    const std::vector<std::string> once = {"address " + std::string(kWebViewTestPage), "indicator on",
                                           "load " + std::string(kWebViewTestPage), "show", "indicator text " + Text(10009)};
    std::vector<std::string> expected = {"attach"};
    expected.insert(expected.end(), once.begin(), once.end());
    expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(webview::Calls(view), expected);

    webview::RaiseLoadComplete(view, false, "no route");
    webview::RaiseInsetsQuery(view, 0);
    webview::RaiseInsetsQuery(view, 3);
    RunFrame();
    EXPECT_EQ(panel->lastError->ToUtf8(), "no route");
    std::vector<std::string> calls = webview::Calls(view);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"insets 0 0 0 0", "insets 0 0 40 0"}));
    webview::RaiseLoadComplete(view, true, "");
    RunFrame();
    EXPECT_EQ(webview::Calls(view).back(), "show");

    webview::RaiseShouldClose(view);
    RunFrame();
    RunFrame();
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
    EXPECT_EQ(panel->webView.Get(), nullptr);
    EXPECT_FALSE(webview::Exists(view));
    // Closing again, with no view left, is the missing object's error and nothing more.
    EXPECT_THROW(panel->CloseWebView(), managed::ManagedException);
    EXPECT_EQ(webview::LiveCount(), 0);
}

TEST_F(WebViewPanelTest, AHandBackFromTheOpenedOriginSignsInThroughTheServer)
{
    PeerTest::RunningPeer peer(PeerTest::MakeScripted(
        "expect startup string:\"page-args\" string:\"ann\" string:\"t 1\" string:\"WebPage\"\nexpect-none 300\n"));
    ConnectTo(peer);
    Ref<WebViewPanel> panel = BuildPanel();
    panel->Open(String::New(kWebViewTestPage).Borrow());
    const int32_t view = View(panel);
    // Another path, and the same message from a page of another origin, are ignored.
    webview::RaiseMessage(view, "game://close?args=x&user=y&ticket=z");
    webview::RaiseNavigated(view, "http://127.0.0.1:8124/elsewhere");
    webview::RaiseMessage(view, "game://signin?args=x&user=y&ticket=z");
    RunFrame();
    EXPECT_EQ(log.Count(std::string(WebViewPanel::kForeignOriginWarning) + "http://127.0.0.1:8124"), 1u);
    EXPECT_TRUE(webview::Exists(view));
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());

    webview::RaiseNavigated(view, "http://127.0.0.1:8123/done?x=1");
    webview::RaiseMessage(view, "game://signin?args=page-args&user=ann&ticket=t%201");
    RunFrame();
    EXPECT_EQ(AppRoot::get_Instance()->get_PageArgs()->ToUtf8(), "page-args");
    EXPECT_TRUE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
    RunFrame();
    EXPECT_FALSE(webview::Exists(view));
    const std::vector<std::string> calls = webview::Calls(view);
    EXPECT_EQ(std::vector<std::string>(calls.end() - 3, calls.end()),
              (std::vector<std::string>{"hide", "clean-up ", "destroy"}));
    EXPECT_EQ(peer.Wait(), 0) << peer.Report();
}

TEST_F(WebViewPanelTest, AnAllowedOriginMayHandBackAndAMissingKeyStopsTheHandBack)
{
    setenv("ORVEL_GAME_WEB_PAGE_ORIGINS", "https://pages.example.org, http://127.0.0.1:8200/", 1);
    Ref<WebViewPanel> panel = BuildPanel();
    panel->Open(String::New(kWebViewTestPage).Borrow());
    EXPECT_TRUE(panel->AcceptsOrigin(String::New("http://127.0.0.1:8200").Borrow()));
    EXPECT_TRUE(panel->AcceptsOrigin(String::New("https://pages.example.org:443").Borrow()));
    EXPECT_FALSE(panel->AcceptsOrigin(String::New("http://127.0.0.1:8201").Borrow()));
    EXPECT_FALSE(panel->AcceptsOrigin(String::Empty()));

    const int32_t view = View(panel);
    Ref<WebViewMessage> message = managed::New<WebViewMessage>();
    message->path = String::New(WebViewPanel::kHandBackPath);
    message->origin = String::New("http://127.0.0.1:8200");
    message->args->set_Item(String::New(WebViewPanel::kFirstKey), String::New("a"));
    message->args->set_Item(String::New(WebViewPanel::kSecondKey), String::New("b"));
    std::string raised;
    try
    {
        panel->OnReceivedMessage(panel->webView, message);
    }
    catch (const managed::ManagedException& error)
    {
        raised = error.Object()->GetClass()->fullName;
    }
    EXPECT_EQ(raised, "System.Collections.Generic.KeyNotFoundException");
    EXPECT_TRUE(webview::Exists(view));
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
    Ref<String> pageArgs = AppRoot::get_Instance()->get_PageArgs();
    EXPECT_TRUE(pageArgs == nullptr || pageArgs->ToUtf8() != "a");
}
} // namespace
