// The practice table's own HUD actions: the lock slot (the only slot that acts), the guide's bet button, the lock
// switched off by the guide and the practice-finished request.
#include "Game/Fishing/RoomSceneController.h"

#include "Game/Data/GameState.h"
#include "Game/Fishing/CannonController.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Fishing/SceneHelpers.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Net/GameRequest.h"
#include "Game/Panels/GunSelectPanel.h"
#include "Game/Panels/GunUpgradePanel.h"
#include "Game/Shell/AtlasManager.h"
#include "Toolkits/UI/PexaDebugLog.h"

namespace
{
using managed::Ref;

void ShowPracticeSprite(PexaSprite* sprite, System::String* name)
{
    if (OrvelEngine::Object::op_Implicit(sprite) && name != nullptr)
        AtlasManager::get_Instance()->SetSprite(sprite, name, false);
}

void PlayPracticeSound(int32_t soundId)
{
    if (Ref<SoundManager> sounds = SoundManager::Instance)
        sounds->PlayEffect(soundId, 1.0f);
}
} // namespace

void RoomSceneController::OnSkillButton(OrvelEngine::GameObject* button)
{
    const int32_t slot = FishingHud::NumberAfterPrefix(button, sizeof(TableNames::kSkillSlotPrefix) - 1);
    if (slot < 0 || slot >= SkillBarView::kSlotCount)
    {
        FishingHud::LogIgnored("A skill button without a slot number 0 to 3 in its name is ignored");
        return;
    }
    if (slot == kLockSlot)
    {
        Ref<GameState> state = GameState::get_Instance();
        constexpr int32_t bit = 1 << kLockSlot;
        if ((*skillActive)[kLockSlot])
        {
            ResetLockSkill();
        }
        else
        {
            state->set_StateFlags(state->get_StateFlags() | bit);
            ShowPracticeSprite((*skillBar->buttonSprites)[kLockSlot], (*toggleSpriteNames)[1]);
            (*skillActive)[kLockSlot] = true;
            lockPending = true;
            // The guide waits for the player's pick: the fish hold still meanwhile.
            if (OrvelEngine::Object::op_Implicit(FishManager::Instance.Get()))
                SceneHelpers::get_Instance()->PauseAllFish(false);
        }
    }
    FishingHud::PlayClick();
}

void RoomSceneController::ResetLockSkill()
{
    ShowPracticeSprite((*skillBar->buttonSprites)[kLockSlot], (*toggleSpriteNames)[0]);
    (*skillActive)[kLockSlot] = false;
    lockPending = false;
    FishingHud::SetShown((*skillBar->activeSprites)[kLockSlot].Get(), false);
    Ref<GameState> state = GameState::get_Instance();
    state->set_StateFlags(state->get_StateFlags() & ~(1 << kLockSlot));
}

// Below the table's last bet the guide leads the player to the gun panels; the bet sound plays in every case.
void RoomSceneController::OnPracticeBetButton(OrvelEngine::GameObject* /*button*/)
{
    Ref<CannonController> cannons = CannonController::Instance;
    const int32_t bet = cannons != nullptr ? cannons->PracticeBet : 0;
    int32_t index = -1;
    for (int32_t i = 0; i < kPracticeBetCount; ++i)
        if (kPracticeBets[i] == bet)
            index = i;
    if (index <= kPracticeBetCount - 2)
    {
        PlayMenuTriggers();
        if (GunSelectPanel* guns = GunSelectPanel::get_Instance())
        {
            guns->SetVisible(true);
            guns->Open();
        }
        FishingHud::PlayClick();
        if (GunUpgradePanel* upgrade = GunUpgradePanel::get_Instance())
            upgrade->Refresh();
    }
    PlayPracticeSound(kPracticeBetSound);
}

// The guide's end: the server is told practice is over; nothing that goes wrong here may leave the guide.
void RoomSceneController::SendSceneText()
{
    try
    {
        GameRequest::get_Instance()->SendSceneText(System::String::New(kPracticeCommand).Borrow());
        Ref<SceneHelpers> helpers = SceneHelpers::get_Instance();
        helpers->set_Finished(true);
        helpers->set_StepIndex(0);
    }
    catch (const managed::ManagedException& error)
    {
        PexaDebugLog::LogText(System::String::New(error.what()).Borrow());
    }
}
