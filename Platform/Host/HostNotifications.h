#pragma once
// What the application receives about notifications: local notifications (copyable values), the remote
// registration's token data and errors, and the launch options a launch may carry (a local notification,
// a remote payload). Tests and the player set the launch options before the application main runs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Host/PropertyList.h"

namespace host
{
struct LocalNotification
{
    std::string alertBody;
    std::string alertAction;
    std::string soundName;
    double fireDate = 0.0; // seconds since 1970
    int32_t applicationIconBadgeNumber = 0;
    PropertyValue userInfo;
    bool operator==(const LocalNotification& other) const = default;
};

struct HostError
{
    std::string domain;
    int64_t code = 0;
    // Absent for an error that carries no description.
    std::optional<std::string> localizedDescription;
};

struct LaunchOptions
{
    std::optional<LocalNotification> localNotification;
    std::optional<PropertyValue> remoteNotification;
};

void SetLaunchOptions(const LaunchOptions& options);
const LaunchOptions& GetLaunchOptions();
} // namespace host
