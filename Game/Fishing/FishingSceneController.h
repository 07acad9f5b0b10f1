#pragma once
// FishingSceneController: the online table's controller. It binds the table's HUD, lays the seats out so that the
// local seat is drawn at the bottom, keeps each seat's view in step with the server's seat messages, rolls the
// local gold counter, runs the timed-bonus button and the HUD's actions.
#include <cstdint>
#include "Game/Data/MonoSingleton.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Fishing/SeatHud.h"
#include "Game/Fishing/SeatView.h"
#include "Game/Fishing/SkillBarView.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Physics/Collider.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/PexaTweenBase.h"
#include "Toolkits/UI/PexaTweenTrigger.h"

class GameState;

// The scene's one FishingSceneController is MonoSingleton<FishingSceneController>::Instance, null outside its scene.
class FishingSceneController : public MonoSingleton<FishingSceneController>
{
    ORVEL_CLASS(FishingSceneController)
public:
    using GameObject = OrvelEngine::GameObject;
    template <typename T>
    using List = System::Collections::Generic::List<T>;
    template <typename K, typename V>
    using Dictionary = System::Collections::Generic::Dictionary<K, V>;

    static constexpr int32_t kSeatCount = 4;
    static constexpr int32_t kItemCount = 5;
    // UpdateSeatInfo's items.
    static constexpr int32_t kItemGold = 0;
    static constexpr int32_t kItemCurrency = 1;
    static constexpr int32_t kItemExperience = 2;
    static constexpr int32_t kItemLevel = 3;
    static constexpr int32_t kItemBet = 13;

    ORVEL_DECLARE_FIELD(skillActive, managed::Ref<managed::Array<bool>>);
    ORVEL_DECLARE_FIELD(seatOccupied, managed::Ref<managed::Array<bool>>);
    ORVEL_DECLARE_FIELD(seatNames, managed::Ref<managed::Array<System::String>>);
    ORVEL_DECLARE_FIELD(seatGold, managed::Ref<managed::Array<int64_t>>);
    ORVEL_DECLARE_FIELD(seatGunKinds, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(seatUserIds, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(toggleSpriteNames, managed::Ref<managed::Array<System::String>>);
    ORVEL_DECLARE_FIELD(specialGunSpriteNames, managed::Ref<Dictionary<int32_t, System::String>>);
    ORVEL_DECLARE_FIELD(gameState, managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD(goldRolling, bool);
    ORVEL_DECLARE_FIELD(specialGunActive, bool);
    ORVEL_DECLARE_FIELD(localSeat, uint8_t);
    ORVEL_DECLARE_FIELD(goldStep, int64_t);
    ORVEL_DECLARE_FIELD(shownGold, int64_t);
    ORVEL_DECLARE_FIELD(seatViews, managed::Ref<managed::Array<SeatView>>);
    ORVEL_DECLARE_FIELD(localSeatView, managed::Ref<SeatView>);
    ORVEL_DECLARE_FIELD(emptySeatMarks, managed::Ref<managed::Array<GameObject>>);
    ORVEL_DECLARE_FIELD(startHint, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(lowGoldWarning, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(lowCurrencyWarning, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(bonusButton, managed::Ref<PexaButton>);
    ORVEL_DECLARE_FIELD(bonusTimeLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(bonusCountLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(controlButtonA, managed::Ref<PexaButton>);
    ORVEL_DECLARE_FIELD(controlButtonB, managed::Ref<PexaButton>);
    ORVEL_DECLARE_FIELD(controlPanelCollider, managed::Ref<OrvelEngine::Collider>);
    ORVEL_DECLARE_FIELD(controlColliders, managed::Ref<List<OrvelEngine::Collider>>);
    ORVEL_DECLARE_FIELD(controlBlinkTweens, managed::Ref<List<PexaTweenBase>>);
    ORVEL_DECLARE_FIELD(controlsContainer, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(seatMarker, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(menuTriggers, managed::Ref<managed::Array<PexaTweenTrigger>>);
    ORVEL_DECLARE_FIELD(levelUpPopup, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(levelUpFrame, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(levelUpLevelLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(levelUpRewardLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(levelUpRewardSprite, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(noticePanel, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(noticeQueue, managed::Ref<List<System::String>>);
    ORVEL_DECLARE_FIELD(noticeIdle, bool);
    ORVEL_DECLARE_FIELD(noticeLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(skillBar, managed::Ref<SkillBarView>);
    ORVEL_DECLARE_FIELD(rewardBox, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(rewardBoxTweens, managed::Ref<managed::Array<PexaTweenBase>>);
    ORVEL_DECLARE_FIELD(lockPending, bool);
    ORVEL_DECLARE_FIELD(lockExcludeFishId, int32_t);
    ORVEL_DECLARE_FIELD(seatHud, managed::Ref<SeatHud>);
    ORVEL_DECLARE_FIELD(headerButtonA, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(headerButtonB, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(upgradeTip, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(upgradeBadge, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(upgradeTipPartB, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(upgradeTipPartC, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(itemIds, managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD(itemCountLabels, managed::Ref<Dictionary<int32_t, UILabel>>);
    ORVEL_DECLARE_FIELD(itemPanelToggle, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(itemPanel, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(readySent, bool);

    void Ctor();

    // Engine messages and the set-up (FishingSceneControllerBinding.cpp).
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_DECLARE_METHOD(FitUiRootHeight, void());
    ORVEL_DECLARE_METHOD(BindHud, void());
    ORVEL_DECLARE_METHOD(ShowStartHint, managed::Enumerator());

    // Seats (FishingSceneControllerSeats.cpp).
    ORVEL_DECLARE_METHOD(SetupSeats, void());
    ORVEL_DECLARE_METHOD(SetSeatValue, void(PlayerInfo* player, SeatPlayer* seat, int32_t value));
    ORVEL_DECLARE_METHOD(StoreSeatData, void(PlayerInfo* player, SeatPlayer* seat));
    ORVEL_DECLARE_METHOD(RefreshSeatView, void(SeatView* view, PlayerInfo* player, SeatPlayer* seat));
    ORVEL_DECLARE_METHOD(OnSeatLeft, void(int32_t seat, int32_t value));
    ORVEL_DECLARE_METHOD(UpdateSeatInfo, void(int32_t seat, int32_t item, System::Object* value));
    ORVEL_DECLARE_METHOD(SetSeatHud, void(int32_t value, int32_t seat));
    managed::Ref<managed::Array<bool>> get_SeatOccupied() { return seatOccupied; }
    ORVEL_EXPOSE(get_SeatOccupied);
    managed::Ref<managed::Array<System::String>> get_SeatNames() { return seatNames; }
    ORVEL_EXPOSE(get_SeatNames);
    managed::Ref<managed::Array<int64_t>> get_SeatGold() { return seatGold; }
    ORVEL_EXPOSE(get_SeatGold);
    managed::Ref<managed::Array<int32_t>> get_SeatGunKinds() { return seatGunKinds; }
    ORVEL_EXPOSE(get_SeatGunKinds);
    bool get_GoldRolling() { return goldRolling; }
    ORVEL_EXPOSE(get_GoldRolling);

    // Each frame (FishingSceneControllerUpdate.cpp).
    ORVEL_DECLARE_METHOD(Update, void());
    // Tells the server the table has loaded, once: from the first frame, or from the first shot when a cannon's
    // frame comes before this controller's (the server takes no shot before it).
    void SendSceneLoadedOnce();
    ORVEL_DECLARE_METHOD(SetGoldRolling, void(bool on));
    ORVEL_DECLARE_METHOD(MarkTarget, void(int32_t fishId));

    // HUD actions (FishingSceneControllerHud.cpp).
    ORVEL_DECLARE_METHOD(OnSkillButton, void(GameObject* button));
    ORVEL_DECLARE_METHOD(ToggleAutoFire, void(GameObject* button));
    ORVEL_DECLARE_METHOD(SetAutoFire, void(bool on));
    ORVEL_DECLARE_METHOD(OnSkillStarted, void(int32_t slot));
    // A running skill's fill and bit, until its duration has passed or a special gun is taken (FishingSceneControllerSkills.cpp).
    ORVEL_DECLARE_METHOD(RunSkillTimer, managed::Enumerator(int32_t slot));
    int32_t SkillSeconds(int32_t slot);
    ORVEL_DECLARE_METHOD(RefreshSkillSlot, void(int32_t slot));
    ORVEL_DECLARE_METHOD(RefreshSkillSlots, void());
    ORVEL_DECLARE_METHOD(RaiseBet, void(GameObject* button));
    ORVEL_DECLARE_METHOD(LowerBet, void(GameObject* button));
    ORVEL_DECLARE_METHOD(ToggleItemPanel, void(GameObject* button));
    ORVEL_DECLARE_METHOD(OnItemButton, void(GameObject* entry));
    ORVEL_DECLARE_METHOD(RefreshItemPanel, void());
    // Notices, the level-up pop-up and the chat bubbles (FishingSceneControllerNotices.cpp).
    ORVEL_DECLARE_METHOD(ShowNotice, void(System::String* text));
    ORVEL_DECLARE_METHOD(OnNoticeScrollFinished, void());
    static int32_t NoticeUnits(System::String* text);
    void StartNoticeScroll(System::String* text);
    ORVEL_DECLARE_METHOD(ShowLevelUp, void(uint8_t level));
    ORVEL_DECLARE_METHOD(HideLevelUp, void(GameObject* button));
    ORVEL_DECLARE_METHOD(OnBubbleTweenFinished, void());
    ORVEL_DECLARE_METHOD(HideBubble, managed::Enumerator(int32_t seat, float seconds));
    // Scales an object in from a tenth of its size, as pop-ups open.
    static void ScaleInFromTenth(GameObject* target);
    ORVEL_DECLARE_METHOD(PlayMenuTriggers, void());
    ORVEL_DECLARE_METHOD(PlaySideMenuTriggers, void());
    ORVEL_DECLARE_METHOD(LockControls, void());
    ORVEL_DECLARE_METHOD(UnlockControls, void());
    ORVEL_DECLARE_METHOD(ShowUpgradeParts, void());
    ORVEL_DECLARE_METHOD(HideUpgradeTip, void(GameObject* button));
    ORVEL_DECLARE_METHOD(ShowUpgradeBadge, void());
    ORVEL_DECLARE_METHOD(HideUpgradeBadge, void());
    ORVEL_DECLARE_METHOD(OnItemUsed, void(int32_t gunId));
    ORVEL_DECLARE_METHOD(EndSpecialGun, void());
    ORVEL_DECLARE_METHOD(SetSeatSpecialGun, managed::Ref<OrvelEngine::Transform>(int32_t seat, int32_t gunId));
    ORVEL_DECLARE_METHOD(SelectGun, void(int32_t gunId));
    ORVEL_DECLARE_METHOD(FlashRewardBox, void());
    ORVEL_DECLARE_METHOD(EndRewardBoxFlash, managed::Enumerator());
    ORVEL_DECLARE_METHOD(GetHudTargetPoint, OrvelEngine::Vector3(int32_t kind, int32_t index));

    // Buttons that open panels or send requests (FishingSceneControllerButtons.cpp).
    ORVEL_DECLARE_METHOD(OnShopButton, void(GameObject* button));
    ORVEL_DECLARE_METHOD(OpenShop, void());
    ORVEL_DECLARE_METHOD(OpenShopIfAllowed, void());
    // The bet table the bet buttons step through, and the sound of a step.
    static constexpr int32_t kBetCount = 12;
    static constexpr int32_t kBets[kBetCount] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000};
    static constexpr int32_t kBetSound = 18;
    // Each ordinary gun's least bet, which choosing the gun sets.
    static constexpr int32_t kGunCount = 5;
    static constexpr int32_t kGunLeastBets[kGunCount] = {1, 2, 5, 10, 20};
    int32_t BetIndex();
    int32_t BetCap();
    void SetBet(int32_t index);
    ORVEL_DECLARE_METHOD(OpenGunSelect, void());
    ORVEL_DECLARE_METHOD(CloseGunSelect, void(GameObject* button));
    ORVEL_DECLARE_METHOD(OpenChat, void(GameObject* button));
    ORVEL_DECLARE_METHOD(OpenItemPopup, void(GameObject* button));
    ORVEL_DECLARE_METHOD(OpenDrawPanel, void(GameObject* button));
    ORVEL_DECLARE_METHOD(LeaveTable, void(GameObject* button));
    ORVEL_DECLARE_METHOD(ClaimTimedBonus, void(GameObject* button));
    ORVEL_DECLARE_METHOD(PlayClickSound, void(GameObject* button));

    // A seat number from the server, 0 to 3; any other is logged and ignored by the caller.
    static bool IsSeatIndex(int32_t seat);

private:
    void BindSkillBar(OrvelEngine::Transform* hud);
    void BindItemPanel(OrvelEngine::Transform* hud);
    void PlaceSeatMarker();
    void PlaceControlPanel(OrvelEngine::Transform* hud);
    void BindSeats(OrvelEngine::Transform* hud);
    void FlipSeatsForLocalSeat();
    void UpdateBonusButton();
    void UpdateGoldCounter();
    void FlipAutoFire();
};
