// The item panel beside the skill bar, the side menus and the locking of the controls while a special gun is held.
#include "Game/Fishing/FishingSceneController.h"

#include "Game/Data/BagModel.h"
#include "Game/Fishing/CannonControllerAlt.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Shell/AtlasManager.h"
#include "Game/Shell/Panel61.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;

// The side menu's rest positions from which it plays out.
constexpr float kSideMenuRestA = -38.0f;
constexpr float kSideMenuRestB = 0.0f;
} // namespace

void FishingSceneController::RefreshItemPanel()
{
    const bool open = FishingHud::IsShown(itemPanel);
    if (open)
    {
        Ref<BagModel> bag = BagModel::get_Instance();
        for (int32_t itemId : *itemIds)
        {
            Ref<UILabel> label;
            if (itemCountLabels->TryGetValue(itemId, label))
                FishingHud::ShowNumber(label, bag->GetItemCount(itemId));
        }
    }
    if (!OrvelEngine::Object::op_Implicit(itemPanelToggle.Get()))
        return;
    Ref<PexaSprite> toggle = itemPanelToggle->GetComponent<PexaSprite>();
    if (toggle != nullptr)
        AtlasManager::get_Instance()->SetSprite(
            toggle, System::String::New(open ? TableNames::kItemPanelOpenSprite : TableNames::kItemPanelClosedSprite).Borrow(), false);
}

void FishingSceneController::ToggleItemPanel(GameObject* /*button*/)
{
    FishingHud::SetShown(itemPanel, !FishingHud::IsShown(itemPanel));
    RefreshItemPanel();
}

// The entry's index is the number after the entry prefix; the item is fired as a scripted shot when one is held and
// no reward pop-up is playing.
void FishingSceneController::OnItemButton(GameObject* entry)
{
    const int32_t index = FishingHud::NumberAfterPrefix(entry, sizeof(TableNames::kItemEntryPrefix) - 1);
    if (index < 0 || index >= itemIds->get_Length())
    {
        FishingHud::LogIgnored("An item entry without an index of the item list in its name is ignored");
        return;
    }
    const int32_t itemId = (*itemIds)[index];
    if (BagModel::get_Instance()->GetItemCount(itemId) < 1 || Panel61::get_Instance()->get_IsPlaying())
        return;
    FishingHud::SetShown(itemPanel, false);
    RefreshItemPanel();
    if (Ref<CannonControllerAlt> cannons = CannonControllerAlt::Instance)
        cannons->FireScriptedShot(itemId);
}

void FishingSceneController::PlaySideMenuTriggers()
{
    for (Ref<PexaTweenTrigger> trigger : *menuTriggers)
    {
        if (!OrvelEngine::Object::op_Implicit(trigger.Get()) || !OrvelEngine::Object::op_Implicit(trigger->get_Target().Get()))
            continue;
        const float x = trigger->get_Target()->get_transform()->get_localPosition().x;
        if (x == kSideMenuRestA || x == kSideMenuRestB)
            trigger->Play(true);
    }
}

void FishingSceneController::LockControls()
{
    for (Ref<PexaTweenBase> tween : *controlBlinkTweens)
    {
        if (!OrvelEngine::Object::op_Implicit(tween.Get()))
            continue;
        tween->set_enabled(true);
        tween->PlayForward();
    }
    for (Ref<OrvelEngine::Collider> collider : *controlColliders)
        if (OrvelEngine::Object::op_Implicit(collider.Get()))
            collider->set_enabled(false);
}

void FishingSceneController::UnlockControls()
{
    for (Ref<PexaTweenBase> tween : *controlBlinkTweens)
        if (OrvelEngine::Object::op_Implicit(tween.Get()))
            tween->set_enabled(false);
    for (Ref<OrvelEngine::Collider> collider : *controlColliders)
        if (OrvelEngine::Object::op_Implicit(collider.Get()))
            collider->set_enabled(true);
}
