#pragma once
// The system's web view over the engine's web view layer: a view whose frame, loads and HTML text go to
// its layer view, and whose delegate hears the loads the layer reports (a failure with its description).
// The layer renders nothing; tests raise its events through the layer's drivers on GetLayerView().
#include <cstdint>
#include <string>

#include "Platform/Host/HostApplicationMain.h"
#include "Platform/Host/HostNotifications.h"
#include "Platform/Host/HostView.h"

namespace host
{
class HostWebView;

class HostWebViewDelegate
{
public:
    virtual ~HostWebViewDelegate() = default;
    virtual void webViewDidStartLoad(HostWebView*) {}
    virtual void webViewDidFinishLoad(HostWebView*) {}
    virtual void webViewDidFailLoadWithError(HostWebView* webView, const HostError& error) = 0;
};

class HostWebView : public HostView
{
public:
    // Registered as "UIWebView".
    static HostClass* StaticClass();
    explicit HostWebView(const HostRect& frame);
    ~HostWebView() override;
    HostWebView(const HostWebView&) = delete;
    HostWebView& operator=(const HostWebView&) = delete;

    // The layer's view (its handle), for its state and its test drivers.
    int32_t GetLayerView() const { return m_LayerView; }
    HostRect GetFrame() const { return GetHostViewFrame(*this); }
    void SetFrame(const HostRect& frame);

    // The delegate is not kept: its owner clears it before it goes.
    void SetDelegate(HostWebViewDelegate* delegate) { m_Delegate = delegate; }
    HostWebViewDelegate* GetDelegate() const { return m_Delegate; }
    float backgroundColor[4] = {0, 0, 0, 0};
    bool scalesPageToFit = false;

    // Loads the page of the URL; an empty URL (a request without one) loads nothing.
    void LoadRequest(const std::string& url);
    void LoadHTMLString(const std::string& html, const std::string& baseURL);

    // Hands the loads the layer reported since the last call to the delegate, on the main thread. The view
    // does it itself at each refresh of the screen.
    void DeliverEvents();

private:
    int32_t m_LayerView;
    HostWebViewDelegate* m_Delegate = nullptr;
    DisplayLink m_Refresh;
};
} // namespace host
