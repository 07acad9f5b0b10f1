// Particles bouncing off planes or the physics world: the frame's plane list, the hits of one step (plane tests,
// batched world rays within the frame's budget, cached surfaces for the particles that cast no ray), and the
// response: back to the contact, reflected and damped, lifetime taken, sub-emitters fired, events recorded,
// the too slow and the spent killed.
#include "Runtime/Particles/Modules/CollisionModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Plane.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/RaycastSegment.h"
#include "Runtime/Particles/Modules/SubModule.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/CollisionPlaneCache.h"
#include "Runtime/Utilities/DynamicArray.h"

namespace
{
constexpr float kNoHit = 3.4028235e38f;
constexpr float kWorldContactOffset = 1e-5f;
constexpr float kProbeVoxels = 4.0f;

struct CollisionHit
{
    Vector3f normal;
    float planeDistance;
    bool exact;
    int32_t colliderInstanceID;
    int32_t messageTargetInstanceID;

    void Clear(bool isExact, int32_t id)
    {
        planeDistance = kNoHit;
        exact = isExact;
        colliderInstanceID = messageTargetInstanceID = id;
    }
    bool Found() const { return planeDistance != kNoHit; }
};

struct CollisionParameters
{
    float bounceFactor;
    float energyLoss;
    float minKillSpeedSqr;
    float radius;
    float dampenFactor;
};

inline Vector3f ToVector(const float v[3]) { return Vector3f(v[0], v[1], v[2]); }
inline void FromVector(const Vector3f& v, float out[3])
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// A plane through point with the normal, divided by the normal's length; a zero normal gives (0, 1, 0), 0.
ParticleCollisionPlane MakeCollisionPlane(const Vector3f& normal, const Vector3f& point)
{
    float inverseLength = 0.0f;
    const Vector3f unit = NormalizeRobust(normal, inverseLength);
    ParticleCollisionPlane plane;
    if (!(inverseLength > 0.0f) || !std::isfinite(inverseLength))
    {
        plane.normal = Vector3f(0.0f, 1.0f, 0.0f);
        plane.planeDistance = 0.0f;
        return plane;
    }
    plane.normal = unit;
    plane.planeDistance = -Dot(point, normal) * inverseLength;
    return plane;
}

// The first plane each particle touches or has crossed; answers the number of hits.
size_t FindPlaneHits(const ParticleSystemState& state, const ParticleBuffer& buffer, size_t first, size_t count,
                     float radius, DynamicArray<CollisionHit>& hits)
{
    size_t found = 0;
    for (size_t i = first; i < count; ++i)
    {
        CollisionHit& hit = hits[i];
        hit.Clear(false, 0);
        for (const ParticleCollisionPlane& plane : state.collisionPlanes)
        {
            if (Dot(plane.normal, buffer.position[i]) + plane.planeDistance <= radius)
            {
                hit.normal = plane.normal;
                hit.planeDistance = plane.planeDistance;
                ++found;
                break;
            }
        }
    }
    return found;
}

// Plane-hit and world-hit response of one particle; false when it missed after all.
bool ResolveOne(const CollisionHit& hit, const CollisionParameters& p, bool world, ParticleBuffer& buffer, size_t i,
                float dt, Vector3f& contact)
{
    const Vector3f n = hit.normal;
    const Vector3f v = buffer.velocity[i] + buffer.animatedVelocity[i];
    const Vector3f position = buffer.position[i];
    if (world)
    {
        const Vector3f e = v * dt;
        const float h = Dot(n, e);
        if (h >= 0.0f && !hit.exact)
            return false;
        const Vector3f start = position - e;
        const float f = h != 0.0f ? -(hit.planeDistance + Dot(n, start)) / h : 0.0f;
        if (!hit.exact && (f < 0.0f || f > 1.0f))
            return false;
        contact = start + e * f + n * kWorldContactOffset;
    }
    else
    {
        const float s = hit.planeDistance + Dot(n, position);
        if (s > p.radius)
            return false;
        const float h = Dot(n, v);
        if (h == 0.0f)
            return false;
        const float f = -(s - p.radius) / h;
        contact = position + v * f;
    }
    Vector3f r = position - contact;
    r = (r - n * (2.0f * Dot(n, r))) * p.dampenFactor;
    buffer.position[i] = contact + r - n * (p.bounceFactor * Dot(n, r));
    Vector3f w = (v - n * (2.0f * Dot(n, v))) * p.dampenFactor;
    w = w - n * (p.bounceFactor * Dot(n, w));
    buffer.velocity[i] = w - buffer.animatedVelocity[i];
    return true;
}
} // namespace

CollisionModule::~CollisionModule() { ORVEL_DELETE(m_Cache, kMemParticles); }

void CollisionModule::AllocateCache(const ParticleSystemSettings& settings, ParticleSystemState& state) const
{
    state.collisionPlanes.ResizeUninitialized(0);
    for (const PPtr<Orvel::Transform>& reference : planes)
    {
        Orvel::Transform* named = reference.IsNull() ? nullptr : reference.Get();
        Orvel::GameObject* gameObject = named != nullptr ? named->GetGameObjectPtr() : nullptr;
        Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
        if (transform == nullptr)
            continue;
        Vector3f point = transform->GetPosition();
        Vector3f normal = RotateVectorByQuat(transform->GetRotation(), Vector3f(0.0f, 1.0f, 0.0f));
        if (settings.moveWithTransform)
        {
            point = state.worldToLocal.MultiplyPoint3(point);
            normal = state.worldToLocal.MultiplyVector3(normal);
        }
        state.collisionPlanes.PushBack(MakeCollisionPlane(normal, point));
    }
}

void CollisionModule::FreeCache(ParticleSystemState& state) { state.collisionPlanes.Clear(); }

void CollisionModule::Update(ParticleSystem& system, ParticleBuffer& buffer, size_t first, float dt)
{
    size_t count = buffer.GetParticleCount();
    if (first >= count)
        return;
    ParticleSystemState& state = system.GetState();
    const ParticleSystemSettings& settings = system.GetSettings();
    buffer.SetUsesCollisionEvents(collisionMessages);
    CollisionParameters params;
    params.bounceFactor = 1.0f - bounce;
    params.energyLoss = energyLossOnCollision;
    params.minKillSpeedSqr = minKillSpeed * minKillSpeed;
    params.radius = particleRadius;
    params.dampenFactor = 1.0f - dampen;
    const int64_t budget = std::max<int64_t>(state.rayBudget, 0);
    const size_t castFirst =
        state.rayCursor >= int64_t(first) && state.rayCursor < int64_t(count) ? size_t(state.rayCursor) : first;

    DynamicArray<CollisionHit> hits(kMemParticles);
    if (!hits.ResizeUninitialized(count))
        return;
    size_t examined = 0;
    size_t casting = 0;
    const bool world = type != kCollisionPlanes;
    if (!world)
        examined = FindPlaneHits(state, buffer, first, count, particleRadius, hits);
    else if (IRaycast* raycast = GetIRaycast())
    {
        // A cell size that is not a positive number would put every particle into one cell: no cache then,
        // exact rays within the budget.
        const bool cellsUsable = voxelSize > 0.0f && std::isfinite(voxelSize);
        const bool budgeted = quality > 0;
        const bool cached = budgeted && cellsUsable;
        if (cached && m_Cache != nullptr && m_Cache->GetEntryCount() >= kMaxCachedHits)
        {
            ORVEL_DELETE(m_Cache, kMemParticles);
            m_Cache = nullptr;
        }
        if (cached && m_Cache == nullptr)
            m_Cache = ORVEL_NEW(CollisionPlaneCache, kMemParticles)();
        const size_t castEnd = budgeted ? castFirst + size_t(std::min<int64_t>(budget, int64_t(count - castFirst))) : count;
        const size_t castStart = budgeted ? castFirst : first;
        casting = castEnd - castStart;
        const Matrix4x4f& toWorld = state.localToWorld;
        const bool local = settings.moveWithTransform;
        DynamicArray<RaycastSegment> segments(kMemParticles);
        DynamicArray<RaycastSegmentHit> found(kMemParticles);
        if (!segments.Reserve(casting) || !found.ResizeUninitialized(casting))
            return;
        for (size_t i = first; i < count; ++i)
            hits[i].Clear(!cached, -1);
        for (size_t i = castStart; i < castEnd; ++i)
        {
            const Vector3f position = buffer.position[i];
            const Vector3f previous = position - (buffer.velocity[i] + buffer.animatedVelocity[i]) * dt;
            Vector3f to = position;
            if (cached)
            {
                const Vector3f moved = position - previous;
                const float length = Magnitude(moved);
                to = length > 0.0f ? previous + moved * (kProbeVoxels * voxelSize / length) : previous;
            }
            RaycastSegment segment;
            segment.index = uint32_t(i);
            FromVector(local ? toWorld.MultiplyPoint3(previous) : previous, segment.from);
            FromVector(local ? toWorld.MultiplyPoint3(to) : to, segment.to);
            segments.PushBack(segment);
        }
        const int32_t written = segments.Empty() ? 0
                                                 : raycast->BatchIntersect(segments.Data(), int32_t(segments.Size()),
                                                                           found.Data(), int32_t(collidesWith.m_Bits),
                                                                           cached);
        for (int32_t h = 0; h < written && h < int32_t(found.Size()); ++h)
        {
            const RaycastSegmentHit& segmentHit = found[size_t(h)];
            const size_t i = segmentHit.index;
            if (i < castStart || i >= castEnd)
                continue;
            Vector3f point = ToVector(segmentHit.hit.point);
            Vector3f normal = ToVector(segmentHit.hit.normal);
            if (local)
            {
                point = state.worldToLocal.MultiplyPoint3(point);
                normal = state.worldToLocal.MultiplyVector3(normal);
            }
            CollisionHit& hit = hits[i];
            hit.normal = normal;
            hit.planeDistance = -Dot(point, normal);
            hit.colliderInstanceID = segmentHit.hit.colliderInstanceID;
            hit.messageTargetInstanceID = segmentHit.hit.bodyInstanceID;
            if (cached)
            {
                const RaycastSegment& segment = segments[i - castStart];
                const Vector3f from = ToVector(segment.from);
                m_Cache->Insert(from, ToVector(segment.to) - from, Plane(hit.normal, hit.planeDistance),
                                hit.colliderInstanceID, hit.messageTargetInstanceID, voxelSize);
            }
        }
        examined = casting;
        if (cached)
        {
            for (size_t i = first; i < count; ++i)
            {
                if (i >= castStart && i < castEnd)
                    continue;
                const Vector3f position = buffer.position[i];
                Vector3f previous = position - (buffer.velocity[i] + buffer.animatedVelocity[i]) * dt;
                Vector3f now = position;
                if (local)
                {
                    previous = toWorld.MultiplyPoint3(previous);
                    now = toWorld.MultiplyPoint3(now);
                }
                Plane record;
                int a = 0, b = 0;
                ++examined;
                if (m_Cache->Find(previous, now - previous, record, a, b, voxelSize))
                {
                    hits[i].normal = record.normal;
                    hits[i].planeDistance = record.d;
                    hits[i].colliderInstanceID = a;
                    hits[i].messageTargetInstanceID = b;
                }
            }
        }
    }
    state.rayCursor = budget + int64_t(castFirst);
    state.rayBudget = std::max<int64_t>(budget - int64_t(casting), 0);
    if (examined == 0)
        return;

    const bool events = buffer.GetUsesCollisionEvents();
    const std::vector<SubEmitterEmissionData>& subEmitters = state.subEmitterCollision;
    for (size_t i = first; i < count;)
    {
        const CollisionHit hit = hits[i];
        Vector3f contact;
        const Vector3f velocityBefore = buffer.velocity[i] + buffer.animatedVelocity[i];
        if (!hit.Found() || !ResolveOne(hit, params, world, buffer, i, dt, contact))
        {
            ++i;
            continue;
        }
        for (size_t j = 0; j < subEmitters.size(); ++j)
        {
            EmissionState fresh;
            system.TriggerSubEmitter(fresh, subEmitters[j], buffer, kSubEmitterCollision, int(j), i, 0.0f, 1e-4f, 1.0f);
        }
        buffer.lifetime[i] -= params.energyLoss * buffer.startLifetime[i];
        if (events && hit.colliderInstanceID != 0)
        {
            ParticleCollisionEvent event;
            event.intersection = contact;
            event.normal = hit.normal;
            event.velocity = velocityBefore;
            if (settings.moveWithTransform)
            {
                event.intersection = state.localToWorld.MultiplyPoint3(contact);
                event.normal = state.localToWorld.MultiplyVector3(hit.normal);
                event.velocity = state.localToWorld.MultiplyVector3(velocityBefore);
            }
            event.colliderInstanceID = hit.colliderInstanceID;
            event.messageTargetInstanceID = hit.messageTargetInstanceID;
            buffer.collisionEvents.AddEvent(event);
        }
        const float speedSqr = SqrMagnitude(buffer.velocity[i] + buffer.animatedVelocity[i]);
        if (buffer.lifetime[i] < 0.0f || params.minKillSpeedSqr > speedSqr)
        {
            hits[i] = hits[count - 1];
            system.KillParticle(buffer, i, count);
            continue;
        }
        ++i;
    }
    buffer.SetParticleCount(count);
    if (events)
        buffer.collisionEvents.SortByTarget();
}
