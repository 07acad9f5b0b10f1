#include "Game/Fishing/TableHudBinding.h"

#include <cmath>

#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Shell/AtlasManager.h"
#include "ScriptAPI/Screen.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Game/Fishing/TableNames.h"
#include "Platform/Managed/Boxing.h"
#include "Platform/Managed/Runtime.h"
#include "Toolkits/UI/PexaProgressBar.h"
#include "Toolkits/UI/PexaTweenBase.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
namespace N = TableNames;

// Seat items, as the server numbers them.
constexpr int32_t kItemGold = 0;
constexpr int32_t kItemCurrency = 1;
constexpr int32_t kItemExperience = 2;
constexpr int32_t kItemLevel = 3;
constexpr int32_t kItemBet = 13;
// The slide-out menu's rest positions from which it plays out.
constexpr float kMenuRestA = 65.0f;
constexpr float kMenuRestB = -125.0f;
constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 720.0f;

// The value of a box of exactly T; false for null or another type (a caller error the seat update ignores).
template <typename T>
bool TryUnbox(System::Object* box, T& value)
{
    if (!managed::IsInstanceOf(box, managed::ClassOf<T>()))
        return false;
    value = managed::Unbox<T>(box);
    return true;
}

void ShowWarningBelow(GameObject* warning, bool below)
{
    if (below)
        FishingHud::SetShown(warning, true);
    else if (FishingHud::IsShown(warning))
        FishingHud::SetShown(warning, false);
}
} // namespace

void FishingHud::JoinCollider(ColliderList* colliders, GameObject* target)
{
    if (!OrvelEngine::Object::op_Implicit(target) || colliders == nullptr)
        return;
    Ref<OrvelEngine::Collider> collider = target->GetComponent<OrvelEngine::Collider>();
    if (collider != nullptr)
        colliders->Add(collider);
}

void FishingHud::OnClick(GameObject* target, PexaEventSink::Handler* handler)
{
    if (OrvelEngine::Object::op_Implicit(target))
        PexaEventSink::For(target)->onClick = handler;
}

Ref<System::String> FishingHud::Numbered(const char* prefix, int32_t number)
{
    return Join({System::String::New(prefix).Borrow(), Number(number).Borrow()});
}

void FishingHud::BindSkillSlots(Transform* hud, SkillBarView* bar, ColliderList* colliders, PexaEventSink::Handler* click)
{
    for (int32_t slot = 0; slot < SkillBarView::kSlotCount; ++slot)
    {
        Ref<System::String> name = Numbered(N::kSkillSlotPrefix, slot);
        Ref<Transform> slotObject = hud->Find(name);
        if (!OrvelEngine::Object::op_Implicit(slotObject.Get()))
        {
            Child(hud, name->ToUtf8().c_str());  // logs the missing slot
            continue;
        }
        (*bar->buttonSprites)[slot] = slotObject->get_gameObject()->GetComponent<PexaSprite>();
        OnClick(slotObject->get_gameObject().Borrow(), click);
        JoinCollider(colliders, slotObject->get_gameObject().Borrow());
        Ref<PexaSprite> active = ChildComponent<PexaSprite>(slotObject, N::kSkillActiveSprite);
        (*bar->activeSprites)[slot] = active;
        SetShown(active.Get(), false);
        (*bar->countLabels)[slot] = ChildComponent<UILabel>(slotObject, N::kSkillCountLabel);
        (*bar->priceTags)[slot] = Child(slotObject, N::kSkillPriceTag);
    }
}

void FishingHud::ShowSkillCount(SkillBarView* bar, PlayerInfo* player, int32_t slot)
{
    Ref<managed::Array<int32_t>> owned = player->get_ItemCounts();
    int32_t count = owned != nullptr && slot < owned->get_Length() ? (*owned)[slot] : 0;
    (*bar->counts)[slot] = count;
    Ref<UILabel> label = (*bar->countLabels)[slot];
    ShowNumber(label, count);
    SetShown(label.Get(), count != 0);
    SetShown((*bar->priceTags)[slot].Get(), count == 0);
}

void FishingHud::BindSeatViews(Transform* hud, managed::Array<SeatView>* views, managed::Array<GameObject>* emptyMarks,
                               EventDelegate::Callback* bubbleFinished)
{
    for (int32_t seat = 0; seat < views->get_Length() && seat < emptyMarks->get_Length(); ++seat)
    {
        Ref<SeatView> view = managed::New<SeatView>();
        Ref<System::String> name = Numbered(N::kSeatPanelPrefix, seat);
        Ref<GameObject> seatObject = Child(hud, name->ToUtf8().c_str());
        if (seatObject != nullptr)
        {
            Ref<Transform> place = seatObject->get_transform();
            view->root = Child(place, N::kSeatRoot);
            view->goldLabel = ChildComponent<UILabel>(place, N::kSeatGoldLabel);
            view->currencyLabel = ChildComponent<UILabel>(place, N::kSeatCurrencyLabel);
            view->levelLabel = ChildComponent<UILabel>(place, N::kSeatLevelLabel);
            view->betLabel = ChildComponent<UILabel>(place, N::kSeatBetLabel);
            view->nameLabel = ChildComponent<UILabel>(place, N::kSeatNameLabel);
            view->expBar = ChildComponent<PexaProgressBar>(place, N::kSeatExpBar);
            if (view->expBar != nullptr)
                view->expLabel = view->expBar->get_gameObject()->GetComponentInChildren<UILabel>();
            view->bubble = Child(place, N::kSeatBubble);
            view->bubbleLabel = ChildComponent<UILabel>(place, N::kSeatBubbleLabel);
            if (view->bubbleLabel != nullptr && bubbleFinished != nullptr)
            {
                Ref<managed::Array<PexaTweenBase>> tweens = view->bubbleLabel->get_gameObject()->GetComponents<PexaTweenBase>();
                for (Ref<PexaTweenBase> tween : *tweens)
                    tween->AddFinishedHandler(bubbleFinished);
            }
            SetShown(view->bubble, false);
            SetShown(view->root, false);
            view->specialMark = Child(place, N::kSeatSpecialMark);
            if (view->specialMark != nullptr)
            {
                view->specialMark->get_transform()->set_parent(place->get_parent().Borrow());
                view->specialMark->SetActive(false);
            }
        }
        (*views)[seat] = view;
        (*emptyMarks)[seat] = Child(hud, Numbered(N::kEmptySeatPrefix, seat)->ToUtf8().c_str());
    }
}

void FishingHud::PlaceControlPanel(Transform* hud, int32_t localSeat, GameObject* controlsContainer)
{
    Ref<GameObject> panel = Child(hud, N::kControlPanel);
    Ref<GameObject> anchorA = Child(hud, N::kControlAnchorA);
    Ref<GameObject> anchorB = Child(hud, N::kControlAnchorB);
    if (panel == nullptr || anchorA == nullptr || anchorB == nullptr)
        return;
    // The names follow the side so that the scene data's anchors keep pointing at the right objects.
    bool even = localSeat % 2 == 0;
    Ref<GameObject> anchor = even ? anchorB : anchorA;
    panel->set_name(System::String::New(even ? N::kControlPanelEven : N::kControlPanelOdd).Borrow());
    (even ? anchorA : anchorB)->set_name(System::String::New(even ? N::kControlPanelOdd : N::kControlPanelEven).Borrow());
    Ref<Transform> panelPlace = panel->get_transform();
    panelPlace->set_localPosition(anchor->get_transform()->get_localPosition());
    if (OrvelEngine::Object::op_Implicit(controlsContainer))
        controlsContainer->get_transform()->set_localPosition(panelPlace->get_localPosition() * -1.0f);
}

Ref<Transform> FishingHud::ShowSeatGunLook(SeatView* view, SpecialGunSprites* sprites, int32_t gunId)
{
    bool special = GameUtil::IsSpecialGun(gunId);
    SetShown(view->root, !special);
    SetShown(view->specialMark, special);
    SetShown(view->betLabel.Get(), !special);
    if (!special)
        return OrvelEngine::Object::op_Implicit(view->root.Get()) ? view->root->get_transform() : nullptr;
    if (!OrvelEngine::Object::op_Implicit(view->specialMark.Get()))
        return nullptr;
    Ref<Transform> mark = view->specialMark->get_transform();
    Ref<System::String> spriteName;
    if (sprites != nullptr && sprites->TryGetValue(gunId, spriteName))
    {
        for (const char* path : {N::kSpecialMarkSpriteA, N::kSpecialMarkSpriteB})
        {
            Ref<Transform> icon = mark->Find(System::String::New(path).Borrow());
            Ref<PexaSprite> sprite;
            if (OrvelEngine::Object::op_Implicit(icon.Get()))
                sprite = icon->get_gameObject()->GetComponent<PexaSprite>();
            if (OrvelEngine::Object::op_Implicit(sprite.Get()))
                AtlasManager::get_Instance()->SetSprite(sprite, spriteName, false);
        }
    }
    return mark;
}

void FishingHud::PlayMenuTriggers(managed::Array<PexaTweenTrigger>* triggers)
{
    if (triggers == nullptr)
        return;
    for (Ref<PexaTweenTrigger> trigger : *triggers)
    {
        if (!OrvelEngine::Object::op_Implicit(trigger.Get()))
            continue;
        float x = trigger->get_Target()->get_transform()->get_localPosition().x;
        if (x == kMenuRestA || x == kMenuRestB)
            trigger->Play(true);
    }
}

void FishingHud::FitUiRootHeight()
{
    Ref<PexaRoot> root = OrvelEngine::Object::FindObjectOfType<PexaRoot>();
    if (!OrvelEngine::Object::op_Implicit(root.Get()))
        return;
    float width = static_cast<float>(OrvelEngine::Screen::get_width());
    float height = static_cast<float>(OrvelEngine::Screen::get_height());
    if (width > 0.0f && height / width > kDesignHeight / kDesignWidth)
        root->fixedHeight = static_cast<int32_t>(std::nearbyint(kDesignWidth / width * height));
    else
        root->fixedHeight = static_cast<int32_t>(kDesignHeight);
}

int64_t FishingHud::GoldRollingStep(int64_t difference)
{
    constexpr int64_t kRollingFrames = 10;
    return difference < -(kRollingFrames - 1) || difference > kRollingFrames - 1 ? difference / kRollingFrames : 1;
}

Ref<System::String> FishingHud::LevelText(int32_t level)
{
    return Join({System::String::New(N::kLevelPrefix).Borrow(), Number(level + 1).Borrow()});
}

void FishingHud::ShowExperience(SeatView* view, int32_t value, int32_t target)
{
    ShowText(view->expLabel, Join({Number(value).Borrow(), System::String::New(N::kValueSeparator).Borrow(),
                                   Number(target).Borrow()})
                                 .Borrow());
    // A target of 0 would give no meaningful fill: the bar keeps what it shows.
    if (target != 0 && OrvelEngine::Object::op_Implicit(view->expBar.Get()))
        view->expBar->set_value(static_cast<float>(value) / static_cast<float>(target));
}

int32_t FishingHud::ShowSeatItem(const SeatItemView& seat, int32_t item, System::Object* value)
{
    SeatView* view = seat.view;
    switch (item)
    {
    case kItemGold:
    {
        int64_t gold = 0;
        if (!TryUnbox(value, gold))
            return -1;
        if (seat.local)
        {
            *seat.shownGold += gold;
            ShowNumber(view->goldLabel, *seat.shownGold);
            ShowWarningBelow(seat.lowGoldWarning, *seat.shownGold < kLowGoldBelow);
        }
        else
        {
            ShowNumber(view->goldLabel, gold);
            if (seat.seatGold != nullptr)
                *seat.seatGold = gold;
        }
        return -1;
    }
    case kItemCurrency:
    {
        int32_t currency = 0;
        if (!TryUnbox(value, currency))
            return -1;
        if (seat.local)
            ShowWarningBelow(seat.lowCurrencyWarning, currency < kLowCurrencyBelow);
        ShowNumber(view->currencyLabel, currency);
        return -1;
    }
    case kItemExperience:
    {
        Ref<managed::Array<System::Object>> pair = managed::As<managed::Array<System::Object>>(value);
        int32_t current = 0;
        int32_t target = 0;
        if (pair == nullptr || pair->get_Length() != 2 || !TryUnbox((*pair)[0].Get(), current) ||
            !TryUnbox((*pair)[1].Get(), target))
            return -1;
        ShowExperience(view, current, target);
        return -1;
    }
    case kItemLevel:
    {
        uint8_t level = 0;
        if (!TryUnbox(value, level))
            return -1;
        ShowText(view->levelLabel, LevelText(level).Borrow());
        return level;
    }
    case kItemBet:
    {
        int32_t bet = 0;
        if (TryUnbox(value, bet))
            ShowNumber(view->betLabel, bet);
        return -1;
    }
    default:
        return -1;
    }
}
