#include <cfloat>
#include <cmath>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/RaycastSegment.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Threads/FastSemaphore.h"

namespace
{
// +infinity becomes the largest finite float; the layer ends such a ray at the scene's bounds.
float KitDistance(float maxDistance) { return maxDistance == INFINITY ? FLT_MAX : maxDistance; }

class RaycastCollector : public physics::RaycastReport
{
public:
    explicit RaycastCollector(std::vector<RaycastHit>& hits) : m_Hits(&hits) {}
    bool onHit(const physics::RaycastHit& hit) override
    {
        ConvertRaycastHit(hit, m_Hits->emplace_back());
        return true;
    }

private:
    std::vector<RaycastHit>* m_Hits;
};

// The nearest hit on a solid collider (static only when asked) among everything a ray meets.
class NearestSolidCollector : public physics::RaycastReport
{
public:
    explicit NearestSolidCollector(bool staticOnly) : m_StaticOnly(staticOnly) {}
    bool onHit(const physics::RaycastHit& hit) override
    {
        if (hit.shape == nullptr || hit.shape->isTrigger() || hit.shape->userData == nullptr)
            return true;
        if (m_StaticOnly && hit.shape->getActor().isDynamic())
            return true;
        if (!found || hit.distance < nearest.distance)
        {
            nearest = hit;
            found = true;
        }
        return true;
    }

    physics::RaycastHit nearest;
    bool found = false;

private:
    bool m_StaticOnly;
};

// The scene's ray queries share search state inside the physics library: one at a time, also while particle
// jobs ask the batch segment query and the main thread casts rays of its own.
FastSemaphore& SceneRayLock()
{
    static FastSemaphore lock;
    return lock;
}

struct RayLockHold
{
    RayLockHold() { SceneRayLock().Wait(); }
    ~RayLockHold() { SceneRayLock().Signal(); }
    RayLockHold(const RayLockHold&) = delete;
    RayLockHold& operator=(const RayLockHold&) = delete;
};

constexpr float kMinSegmentLength = 1e-6f;

struct SegmentBox
{
    Vector3f min, max;
};

bool Overlap(const SegmentBox& a, const SegmentBox& b)
{
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
           a.min.z <= b.max.z && a.max.z >= b.min.z;
}

std::vector<RaycastHit>& AllHitsBuffer()
{
    static std::vector<RaycastHit> buffer;
    return buffer;
}
} // namespace

void ConvertRaycastHit(const physics::RaycastHit& kitHit, RaycastHit& hit)
{
    hit.point = FromKit(kitHit.worldImpact);
    hit.normal = FromKit(kitHit.worldNormal);
    hit.faceID = kitHit.faceID;
    hit.distance = kitHit.distance;
    hit.u = kitHit.u;
    hit.v = kitHit.v;
    hit.collider = kitHit.shape != nullptr ? static_cast<Collider*>(kitHit.shape->userData) : nullptr;
}

bool PhysicsManager::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask)
{
    physics::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return false;
    physics::RaycastHit kitHit;
    const RayLockHold hold;
    if (scene->raycastClosestShape(ToKit(ray.m_Origin), ToKit(ray.m_Direction), static_cast<uint32_t>(layerMask),
                                   kitHit, KitDistance(maxDistance)) == nullptr)
        return false;
    ConvertRaycastHit(kitHit, hit);
    return true;
}

bool PhysicsManager::RaycastTest(const Ray& ray, float maxDistance, int32_t layerMask)
{
    physics::Scene* scene = GetDynamicsScene();
    const RayLockHold hold;
    return scene != nullptr && scene->raycastAnyShape(ToKit(ray.m_Origin), ToKit(ray.m_Direction),
                                                      static_cast<uint32_t>(layerMask), KitDistance(maxDistance));
}

const std::vector<RaycastHit>& PhysicsManager::RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask)
{
    std::vector<RaycastHit>& hits = AllHitsBuffer();
    hits.clear();
    physics::Scene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return hits;
    RaycastCollector collector(hits);
    const RayLockHold hold;
    scene->raycastAllShapes(ToKit(ray.m_Origin), ToKit(ray.m_Direction), collector, static_cast<uint32_t>(layerMask),
                            KitDistance(maxDistance));
    return hits;
}

// A segment query for many segments at once (particle collision, from several threads): the shapes near all of them
// are found once, without the lock; each segment is then cast against the shapes near it alone, one shape at a time
// under the lock, and its hit nearest to the start on a solid collider is written.
int32_t PhysicsManager::BatchIntersect(const RaycastSegment* segments, int32_t count, RaycastSegmentHit* hits,
                                       int32_t layerMask, bool staticOnly)
{
    constexpr uint32_t kMaxShapes = 256;
    constexpr float kGrow = 1e-5f;
    physics::Scene* scene = GetDynamicsScene();
    if (scene == nullptr || segments == nullptr || hits == nullptr || count <= 0)
        return 0;
    Vector3f low(INFINITY, INFINITY, INFINITY), high(-INFINITY, -INFINITY, -INFINITY);
    for (int32_t i = 0; i < count; ++i)
        for (const float* point : {segments[i].from, segments[i].to})
            for (int k = 0; k < 3; ++k)
            {
                low[k] = std::fmin(low[k], point[k]);
                high[k] = std::fmax(high[k], point[k]);
            }
    for (int k = 0; k < 3; ++k)
        low[k] -= kGrow, high[k] += kGrow;
    auto* shapes = static_cast<physics::Shape**>(ORVEL_MALLOC(kMemTempAlloc, sizeof(physics::Shape*) * kMaxShapes));
    auto* boxes = static_cast<SegmentBox*>(ORVEL_MALLOC(kMemTempAlloc, sizeof(SegmentBox) * kMaxShapes));
    const uint32_t found = scene->overlapAABBShapes(ToKit(low), ToKit(high), staticOnly,
                                                    static_cast<uint32_t>(layerMask), shapes, kMaxShapes);
    for (uint32_t s = 0; s < found; ++s)
    {
        physics::Vec3 min, max;
        shapes[s]->getWorldBounds(min, max);
        boxes[s].min = FromKit(min) - Vector3f(kGrow, kGrow, kGrow);
        boxes[s].max = FromKit(max) + Vector3f(kGrow, kGrow, kGrow);
    }
    int32_t written = 0;
    for (int32_t i = 0; i < count && found > 0; ++i)
    {
        const RaycastSegment& segment = segments[i];
        const Vector3f from(segment.from[0], segment.from[1], segment.from[2]);
        const Vector3f to(segment.to[0], segment.to[1], segment.to[2]);
        const Vector3f delta = to - from;
        const float length = Magnitude(delta);
        if (!(length > kMinSegmentLength) || !std::isfinite(length))
            continue;
        SegmentBox box;
        for (int k = 0; k < 3; ++k)
        {
            box.min[k] = std::fmin(from[k], to[k]) - kGrow;
            box.max[k] = std::fmax(from[k], to[k]) + kGrow;
        }
        const physics::Vec3 origin = ToKit(from), direction = ToKit(delta / length);
        physics::RaycastHit nearest;
        bool hit = false;
        for (uint32_t s = 0; s < found; ++s)
        {
            if (!Overlap(box, boxes[s]))
                continue;
            const physics::Shape& shape = *shapes[s];
            const Collider* collider = static_cast<const Collider*>(shape.userData);
            if (collider == nullptr || collider->GetIsTrigger())
                continue;
            physics::RaycastHit candidate;
            const RayLockHold hold;
            if (shape.raycast(origin, direction, length, candidate) && (!hit || candidate.distance < nearest.distance))
            {
                nearest = candidate;
                hit = true;
            }
        }
        if (!hit)
            continue;
        RaycastHit converted;
        ConvertRaycastHit(nearest, converted);
        RaycastSegmentHit& out = hits[written++];
        out.index = segment.index;
        for (int k = 0; k < 3; ++k)
        {
            out.hit.point[k] = converted.point[k];
            out.hit.normal[k] = converted.normal[k];
        }
        out.hit.colliderInstanceID = converted.collider != nullptr ? converted.collider->GetInstanceID() : 0;
        Rigidbody* body = converted.collider != nullptr ? converted.collider->GetRigidbody() : nullptr;
        out.hit.bodyInstanceID = body != nullptr ? body->GetInstanceID() : out.hit.colliderInstanceID;
    }
    ORVEL_FREE(kMemTempAlloc, boxes);
    ORVEL_FREE(kMemTempAlloc, shapes);
    return written;
}
