#pragma once
// Fish: one pooled fish of the table. Here its identity, the bullets locked on it and its hit-reaction gate;
// swimming, dying and the pool's reset come with the rest of the fish.
#include <cstdint>
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class Bullet;

class Fish : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Fish)
public:
    using BulletList = System::Collections::Generic::List<Bullet>;

    static constexpr float kHitCooldownSeconds = 2.0f;

    ORVEL_DECLARE_FIELD(Alive, bool);
    ORVEL_DECLARE_FIELD(LockingBullets, managed::Ref<BulletList>);
    ORVEL_DECLARE_FIELD(Id, int32_t);
    ORVEL_DECLARE_FIELD(Multiplier, int32_t);
    ORVEL_DECLARE_FIELD(Kind, int32_t);
    ORVEL_DECLARE_FIELD(SpecialKind, int32_t);
    ORVEL_DECLARE_FIELD(GroupId, int32_t);
    ORVEL_DECLARE_FIELD(DropCode, int32_t);
    ORVEL_DECLARE_FIELD(HitReactionReady, bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(get_Id, int32_t());
    ORVEL_DECLARE_METHOD(get_Multiplier, int32_t());
    ORVEL_DECLARE_METHOD(get_Kind, int32_t());
    ORVEL_DECLARE_METHOD(get_SpecialKind, int32_t());
    ORVEL_DECLARE_METHOD(get_GroupId, int32_t());
    ORVEL_DECLARE_METHOD(get_DropCode, int32_t());
    ORVEL_DECLARE_METHOD(get_LockingBullets, managed::Ref<BulletList>());
    ORVEL_DECLARE_METHOD(get_HitReactionReady, bool());
    ORVEL_DECLARE_METHOD(get_Alive, bool());
    ORVEL_DECLARE_METHOD(set_Alive, void(bool value));

    // Unlocks every bullet chasing this fish; with automatic locking on, the local cannon picks another fish.
    ORVEL_DECLARE_METHOD(ReleaseLocks, void());
    // The flinch a bullet starts after switching the animator from swimming to hit.
    ORVEL_DECLARE_METHOD(FishHitRoutine, managed::Enumerator());
    ORVEL_DECLARE_METHOD(FishHitCooldownRoutine, managed::Enumerator());
};
