#pragma once
// FishingSceneController: the fishing scene's controller: seats, their displays and the scene's notices. Declared with the
// routes the message pump takes to it; the scene's behaviour comes with the fishing scene.
#include <cstdint>
#include "Game/Data/PlayerRecords.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "Game/Data/MonoSingleton.h"

// The scene's one FishingSceneController is MonoSingleton<FishingSceneController>::Instance, null outside its scene.
class FishingSceneController : public MonoSingleton<FishingSceneController>
{
    ORVEL_CLASS(FishingSceneController)
public:
    ORVEL_DECLARE_FIELD(seatGold, managed::Ref<managed::Array<int64_t>>);

    void Ctor();
    ORVEL_DECLARE_METHOD(UpdateSeatInfo, void(int32_t seat, int32_t item, System::Object* value));
    ORVEL_DECLARE_METHOD(SetSeatValue, void(PlayerInfo* player, SeatPlayer* seat, int32_t value));
    ORVEL_DECLARE_METHOD(OnSeatLeft, void(int32_t seat, int32_t value));
    ORVEL_DECLARE_METHOD(OnSkillStarted, void(int32_t index));
    ORVEL_DECLARE_METHOD(ShowNotice, void(System::String* text));
    ORVEL_DECLARE_METHOD(RefreshSkillSlot, void(int32_t slot));
};
