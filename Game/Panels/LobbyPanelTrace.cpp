#include "Game/Panels/LobbyPanelTrace.h"

#include <cstdarg>

#include "Game/Net/DeploymentSwitch.h"
#include "Game/Net/MainRoadTrace.h"

namespace LobbyPanelTrace
{
void Line(const char* format, ...)
{
    if (!MainRoadTrace::IsOn())
        return;
    va_list arguments;
    va_start(arguments, format);
    DeploymentSwitch::LogTraceLine("main road: ", format, arguments);
    va_end(arguments);
}
} // namespace LobbyPanelTrace
