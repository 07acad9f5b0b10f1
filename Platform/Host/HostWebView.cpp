#include "Platform/Host/HostWebView.h"

#include "Platform/WebView/WebView.h"

namespace host
{
HostClass* HostWebView::StaticClass()
{
    static HostClass* const cls = RegisterHostClass("UIWebView", HostView::StaticClass());
    return cls;
}

// Owner 0: the view belongs to the host, not to a game object.
HostWebView::HostWebView(const HostRect& frame)
    : HostView({frame.width, frame.height}, StaticClass()), m_LayerView(webview::Attach(0)), m_Refresh([this] { DeliverEvents(); })
{
    SetFrame(frame);
    AddDisplayLink(&m_Refresh);
}

HostWebView::~HostWebView()
{
    RemoveDisplayLink(&m_Refresh);
    webview::Destroy(m_LayerView);
}

void HostWebView::SetFrame(const HostRect& frame)
{
    SetHostViewFrame(*this, frame);
    webview::SetFrame(m_LayerView, {frame.x, frame.y, frame.width, frame.height});
}

void HostWebView::LoadRequest(const std::string& url)
{
    if (url.empty())
        return;
    webview::SetAddress(m_LayerView, url);
    webview::Load(m_LayerView);
}

void HostWebView::LoadHTMLString(const std::string& html, const std::string& baseURL)
{
    webview::LoadHTML(m_LayerView, html, baseURL);
}

void HostWebView::DeliverEvents()
{
    // A delegate may let the last owner of the view go.
    const std::shared_ptr<HostObject> keep = weak_from_this().lock();
    webview::Event event;
    // Only loads concern this view: page messages and the game's own events are the embedded view's.
    while (m_Delegate != nullptr && webview::TakeEvent(m_LayerView, event))
    {
        if (event.kind != webview::EventKind::kLoadComplete)
            continue;
        if (event.success)
        {
            m_Delegate->webViewDidFinishLoad(this);
            continue;
        }
        HostError error;
        error.localizedDescription = event.error;
        m_Delegate->webViewDidFailLoadWithError(this, error);
    }
}
} // namespace host
