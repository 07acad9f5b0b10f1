#include "Classes/Player/WebPageScript.h"
#include "Classes/Player/PlayerLog.h"

#include <cstdio>

#include "Classes/Player/FrameScript.h"
#include "Classes/WebViewController.h"
#include "Platform/Host/HostViewController.h"
#include "Platform/WebView/WebView.h"
#include "Runtime/Player/PlayerStartup.h"

namespace
{
std::string WebPageFrameText(const host::HostRect& frame)
{
    char text[128];
    snprintf(text, sizeof(text), "(%g, %g, %g, %g)", frame.x, frame.y, frame.width, frame.height);
    return text;
}
} // namespace

bool ParseWebPageScript(const std::string& path, std::vector<WebPageScriptCommand>& outCommands, std::string& outError)
{
    outCommands.clear();
    bool opened = false;
    auto parseLine = [&](const FrameScriptLine& line) -> std::string {
        const std::string& verb = line.words[2];
        WebPageScriptCommand command;
        command.frame = line.frame;
        command.text = FrameScriptTextAfter(line, 3);
        if (verb == "open")
        {
            if (command.text.empty())
                return "\"open\" wants the URL";
            command.kind = WebPageScriptCommand::kOpen;
            opened = true;
        }
        else if (verb == "fail" || verb == "finish" || verb == "close")
        {
            if (!opened)
                return "\"" + verb + "\" wants a page opened on an earlier line";
            if (verb != "fail" && line.words.size() != 3)
                return "\"" + verb + "\" takes nothing more";
            command.kind = verb == "fail"     ? WebPageScriptCommand::kFail
                           : verb == "finish" ? WebPageScriptCommand::kFinish
                                              : WebPageScriptCommand::kClose;
        }
        else
            return "unknown command \"" + verb + "\" (open, fail, finish or close)";
        outCommands.push_back(command);
        return std::string();
    };
    if (ReadFrameScript(path, "web page", "frame N open|fail|finish|close ...", parseLine, outError))
        return true;
    outCommands.clear();
    return false;
}

WebPageScriptPlayer::WebPageScriptPlayer(std::vector<WebPageScriptCommand> commands) : m_Commands(std::move(commands)) {}

WebPageScriptPlayer::~WebPageScriptPlayer() = default;

void WebPageScriptPlayer::DeliverNextFrame()
{
    ++m_Frame;
    for (; m_Next < m_Commands.size() && m_Commands[m_Next].frame <= m_Frame; ++m_Next)
    {
        const WebPageScriptCommand& command = m_Commands[m_Next];
        if (command.kind == WebPageScriptCommand::kOpen)
        {
            if (m_Viewer == nullptr)
                m_Viewer = std::make_unique<WebViewController>();
            m_Viewer->load(command.text);
            const std::string& url = m_Viewer->requestedURL();
            PlayerLogInfo("Web page opened at frame %lld: view %s, close button %s, %s, status bar %s, loading %s\n", m_Frame,
                   WebPageFrameText(m_Viewer->webView().GetFrame()).c_str(),
                   WebPageFrameText(m_Viewer->closeButton().GetFrame()).c_str(),
                   m_Viewer->isShown() ? "on the key window" : "without a key window",
                   host::HostApplication::Shared().IsStatusBarHidden() ? "hidden" : "shown",
                   url.empty() ? "nothing (no URL)" : ("\"" + url + "\"").c_str());
            continue;
        }
        const int32_t layerView = m_Viewer->webView().GetLayerView();
        if (command.kind == WebPageScriptCommand::kClose)
        {
            m_Viewer->closeButton().SendActionsForControlEvents(host::kHostControlEventTouchUpInside);
            PlayerLogInfo("Web page closed at frame %lld: %s, status bar %s, player pause %d\n", m_Frame,
                   m_Viewer->isShown() ? "still shown" : "views removed",
                   host::HostApplication::Shared().IsStatusBarHidden() ? "hidden" : "shown", GetPlayerPause());
            continue;
        }
        // The page reports the load's end; the viewer hears it at the next refresh.
        const bool failed = command.kind == WebPageScriptCommand::kFail;
        webview::RaiseLoadComplete(layerView, !failed, command.text);
        if (failed)
            PlayerLogInfo("Web page load failed at frame %lld: \"%s\"\n", m_Frame, command.text.c_str());
        else
            PlayerLogInfo("Web page load finished at frame %lld\n", m_Frame);
    }
}

void WebPageScriptPlayer::ReportFrame(long long frame)
{
    if (m_Viewer == nullptr)
        return;
    const std::string html = m_Viewer->loadedHTML();
    if (html == m_ReportedHTML)
        return;
    m_ReportedHTML = html;
    if (html.empty())
        PlayerLogInfo("Web page at frame %lld shows the page \"%s\"\n", frame,
               webview::CurrentPage(m_Viewer->webView().GetLayerView()).c_str());
    else
        PlayerLogInfo("Web page at frame %lld shows HTML text: %s\n", frame, html.c_str());
}
