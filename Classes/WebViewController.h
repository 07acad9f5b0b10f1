#pragma once
// A minimal page viewer: a web view with a close button under it, put on the key window to show a page;
// closing it resumes the player, and a failed load shows an error page with the failure's description.
#include <memory>
#include <string>

#include "Platform/Host/HostButton.h"
#include "Platform/Host/HostWebView.h"

class WebViewController : public host::HostWebViewDelegate
{
public:
    // The web view and the button, framed for the engine's window as it is now.
    WebViewController();
    // Both views leave the window.
    ~WebViewController() override;
    WebViewController(const WebViewController&) = delete;
    WebViewController& operator=(const WebViewController&) = delete;

    // Puts both views on the key window, shows the status bar and loads the URL's page; a text that is no
    // URL loads nothing (the viewer still shows).
    void load(const std::string& url);
    // The close button: the views go, the status bar hides and the player resumes.
    void action();
    void webViewDidFailLoadWithError(host::HostWebView* webView, const host::HostError& error) override;

    host::HostWebView& webView() const { return *m_webView; }
    host::HostButton& closeButton() const { return *m_closeButton; }
    bool isShown() const { return m_webView->GetSuperview() != nullptr; }
    const std::string& requestedURL() const { return m_RequestedURL; }
    // The HTML text loaded in place of the page (after a failure); empty while a page shows.
    std::string loadedHTML() const;

    // The error page of a description, which is HTML-escaped (it comes from outside).
    static std::string ErrorPageHTML(const std::string& description);

    struct Frames
    {
        host::HostRect webView;
        host::HostRect closeButton;
    };
    // The web view fills the window below the 16-point status bar and above the 32-point button along its
    // bottom: (0, 16, 320, 432) and (0, 448, 320, 32) on a 320 x 480 window. The rectangle is in pixels,
    // the frames in points at that scale.
    static Frames FramesForWindow(const float windowRect[4], double scale);
    // The frames for the engine's window rectangle on the main screen (a 320 x 480 window without one).
    static Frames CurrentFrames();

private:
    std::shared_ptr<host::HostWebView> m_webView;
    std::shared_ptr<host::HostButton> m_closeButton;
    std::string m_RequestedURL;
};
