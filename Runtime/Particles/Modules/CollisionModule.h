#pragma once
// Particles bouncing off up to six planes or the physics world's colliders: the stored form, its checks, the
// frame's plane list and the step that finds, resolves and reports the hits.
#include <cstddef>
#include <cstdint>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"
#include "Runtime/Rendering/SerializedRenderingTypes.h"

namespace Orvel
{
class Transform;
}
class CollisionPlaneCache;
class ParticleBuffer;
class ParticleSystem;
struct ParticleSystemSettings;
struct ParticleSystemState;

enum ParticleCollisionType : int32_t
{
    kCollisionPlanes = 0,
    kCollisionWorld = 1,
};

class CollisionModule : public ParticleSystemModule
{
public:
    static constexpr int kMaxPlanes = 6;

    // The world-hit cache is emptied when it reaches this many entries and refills from the next casts.
    static constexpr size_t kMaxCachedHits = 65536;

    CollisionModule() : ParticleSystemModule(false) {}
    ~CollisionModule() override;
    CollisionModule(const CollisionModule&) = delete;
    CollisionModule& operator=(const CollisionModule&) = delete;

    int32_t type = kCollisionPlanes;
    PPtr<Orvel::Transform> planes[kMaxPlanes];
    float dampen = 0.0f;
    float bounce = 1.0f;
    float energyLossOnCollision = 0.0f;
    float minKillSpeed = 0.0f;
    float particleRadius = 0.01f;
    StoredBitField collidesWith;
    int32_t quality = 0;
    float voxelSize = 0.5f;
    bool collisionMessages = false;

    // Dampen and energy loss into [0, 1], bounce into [0, 2], the radius at least 0.01.
    void CheckConsistency();

    // The frame's planes from the resolvable plane transforms, in simulation space (main thread).
    void AllocateCache(const ParticleSystemSettings& settings, ParticleSystemState& state) const;
    static void FreeCache(ParticleSystemState& state);
    // Collides particles [first, count) of the system's buffer after one integration step of dt.
    void Update(ParticleSystem& system, ParticleBuffer& buffer, size_t first, float dt);
    const CollisionPlaneCache* GetRayCache() const { return m_Cache; }

    static const char* GetTypeString() { return "CollisionModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kPlaneNames[kMaxPlanes] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
        TransferEnabled(transfer);
        transfer.Transfer(type, "type");
        for (int i = 0; i < kMaxPlanes; ++i)
            transfer.Transfer(planes[i], kPlaneNames[i]);
        transfer.Transfer(dampen, "dampen");
        transfer.Transfer(bounce, "bounce");
        transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
        transfer.Transfer(minKillSpeed, "minKillSpeed");
        transfer.Transfer(particleRadius, "particleRadius");
        transfer.Align();
        transfer.Transfer(collidesWith, "collidesWith");
        transfer.Transfer(quality, "quality");
        transfer.Align();
        transfer.Transfer(voxelSize, "voxelSize");
        transfer.Transfer(collisionMessages, "collisionMessages");
    }

private:
    CollisionPlaneCache* m_Cache = nullptr;
};
