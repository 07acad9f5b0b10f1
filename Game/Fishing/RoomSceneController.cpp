#include "Game/Fishing/RoomSceneController.h"

#include "Game/Data/HandlerCalls.h"

ORVEL_DEFINE_CLASS(RoomSceneController, MonoSingleton<RoomSceneController>, "Assembly-CSharp.dll", "", "RoomSceneController")
{
}

void RoomSceneController::Ctor()
{
    seatGunKinds = managed::Array<int32_t>::New(4);
    shownGold = kPracticeGold;
}

void RoomSceneController::OnMessage71(Message71* /*record*/)
{
    HandlerCalls::Record("RoomSceneController.OnMessage71");
}

void RoomSceneController::PlayMenuTriggers() {}

void RoomSceneController::SetAutoFire(bool /*on*/) {}

void RoomSceneController::LockControls() {}

managed::Ref<OrvelEngine::Transform> RoomSceneController::SetSeatSpecialGun(int32_t /*seat*/, int32_t /*gunId*/)
{
    return nullptr;
}
