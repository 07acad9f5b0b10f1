// The game state's server message handlers, declared with the routes the message pump takes to
// them; their behaviour comes with the models.
#include "Game/Data/GameState.h"

#include "Game/Data/HandlerCalls.h"

void GameState::OnMessage18(SettingEntry*)
{
    HandlerCalls::Record("GameState.OnMessage18");
}

void GameState::OnMessage20(Message20*)
{
    HandlerCalls::Record("GameState.OnMessage20");
}

void GameState::OnMessage21(Message21*)
{
    HandlerCalls::Record("GameState.OnMessage21");
}

void GameState::OnMessage31(int32_t)
{
    HandlerCalls::Record("GameState.OnMessage31");
}

void GameState::OnMessage32(System::String*, int32_t, System::String*)
{
    HandlerCalls::Record("GameState.OnMessage32");
}

void GameState::OnMessage33(int64_t)
{
    HandlerCalls::Record("GameState.OnMessage33");
}

void GameState::OnMessage34(int64_t)
{
    HandlerCalls::Record("GameState.OnMessage34");
}

void GameState::OnMessage35(int64_t)
{
    HandlerCalls::Record("GameState.OnMessage35");
}

void GameState::OnMessage36(System::String*, int32_t)
{
    HandlerCalls::Record("GameState.OnMessage36");
}

void GameState::OnMessage37()
{
    HandlerCalls::Record("GameState.OnMessage37");
}

void GameState::OnMessage40(Message40*)
{
    HandlerCalls::Record("GameState.OnMessage40");
}

void GameState::OnMessage42(Message42*, System::String*)
{
    HandlerCalls::Record("GameState.OnMessage42");
}

void GameState::OnMessage43(Message43*)
{
    HandlerCalls::Record("GameState.OnMessage43");
}

void GameState::OnMessage44(Message43*)
{
    HandlerCalls::Record("GameState.OnMessage44");
}

void GameState::OnMessage45(Message45*)
{
    HandlerCalls::Record("GameState.OnMessage45");
}

void GameState::OnVersionCheck(int32_t)
{
    HandlerCalls::Record("GameState.OnVersionCheck");
}

