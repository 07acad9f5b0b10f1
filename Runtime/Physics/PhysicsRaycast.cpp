#include <cfloat>
#include <cmath>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"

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
    if (scene->raycastClosestShape(ToKit(ray.m_Origin), ToKit(ray.m_Direction), static_cast<uint32_t>(layerMask),
                                   kitHit, KitDistance(maxDistance)) == nullptr)
        return false;
    ConvertRaycastHit(kitHit, hit);
    return true;
}

bool PhysicsManager::RaycastTest(const Ray& ray, float maxDistance, int32_t layerMask)
{
    physics::Scene* scene = GetDynamicsScene();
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
    scene->raycastAllShapes(ToKit(ray.m_Origin), ToKit(ray.m_Direction), collector, static_cast<uint32_t>(layerMask),
                            KitDistance(maxDistance));
    return hits;
}
