#include "Runtime/Physics2D/Physics2DQueries.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace
{
Collider2D* ColliderOf(b2Fixture* fixture)
{
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

float DepthOf(const Collider2D& collider)
{
    Orvel::GameObject* gameObject = collider.GetGameObjectPtr();
    Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition().z : 0.0f;
}

bool Accepts(b2Fixture* fixture, int32_t layerMask, float minDepth, float maxDepth)
{
    Collider2D* collider = ColliderOf(fixture);
    if (collider == nullptr || !collider->GetEnabled())
        return false;
    Physics2DSettings* settings = GetPhysics2DSettings();
    if (fixture->IsSensor() && settings != nullptr && !settings->GetRaycastsHitTriggers())
        return false;
    Orvel::GameObject* gameObject = collider->GetGameObjectPtr();
    if (gameObject == nullptr || (gameObject->GetLayerMask() & static_cast<uint32_t>(layerMask)) == 0)
        return false;
    const float depth = DepthOf(*collider);
    return depth >= minDepth && depth <= maxDepth;
}

class RayGather final : public b2RayCastCallback
{
public:
    int32_t layerMask;
    float minDepth, maxDepth;
    std::vector<RaycastHit2D> hits;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        if (!Accepts(fixture, layerMask, minDepth, maxDepth))
            return -1.0f;
        hits.push_back(RaycastHit2D{Vector2f(point.x, point.y), Vector2f(normal.x, normal.y), fraction, 0.0f,
                                    ColliderOf(fixture)});
        return 1.0f;
    }
};

class PointGather final : public b2QueryCallback
{
public:
    b2Vec2 point;
    int32_t layerMask;
    float minDepth, maxDepth;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* fixture) override
    {
        Collider2D* collider = ColliderOf(fixture);
        if (fixture->GetType() != b2Shape::e_edge && Accepts(fixture, layerMask, minDepth, maxDepth) &&
            fixture->TestPoint(point) && std::find(out->begin(), out->end(), collider) == out->end())
            out->push_back(collider);
        return true;
    }
};
} // namespace

namespace Physics2D
{
int32_t RaycastInto(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask,
                    float minDepth, float maxDepth, RaycastHit2D* hits, int32_t capacity)
{
    b2World* world = GetPhysics2DWorld();
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    if (world == nullptr || capacity <= 0 || !(length > 0.0f) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y) || std::isnan(distance))
        return 0;
    // An infinite ray is cast as a long finite one.
    const float reach = std::isfinite(distance) ? std::max(distance, 0.0f) : 1e6f;
    const b2Vec2 start(origin.x, origin.y);
    const b2Vec2 end(origin.x + direction.x / length * reach, origin.y + direction.y / length * reach);
    RayGather gather;
    gather.layerMask = layerMask;
    gather.minDepth = minDepth;
    gather.maxDepth = maxDepth;
    if (reach > 0.0f)
        world->RayCast(&gather, start, end);
    std::sort(gather.hits.begin(), gather.hits.end(),
              [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    int32_t count = 0;
    for (const RaycastHit2D& hit : gather.hits)
    {
        bool seen = false;
        for (int32_t i = 0; i < count && !seen; i++)
            seen = hits[i].collider == hit.collider;
        if (seen)
            continue;
        hits[count] = hit;
        hits[count].distance = hit.fraction * reach;
        if (++count == capacity)
            break;
    }
    return count;
}

bool Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int32_t layerMask, float minDepth,
             float maxDepth, RaycastHit2D& hit)
{
    hit = RaycastHit2D{Vector2f(0.0f, 0.0f), Vector2f(0.0f, 0.0f), 0.0f, 0.0f, nullptr};
    return RaycastInto(origin, direction, distance, layerMask, minDepth, maxDepth, &hit, 1) == 1;
}

int32_t OverlapPointAll(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                        std::vector<Collider2D*>& out)
{
    out.clear();
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr || !std::isfinite(point.x) || !std::isfinite(point.y))
        return 0;
    PointGather gather;
    gather.point = b2Vec2(point.x, point.y);
    gather.layerMask = layerMask;
    gather.minDepth = minDepth;
    gather.maxDepth = maxDepth;
    gather.out = &out;
    b2AABB box;
    box.lowerBound = gather.point;
    box.upperBound = gather.point;
    world->QueryAABB(&gather, box);
    std::stable_sort(out.begin(), out.end(),
                     [](const Collider2D* a, const Collider2D* b) { return DepthOf(*a) < DepthOf(*b); });
    return static_cast<int32_t>(out.size());
}

Collider2D* OverlapPoint(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth)
{
    std::vector<Collider2D*> found;
    return OverlapPointAll(point, layerMask, minDepth, maxDepth, found) > 0 ? found.front() : nullptr;
}
} // namespace Physics2D
