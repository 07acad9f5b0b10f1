#pragma once
// RoomSceneController: the practice table's controller, a reduced twin of the online table's. The same table scene
// and HUD prefab, played alone at seat 0 with a fixed starting balance while the practice guide leads the player;
// hits are settled on the device. Members the two share behave alike; the differences are in their bodies.
#include <cstdint>
#include "Game/Data/MonoSingleton.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Fishing/SeatHud.h"
#include "Game/Fishing/SeatView.h"
#include "Game/Fishing/SkillBarView.h"
#include "Game/Net/PayloadRecords.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/PexaTweenTrigger.h"

class GameState;

// The scene's one RoomSceneController is MonoSingleton<RoomSceneController>::Instance, null outside its scene.
class RoomSceneController : public MonoSingleton<RoomSceneController>
{
    ORVEL_CLASS(RoomSceneController)
public:
    using GameObject = OrvelEngine::GameObject;
    template <typename T>
    using List = System::Collections::Generic::List<T>;
    template <typename K, typename V>
    using Dictionary = System::Collections::Generic::Dictionary<K, V>;

    static constexpr int32_t kSeatCount = 4;
    // The practice table starts every player with this much shown gold.
    static constexpr int64_t kPracticeGold = 10000;
    // The text of message 71 that ends practice; it reads as the practice result.
    static constexpr char kPracticeCommand[] = "1";
    static constexpr int32_t kAutoFireSlot = 1;
    static constexpr int32_t kLockSlot = 2;
    static constexpr int32_t kPracticeBetCount = 12;
    static constexpr int32_t kPracticeBets[kPracticeBetCount] = {5, 10, 20, 30, 50, 80, 100, 150, 200, 300, 500, 1000};
    static constexpr int32_t kPracticeBetSound = 18;
    // What the practice seat shows for its balances and its bet until a hit changes the gold.
    static constexpr char kPracticeBalanceText[] = "10000";
    static constexpr char kPracticeBetText[] = "10";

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
    ORVEL_DECLARE_FIELD(controlButtonA, managed::Ref<PexaButton>);
    ORVEL_DECLARE_FIELD(controlButtonB, managed::Ref<PexaButton>);
    ORVEL_DECLARE_FIELD(controlPanelCollider, managed::Ref<OrvelEngine::Collider>);
    ORVEL_DECLARE_FIELD(controlColliders, managed::Ref<List<OrvelEngine::Collider>>);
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
    ORVEL_DECLARE_FIELD(lockPending, bool);
    ORVEL_DECLARE_FIELD(lockExcludeFishId, int32_t);
    ORVEL_DECLARE_FIELD(seatHud, managed::Ref<SeatHud>);
    ORVEL_DECLARE_FIELD(headerButtonA, managed::Ref<GameObject>);
    ORVEL_DECLARE_FIELD(headerButtonB, managed::Ref<GameObject>);
    // Shown on the first practice visit while entries wait in the game state (scene data).
    ORVEL_DECLARE_FIELD(pendingPrompt, managed::Ref<GameObject>);

    void Ctor();

    // Engine messages and the set-up (RoomSceneControllerBinding.cpp).
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    ORVEL_DECLARE_METHOD(BindHud, void());

    // Seats and the frame (RoomSceneControllerSeats.cpp).
    ORVEL_DECLARE_METHOD(SetupSeats, void());
    ORVEL_DECLARE_METHOD(StoreSeatData, void(PlayerInfo* player));
    ORVEL_DECLARE_METHOD(RefreshSeatView, void(SeatView* view, PlayerInfo* player));
    // The tutorial guide's refreshes: one seat's view for the local player, and every sprite under the controller.
    ORVEL_DECLARE_METHOD(RefreshSeatViewAt, void(int32_t seat));
    ORVEL_DECLARE_METHOD(RefreshAtlasParts, void());
    ORVEL_DECLARE_METHOD(UpdateSeatInfo, void(int32_t seat, int32_t item, System::Object* value));
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(SetGoldRolling, void(bool on));
    ORVEL_DECLARE_METHOD(MarkTarget, void(int32_t fishId));
    ORVEL_DECLARE_METHOD(GetHudTargetPoint, OrvelEngine::Vector3(int32_t kind, int32_t index));
    managed::Ref<managed::Array<int32_t>> get_SeatGunKinds() { return seatGunKinds; }
    ORVEL_EXPOSE(get_SeatGunKinds);
    bool get_GoldRolling() { return goldRolling; }
    ORVEL_EXPOSE(get_GoldRolling);

    // The HUD the practice cannon and guide reach (RoomSceneController.cpp).
    ORVEL_DECLARE_METHOD(OnMessage71, void(Message71* record));
    ORVEL_DECLARE_METHOD(PlayMenuTriggers, void());
    ORVEL_DECLARE_METHOD(SetAutoFire, void(bool on));
    // The practice table locks no controls (it has no blink tweens); the shared cannon code still calls it.
    ORVEL_DECLARE_METHOD(LockControls, void());
    ORVEL_DECLARE_METHOD(SetSeatSpecialGun, managed::Ref<OrvelEngine::Transform>(int32_t seat, int32_t gunId));

    // The practice table's own members (RoomSceneControllerActions.cpp).
    ORVEL_DECLARE_METHOD(OnSkillButton, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnPracticeBetButton, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(ResetLockSkill, void());
    ORVEL_DECLARE_STATIC_METHOD(SendSceneText, void());
    bool get_LockPending() { return lockPending; }
    ORVEL_EXPOSE(get_LockPending);
    void set_LockPending(bool value) { lockPending = value; }
    ORVEL_EXPOSE(set_LockPending);
    int32_t get_LockExcludeFishId() { return lockExcludeFishId; }
    ORVEL_EXPOSE(get_LockExcludeFishId);
    void set_LockExcludeFishId(int32_t value) { lockExcludeFishId = value; }
    ORVEL_EXPOSE(set_LockExcludeFishId);
};
