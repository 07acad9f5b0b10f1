#pragma once
// What the engine keeps of the notifications the application receives: local notifications and parsed
// remote notifications in arrival order, the latest remote-notification device token and registration
// error text, and the numbering of the system calendars. Main thread only; kept for the whole run.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Host/HostNotifications.h"
#include "Platform/Host/PropertyList.h"

struct RemoteNotificationRecord
{
    std::string alertBody;
    bool showView = true;
    int32_t badge = 0;
    std::string sound;
    // Every top-level key of the payload but "aps"; none when there is no such key.
    std::optional<host::PropertyValue> userInfo;
};

// Values of another kind than expected (a hostile payload) leave the field's default.
RemoteNotificationRecord ParseRemoteNotification(const host::PropertyValue& payload);

void AddLocalNotification(const host::LocalNotification& notification);
void AddRemoteNotification(const host::PropertyValue& payload);
void SetRemoteNotificationDeviceToken(const std::vector<uint8_t>& token);
void SetRemoteNotificationError(const host::HostError& error);

const std::vector<std::unique_ptr<host::LocalNotification>>& GetReceivedLocalNotifications();
const std::vector<std::unique_ptr<RemoteNotificationRecord>>& GetReceivedRemoteNotifications();
// Null until a token arrives.
const std::vector<uint8_t>* GetRemoteNotificationDeviceToken();
const std::string& GetRemoteNotificationError();
// Forgets everything received (tests).
void ClearReceivedNotifications();

// The calendar tables, built at start-up: numbers 0 to 10 and their calendar identifiers both ways.
void InitializeCalendarTables();
// The identifier of a calendar number; empty for a number outside 0 to 10.
std::string CalendarIdentifierOfNumber(int32_t number);
// The number of a calendar identifier; -1 for an unknown one.
int32_t CalendarNumberOfIdentifier(const std::string& identifier);
const std::vector<int32_t>& GetCalendarNumbers();
