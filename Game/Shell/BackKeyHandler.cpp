#include "Game/Shell/BackKeyHandler.h"

#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Input.h"

ORVEL_DEFINE_CLASS(BackKeyHandler, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "BackKeyHandler")
{
}

void BackKeyHandler::Ctor()
{
    gameState = GameState::get_Instance();
}

void BackKeyHandler::Update()
{
    if (OrvelEngine::Input::GetKeyDown(kBackKey))
        HandleBack();
}

void BackKeyHandler::HandleBack()
{
    switch (gameState->get_SceneState())
    {
    case 1:
    {
        managed::Ref<SeatPlayer> seat = gameState->get_MySeat();
        SceneRoot::get_Instance()->ChangeScene(managed::NullCheck(seat.Get())->get_TableId());
        break;
    }
    case 2:
        SceneRoot::get_Instance()->ReturnToLobby(nullptr, 0.0f);
        break;
    default:
        break;
    }
}
