#include "Game/Panels/WebViewPanel.h"

#include <string>

#include "Game/Data/GameUtil.h"
#include "Game/Net/DeploymentSettings.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaPanel.h"

using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(WebViewPanel, PanelBase, "Assembly-CSharp.dll", "", "WebViewPanel") {}

namespace
{
constexpr int32_t kWebViewLoadingText = 10009;
constexpr int32_t kWebViewDepthEntry = 13;

std::string WebViewSetting(const DeploymentSettings::Setting& setting)
{
    Ref<String> value = NativeBridge::GetDeploymentSetting(String::New(setting.name).Borrow());
    return value == nullptr ? std::string() : value->ToUtf8();
}

// The allowed origins are written as addresses or origins; each is compared by its origin.
bool WebViewListedOrigin(const std::string& origin)
{
    const std::string list = WebViewSetting(DeploymentSettings::kWebPageOrigins);
    size_t start = 0;
    while (start < list.size())
    {
        const size_t end = list.find_first_of(" ,\t", start);
        const std::string entry = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!entry.empty())
        {
            Ref<String> listed = EmbeddedWebView::OriginOf(String::New(entry).Borrow());
            if (listed != nullptr && listed->ToUtf8() == origin)
                return true;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}
} // namespace

void WebViewPanel::Ctor()
{
    lastError = String::Empty();
}

managed::NullChecked<WebViewPanel> WebViewPanel::get_Instance()
{
    return LoadedPanel<WebViewPanel>(instance, WebViewPanelLayout::kPrefabName);
}

void WebViewPanel::OnInit_Impl()
{
    Ref<PexaPanel> panel = GetComponent<PexaPanel>();
    if (panel != nullptr)
        panel->set_depth(PanelDepths::Get(kWebViewDepthEntry));
    Ref<OrvelEngine::Transform> child = get_transform()->Find(String::New(WebViewPanelLayout::kContent).Borrow());
    content = child != nullptr ? child->get_gameObject() : nullptr;
    const std::string defaultAddress = WebViewSetting(DeploymentSettings::kWebViewDefaultUrl);
    EmbeddedWebView::SetDefaultAddress(String::New(defaultAddress).Borrow());
}

void WebViewPanel::RegisterHandlers(bool add)
{
    // No view (closed already) raises, as any use of a missing object does.
    EmbeddedWebView* view = managed::NullCheck(webView.Get());
    auto message = EmbeddedWebView::MessageHandler::Create<&WebViewPanel::OnReceivedMessage>(this);
    auto loaded = EmbeddedWebView::LoadCompleteHandler::Create<&WebViewPanel::OnLoadComplete>(this);
    auto insets = EmbeddedWebView::InsetsHandler::Create<&WebViewPanel::OnInsets>(this);
    auto close = EmbeddedWebView::ShouldCloseHandler::Create<&WebViewPanel::OnShouldClose>(this);
    // Removing first keeps one registration when a page is opened again over an open view.
    view->OnReceivedMessage -= message;
    view->OnLoadComplete -= loaded;
    view->OnInsets -= insets;
    view->OnShouldClose -= close;
    if (!add)
        return;
    view->OnReceivedMessage += message;
    view->OnLoadComplete += loaded;
    view->OnInsets += insets;
    view->OnShouldClose += close;
}

void WebViewPanel::Open(String* url)
{
    if (!isInitialized)
        OnInit();
    if (String::IsNullOrEmpty(url))
        return;
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    webView = owner->GetComponent<EmbeddedWebView>();
    if (webView == nullptr)
        webView = owner->AddComponent<EmbeddedWebView>();
    if (webView == nullptr)
        return;
    webView->set_url(url);
    lastError = String::Empty();
    openedOrigin = EmbeddedWebView::OriginOf(url);
    RegisterHandlers(true);
    SetVisible(true);
    OrvelEngine::Debug::Log(String::New(kOpenedLogLine).Borrow());
    webView->SetLoadingIndicator(true);
    webView->Load();
    webView->Show();
    Ref<String> loading = GameUtil::GetText(kWebViewLoadingText);
    webView->SetLoadingIndicatorText(loading);
}

void WebViewPanel::CloseWebView()
{
    Ref<WebViewPanel> keep(this);
    Ref<EmbeddedWebView> view = webView;
    RegisterHandlers(false);
    OrvelEngine::Object::Destroy(view);
    webView = nullptr;
}

void WebViewPanel::OnLoadComplete(EmbeddedWebView* view, bool success, String* error)
{
    if (success)
        view->Show();
    else
        lastError = error;
}

Ref<WebViewEdgeInsets> WebViewPanel::OnInsets(EmbeddedWebView* /*view*/, int32_t orientation)
{
    return managed::New<WebViewEdgeInsets>(0, 0, orientation != 0 ? 40 : 0, 0);
}

bool WebViewPanel::OnShouldClose(EmbeddedWebView* /*view*/)
{
    Ref<WebViewPanel> keep(this);
    CloseWebView();
    SetVisible(false);
    return true;
}

bool WebViewPanel::AcceptsOrigin(String* origin)
{
    if (String::IsNullOrEmpty(origin))
        return false;
    const std::string text = origin->ToUtf8();
    if (openedOrigin != nullptr && openedOrigin->ToUtf8() == text)
        return true;
    return WebViewListedOrigin(text);
}

void WebViewPanel::OnReceivedMessage(EmbeddedWebView* /*view*/, WebViewMessage* message)
{
    Ref<WebViewPanel> keep(this);
    if (message->path == nullptr || message->path->ToUtf8() != kHandBackPath)
        return;
    if (!AcceptsOrigin(message->origin))
    {
        Ref<String> origin = message->origin != nullptr ? message->origin : Ref<String>(String::Empty());
        OrvelEngine::Debug::LogWarning(String::Concat(String::New(kForeignOriginWarning).Borrow(), origin).Borrow());
        return;
    }
    // A missing key raises here, before anything is handed over.
    Ref<String> first = message->args->get_Item(String::New(kFirstKey));
    Ref<String> second = message->args->get_Item(String::New(kSecondKey));
    Ref<String> third = message->args->get_Item(String::New(kThirdKey));
    Ref<String> source = String::New(kWebPageSourceText);
    FinishFromPage(first, second, third, source);
}

void WebViewPanel::FinishFromPage(String* first, String* second, String* third, String* source)
{
    if (webView != nullptr)
    {
        webView->Hide();
        webView->CleanUp(String::Empty());
    }
    HandOver(first, second, third, source);
}

void WebViewPanel::HandOver(String* first, String* second, String* third, String* source)
{
    AppRoot::get_Instance()->set_PageArgs(first);
    WaitingPanel::get_Instance()->Show(0, 0.0f);
    CloseWebView();
    SetVisible(false);
    GameRequest::get_Instance()->SendStartupQueryWithArgs(first, second, third, source);
}
