#include <cfloat>
#include <cmath>
#include <mutex>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Objects/RaycastSegment.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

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
std::mutex& SceneRayLock()
{
    static std::mutex lock;
    return lock;
}

constexpr float kMinSegmentLength = 1e-6f;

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
    std::lock_guard<std::mutex> hold(SceneRayLock());
    if (scene->raycastClosestShape(ToKit(ray.m_Origin), ToKit(ray.m_Direction), static_cast<uint32_t>(layerMask),
                                   kitHit, KitDistance(maxDistance)) == nullptr)
        return false;
    ConvertRaycastHit(kitHit, hit);
    return true;
}

bool PhysicsManager::RaycastTest(const Ray& ray, float maxDistance, int32_t layerMask)
{
    physics::Scene* scene = GetDynamicsScene();
    std::lock_guard<std::mutex> hold(SceneRayLock());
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
    std::lock_guard<std::mutex> hold(SceneRayLock());
    scene->raycastAllShapes(ToKit(ray.m_Origin), ToKit(ray.m_Direction), collector, static_cast<uint32_t>(layerMask),
                            KitDistance(maxDistance));
    return hits;
}

int32_t PhysicsManager::BatchIntersect(const RaycastSegment* segments, int32_t count, RaycastSegmentHit* hits,
                                       int32_t layerMask, bool staticOnly)
{
    physics::Scene* scene = GetDynamicsScene();
    if (scene == nullptr || segments == nullptr || hits == nullptr)
        return 0;
    int32_t written = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const RaycastSegment& segment = segments[i];
        const Vector3f from(segment.from[0], segment.from[1], segment.from[2]);
        const Vector3f delta = Vector3f(segment.to[0], segment.to[1], segment.to[2]) - from;
        const float length = Magnitude(delta);
        if (!(length > kMinSegmentLength) || !std::isfinite(length))
            continue;
        NearestSolidCollector collector(staticOnly);
        {
            std::lock_guard<std::mutex> hold(SceneRayLock());
            scene->raycastAllShapes(ToKit(from), ToKit(delta / length), collector, static_cast<uint32_t>(layerMask),
                                    length);
        }
        if (!collector.found)
            continue;
        RaycastHit hit;
        ConvertRaycastHit(collector.nearest, hit);
        RaycastSegmentHit& out = hits[written++];
        out.index = segment.index;
        for (int k = 0; k < 3; ++k)
        {
            out.hit.point[k] = hit.point[k];
            out.hit.normal[k] = hit.normal[k];
        }
        out.hit.colliderInstanceID = hit.collider != nullptr ? hit.collider->GetInstanceID() : 0;
        Rigidbody* body = hit.collider != nullptr ? hit.collider->GetRigidbody() : nullptr;
        out.hit.bodyInstanceID = body != nullptr ? body->GetInstanceID() : out.hit.colliderInstanceID;
    }
    return written;
}
