#pragma once
// CannonController: the practice table's four cannons, the twin of CannonController. Shots stay on the device:
// nothing is sent and no gold is taken; the seat and bets come from the scene data, every bullet is gun 0's.
#include <cstdint>
#include "Game/Data/GameState.h"
#include "Game/Data/MonoSingleton.h"
#include "Game/Net/PayloadRecords.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaTweenNumbers.h"

class RoomSceneController;

// The scene's one CannonController is MonoSingleton<CannonController>::Instance, null outside its scene.
class CannonController : public MonoSingleton<CannonController>
{
    ORVEL_CLASS(CannonController)
public:
    using GameObjects = managed::Array<OrvelEngine::GameObject>;
    using Transforms = managed::Array<OrvelEngine::Transform>;
    using SeatParts = System::Collections::Generic::Dictionary<int32_t, OrvelEngine::GameObject>;

    ORVEL_DECLARE_FIELD(PracticeBet, int32_t);
    // Kept for the scene data; the controller does not read them.
    ORVEL_DECLARE_FIELD(SpareSettingA, int32_t);
    ORVEL_DECLARE_FIELD(SpareSettingB, int32_t);
    ORVEL_DECLARE_FIELD(StartSeatIndex, uint8_t);
    ORVEL_DECLARE_FIELD(StartMinShotCost, int32_t);
    ORVEL_DECLARE_FIELD(StartShotCost, int32_t);
    ORVEL_DECLARE_FIELD_WITH(State, (.NotSerialized()), managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD_WITH(Scene, (.NotSerialized()), managed::Ref<RoomSceneController>);
    ORVEL_DECLARE_FIELD(GunModelPrefabs, managed::Ref<GameObjects>);
    ORVEL_DECLARE_FIELD(BulletPrefabs, managed::Ref<Transforms>);
    ORVEL_DECLARE_FIELD(NetPrefabs, managed::Ref<Transforms>);
    ORVEL_DECLARE_FIELD(SpecialEffectPrefabs, managed::Ref<Transforms>);
    // Per seat, the lock-line child of the barrel.
    ORVEL_DECLARE_FIELD_WITH(LockLines, (.NotSerialized()), managed::Ref<GameObjects>);
    ORVEL_DECLARE_FIELD_WITH(Barrels, (.NotSerialized()), managed::Ref<Transforms>);
    ORVEL_DECLARE_FIELD_WITH(GunAnimators, (.NotSerialized()), managed::Ref<managed::Array<OrvelEngine::Animator>>);
    // Seat s's three flashes are entries 3s to 3s + 2.
    ORVEL_DECLARE_FIELD_WITH(MuzzleFlashes, (.NotSerialized()), managed::Ref<managed::Array<PexaTweenAlpha>>);
    ORVEL_DECLARE_FIELD_WITH(SpecialGunParts, (.NotSerialized()), managed::Ref<SeatParts>);
    ORVEL_DECLARE_FIELD_WITH(SceneCamera, (.NotSerialized()), managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD_WITH(SeatCamera, (.NotSerialized()), managed::Ref<OrvelEngine::Camera>);
    // Touches are cast into the fish world through it.
    ORVEL_DECLARE_FIELD_WITH(PickCamera, (.NotSerialized()), managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD_WITH(LockActive, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(LockedFishIds, (.NotSerialized()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD_WITH(SinceLastShot, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(SpecialTimerRunning, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(SpecialShotPending, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(FrameCounter, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(BulletToggle, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(SeatIndex, (.NotSerialized()), uint8_t);
    ORVEL_DECLARE_FIELD_WITH(ShotCost, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(MinShotCost, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(Pressing, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(HoldTime, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(AutoFireRunning, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(NextBulletId, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(LockFireRunning, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(HoldFireRunning, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(HoldFireStarted, (.NotSerialized()), bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

    // Touches of the play area, bound at start to its event sink.
    ORVEL_DECLARE_METHOD(OnPress, void());
    ORVEL_DECLARE_METHOD(OnDrag, void());
    ORVEL_DECLARE_METHOD(OnRelease, void());
    ORVEL_DECLARE_METHOD(OnPlayAreaTap, void());

    // Aiming and the fire rules.
    ORVEL_DECLARE_METHOD(CanFire, bool());
    ORVEL_DECLARE_METHOD(Fire, void());
    ORVEL_DECLARE_METHOD(FireAt, bool(bool locked, float angle));
    ORVEL_DECLARE_METHOD(StartFireLoop, void());
    ORVEL_DECLARE_METHOD(AimAngle, float(int32_t seat, float screenX, float screenY));
    ORVEL_DECLARE_METHOD(SpawnShot, void(int32_t seat, int32_t cost, bool locked, int32_t bulletId, float angle));
    ORVEL_DECLARE_METHOD(SpawnBullet, void(int32_t seat, int32_t cost, bool locked, int32_t bulletId, int32_t muzzleIndex,
                                           int32_t gunOverride, float angle, float speed, float blastDelay));
    ORVEL_DECLARE_METHOD(MuzzlePoint, OrvelEngine::Vector3(int32_t seat, int32_t muzzleIndex));
    ORVEL_DECLARE_METHOD(BuildFireShots, managed::Ref<managed::Array<BulletData>>(int32_t bulletId, int32_t specialGunId,
                                                                                 float angle));
    ORVEL_DECLARE_METHOD(GetBulletPrefab, managed::Ref<OrvelEngine::Transform>(int32_t gunId));
    ORVEL_DECLARE_METHOD(GetNetPrefab, managed::Ref<OrvelEngine::Transform>(int32_t gunId));
    ORVEL_DECLARE_METHOD(AdvanceBulletId, void());
    ORVEL_DECLARE_METHOD(OnSeatFired, void(Message5* record));
    ORVEL_DECLARE_METHOD(HoldFireRoutine, managed::Enumerator());
    ORVEL_DECLARE_METHOD(AutoFireRoutine, managed::Enumerator());

    ORVEL_DECLARE_METHOD(get_LockLines, managed::Ref<GameObjects>());
    ORVEL_DECLARE_METHOD(get_Barrels, managed::Ref<Transforms>());
    ORVEL_DECLARE_METHOD(get_LockedFishIds, managed::Ref<managed::Array<int32_t>>());
    ORVEL_DECLARE_METHOD(get_NextBulletId, int32_t());
    ORVEL_DECLARE_METHOD(set_ShotCost, void(int32_t value));
    ORVEL_DECLARE_METHOD(set_MinShotCost, void(int32_t value));

    // Locks. SetSeatLock and ClearSeat keep their state; the rest comes with table play.
    ORVEL_DECLARE_METHOD(LockFishAtTouch, void());
    ORVEL_DECLARE_METHOD(FireAtLockedFish, void());
    ORVEL_DECLARE_METHOD(LockNextFish, bool(int32_t currentFishId));
    // The tutorial guide's taps: lock the fish under the finger; one step of the automatic aim at the locked fish.
    ORVEL_DECLARE_METHOD(OnTargetTap, void());
    ORVEL_DECLARE_METHOD(AutoAimStep, void());
    // The guide's part of the lock routine (its hint, the pointer moved to the next fish) and of a target switch.
    ORVEL_DECLARE_METHOD(GuideLockStep, void());
    ORVEL_DECLARE_METHOD(GuideTargetSwitched, void());
    ORVEL_DECLARE_METHOD(SetSeatLock, void(int32_t seat, int32_t fishId, bool clear));
    ORVEL_DECLARE_METHOD(ClearSeat, void(int32_t seat));
    ORVEL_DECLARE_STATIC_METHOD(IsLockableKind, bool(int32_t kind));
    ORVEL_DECLARE_METHOD(LockFireRoutine, managed::Enumerator());

    // Seat guns and fire animations.
    ORVEL_DECLARE_METHOD(SetSeatGun, void(int32_t seat, int32_t gunId));
    ORVEL_DECLARE_METHOD(InstantiateGunModel, managed::Ref<OrvelEngine::GameObject>(int32_t gunId));
    ORVEL_DECLARE_METHOD(PlayFireAnimation, void(int32_t seat));
    ORVEL_DECLARE_METHOD(FireAnim0, managed::Enumerator());
    ORVEL_DECLARE_METHOD(FireAnim1, managed::Enumerator());
    ORVEL_DECLARE_METHOD(FireAnim2, managed::Enumerator());
    ORVEL_DECLARE_METHOD(FireAnim3, managed::Enumerator());
    ORVEL_DECLARE_METHOD(FlashFadeRoutine, managed::Enumerator(int32_t seat));
    ORVEL_DECLARE_METHOD(SpecialGunTimer, managed::Enumerator());
    // Special gun effects and the seat helpers scene events reach by name (CannonControllerSpecialEffects.cpp).
    ORVEL_DECLARE_METHOD(SpecialGunEffect, void(int32_t gunId, int32_t seat, float x, float y, float z));
    ORVEL_DECLARE_METHOD(SpecialEndRoutine, managed::Enumerator(managed::Ref<OrvelEngine::Transform> spawned, int32_t seat, float seconds, bool fromEffects));
    ORVEL_DECLARE_METHOD(MoveSeatPanel, void(int32_t seat));
    ORVEL_DECLARE_STATIC_METHOD(HideFinishedTween, void());

    // Plain helpers of the shared cannon code (not script members).
    static constexpr bool kPractice = true;
    void BindTouches(OrvelEngine::GameObject* touchArea);

private:
    void OnSinkPress(OrvelEngine::GameObject* sender, bool pressed);
    void OnSinkDrag(OrvelEngine::GameObject* sender, OrvelEngine::Vector2 delta);
    void OnSinkClick(OrvelEngine::GameObject* sender);
};
