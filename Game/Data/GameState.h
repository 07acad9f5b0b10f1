#pragma once
// GameState: the client's one picture of the running game. So far it answers the client's
// protocol version, which the network client sends with the session request.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Object.h"

class GameState : public System::Object
{
    ORVEL_CLASS(GameState)
public:
    static constexpr int32_t kClientVersion = 40005;

    static int32_t get_ClientVersion() { return kClientVersion; }
    ORVEL_EXPOSE(get_ClientVersion);
};
