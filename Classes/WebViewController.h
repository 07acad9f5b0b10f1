#pragma once
// A minimal page viewer: a page loaded from a URL with a close button under it; closing it resumes the
// player, and a failed load shows an error page with the failure's description. Built without its views:
// the web view and button come with the host's web-view layer, so this keeps the page requested, the
// HTML text a failure shows and whether it is shown.
#include <string>

namespace host
{
struct HostError;
}

class WebViewController
{
public:
    // Frames of the web view and of the close button, in points.
    static constexpr double kWebViewFrame[4] = {0, 16, 320, 432};
    static constexpr double kCloseButtonFrame[4] = {0, 448, 320, 32};

    // Shows the page of the URL; a text that is no URL loads nothing (the viewer still shows).
    void load(const std::string& url);
    // The close button: the viewer goes and the player resumes.
    void action();
    void webViewDidFailLoadWithError(const host::HostError& error);

    bool isShown() const { return m_Shown; }
    const std::string& requestedURL() const { return m_RequestedURL; }
    // The HTML text loaded in place of the page (after a failure); empty otherwise.
    const std::string& loadedHTML() const { return m_LoadedHTML; }

    // The error page of a description, which is HTML-escaped (it comes from outside).
    static std::string ErrorPageHTML(const std::string& description);

private:
    bool m_Shown = false;
    std::string m_RequestedURL;
    std::string m_LoadedHTML;
};
