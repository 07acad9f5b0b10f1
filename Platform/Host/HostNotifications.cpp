#include "Platform/Host/HostNotifications.h"

namespace host
{
namespace
{
LaunchOptions& Options()
{
    static LaunchOptions options;
    return options;
}
} // namespace

void SetLaunchOptions(const LaunchOptions& options) { Options() = options; }
const LaunchOptions& GetLaunchOptions() { return Options(); }
} // namespace host
