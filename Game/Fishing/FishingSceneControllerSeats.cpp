#include "Game/Fishing/FishingSceneController.h"

#include "Game/Data/HandlerCalls.h"

void FishingSceneController::SetupSeats()
{
}

void FishingSceneController::SetSeatValue(PlayerInfo* /*player*/, SeatPlayer* /*seat*/, int32_t /*value*/)
{
    HandlerCalls::Record("FishingSceneController.SetSeatValue");
}

void FishingSceneController::StoreSeatData(PlayerInfo* /*player*/, SeatPlayer* /*seat*/)
{
}

void FishingSceneController::RefreshSeatView(SeatView* /*view*/, PlayerInfo* /*player*/, SeatPlayer* /*seat*/)
{
}

void FishingSceneController::OnSeatLeft(int32_t /*seat*/, int32_t /*value*/)
{
    HandlerCalls::Record("FishingSceneController.OnSeatLeft");
}

void FishingSceneController::UpdateSeatInfo(int32_t /*seat*/, int32_t /*item*/, System::Object* /*value*/)
{
    HandlerCalls::Record("FishingSceneController.UpdateSeatInfo");
}

void FishingSceneController::SetSeatHud(int32_t /*value*/, int32_t /*seat*/)
{
}
