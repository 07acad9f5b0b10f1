#pragma once
// WebViewPanel: shows a web page in the embedded web view over the game. A page may hand the player
// back to the game with a sign-in message; the panel then closes the view and sends the start-up query
// with the page's three values. Only the origin of the page the panel opened (or an origin the
// deployment allows) may do so: any other page the view reaches could otherwise sign the player in.
#include <cstdint>

#include "Game/Panels/EmbeddedWebView.h"
#include "Game/Panels/PanelBase.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/StartScreenLayout.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "Platform/Managed/String.h"

class WebViewPanel : public PanelBase
{
    ORVEL_CLASS(WebViewPanel)
public:
    static constexpr char kHandBackPath[] = "signin";
    static constexpr char kFirstKey[] = "args";
    static constexpr char kSecondKey[] = "user";
    static constexpr char kThirdKey[] = "ticket";
    // How the player signed in, as the request names it (the sources are "Game" and "WebPage").
    static constexpr char kWebPageSourceText[] = "WebPage";
    static constexpr char kOpenedLogLine[] = "WebViewPanel: page opened";
    static constexpr char kForeignOriginWarning[] = "WebViewPanel: a sign-in message from another origin was ignored: ";

    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<WebViewPanel>);
    ORVEL_DECLARE_FIELD(webView, managed::Ref<EmbeddedWebView>);
    ORVEL_DECLARE_FIELD(lastError, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(content, managed::Ref<OrvelEngine::GameObject>);
    // The origin of the address opened last: the one origin whose pages may hand back.
    ORVEL_DECLARE_FIELD_WITH(openedOrigin, (.Private()), managed::Ref<System::String>);

    void Ctor();
    static managed::NullChecked<WebViewPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);

    ORVEL_OVERRIDE(OnInit, void());
    // Opens the page at url over the game; an empty address does nothing.
    ORVEL_DECLARE_METHOD(Open, void(System::String* url));
    ORVEL_DECLARE_METHOD(CloseWebView, void());

    ORVEL_DECLARE_METHOD(OnReceivedMessage, void(EmbeddedWebView* view, WebViewMessage* message));
    ORVEL_DECLARE_METHOD(OnLoadComplete, void(EmbeddedWebView* view, bool success, System::String* error));
    ORVEL_DECLARE_METHOD(OnInsets, managed::Ref<WebViewEdgeInsets>(EmbeddedWebView* view, int32_t orientation));
    ORVEL_DECLARE_METHOD(OnShouldClose, bool(EmbeddedWebView* view));

    // Whether a page of this origin may hand the player back.
    bool AcceptsOrigin(System::String* origin);

private:
    void FinishFromPage(System::String* first, System::String* second, System::String* third, System::String* source);
    void HandOver(System::String* first, System::String* second, System::String* third, System::String* source);
    void RegisterHandlers(bool add);
};
