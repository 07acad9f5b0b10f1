#pragma once
// HUD binding pieces both table controllers use: the online table and its practice twin bind the same prefab, the
// practice table only fewer of its objects.
#include <cstdint>
#include "Game/Data/PlayerRecords.h"
#include "Game/Fishing/SeatView.h"
#include "Game/Fishing/SkillBarView.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaTweenTrigger.h"

namespace FishingHud
{
using ColliderList = System::Collections::Generic::List<OrvelEngine::Collider>;
using SpecialGunSprites = System::Collections::Generic::Dictionary<int32_t, System::String>;

// The warnings show below these amounts.
inline constexpr int64_t kLowGoldBelow = 5;
inline constexpr int32_t kLowCurrencyBelow = 2;

// The target's collider joins the controls that touches on the play area must not fire through.
void JoinCollider(ColliderList* colliders, OrvelEngine::GameObject* target);
void OnClick(OrvelEngine::GameObject* target, PexaEventSink::Handler* handler);
managed::Ref<System::String> Numbered(const char* prefix, int32_t number);

// The four skill slots: their sprites, fills, counts and price tags into the bar, each slot's click to the handler.
void BindSkillSlots(OrvelEngine::Transform* hud, SkillBarView* bar, ColliderList* colliders, PexaEventSink::Handler* click);
// A skill slot's owned count from the player's items, or its price tag when the player owns none.
void ShowSkillCount(SkillBarView* bar, PlayerInfo* player, int32_t slot);
// Each seat's view and empty-seat mark, hidden until the seat is taken; the bubbles' tweens report their end to
// the callback when there is one.
void BindSeatViews(OrvelEngine::Transform* hud, managed::Array<SeatView>* views,
                   managed::Array<OrvelEngine::GameObject>* emptyMarks, EventDelegate::Callback* bubbleFinished);
// The control panel moved to the anchor of the local seat's side.
void PlaceControlPanel(OrvelEngine::Transform* hud, int32_t localSeat, OrvelEngine::GameObject* controlsContainer);

// The seat's normal or special-gun look; answers the transform the seat's barrel goes under (null when the look
// has none).
managed::Ref<OrvelEngine::Transform> ShowSeatGunLook(SeatView* view, SpecialGunSprites* sprites, int32_t gunId);
// The slide-out menu plays out from either rest position; a menu between them is still moving and left alone.
void PlayMenuTriggers(managed::Array<PexaTweenTrigger>* triggers);
// The UI root keeps the design height unless the screen is taller than the design, when it fits the width.
void FitUiRootHeight();

// The gold counter's step per frame for a difference still to roll: about a tenth, at least one coin.
int64_t GoldRollingStep(int64_t difference);

managed::Ref<System::String> LevelText(int32_t level);
void ShowExperience(SeatView* view, int32_t value, int32_t target);

// The rules of the server's per-seat items (gold, currency, experience, level, bet) as the seat's view shows them.
struct SeatItemView
{
    SeatView* view;
    bool local;
    int64_t* shownGold;       // the local seat's shown gold, which gold items add to
    int64_t* seatGold;        // another seat's kept gold
    OrvelEngine::GameObject* lowGoldWarning;
    OrvelEngine::GameObject* lowCurrencyWarning;
};
// Shows one item; answers the level a level item carried, or -1 for every other item or a value of the wrong type.
int32_t ShowSeatItem(const SeatItemView& seat, int32_t item, System::Object* value);
} // namespace FishingHud
