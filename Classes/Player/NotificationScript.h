#pragma once
// A script of what the system hands the application besides input, one command a line:
//   frame 1 launch local BODY          the launch options carry a local notification with that alert body
//   frame 1 launch remote PAYLOAD      the launch options carry a push payload (a JSON object)
//   frame N local BODY                 a local notification arrives while running
//   frame N remote PAYLOAD             a push payload arrives while running (a JSON object)
//   frame N token HEX                  the remote registration's device token (pairs of hex digits)
//   frame N fail [DESCRIPTION]         the remote registration failed (without a text: an error with none)
//   frame N openurl URL [SOURCE]       the application is asked to open a URL, from a source application
// BODY, PAYLOAD and DESCRIPTION are the rest of the line. Launch options exist only at launch (frame 1).
// The player listens for the controller's posts as a plug-in would and prints each one, and after each
// frame prints what the engine's notification intake holds when it changed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Host/HostNotifications.h"
#include "Platform/Host/PropertyList.h"

struct NotificationScriptCommand
{
    enum Kind
    {
        kLaunchLocal,
        kLaunchRemote,
        kLocal,
        kRemote,
        kToken,
        kFail,
        kOpenURL,
    };
    long long frame = 0;
    Kind kind = kLocal;
    std::string text;                 // alert body, URL
    std::optional<std::string> extra; // error description, source application
    host::PropertyValue payload;      // push payload
    std::vector<uint8_t> token;
};

// A JSON object as a property-list dictionary (members in their written order); false with the reason.
bool ParseNotificationPayload(const std::string& json, host::PropertyValue& out, std::string& outError);
// A property-list value as compact JSON-like text, for the log (data as <hex>).
std::string DescribePropertyValue(const host::PropertyValue& value);

// Reads and checks the script. False with one error line ("FILE:LINE: what is wrong").
bool ParseNotificationScript(const std::string& path, std::vector<NotificationScriptCommand>& outCommands,
                             std::string& outError);

class NotificationScriptPlayer
{
public:
    explicit NotificationScriptPlayer(std::vector<NotificationScriptCommand> commands);
    ~NotificationScriptPlayer();
    NotificationScriptPlayer(const NotificationScriptPlayer&) = delete;
    NotificationScriptPlayer& operator=(const NotificationScriptPlayer&) = delete;

    // Puts the launch commands into the launch options and starts listening: call before the application runs.
    void PrepareLaunch();
    // Hands the next frame's commands to the application controller.
    void DeliverNextFrame();
    // Prints the intake's new entries, token and error text, where they changed.
    void ReportFrame(long long frame);

private:
    std::vector<NotificationScriptCommand> m_Commands;
    size_t m_Next = 0;
    long long m_Frame = 0;
    size_t m_ReportedLocal = 0;
    size_t m_ReportedRemote = 0;
    std::string m_ReportedToken;
    std::string m_ReportedError;
};
