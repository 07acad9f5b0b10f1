// The version the client announces after connecting. The client does not know the game: the game
// sets its version at start-up (Game/Data/GameState.cpp), so that the client builds without it.
#pragma once

#include <cstdint>

namespace NetClientVersion
{
void Set(int32_t version);
// Zero until the game has set it.
int32_t Get();
} // namespace NetClientVersion
