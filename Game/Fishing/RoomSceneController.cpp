#include "Game/Fishing/RoomSceneController.h"

#include "Game/Data/HandlerCalls.h"

ORVEL_DEFINE_CLASS(RoomSceneController, MonoSingleton<RoomSceneController>, "Assembly-CSharp.dll", "", "RoomSceneController")
{
}

void RoomSceneController::Ctor()
{
}

void RoomSceneController::OnMessage71(Message71* /*record*/)
{
    HandlerCalls::Record("RoomSceneController.OnMessage71");
}
