#pragma once
// RoomSceneController: the practice table's controller. Declared with the route the message pump takes to it, and,
// in least form (state only), what the practice cannon reads and calls: the seats' gun kinds, the shown gold and the
// HUD calls, whose bodies come with the practice table.
#include <cstdint>
#include "Game/Net/PayloadRecords.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "Game/Data/MonoSingleton.h"
#include "Game/Fishing/SkillBarView.h"
#include "ScriptAPI/Transform.h"

// The scene's one RoomSceneController is MonoSingleton<RoomSceneController>::Instance, null outside its scene.
class RoomSceneController : public MonoSingleton<RoomSceneController>
{
    ORVEL_CLASS(RoomSceneController)
public:
    // The practice table starts every player with this much shown gold.
    static constexpr int64_t kPracticeGold = 10000;
    // The text of message 71 that ends practice; it reads as the practice result.
    static constexpr char kPracticeCommand[] = "1";
    static constexpr int32_t kAutoFireSlot = 1;

    ORVEL_DECLARE_FIELD_WITH(seatGunKinds, (.NotSerialized()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD_WITH(shownGold, (.NotSerialized()), int64_t);
    ORVEL_DECLARE_FIELD_WITH(skillActive, (.NotSerialized()), managed::Ref<managed::Array<bool>>);

    void Ctor();
    ORVEL_DECLARE_METHOD(OnMessage71, void(Message71* record));
    managed::Ref<managed::Array<int32_t>> get_SeatGunKinds() { return seatGunKinds; }
    ORVEL_EXPOSE(get_SeatGunKinds);
    // Least forms: they do nothing yet (the mount is null, so the barrel stays where it is).
    ORVEL_DECLARE_METHOD(PlayMenuTriggers, void());
    ORVEL_DECLARE_METHOD(SetAutoFire, void(bool on));
    ORVEL_DECLARE_METHOD(LockControls, void());
    ORVEL_DECLARE_METHOD(SetSeatSpecialGun, managed::Ref<OrvelEngine::Transform>(int32_t seat, int32_t gunId));

    // The practice table's own members (RoomSceneControllerActions.cpp).
    static constexpr int32_t kLockSlot = 2;
    static constexpr int32_t kPracticeBetCount = 12;
    static constexpr int32_t kPracticeBets[kPracticeBetCount] = {5, 10, 20, 30, 50, 80, 100, 150, 200, 300, 500, 1000};
    static constexpr int32_t kPracticeBetSound = 18;
    ORVEL_DECLARE_FIELD_WITH(lockPending, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(lockExcludeFishId, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(skillBar, (.NotSerialized()), managed::Ref<SkillBarView>);
    ORVEL_DECLARE_FIELD_WITH(toggleSpriteNames, (.NotSerialized()), managed::Ref<managed::Array<System::String>>);
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnSkillButton, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnPracticeBetButton, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(ResetLockSkill, void());
    ORVEL_DECLARE_STATIC_METHOD(SendSceneText, void());
    bool get_LockPending() { return lockPending; }
    ORVEL_EXPOSE(get_LockPending);
    void set_LockPending(bool value) { lockPending = value; }
    ORVEL_EXPOSE(set_LockPending);
};
