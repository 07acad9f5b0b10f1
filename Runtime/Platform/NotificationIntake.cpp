#include "Runtime/Platform/NotificationIntake.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace
{
struct Intake
{
    std::vector<std::unique_ptr<host::LocalNotification>> local;
    std::vector<std::unique_ptr<RemoteNotificationRecord>> remote;
    std::unique_ptr<std::vector<uint8_t>> token;
    std::string error;
};

Intake& State()
{
    static Intake intake;
    return intake;
}

struct CalendarTables
{
    std::vector<int32_t> numbers;
    std::map<int32_t, std::string> identifierOfNumber;
    std::map<std::string, int32_t> numberOfIdentifier;
};

const CalendarTables& Calendars()
{
    static const CalendarTables tables = [] {
        // The system's calendar identifiers, numbered as the engine numbers them.
        static const char* const kIdentifiers[] = {"gregorian", "buddhist", "chinese",  "hebrew",
                                                   "islamic",   "islamic-civil", "japanese", "roc",
                                                   "persian",   "indian",   "iso8601"};
        CalendarTables t;
        for (int32_t i = 0; i < 11; i++)
        {
            t.numbers.push_back(i);
            t.identifierOfNumber[i] = kIdentifiers[i];
            t.numberOfIdentifier[kIdentifiers[i]] = i;
        }
        return t;
    }();
    return tables;
}

// A number's integer value (truncated, clamped); a text's leading decimal integer, as text fields read.
bool IntValue(const host::PropertyValue& value, int32_t& out)
{
    if (value.Is(host::PropertyValue::kBool))
    {
        out = value.boolean() ? 1 : 0;
        return true;
    }
    if (value.Is(host::PropertyValue::kNumber))
    {
        const double n = value.number();
        out = std::isnan(n) ? 0 : n >= INT32_MAX ? INT32_MAX : n <= INT32_MIN ? INT32_MIN : static_cast<int32_t>(n);
        return true;
    }
    if (value.Is(host::PropertyValue::kText))
    {
        const long long n = std::strtoll(value.text().c_str(), nullptr, 10);
        out = n >= INT32_MAX ? INT32_MAX : n <= INT32_MIN ? INT32_MIN : static_cast<int32_t>(n);
        return true;
    }
    return false;
}

// A flag from a bool, a number (non-zero) or a text that starts with Y, y, T, t or a digit 1 to 9.
bool BoolValue(const host::PropertyValue& value, bool& out)
{
    if (value.Is(host::PropertyValue::kBool))
        out = value.boolean();
    else if (value.Is(host::PropertyValue::kNumber))
        out = value.number() != 0.0;
    else if (value.Is(host::PropertyValue::kText))
    {
        size_t i = 0;
        const std::string& t = value.text();
        while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i])))
            i++;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            i++;
        while (i < t.size() && t[i] == '0')
            i++;
        out = i < t.size() && t[i] != '\0' && std::strchr("YyTt123456789", t[i]) != nullptr;
    }
    else
        return false;
    return true;
}

void ParseAps(const host::PropertyValue& aps, RemoteNotificationRecord& record)
{
    if (const host::PropertyValue* alert = aps.Find("alert"))
    {
        if (alert->Is(host::PropertyValue::kDictionary))
        {
            if (const host::PropertyValue* body = alert->Find("body"); body != nullptr && body->Is(host::PropertyValue::kText))
                record.alertBody = body->text();
            if (const host::PropertyValue* showView = alert->Find("show-view"))
                BoolValue(*showView, record.showView);
        }
        else if (alert->Is(host::PropertyValue::kText))
            record.alertBody = alert->text();
    }
    if (const host::PropertyValue* badge = aps.Find("badge"))
        IntValue(*badge, record.badge);
    if (const host::PropertyValue* sound = aps.Find("sound"); sound != nullptr && sound->Is(host::PropertyValue::kText))
        record.sound = sound->text();
}
} // namespace

RemoteNotificationRecord ParseRemoteNotification(const host::PropertyValue& payload)
{
    RemoteNotificationRecord record;
    for (const host::PropertyValue::Entry& entry : payload.entries())
    {
        if (entry.first != "aps")
        {
            if (!record.userInfo)
                record.userInfo = host::PropertyValue::Dictionary();
            record.userInfo->Set(entry.first, entry.second);
        }
        else if (entry.second.Is(host::PropertyValue::kDictionary))
            ParseAps(entry.second, record);
    }
    return record;
}

void AddLocalNotification(const host::LocalNotification& notification)
{
    State().local.push_back(std::make_unique<host::LocalNotification>(notification));
}

void AddRemoteNotification(const host::PropertyValue& payload)
{
    State().remote.push_back(std::make_unique<RemoteNotificationRecord>(ParseRemoteNotification(payload)));
}

void SetRemoteNotificationDeviceToken(const std::vector<uint8_t>& token)
{
    State().token = std::make_unique<std::vector<uint8_t>>(token);
}

void SetRemoteNotificationError(const host::HostError& error)
{
    State().error = error.localizedDescription ? *error.localizedDescription : "unknown error";
}

const std::vector<std::unique_ptr<host::LocalNotification>>& GetReceivedLocalNotifications() { return State().local; }
const std::vector<std::unique_ptr<RemoteNotificationRecord>>& GetReceivedRemoteNotifications() { return State().remote; }
const std::vector<uint8_t>* GetRemoteNotificationDeviceToken() { return State().token.get(); }
const std::string& GetRemoteNotificationError() { return State().error; }

void ClearReceivedNotifications() { State() = Intake(); }

void InitializeCalendarTables() { (void)Calendars(); }

std::string CalendarIdentifierOfNumber(int32_t number)
{
    const auto& table = Calendars().identifierOfNumber;
    auto found = table.find(number);
    return found != table.end() ? found->second : std::string();
}

int32_t CalendarNumberOfIdentifier(const std::string& identifier)
{
    const auto& table = Calendars().numberOfIdentifier;
    auto found = table.find(identifier);
    return found != table.end() ? found->second : -1;
}

const std::vector<int32_t>& GetCalendarNumbers() { return Calendars().numbers; }
