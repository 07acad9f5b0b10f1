#pragma once
// Fish: one pooled fish of the table. The fish manager takes it from the fish pool, gives it its identity and
// sends it along a waypoint path; it tilts with its heading, shows its lock marker, flinches when hit and keeps
// the bullets that chase it. It leaves the table killed, at its path's end or at a wave change, and resets itself
// when the pool takes it back.
#include <cstdint>
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/Audio/AudioClip.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Pools/SpawnPool.h"
#include "Toolkits/Waypoints/hoMove.h"

class Bullet;

class Fish : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Fish)
public:
    using BulletList = System::Collections::Generic::List<Bullet>;

    static constexpr float kHitCooldownSeconds = 2.0f;
    static constexpr float kBareDeathSeconds = 1.2f;
    static constexpr float kShrinkSeconds = 0.5f;

    ORVEL_DECLARE_FIELD(Alive, bool);
    ORVEL_DECLARE_FIELD(DeathClip, managed::Ref<OrvelEngine::AudioClip>);
    ORVEL_DECLARE_FIELD(SoundA, managed::Ref<OrvelEngine::AudioClip>);
    ORVEL_DECLARE_FIELD(SoundB, managed::Ref<OrvelEngine::AudioClip>);
    ORVEL_DECLARE_FIELD(BaseScale, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(LockingBullets, managed::Ref<BulletList>);
    ORVEL_DECLARE_FIELD(Id, int32_t);
    ORVEL_DECLARE_FIELD(Multiplier, int32_t);
    ORVEL_DECLARE_FIELD(Kind, int32_t);
    ORVEL_DECLARE_FIELD(SpecialKind, int32_t);
    ORVEL_DECLARE_FIELD(GroupId, int32_t);
    ORVEL_DECLARE_FIELD(Mover, managed::Ref<WaypointKit::hoMove>);
    ORVEL_DECLARE_FIELD(DropCode, int32_t);
    ORVEL_DECLARE_FIELD(LockMarker, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(HitReactionReady, bool);
    ORVEL_DECLARE_FIELD_WITH(body, (.Private().NotSerialized()), managed::Ref<OrvelEngine::Transform>);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_Id, int32_t());
    ORVEL_DECLARE_METHOD(get_Multiplier, int32_t());
    ORVEL_DECLARE_METHOD(get_Kind, int32_t());
    ORVEL_DECLARE_METHOD(get_SpecialKind, int32_t());
    ORVEL_DECLARE_METHOD(get_GroupId, int32_t());
    ORVEL_DECLARE_METHOD(get_DropCode, int32_t());
    ORVEL_DECLARE_METHOD(get_Mover, managed::Ref<WaypointKit::hoMove>());
    ORVEL_DECLARE_METHOD(get_LockingBullets, managed::Ref<BulletList>());
    ORVEL_DECLARE_METHOD(get_HitReactionReady, bool());
    ORVEL_DECLARE_METHOD(get_Alive, bool());
    ORVEL_DECLARE_METHOD(set_Alive, void(bool value));
    // The fish's transform, kept from the first read: every frame's tilt and every splash sweep read it, and a
    // component's transform never changes. A fish whose object is gone reads it the ordinary way (and raises).
    ORVEL_DECLARE_METHOD(get_Body, managed::Ref<OrvelEngine::Transform>());

    // Set-up and reuse.
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(CacheBaseScale, void());
    ORVEL_DECLARE_METHOD(Setup, void(int32_t id, int32_t multiplier, int32_t kind, WaypointKit::hoMove* mover,
                                     int32_t dropCode, int32_t specialKind, int32_t groupId, bool alive));
    ORVEL_DECLARE_METHOD(LoadSounds, void(int32_t kind));
    ORVEL_DECLARE_METHOD(HideMarks, void());
    ORVEL_DECLARE_METHOD(OnReturnedToPool, void(PoolKit::SpawnPool* pool));
    ORVEL_DECLARE_METHOD(ResetForReuse, void());

    // Swimming.
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(UpdateOrientation, void());
    ORVEL_DECLARE_METHOD(UpdateLockMarker, void());
    ORVEL_DECLARE_METHOD(OnPathEnd, void());
    ORVEL_DECLARE_METHOD(FishRemoveRoutine, managed::Enumerator());

    // Dying.
    ORVEL_DECLARE_METHOD(Die, void());
    ORVEL_DECLARE_METHOD(FishDeathRoutine, managed::Enumerator());

    // Unlocks every bullet chasing this fish; with automatic locking on, the local cannon picks another fish.
    ORVEL_DECLARE_METHOD(ReleaseLocks, void());
    // The flinch a bullet starts after switching the animator from swimming to hit.
    ORVEL_DECLARE_METHOD(StartHitReaction, void());
    ORVEL_DECLARE_METHOD(FishHitRoutine, managed::Enumerator());
    ORVEL_DECLARE_METHOD(FishHitCooldownRoutine, managed::Enumerator());

    // The roll a fish heading at Euler y (any range) takes: its belly leans into the turn.
    static float HeadingRoll(float headingY, bool flipped);
    // The fish pool, or null (with an error line) when the scene has none.
    static managed::Ref<PoolKit::SpawnPool> FishPool();

private:
    void ReturnToPool();
};
