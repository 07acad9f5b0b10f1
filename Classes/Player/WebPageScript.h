#pragma once
// A script of the host's page viewer, one command a line:
//   frame N open TEXT          the page viewer shows the page of the URL TEXT (the rest of the line)
//   frame N fail [DESCRIPTION] the page's load fails with that description (the rest of the line)
//   frame N finish             the page's load ends well
//   frame N close              the viewer's close button is tapped
// One viewer is made at the first "open" and kept; "fail", "finish" and "close" need it. The player prints
// the viewer's frames and load when it opens, each load's end as the page reports it, the HTML text the
// viewer shows when it changes, and the close.
#include <memory>
#include <string>
#include <vector>

class WebViewController;

struct WebPageScriptCommand
{
    enum Kind
    {
        kOpen,
        kFail,
        kFinish,
        kClose,
    };
    long long frame = 0;
    Kind kind = kOpen;
    std::string text; // URL, failure description
};

// Reads and checks the script. False with one error line ("FILE:LINE: what is wrong").
bool ParseWebPageScript(const std::string& path, std::vector<WebPageScriptCommand>& outCommands,
                        std::string& outError);

class WebPageScriptPlayer
{
public:
    explicit WebPageScriptPlayer(std::vector<WebPageScriptCommand> commands);
    ~WebPageScriptPlayer();
    WebPageScriptPlayer(const WebPageScriptPlayer&) = delete;
    WebPageScriptPlayer& operator=(const WebPageScriptPlayer&) = delete;

    // Hands the next frame's commands to the viewer (which hears its page's loads at the next refresh).
    void DeliverNextFrame();
    // Prints the HTML text the viewer shows when it changed.
    void ReportFrame(long long frame);

private:
    std::vector<WebPageScriptCommand> m_Commands;
    size_t m_Next = 0;
    long long m_Frame = 0;
    std::unique_ptr<WebViewController> m_Viewer;
    std::string m_ReportedHTML;
};
