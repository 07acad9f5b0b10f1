#pragma once
// CannonControllerAlt: the online table's four cannons. It turns the local cannon toward the finger, applies the
// fire rules, sends each shot to the server and starts its bullets from the bullet pool, replays the shots the
// server reports for other seats, dresses each seat with its gun model and plays the fire animations. The practice
// table's twin is CannonController.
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

class FishingSceneController;

// The scene's one CannonControllerAlt is MonoSingleton<CannonControllerAlt>::Instance, null outside its scene.
class CannonControllerAlt : public MonoSingleton<CannonControllerAlt>
{
    ORVEL_CLASS(CannonControllerAlt)
public:
    using GameObjects = managed::Array<OrvelEngine::GameObject>;
    using Transforms = managed::Array<OrvelEngine::Transform>;
    using SeatParts = System::Collections::Generic::Dictionary<int32_t, OrvelEngine::GameObject>;

    ORVEL_DECLARE_FIELD_WITH(State, (.NotSerialized()), managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD_WITH(Scene, (.NotSerialized()), managed::Ref<FishingSceneController>);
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
    ORVEL_DECLARE_METHOD(FireScriptedShot, void(int32_t itemId));
    ORVEL_DECLARE_METHOD(OnScriptedShot, void(Message70* record));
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
    // Special shot blasts and the seat helpers scene events reach by name (CannonControllerSpecialEffects.cpp).
    ORVEL_DECLARE_METHOD(SpecialShotEffect, void(int32_t kind, int32_t seat, float x, float y, float z));
    ORVEL_DECLARE_METHOD(SpecialEndRoutine, managed::Enumerator(managed::Ref<OrvelEngine::Transform> blast, int32_t seat, float seconds));
    ORVEL_DECLARE_METHOD(MoveSeatPanel, void(int32_t seat));
    ORVEL_DECLARE_STATIC_METHOD(HideFinishedTween, void());

    // Plain helpers of the shared cannon code (not script members).
    static constexpr bool kPractice = false;
    void BindTouches(OrvelEngine::GameObject* touchArea);
    void TakeGold(int64_t total);
    void SendShot(int32_t bulletId, int32_t specialGunId, int32_t cost, bool locked, float angle);

private:
    void OnSinkPress(OrvelEngine::GameObject* sender, bool pressed);
    void OnSinkDrag(OrvelEngine::GameObject* sender, OrvelEngine::Vector2 delta);
    void OnSinkClick(OrvelEngine::GameObject* sender);
};
