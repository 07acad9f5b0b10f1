#include "Classes/Player/NotificationScript.h"
#include "Classes/Player/PlayerLog.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <any>
#include <cctype>
#include <cstdio>

#include "Classes/OrvelAppController.h"
#include "Classes/Player/FrameScript.h"
#include "Platform/Host/HostNotificationCenter.h"
#include "Runtime/Platform/NotificationIntake.h"

namespace
{
const char* const kNotificationScriptPosts[] = {kOrvelDidReceiveLocalNotification, kOrvelDidReceiveRemoteNotification,
                                                kOrvelDidRegisterForRemoteNotificationsWithDeviceToken,
                                                kOrvelDidFailToRegisterForRemoteNotificationsWithError,
                                                kOrvelOnOpenURL};

// Deep payloads are refused rather than walked: the script is outside input like any push.
const int kNotificationPayloadMaxDepth = 32;

bool NotificationJsonToValue(const rapidjson::Value& json, int depth, host::PropertyValue& out)
{
    if (depth > kNotificationPayloadMaxDepth)
        return false;
    if (json.IsObject())
    {
        out = host::PropertyValue::Dictionary();
        for (auto member = json.MemberBegin(); member != json.MemberEnd(); ++member)
        {
            host::PropertyValue value;
            if (!NotificationJsonToValue(member->value, depth + 1, value))
                return false;
            out.Set(std::string(member->name.GetString(), member->name.GetStringLength()), std::move(value));
        }
    }
    else if (json.IsArray())
    {
        std::vector<host::PropertyValue> items;
        for (const rapidjson::Value& item : json.GetArray())
        {
            items.emplace_back();
            if (!NotificationJsonToValue(item, depth + 1, items.back()))
                return false;
        }
        out = host::PropertyValue::Array(std::move(items));
    }
    else if (json.IsString())
        out = host::PropertyValue::Text(std::string(json.GetString(), json.GetStringLength()));
    else if (json.IsBool())
        out = host::PropertyValue::Bool(json.GetBool());
    else if (json.IsNumber())
        out = host::PropertyValue::Number(json.GetDouble());
    else
        out = host::PropertyValue();
    return true;
}

std::string NotificationHex(const std::vector<uint8_t>& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const uint8_t b : bytes)
    {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

bool ParseNotificationHex(const std::string& text, std::vector<uint8_t>& out)
{
    out.clear();
    if (text.empty() || text.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < text.size(); i += 2)
    {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
            return false;
        out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    }
    return true;
}

// Quotes a text for the log; bytes outside printable ASCII as \xHH.
std::string NotificationQuote(const std::string& text)
{
    std::string out = "\"";
    for (const unsigned char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c < 0x20 || c > 0x7E)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\x%02x", c);
            out += escaped;
        }
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

std::string DescribeUserInfo(const std::any& info)
{
    if (const auto* value = std::any_cast<host::PropertyValue>(&info))
        return DescribePropertyValue(*value);
    if (const auto* local = std::any_cast<host::LocalNotification>(&info))
        return "local notification " + NotificationQuote(local->alertBody);
    if (const auto* error = std::any_cast<host::HostError>(&info))
        return error->localizedDescription ? "error " + NotificationQuote(*error->localizedDescription)
                                           : std::string("error without a description");
    return "nothing";
}
} // namespace

bool ParseNotificationPayload(const std::string& json, host::PropertyValue& out, std::string& outError)
{
    rapidjson::Document document;
    // Iterative: a deep payload cannot exhaust the stack before its depth is checked.
    document.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (document.HasParseError())
    {
        outError = std::string("the payload is no JSON: ") + rapidjson::GetParseError_En(document.GetParseError());
        return false;
    }
    if (!document.IsObject())
    {
        outError = "the payload must be a JSON object";
        return false;
    }
    if (!NotificationJsonToValue(document, 0, out))
    {
        outError = "the payload nests deeper than " + std::to_string(kNotificationPayloadMaxDepth) + " levels";
        return false;
    }
    return true;
}

std::string DescribePropertyValue(const host::PropertyValue& value)
{
    switch (value.kind())
    {
    case host::PropertyValue::kDictionary:
    {
        std::string text = "{";
        for (const host::PropertyValue::Entry& entry : value.entries())
            text += (text.size() > 1 ? ", " : "") + NotificationQuote(entry.first) + ": " +
                    DescribePropertyValue(entry.second);
        return text + "}";
    }
    case host::PropertyValue::kArray:
    {
        std::string text = "[";
        for (const host::PropertyValue& item : value.items())
            text += (text.size() > 1 ? ", " : "") + DescribePropertyValue(item);
        return text + "]";
    }
    case host::PropertyValue::kText: return NotificationQuote(value.text());
    case host::PropertyValue::kNumber:
    {
        char number[32];
        std::snprintf(number, sizeof(number), "%g", value.number());
        return number;
    }
    case host::PropertyValue::kBool: return value.boolean() ? "true" : "false";
    case host::PropertyValue::kData: return "<" + NotificationHex(value.data()) + ">";
    case host::PropertyValue::kNone: break;
    }
    return "null";
}

bool ParseNotificationScript(const std::string& path, std::vector<NotificationScriptCommand>& outCommands,
                             std::string& outError)
{
    outCommands.clear();
    bool launchLocal = false, launchRemote = false;
    auto parseLine = [&](const FrameScriptLine& line) -> std::string
    {
        const std::vector<std::string>& words = line.words;
        const std::string& verb = words[2];
        NotificationScriptCommand command;
        command.frame = line.frame;
        std::string kind = verb;
        size_t restAt = 3;
        if (verb == "launch")
        {
            if (line.frame != 1)
                return "launch options come with the launch: only in frame 1";
            if (words.size() < 4 || (words[3] != "local" && words[3] != "remote"))
                return "\"launch\" wants local BODY or remote PAYLOAD";
            bool& seen = words[3] == "local" ? launchLocal : launchRemote;
            if (seen)
                return "the launch options hold one " + words[3] + " notification";
            seen = true;
            kind = words[3];
            restAt = 4;
        }
        const std::string rest = FrameScriptTextAfter(line, restAt);
        if (kind == "local")
        {
            command.kind =
                verb == "launch" ? NotificationScriptCommand::kLaunchLocal : NotificationScriptCommand::kLocal;
            command.text = rest;
        }
        else if (kind == "remote")
        {
            command.kind =
                verb == "launch" ? NotificationScriptCommand::kLaunchRemote : NotificationScriptCommand::kRemote;
            std::string error;
            if (!ParseNotificationPayload(rest, command.payload, error))
                return error;
        }
        else if (kind == "token")
        {
            command.kind = NotificationScriptCommand::kToken;
            if (words.size() != 4 || !ParseNotificationHex(words[3], command.token))
                return "\"token\" wants the token's bytes as pairs of hex digits";
        }
        else if (kind == "fail")
        {
            command.kind = NotificationScriptCommand::kFail;
            if (!rest.empty())
                command.extra = rest;
        }
        else if (kind == "openurl")
        {
            command.kind = NotificationScriptCommand::kOpenURL;
            if (words.size() != 4 && words.size() != 5)
                return "\"openurl\" wants the URL and, if any, the source application";
            command.text = words[3];
            if (words.size() == 5)
                command.extra = words[4];
        }
        else
            return "unknown command \"" + verb + "\" (launch, local, remote, token, fail or openurl)";
        outCommands.push_back(std::move(command));
        return std::string();
    };
    if (ReadFrameScript(path, "notification", "frame N launch|local|remote|token|fail|openurl ...", parseLine,
                        outError))
        return true;
    outCommands.clear();
    return false;
}

NotificationScriptPlayer::NotificationScriptPlayer(std::vector<NotificationScriptCommand> commands)
    : m_Commands(std::move(commands))
{
}

NotificationScriptPlayer::~NotificationScriptPlayer()
{
    host::HostNotificationCenter::DefaultCenter().RemoveObserver(this);
}

void NotificationScriptPlayer::PrepareLaunch()
{
    host::LaunchOptions options;
    for (const NotificationScriptCommand& command : m_Commands)
    {
        if (command.kind == NotificationScriptCommand::kLaunchLocal)
        {
            host::LocalNotification notification;
            notification.alertBody = command.text;
            options.localNotification = notification;
        }
        else if (command.kind == NotificationScriptCommand::kLaunchRemote)
            options.remoteNotification = command.payload;
    }
    host::SetLaunchOptions(options);
    for (const char* name : kNotificationScriptPosts)
        host::HostNotificationCenter::DefaultCenter().AddObserver(this, name,
                                                                  [this](const host::HostNotification& posted) {
                                                                      PlayerLogInfo("Posted %s at frame %lld: %s\n",
                                                                             posted.name.c_str(), m_Frame,
                                                                             DescribeUserInfo(posted.userInfo).c_str());
                                                                  });
}

void NotificationScriptPlayer::DeliverNextFrame()
{
    ++m_Frame;
    OrvelAppController* controller = OrvelAppController::GetApplicationDelegate();
    for (; m_Next < m_Commands.size() && m_Commands[m_Next].frame <= m_Frame; ++m_Next)
    {
        const NotificationScriptCommand& command = m_Commands[m_Next];
        if (controller == nullptr)
            continue;
        switch (command.kind)
        {
        case NotificationScriptCommand::kLaunchLocal:
        case NotificationScriptCommand::kLaunchRemote: break; // handed over with the launch
        case NotificationScriptCommand::kLocal:
        {
            host::LocalNotification notification;
            notification.alertBody = command.text;
            controller->didReceiveLocalNotification(notification);
            break;
        }
        case NotificationScriptCommand::kRemote: controller->didReceiveRemoteNotification(command.payload); break;
        case NotificationScriptCommand::kToken:
            controller->didRegisterForRemoteNotificationsWithDeviceToken(command.token);
            break;
        case NotificationScriptCommand::kFail:
        {
            host::HostError error;
            error.domain = "NSCocoaErrorDomain";
            error.localizedDescription = command.extra;
            controller->didFailToRegisterForRemoteNotificationsWithError(error);
            break;
        }
        case NotificationScriptCommand::kOpenURL:
        {
            const bool answer = controller->openURL(command.text, command.extra, std::nullopt);
            PlayerLogInfo("Opening %s answered %s\n", NotificationQuote(command.text).c_str(), answer ? "YES" : "NO");
            break;
        }
        }
    }
}

void NotificationScriptPlayer::ReportFrame(long long frame)
{
    const auto& local = GetReceivedLocalNotifications();
    const auto& remote = GetReceivedRemoteNotifications();
    const std::vector<uint8_t>* token = GetRemoteNotificationDeviceToken();
    const std::string tokenText = token != nullptr ? NotificationHex(*token) : std::string();
    const std::string& error = GetRemoteNotificationError();
    if (local.size() == m_ReportedLocal && remote.size() == m_ReportedRemote && tokenText == m_ReportedToken &&
        error == m_ReportedError)
        return;
    PlayerLogInfo("Notification intake at frame %lld: %zu local, %zu remote, token %s, error %s\n", frame, local.size(),
           remote.size(), token != nullptr ? tokenText.c_str() : "none", NotificationQuote(error).c_str());
    for (size_t i = m_ReportedLocal; i < local.size(); i++)
        PlayerLogInfo("  local %s\n", NotificationQuote(local[i]->alertBody).c_str());
    for (size_t i = m_ReportedRemote; i < remote.size(); i++)
    {
        const RemoteNotificationRecord& record = *remote[i];
        PlayerLogInfo("  remote body %s, show view %s, badge %d, sound %s, user info %s\n",
               NotificationQuote(record.alertBody).c_str(), record.showView ? "yes" : "no", record.badge,
               NotificationQuote(record.sound).c_str(),
               record.userInfo ? DescribePropertyValue(*record.userInfo).c_str() : "none");
    }
    m_ReportedLocal = local.size();
    m_ReportedRemote = remote.size();
    m_ReportedToken = tokenText;
    m_ReportedError = error;
}
