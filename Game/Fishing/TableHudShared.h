#pragma once
// The members both table controllers fill alike, written once for either: the state the constructor makes, the HUD
// objects both bind without handlers, and the HUD targets both answer. The controller is the online table's or its
// practice twin; each has these fields under these names.
#include "Game/Data/GameState.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Fishing/TableHudBinding.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Shell/AppRoot.h"
#include "ScriptAPI/Math/Vector3.h"

namespace FishingHud
{
template <typename Controller>
void MakeSharedState(Controller& c)
{
    namespace N = TableNames;
    constexpr int32_t seats = Controller::kSeatCount;
    c.skillActive = managed::Array<bool>::New(SkillBarView::kSlotCount);
    c.seatOccupied = managed::Array<bool>::New(seats);
    c.seatNames = managed::Array<System::String>::New(seats);
    c.seatGold = managed::Array<int64_t>::New(seats);
    c.seatGunKinds = managed::Array<int32_t>::New(seats);
    c.seatUserIds = managed::Array<int32_t>::New(seats);
    c.toggleSpriteNames = managed::Array<System::String>::New(2);
    (*c.toggleSpriteNames)[0] = System::String::New(N::kToggleOffSprite);
    (*c.toggleSpriteNames)[1] = System::String::New(N::kToggleOnSprite);
    c.specialGunSpriteNames = managed::New<SpecialGunSprites>();
    c.gameState = GameState::get_Instance();
    c.seatViews = managed::Array<SeatView>::New(seats);
    c.localSeatView = managed::New<SeatView>();
    c.emptySeatMarks = managed::Array<OrvelEngine::GameObject>::New(seats);
    c.controlColliders = managed::New<ColliderList>();
    c.menuTriggers = managed::Array<PexaTweenTrigger>::New(0);
    c.noticeQueue = managed::New<System::Collections::Generic::List<System::String>>();
    c.noticeIdle = true;
    c.skillBar = managed::New<SkillBarView>();
}

// The menu, the notice strip, the client-mode hidden buttons, the control panel's second button and collider, the
// warnings, the controls, the start hint, the seat marker and the level-up pop-up.
template <typename Controller>
void BindSharedHudObjects(Controller& c, OrvelEngine::Transform* hud)
{
    namespace N = TableNames;
    c.controlColliders = managed::New<ColliderList>();
    managed::Ref<OrvelEngine::GameObject> menu = Child(hud, N::kMenu);
    if (menu != nullptr)
    {
        c.menuTriggers = menu->GetComponents<PexaTweenTrigger>();
        JoinCollider(c.controlColliders, menu);
    }
    c.noticePanel = Child(hud, N::kNoticePanel);
    c.noticeLabel = ChildComponent<UILabel>(hud, N::kNoticeLabel);
    SetShown(c.noticePanel, false);
    if (AppRoot::IsClientModeZero())
    {
        SetShown(Child(hud, N::kClientModeHiddenA).Borrow(), false);
        SetShown(Child(hud, N::kClientModeHiddenB).Borrow(), false);
    }
    c.controlButtonB = ChildComponent<PexaButton>(hud, N::kControlButtonB);
    c.controlPanelCollider = ChildComponent<OrvelEngine::Collider>(hud, N::kControlPanelColliderChild);
    c.lowGoldWarning = Child(hud, N::kLowGoldWarning);
    SetShown(c.lowGoldWarning, false);
    c.lowCurrencyWarning = Child(hud, N::kLowCurrencyWarning);
    SetShown(c.lowCurrencyWarning, false);
    c.controlsContainer = Child(hud, N::kControlsContainer);
    c.startHint = Child(hud, N::kStartHint);
    SetShown(c.startHint, false);
    c.seatMarker = OrvelEngine::GameObject::Find(System::String::New(N::kSeatMarker).Borrow());
    c.levelUpPopup = Child(hud, N::kLevelUpPopup);
    c.levelUpFrame = Child(hud, N::kLevelUpFrame);
    c.levelUpLevelLabel = ChildComponent<UILabel>(hud, N::kLevelUpLevelLabel);
    c.levelUpRewardLabel = ChildComponent<UILabel>(hud, N::kLevelUpRewardLabel);
    c.levelUpRewardSprite = ChildComponent<PexaSprite>(hud, N::kLevelUpRewardSprite);
    SetShown(c.levelUpPopup, false);
}

// The world point under a HUD object; (0, 0, 0) for one the HUD lacks.
inline OrvelEngine::Vector3 WorldPointUnder(OrvelEngine::GameObject* target)
{
    if (!OrvelEngine::Object::op_Implicit(target))
        return OrvelEngine::Vector3{0.0f, 0.0f, 0.0f};
    return AppRoot::UIToWorld(target);
}

// HUD targets 0 (the reward box), 1 (a seat's panel) and 2 (a skill slot) as world points under them; other kinds
// are none of these.
template <typename Controller>
OrvelEngine::Vector3 SharedHudTargetPoint(Controller& c, int32_t kind, int32_t index)
{
    managed::Ref<OrvelEngine::GameObject> target;
    const bool seatIndex = index >= 0 && index < Controller::kSeatCount;
    if (kind == 0)
        target = c.rewardBox;
    else if (kind == 1 && seatIndex && (*c.seatViews)[index] != nullptr)
        target = (*c.seatViews)[index]->root;
    else if (kind == 2 && seatIndex && OrvelEngine::Object::op_Implicit((*c.skillBar->buttonSprites)[index].Get()))
        target = (*c.skillBar->buttonSprites)[index]->get_gameObject();
    return WorldPointUnder(target);
}
} // namespace FishingHud
