// The embedded web view's script component over the web view layer: the component attaches a view,
// forwards its operations through internal calls and hands the events the layer raises to its lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Panels/EmbeddedWebView.h"
#include "Platform/WebView/WebView.h"
#include "ScriptAPI/GameObject.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

namespace
{
using managed::Ref;
using System::String;

// Records what the view's lists deliver.
class WebViewListener : public System::Object
{
    ORVEL_CLASS(WebViewListener)
public:
    ORVEL_UNTRACED(heard, std::vector<std::string>);
    ORVEL_DECLARE_FIELD(closeAnswer, bool);

    void Ctor() {}
    void OnMessage(EmbeddedWebView*, WebViewMessage* message)
    {
        std::string line = "message " + message->path->ToUtf8() + " from " + message->origin->ToUtf8();
        Ref<String> key = String::New("a");
        Ref<String> value;
        if (message->args->TryGetValue(key, value))
            line += " a=" + value->ToUtf8();
        heard.push_back(line);
    }
    void OnLoaded(EmbeddedWebView*, bool success, String* error)
    {
        heard.push_back(std::string("loaded ") + (success ? "ok" : "failed ") + error->ToUtf8());
    }
    Ref<WebViewEdgeInsets> OnInsets(EmbeddedWebView*, int32_t orientation)
    {
        heard.push_back("insets " + std::to_string(orientation));
        return managed::New<WebViewEdgeInsets>(1, 2, 3, 4);
    }
    bool OnShouldClose(EmbeddedWebView*)
    {
        heard.push_back("should close");
        return closeAnswer;
    }
};
ORVEL_DEFINE_CLASS(WebViewListener, System::Object, "Tests.dll", "", "WebViewListener") {}

class EmbeddedWebViewTest : public scripttest::ScriptComponentTest
{
public:
    void TearDown() override
    {
        webview::ForgetAll();
        scripttest::ScriptComponentTest::TearDown();
    }
};

TEST_F(EmbeddedWebViewTest, TheComponentDrivesItsViewAndHandsOnItsEvents)
{
    Ref<OrvelEngine::GameObject> owner = managed::New<OrvelEngine::GameObject>(String::New("Web"));
    Ref<EmbeddedWebView> view = owner->AddComponent<EmbeddedWebView>();
    const int32_t handle = view->get_ViewHandle();
    ASSERT_NE(handle, 0);
    EXPECT_EQ(webview::FindByOwner(owner->GetInstanceID()), handle);

    Ref<WebViewListener> listener = managed::New<WebViewListener>();
    view->OnReceivedMessage += EmbeddedWebView::MessageHandler::Create<&WebViewListener::OnMessage>(listener.Get());
    view->OnLoadComplete += EmbeddedWebView::LoadCompleteHandler::Create<&WebViewListener::OnLoaded>(listener.Get());
    view->OnInsets += EmbeddedWebView::InsetsHandler::Create<&WebViewListener::OnInsets>(listener.Get());
    view->OnShouldClose += EmbeddedWebView::ShouldCloseHandler::Create<&WebViewListener::OnShouldClose>(listener.Get());

    view->set_url(String::New("http://127.0.0.1:8000/page").Borrow());
    EXPECT_EQ(view->get_url()->ToUtf8(), "http://127.0.0.1:8000/page");
    view->SetLoadingIndicator(true);
    view->Load();
    view->Show();
    view->SetLoadingIndicatorText(String::New("Loading").Borrow());
    view->Hide();
    view->CleanUp(String::Empty());
    EXPECT_EQ(webview::Calls(handle),
              (std::vector<std::string>{"attach", "address http://127.0.0.1:8000/page", "indicator on",
                                        "load http://127.0.0.1:8000/page", "show", "indicator text Loading", "hide",
                                        "clean-up "}));

    webview::RaiseLoadComplete(handle, false, "refused");
    webview::RaiseMessage(handle, "game://signin?a=1");
    webview::RaiseInsetsQuery(handle, 1);
    webview::RaiseShouldClose(handle);
    RunFrame();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"loaded failed refused",
                                                          "message signin from http://127.0.0.1:8000 a=1",
                                                          "insets 1", "should close"}));
    EXPECT_EQ(webview::Calls(handle).back(), "insets 1 2 3 4");
    // The listener said no: the view stays.
    EXPECT_TRUE(webview::Exists(handle));

    OrvelEngine::Object::Destroy(view.Get());
    RunFrame();
    EXPECT_FALSE(webview::Exists(handle));
    EXPECT_EQ(webview::Calls(handle).back(), "destroy");
}

TEST_F(EmbeddedWebViewTest, WithNobodyToAskAViewThatShouldCloseCloses)
{
    Ref<OrvelEngine::GameObject> owner = managed::New<OrvelEngine::GameObject>(String::New("Web"));
    Ref<EmbeddedWebView> view = owner->AddComponent<EmbeddedWebView>();
    const int32_t handle = view->get_ViewHandle();
    webview::RaiseShouldClose(handle);
    RunFrame();
    RunFrame();
    EXPECT_FALSE(webview::Exists(handle));
    EXPECT_EQ(webview::LiveCount(), 0);
}
} // namespace
