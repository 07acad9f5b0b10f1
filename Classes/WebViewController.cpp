#include "Classes/WebViewController.h"

#include "Platform/Host/HostNotifications.h"
#include "Platform/Host/HostURLOpener.h"
#include "Runtime/Player/PlayerStartup.h"

namespace
{
std::string EscapeHTML(const std::string& text)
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

std::string WebViewController::ErrorPageHTML(const std::string& description)
{
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + EscapeHTML(description) +
           "</font></center></html>";
}

void WebViewController::load(const std::string& url)
{
    m_Shown = true;
    m_LoadedHTML.clear();
    m_RequestedURL = host::IsURLText(url) ? url : std::string();
}

void WebViewController::action()
{
    m_Shown = false;
    SetPlayerPause(0);
}

void WebViewController::webViewDidFailLoadWithError(const host::HostError& error)
{
    m_LoadedHTML = ErrorPageHTML(error.localizedDescription ? *error.localizedDescription : std::string());
}
