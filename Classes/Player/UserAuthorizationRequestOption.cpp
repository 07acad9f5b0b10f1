#include "Classes/Player/UserAuthorizationRequestOption.h"

#include <cstring>

#include "Classes/Player/PlayerLog.h"
#include "Runtime/Objects/UserAuthorization.h"

namespace
{
bool s_Requested = false;
bool s_Reported = false;
} // namespace

bool ParseUserAuthorizationRequest(const char* text)
{
    if (text == nullptr || std::strlen(text) != 1 || text[0] < '1' || text[0] > '3')
        return false;
    GetUserAuthorizationState().requestedModes = uint32_t(text[0] - '0');
    s_Requested = true;
    return true;
}

void ReportUserAuthorizationAnswer()
{
    if (!s_Requested || s_Reported || GetUserAuthorizationState().requestedModes != 0)
        return;
    s_Reported = true;
    PlayerLogInfo("user authorization request cleared (granted modes %u)\n", GetUserAuthorizationState().grantedModes);
}
