#pragma once
// Bullet: a pooled bullet of any seat. After the cannon's Init it lives by itself: every frame it bounces off
// the play area's edges, steers toward its locked fish, looks straight down for fish and moves. Only the local
// seat's bullets play the hit sound and report hits (to the server online, as local kills on the practice table).
#include <cstdint>
#include "Game/Net/WireRecords.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class GameState;
class CannonControllerAlt;
class FishManager;
class Fish;

class Bullet : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Bullet)
public:
    using FishList = System::Collections::Generic::List<Fish>;
    using HitIdMap = System::Collections::Generic::Dictionary<int32_t, bool>;

    // Bullets higher than this are above the table's reward layer: their ray hits do not count.
    static constexpr float kRayOriginLimit = 520.0f;
    static constexpr float kRayLength = 800.0f;
    static constexpr float kSteerDelaySeconds = 0.1f;
    static constexpr float kNetSeconds = 0.6f;
    static constexpr int32_t kReportTag = 100;
    static constexpr int32_t kReportTagFlagged = 110;

    ORVEL_DECLARE_FIELD(gameState, managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD(alternate, bool);
    ORVEL_DECLARE_FIELD(onlineCannon, managed::Ref<CannonControllerAlt>);
    ORVEL_DECLARE_FIELD(fishManager, managed::Ref<FishManager>);
    ORVEL_DECLARE_FIELD(direction, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(speed, float);
    ORVEL_DECLARE_FIELD(cost, int32_t);
    ORVEL_DECLARE_FIELD(seat, uint8_t);
    ORVEL_DECLARE_FIELD(locked, bool);
    ORVEL_DECLARE_FIELD(bulletId, int32_t);
    ORVEL_DECLARE_FIELD(lockFishId, int32_t);
    ORVEL_DECLARE_FIELD(gunId, int32_t);
    ORVEL_DECLARE_FIELD(steeringEnabled, bool);
    ORVEL_DECLARE_FIELD(hitLimit, uint8_t);
    ORVEL_DECLARE_FIELD(hitFishIds, managed::Ref<HitIdMap>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Init, void(int32_t cost, uint8_t seat, bool locked, int32_t lockFishId, int32_t gunId,
                                    int32_t bulletId, float dirX, float dirY, float dirZ, float speed, float blastDelay));
    // Start-up: the scene objects the bullet reads every frame.
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(CacheSceneObjects, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(FaceDirection, void(float x, float y, float z));
    ORVEL_DECLARE_METHOD(CheckHit, void());
    ORVEL_DECLARE_METHOD(SpawnNet, void(OrvelEngine::Vector3 position));
    ORVEL_DECLARE_STATIC_METHOD(PlayFishHitReaction, void(OrvelEngine::Transform* fish));
    ORVEL_DECLARE_METHOD(IsInSplashRange, bool(float x, float z));
    ORVEL_DECLARE_METHOD(CollectChainVictims, void(FishList* hits, FishList* chain));
    ORVEL_DECLARE_METHOD(IsInChainRange, bool(float x, float z, float cx, float cz));
    ORVEL_DECLARE_STATIC_METHOD(DropRepeatedGroups, void(FishList* hits, FishList* chain));
    ORVEL_DECLARE_METHOD(BuildHitRecords, managed::Ref<managed::Array<FishHit>>(FishList* fish));

    ORVEL_DECLARE_METHOD(get_Seat, uint8_t());
    ORVEL_DECLARE_METHOD(set_Locked, void(bool value));
    ORVEL_DECLARE_METHOD(set_BulletId, void(int32_t value));

    // A locked gun-4 bullet flies straight a moment before it steers.
    ORVEL_DECLARE_METHOD(BulletSteerDelayRoutine, managed::Enumerator());
    // A timed special bullet (guns 41 to 45) ends in its cannon's blast after its lifetime.
    ORVEL_DECLARE_METHOD(BulletSpecialExpiryRoutine, managed::Enumerator(float lifetime));

private:
    // Back into the bullet pool, once: a despawned bullet is inactive.
    void ReturnToPool();
    // The net, the flinch and, for the local seat, the sound and the hit list of one fish.
    void HitSingle(Fish* target, FishList* hits, bool localSeat);
    void HitMulti(Fish* target, FishList* hits, bool localSeat);
    void ReportHits(FishList* hits, FishList* chain, int32_t tableId, uint8_t localSeat);
    // The gun's splash half-width, and the inclusive square of that half-width around a centre.
    float SplashRange();
    static bool InSplashBox(const OrvelEngine::Vector3& centre, float range, float x, float z);
};
