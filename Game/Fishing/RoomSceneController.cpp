#include "Game/Fishing/RoomSceneController.h"

#include "Game/Data/GameState.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/TableHudShared.h"
#include "Game/Shell/SceneRoot.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(RoomSceneController, MonoSingleton<RoomSceneController>, "Assembly-CSharp.dll", "", "RoomSceneController")
{
}

void RoomSceneController::Ctor()
{
    FishingHud::MakeSharedState(*this);
    shownGold = kPracticeGold;
    lockExcludeFishId = -1;
}

// The server's end of practice: only the practice command's text ends it; any other text is not for this table.
void RoomSceneController::OnMessage71(Message71* record)
{
    HandlerCalls::Record("RoomSceneController.OnMessage71");
    if (record == nullptr || record->text == nullptr || !record->text->EqualsUtf8(kPracticeCommand))
        return;
    GameState::get_Instance()->PracticeResult = kPracticeCommand[0] - '0';
    SceneRoot::get_Instance()->LoadLevel(System::String::New(SceneRoot::kLobbyLevel).Borrow());
}

void RoomSceneController::PlayMenuTriggers()
{
    FishingHud::PlayMenuTriggers(menuTriggers);
}

// The practice table has no second cannon controller: switching automatic fire flips the slot and its bit only.
void RoomSceneController::SetAutoFire(bool on)
{
    if ((*skillActive)[kAutoFireSlot] == on)
        return;
    (*skillActive)[kAutoFireSlot] = on;
    Ref<GameState> state = GameState::get_Instance();
    constexpr int32_t bit = 1 << kAutoFireSlot;
    state->set_StateFlags(on ? (state->get_StateFlags() | bit) : (state->get_StateFlags() & ~bit));
}

void RoomSceneController::LockControls() {}

Ref<OrvelEngine::Transform> RoomSceneController::SetSeatSpecialGun(int32_t seat, int32_t gunId)
{
    if (seat < 0 || seat >= kSeatCount || (*seatViews)[seat] == nullptr)
        return nullptr;
    return FishingHud::ShowSeatGunLook((*seatViews)[seat], specialGunSpriteNames, gunId);
}
