// The game state's handlers on the road into a table: the log-in data, the room-joined message and the
// seats' gold after a catch. They reach the scenes, so they live apart from the other handlers.
#include "Game/Data/GameState.h"

#include "Game/Data/HandlerCalls.h"

void GameState::OnLoginData(Message1*)
{
    HandlerCalls::Record("GameState.OnLoginData");
}

void GameState::OnMessage2(Message2*)
{
    HandlerCalls::Record("GameState.OnMessage2");
}

void GameState::OnSeatsUpdate(managed::Array<FishHit>*, int64_t, int32_t)
{
    HandlerCalls::Record("GameState.OnSeatsUpdate");
}
