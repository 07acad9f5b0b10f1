#include "Classes/WebViewController.h"

#include <algorithm>

#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostURLOpener.h"
#include "Platform/Host/HostViewController.h"
#include "Platform/WebView/WebView.h"
#include "Runtime/GfxDevice/RenderLoopState.h"
#include "Runtime/Player/PlayerStartup.h"

namespace
{
constexpr double kWebViewStatusBarHeight = 16;
constexpr double kWebViewCloseButtonHeight = 32;
constexpr float kWebViewDefaultWindow[4] = {0, 0, 320, 480};

std::string WebViewEscapeHTML(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
    {
        switch (c)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}
} // namespace

WebViewController::WebViewController()
{
    const Frames frames = CurrentFrames();
    m_webView = std::make_shared<host::HostWebView>(frames.webView);
    const float white[4] = {1, 1, 1, 1};
    std::copy(white, white + 4, m_webView->backgroundColor);
    m_webView->scalesPageToFit = true;
    m_webView->SetDelegate(this);
    m_closeButton = std::make_shared<host::HostButton>(host::kHostButtonTypeRoundedRect, frames.closeButton);
    m_closeButton->SetTitle("Close", host::kHostControlStateNormal);
    m_closeButton->AddTarget([this] { action(); }, host::kHostControlEventTouchUpInside);
}

WebViewController::~WebViewController()
{
    m_webView->SetDelegate(nullptr);
    m_closeButton->RemoveAllTargets();
    m_webView->RemoveFromSuperview();
    m_closeButton->RemoveFromSuperview();
}

void WebViewController::load(const std::string& url)
{
    if (host::HostWindow* window = host::HostApplication::Shared().GetKeyWindow())
    {
        window->AddSubview(m_webView);
        window->AddSubview(m_closeButton);
    }
    host::HostApplication::Shared().SetStatusBarHidden(false);
    m_RequestedURL = host::IsURLText(url) ? url : std::string();
    m_webView->LoadRequest(m_RequestedURL);
}

void WebViewController::action()
{
    m_webView->RemoveFromSuperview();
    m_closeButton->RemoveFromSuperview();
    host::HostApplication::Shared().SetStatusBarHidden(true);
    SetPlayerPause(0);
}

void WebViewController::webViewDidFailLoadWithError(host::HostWebView* webView, const host::HostError& error)
{
    if (webView != nullptr)
        webView->LoadHTMLString(ErrorPageHTML(error.localizedDescription.value_or(std::string())), std::string());
}

std::string WebViewController::loadedHTML() const { return webview::CurrentHTML(m_webView->GetLayerView()); }

std::string WebViewController::ErrorPageHTML(const std::string& description)
{
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + WebViewEscapeHTML(description) +
           "</font></center></html>";
}

WebViewController::Frames WebViewController::FramesForWindow(const float windowRect[4], double scale)
{
    if (!(scale > 0))
        scale = 1;
    const double x = windowRect[0] / scale, y = windowRect[1] / scale;
    const double width = std::max(0.0, windowRect[2] / scale), height = std::max(0.0, windowRect[3] / scale);
    const double page = std::max(0.0, height - kWebViewStatusBarHeight - kWebViewCloseButtonHeight);
    Frames frames;
    frames.webView = {x, y + kWebViewStatusBarHeight, width, page};
    frames.closeButton = {x, y + kWebViewStatusBarHeight + page, width, kWebViewCloseButtonHeight};
    return frames;
}

WebViewController::Frames WebViewController::CurrentFrames()
{
    const RenderManagerSlots& slots = GetRenderManagerSlots();
    float rect[4];
    if (slots.getWindowRect != nullptr && slots.getWindowRect(rect))
    {
        const host::HostScreen* screen = host::GetMainHostScreen();
        return FramesForWindow(rect, screen != nullptr ? screen->GetScale() : 1);
    }
    return FramesForWindow(kWebViewDefaultWindow, 1);
}
