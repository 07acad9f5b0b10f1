// The skill slots: a slot with items uses one and runs its timer; without items it buys one, or sends the player to
// the shop when the gold does not cover the price; the lock slot only toggles lock mode.
#include "Game/Fishing/FishingSceneController.h"

#include "Game/Data/ConfigData.h"
#include "Game/Data/ConfigRows.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/FillSpriteDriver.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Net/GameRequest.h"
#include "Game/Shell/AtlasManager.h"
#include "ScriptAPI/Time.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;

constexpr int32_t kSkillLockSlot = 2;
constexpr int32_t kSkillAutoFireSlot = 1;
// What a slot costs in gold when the player holds none of its item.
constexpr int64_t kSkillPrices[SkillBarView::kSlotCount] = {5, 5, 0, 5};

void ShowSkillSprite(PexaSprite* sprite, System::String* name)
{
    if (OrvelEngine::Object::op_Implicit(sprite))
        AtlasManager::get_Instance()->SetSprite(sprite, name, false);
}

int32_t HeldItems(GameState* state, int32_t slot)
{
    Ref<PlayerInfo> player = state->get_MyPlayer();
    Ref<managed::Array<int32_t>> counts = player != nullptr ? player->get_ItemCounts() : nullptr;
    return counts != nullptr && slot < counts->get_Length() ? (*counts)[slot] : 0;
}
} // namespace

// The slot is the number after the slot objects' nine-character name prefix.
void FishingSceneController::OnSkillButton(GameObject* button)
{
    const int32_t slot = FishingHud::NumberAfterPrefix(button, sizeof(TableNames::kSkillSlotPrefix) - 1);
    if (slot < 0 || slot >= SkillBarView::kSlotCount)
    {
        FishingHud::LogIgnored("A skill button without a slot number 0 to 3 in its name is ignored");
        return;
    }
    const int32_t bit = 1 << slot;
    if (slot == kSkillLockSlot)
    {
        const bool on = !(*skillActive)[kSkillLockSlot];
        (*skillActive)[kSkillLockSlot] = on;
        gameState->set_StateFlags(on ? (gameState->get_StateFlags() | bit) : (gameState->get_StateFlags() & ~bit));
        ShowSkillSprite((*skillBar->buttonSprites)[kSkillLockSlot], (*toggleSpriteNames)[on ? 1 : 0]);
        if (!on)
            FishingHud::SetShown((*skillBar->activeSprites)[kSkillLockSlot].Get(), false);
        lockPending = on;
    }
    else if (!(*skillActive)[slot] && (gameState->get_StateFlags() & bit) == 0)
    {
        Ref<SeatPlayer> mine = managed::NullCheck(gameState->get_MySeat().Get());
        if (HeldItems(gameState, slot) < 1)
        {
            if (managed::NullCheck(gameState->get_MyPlayer().Get())->get_Gold() < kSkillPrices[slot])
                OpenShopIfAllowed();
            else
            {
                GameRequest::get_Instance()->SendSceneAction2(mine->get_TableId(), localSeat, slot);
                (*skillActive)[slot] = true;
            }
        }
        else
        {
            FishingHud::SetShown((*skillBar->activeSprites)[slot].Get(), true);
            gameState->set_StateFlags(gameState->get_StateFlags() | bit);
            GameRequest::get_Instance()->SendSceneAction1(mine->get_TableId(), localSeat, slot);
            StartCoroutine(RunSkillTimer(slot));
            if (slot == kSkillAutoFireSlot)
                if (Ref<CannonControllerAlt> cannons = CannonControllerAlt::Instance)
                    cannons->StartFireLoop();
        }
    }
    FishingHud::PlayClick();
}

// The server started a slot's skill (message 12): a bought one is no longer pending.
void FishingSceneController::OnSkillStarted(int32_t slot)
{
    HandlerCalls::Record("FishingSceneController.OnSkillStarted");
    if (slot < 0 || slot >= SkillBarView::kSlotCount)
    {
        FishingHud::LogIgnored("A started skill outside the slots 0 to 3 is ignored");
        return;
    }
    (*skillActive)[slot] = false;
    FishingHud::SetShown((*skillBar->activeSprites)[slot].Get(), true);
    gameState->set_StateFlags(gameState->get_StateFlags() | (1 << slot));
    StartCoroutine(RunSkillTimer(slot));
    if (slot == kSkillAutoFireSlot)
        if (Ref<CannonControllerAlt> cannons = CannonControllerAlt::Instance)
            cannons->StartFireLoop();
}

// The slot's duration from the selected gun's level row: slots 0, 1 and 3 have a column each, the lock none.
int32_t FishingSceneController::SkillSeconds(int32_t slot)
{
    if (slot == kSkillLockSlot)
        return 0;
    Ref<GunLevelRow> row = ConfigData::get_Instance()->GetGunLevelConfig(BetCap());
    if (row == nullptr)
        return 0;
    return slot == 0 ? row->valueB : slot == 1 ? row->valueC : row->valueD;
}

// The slot's fill runs down with the frame time; a special gun ends it at once.
managed::Enumerator FishingSceneController::RunSkillTimer(int32_t slot)
{
    Ref<FishingSceneController> keep(this);
    const float duration = static_cast<float>(SkillSeconds(slot));
    float remaining = duration;
    for (;;)
    {
        remaining = specialGunActive ? 0.0f : remaining - OrvelEngine::Time::get_deltaTime();
        if (remaining <= 0.0f)
            break;
        // The slot's fill driver, when it has one, draws the fill; a bare sprite takes the amount itself.
        Ref<PexaSprite> fill = (*skillBar->activeSprites)[slot];
        if (OrvelEngine::Object::op_Implicit(fill.Get()))
        {
            Ref<FillSpriteDriver> driver = fill->GetComponent<FillSpriteDriver>();
            if (OrvelEngine::Object::op_Implicit(driver.Get()))
                driver->SetFill(remaining / duration);
            else
                fill->set_fillAmount(remaining / duration);
        }
        co_yield nullptr;
    }
    FishingHud::SetShown((*skillBar->activeSprites)[slot].Get(), false);
    gameState->set_StateFlags(gameState->get_StateFlags() & ~(1 << slot));
}
