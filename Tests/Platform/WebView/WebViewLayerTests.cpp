// The web view layer: page messages parsed within their bounds, origins, and a view's calls and events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/WebView/WebView.h"

namespace
{
struct WebViewMessageCase
{
    const char* text;
    bool accepted;
    const char* path;
    std::vector<std::pair<std::string, std::string>> arguments;
};

TEST(WebViewLayer, PageMessagesParseOrAreRefusedWithAReason)
{
    const std::string longText = "game://x?a=" + std::string(webview::kMaxMessageBytes, 'b');
    std::string manyArguments = "game://x?";
    for (size_t i = 0; i <= webview::kMaxMessageArguments; ++i)
        manyArguments += "k" + std::to_string(i) + "=v&";
    std::string enoughArguments = "game://x?";
    for (size_t i = 0; i < webview::kMaxMessageArguments; ++i)
        enoughArguments += "k" + std::to_string(i) + "=v&";
    enoughArguments += "k0=again";

    const WebViewMessageCase cases[] = {
        {"game://back?a=1&b=two%20words&c=x+y", true, "back", {{"a", "1"}, {"b", "two words"}, {"c", "x y"}}},
        {"GAME://back", true, "back", {}},
        {"game://back?flag&=empty&&", true, "back", {{"flag", ""}, {"", "empty"}}},
        {"game://back?a=1#frag=2", true, "back", {{"a", "1"}}},
        {"game://back?a=%4", false, "", {}},
        {"game://back?a=%zz", false, "", {}},
        {"back?a=1", false, "", {}},
        {"://back", false, "", {}},
        {"1game://back", false, "", {}},
        {longText.c_str(), false, "", {}},
        {manyArguments.c_str(), false, "", {}},
    };
    for (const auto& item : cases)
    {
        SCOPED_TRACE(std::string(item.text).substr(0, 60));
        webview::PageMessage message;
        std::string error;
        EXPECT_EQ(webview::ParsePageMessage(item.text, message, error), item.accepted);
        EXPECT_EQ(message.path, item.path);
        EXPECT_EQ(message.arguments, item.arguments);
        EXPECT_EQ(error.empty(), item.accepted);
    }
    // A repeated key replaces its value and does not count again.
    webview::PageMessage message;
    std::string error;
    ASSERT_TRUE(webview::ParsePageMessage(enoughArguments, message, error)) << error;
    EXPECT_EQ(message.arguments.size(), webview::kMaxMessageArguments);
    EXPECT_EQ(message.arguments[0].second, "again");
}

TEST(WebViewLayer, OriginsNameSchemeHostAndPort)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://Pages.Example.org/login?x=1", "https://pages.example.org:443"},
        {"http://pages.example.org", "http://pages.example.org:80"},
        {"http://user:pw@pages.example.org:8080/a", "http://pages.example.org:8080"},
        {"http://[::1]:9000/p", "http://[::1]:9000"},
        {"http://127.0.0.1:9000#x", "http://127.0.0.1:9000"},
        {"http://:80/", ""},
        {"http://host:80x/", ""},
        {"pages.example.org/login", ""},
        {"", ""},
    };
    for (const auto& [address, origin] : cases)
        EXPECT_EQ(webview::OriginOf(address), origin) << address;
}

class WebViewLayerTest : public testing::Test
{
protected:
    void TearDown() override { webview::ForgetAll(); }
};

TEST_F(WebViewLayerTest, AViewRecordsItsCallsAndLoadsTheDefaultAddressWhenItHasNone)
{
    const int32_t view = webview::Attach(42);
    EXPECT_EQ(webview::FindByOwner(42), view);
    webview::Load(view);  // no address and no default: nothing loads
    webview::SetDefaultAddress("http://127.0.0.1:1/default");
    webview::Load(view);
    EXPECT_EQ(webview::CurrentPage(view), "http://127.0.0.1:1/default");
    webview::SetAddress(view, "http://127.0.0.1:2/page");
    webview::SetLoadingIndicator(view, true);
    webview::Load(view);
    webview::Show(view);
    webview::SetLoadingIndicatorText(view, "Loading");
    webview::SetInsets(view, {0, 0, 40, 0});
    webview::Hide(view);
    webview::CleanUp(view, "");
    webview::Destroy(view);
    EXPECT_FALSE(webview::Exists(view));
    EXPECT_EQ(webview::FindByOwner(42), 0);
    EXPECT_EQ(webview::Calls(view),
              (std::vector<std::string>{"attach", "load ", "load http://127.0.0.1:1/default",
                                        "address http://127.0.0.1:2/page", "indicator on",
                                        "load http://127.0.0.1:2/page", "show", "indicator text Loading",
                                        "insets 0 0 40 0", "hide", "clean-up ", "destroy"}));
    // A destroyed view takes no more calls and raises nothing.
    webview::Show(view);
    webview::RaiseShouldClose(view);
    webview::Event event;
    EXPECT_FALSE(webview::TakeEvent(view, event));
    EXPECT_EQ(webview::Calls(view).back(), "destroy");
    EXPECT_EQ(webview::LiveCount(), 0);
}

TEST_F(WebViewLayerTest, EventsWaitInOrderAndMessagesCarryTheSendingPagesOrigin)
{
    const int32_t view = webview::Attach(7);
    webview::SetAddress(view, "https://pages.example.org/start");
    webview::Load(view);
    webview::RaiseLoadComplete(view, false, "timed out");
    EXPECT_TRUE(webview::RaiseMessage(view, "game://back?a=1"));
    webview::RaiseNavigated(view, "http://elsewhere.example.net/x");
    EXPECT_TRUE(webview::RaiseMessage(view, "game://back?a=2"));
    EXPECT_FALSE(webview::RaiseMessage(view, "not a message"));
    webview::RaiseInsetsQuery(view, 3);
    webview::RaiseShouldClose(view);

    webview::Event event;
    ASSERT_TRUE(webview::TakeEvent(view, event));
    EXPECT_EQ(event.kind, webview::EventKind::kLoadComplete);
    EXPECT_FALSE(event.success);
    EXPECT_EQ(event.error, "timed out");
    ASSERT_TRUE(webview::TakeEvent(view, event));
    EXPECT_EQ(event.kind, webview::EventKind::kMessage);
    EXPECT_EQ(event.origin, "https://pages.example.org:443");
    ASSERT_TRUE(webview::TakeEvent(view, event));
    EXPECT_EQ(event.origin, "http://elsewhere.example.net:80");
    EXPECT_EQ(event.message.arguments.at(0).second, "2");
    ASSERT_TRUE(webview::TakeEvent(view, event));
    EXPECT_EQ(event.kind, webview::EventKind::kInsets);
    EXPECT_EQ(event.orientation, 3);
    ASSERT_TRUE(webview::TakeEvent(view, event));
    EXPECT_EQ(event.kind, webview::EventKind::kShouldClose);
    EXPECT_FALSE(webview::TakeEvent(view, event));
}

TEST_F(WebViewLayerTest, AViewTakesAFrameAndHTMLTextUntilAPageShowsAgain)
{
    const int32_t view = webview::Attach(0);
    webview::SetFrame(view, {0, 16, 320.5, 432});
    const webview::Frame frame = webview::GetFrame(view);
    EXPECT_EQ(frame.y + frame.width + frame.height, 16 + 320.5 + 432);
    webview::SetAddress(view, "https://example.com/a");
    webview::Load(view);
    webview::LoadHTML(view, "<p>offline</p>", "");
    EXPECT_EQ(webview::CurrentHTML(view), "<p>offline</p>");
    EXPECT_EQ(webview::CurrentPage(view), "");
    webview::RaiseNavigated(view, "https://example.com/b");
    EXPECT_EQ(webview::CurrentHTML(view), "");
    webview::LoadHTML(view, "<p>again</p>", "https://example.com/base");
    EXPECT_EQ(webview::CurrentPage(view), "https://example.com/base");
    webview::Load(view);
    EXPECT_EQ(webview::CurrentHTML(view), "");
    EXPECT_EQ(webview::Calls(view),
              (std::vector<std::string>{"attach", "frame 0 16 320.5 432", "address https://example.com/a",
                                        "load https://example.com/a", "html ", "html https://example.com/base",
                                        "load https://example.com/a"}));
    // Views that are gone answer nothing.
    webview::Destroy(view);
    webview::SetFrame(view, {1, 2, 3, 4});
    webview::LoadHTML(view, "<p>late</p>", "");
    EXPECT_EQ(webview::GetFrame(view).width, 0);
    EXPECT_EQ(webview::CurrentHTML(view), "");
}
} // namespace
