#include "Game/Fishing/FishingSceneController.h"

#include "Game/Data/HandlerCalls.h"

ORVEL_DEFINE_CLASS(FishingSceneController, MonoSingleton<FishingSceneController>, "Assembly-CSharp.dll", "", "FishingSceneController")
{
}

void FishingSceneController::Ctor()
{
    seatGold = managed::Array<int64_t>::New(4);
}

void FishingSceneController::UpdateSeatInfo(int32_t /*seat*/, int32_t /*item*/, System::Object* /*value*/)
{
    HandlerCalls::Record("FishingSceneController.UpdateSeatInfo");
}

void FishingSceneController::SetSeatValue(PlayerInfo* /*player*/, SeatPlayer* /*seat*/, int32_t /*value*/)
{
    HandlerCalls::Record("FishingSceneController.SetSeatValue");
}

void FishingSceneController::OnSeatLeft(int32_t /*seat*/, int32_t /*value*/)
{
    HandlerCalls::Record("FishingSceneController.OnSeatLeft");
}

void FishingSceneController::OnSkillStarted(int32_t /*index*/)
{
    HandlerCalls::Record("FishingSceneController.OnSkillStarted");
}

void FishingSceneController::ShowNotice(System::String* /*text*/)
{
    HandlerCalls::Record("FishingSceneController.ShowNotice");
}

void FishingSceneController::RefreshSkillSlot(int32_t /*slot*/)
{
    HandlerCalls::Record("FishingSceneController.RefreshSkillSlot");
}
