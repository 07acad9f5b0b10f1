#include "Runtime/Physics2D/Physics2DQueries.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace
{
// Below this squared length a segment is only its start point.
constexpr float kShortestSegmentSquared = 1.4210855e-14f;
constexpr float kSmallestDepthStep = 0.000001f;

Collider2D* QueryColliderOf(b2Fixture* fixture)
{
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

float DepthOf(const Collider2D& collider)
{
    Orvel::GameObject* gameObject = collider.GetGameObjectPtr();
    Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition().z : 0.0f;
}

// Endless ends become the largest floats; a reversed range is swapped.
void OrderDepthRange(float& minDepth, float& maxDepth)
{
    if (minDepth == -INFINITY)
        minDepth = -FLT_MAX;
    if (maxDepth == INFINITY)
        maxDepth = FLT_MAX;
    if (!(minDepth < maxDepth))
        std::swap(minDepth, maxDepth);
}

bool Finite(const Vector2f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool Accepts(b2Fixture* fixture, int32_t layerMask, float minDepth, float maxDepth)
{
    Collider2D* collider = QueryColliderOf(fixture);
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

// Every shape along the whole segment; each collider keeps its nearest hit.
class Raycast2DQuery final : public b2RayCastCallback
{
public:
    Raycast2DQuery(int32_t layerMask, float minDepth, float maxDepth, const Vector2f& start,
                   std::vector<RaycastHit2D>& results)
        : m_LayerMask(layerMask), m_MinDepth(minDepth), m_MaxDepth(maxDepth), m_Start(start), m_Results(results)
    {
    }

    float ReportFixture(b2Fixture* fixture, const b2Vec2& at, const b2Vec2& normal, float fraction) override
    {
        if (!Accepts(fixture, m_LayerMask, m_MinDepth, m_MaxDepth))
            return -1.0f;
        const Vector2f point(at.x, at.y);
        const Vector2f offset(point.x - m_Start.x, point.y - m_Start.y);
        const float distance = fraction > 0.0f ? std::sqrt(offset.x * offset.x + offset.y * offset.y) : 0.0f;
        const RaycastHit2D hit{point, point, Vector2f(normal.x, normal.y), distance, fraction, QueryColliderOf(fixture)};
        for (RaycastHit2D& seen : m_Results)
        {
            if (seen.collider != hit.collider)
                continue;
            if (fraction < seen.fraction)
                seen = hit;
            return 1.0f;
        }
        m_Results.push_back(hit);
        return 1.0f;
    }

private:
    int32_t m_LayerMask;
    float m_MinDepth, m_MaxDepth;
    Vector2f m_Start;
    std::vector<RaycastHit2D>& m_Results;
};

class OverlapPointQuery2D final : public b2QueryCallback
{
public:
    OverlapPointQuery2D(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                        std::vector<Collider2D*>& results)
        : m_Point(point.x, point.y), m_LayerMask(layerMask), m_MinDepth(minDepth), m_MaxDepth(maxDepth),
          m_Results(results)
    {
    }

    bool ReportFixture(b2Fixture* fixture) override
    {
        Collider2D* collider = QueryColliderOf(fixture);
        if (!Accepts(fixture, m_LayerMask, m_MinDepth, m_MaxDepth) ||
            std::find(m_Results.begin(), m_Results.end(), collider) != m_Results.end())
            return true;
        if (fixture->TestPoint(m_Point))
            m_Results.push_back(collider);
        return true;
    }

private:
    b2Vec2 m_Point;
    int32_t m_LayerMask;
    float m_MinDepth, m_MaxDepth;
    std::vector<Collider2D*>& m_Results;
};

// The colliders holding the start point come first, at fraction 0, facing back along the segment; then every
// shape the segment crosses, nearest first. Depths are already ordered.
int32_t RunRayQuery(const Vector2f& start, const Vector2f& end, int32_t layerMask, float minDepth, float maxDepth,
                    std::vector<RaycastHit2D>& out)
{
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr || !Finite(start) || !Finite(end))
        return static_cast<int32_t>(out.size());
    const Vector2f along(end.x - start.x, end.y - start.y);
    const float lengthSquared = along.x * along.x + along.y * along.y;
    Physics2DSettings* settings = GetPhysics2DSettings();
    if (settings == nullptr || settings->GetRaycastsStartInColliders())
    {
        std::vector<Collider2D*> inside;
        Physics2D::OverlapPointAll(start, layerMask, minDepth, maxDepth, inside);
        Vector2f normal(0.0f, 0.0f);
        if (lengthSquared > kShortestSegmentSquared)
        {
            const float length = std::sqrt(lengthSquared);
            normal = Vector2f(-along.x / length, -along.y / length);
        }
        for (Collider2D* collider : inside)
            out.push_back(RaycastHit2D{start, start, normal, 0.0f, 0.0f, collider});
    }
    if (lengthSquared > kShortestSegmentSquared)
    {
        Raycast2DQuery query(layerMask, minDepth, maxDepth, start, out);
        world->RayCast(&query, b2Vec2(start.x, start.y), b2Vec2(end.x, end.y));
        std::sort(out.begin(), out.end(),
                  [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    }
    return static_cast<int32_t>(out.size());
}

// The segment of a script cast: unit direction times the distance, an endless one 100000 long.
Vector2f SegmentEnd(const Vector2f& origin, const Vector2f& direction, float distance)
{
    const float size = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    const Vector2f unit = size > 0.0f ? Vector2f(direction.x / size, direction.y / size) : Vector2f(0.0f, 0.0f);
    const float length = distance == INFINITY ? Physics2D::kEndlessRayLength : distance;
    Vector2f end(origin.x + unit.x * length, origin.y + unit.y * length);
    const float reachX = end.x - origin.x, reachY = end.y - origin.y;
    if (!std::isfinite(std::sqrt(reachX * reachX + reachY * reachY)))
        end = Vector2f(origin.x + unit.x * Physics2D::kEndlessRayLength, origin.y + unit.y * Physics2D::kEndlessRayLength);
    return end;
}

int32_t CastScriptRay(const Vector2f& origin, const Vector2f& direction, int32_t layerMask,
                      std::vector<RaycastHit2D>& out, float distance, float minDepth, float maxDepth)
{
    OrderDepthRange(minDepth, maxDepth);
    const int32_t count = RunRayQuery(origin, SegmentEnd(origin, direction, distance), layerMask, minDepth, maxDepth, out);
    if (distance == INFINITY)
        for (RaycastHit2D& hit : out)
            hit.fraction *= Physics2D::kEndlessRayLength;
    return count;
}

std::vector<RaycastHit2D>& ScratchHits()
{
    static std::vector<RaycastHit2D> scratch;
    scratch.clear();
    return scratch;
}
} // namespace

namespace Physics2D
{
int32_t Raycast(const Vector2f& origin, const Vector2f& direction, int32_t layerMask, RaycastHit2D* hits,
                int32_t capacity, float distance, float minDepth, float maxDepth)
{
    if (capacity <= 0 || hits == nullptr)
        return 0;
    std::vector<RaycastHit2D>& scratch = ScratchHits();
    const int32_t count = std::min(capacity, CastScriptRay(origin, direction, layerMask, scratch, distance, minDepth, maxDepth));
    std::copy(scratch.begin(), scratch.begin() + count, hits);
    return count;
}

int32_t RaycastAll(const Vector2f& origin, const Vector2f& direction, int32_t layerMask,
                   std::vector<RaycastHit2D>& out, float distance, float minDepth, float maxDepth)
{
    out.clear();
    return CastScriptRay(origin, direction, layerMask, out, distance, minDepth, maxDepth);
}

int32_t RaycastInto(const Vector2f& start, const Vector2f& end, int32_t layerMask, std::vector<RaycastHit2D>& out,
                    float minDepth, float maxDepth)
{
    out.clear();
    OrderDepthRange(minDepth, maxDepth);
    return RunRayQuery(start, end, layerMask, minDepth, maxDepth, out);
}

int32_t GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, int32_t layerMask,
                              std::vector<RaycastHit2D>& out, float distance)
{
    out.clear();
    const float size = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (!(size > 0.0f) || !std::isfinite(size))
        return 0;
    const Vector3f unit(direction.x / size, direction.y / size, direction.z / size);
    const bool endless = distance == INFINITY;
    const float length = endless ? kEndlessRayLength : distance;
    const float scale = endless ? 1.0f : 1.0f / distance;
    const float endZ = origin.z + unit.z * length;
    if (!(std::fabs(origin.z - endZ) >= kSmallestDepthStep))
        return 0;
    std::vector<RaycastHit2D> crossed;
    RaycastInto(Vector2f(origin.x, origin.y), Vector2f(origin.x + unit.x * length, origin.y + unit.y * length),
                layerMask, crossed, origin.z, endZ);
    // Nearest depth first, whichever way along z the ray runs.
    const bool towardsPositiveZ = unit.z > 0.0f;
    std::sort(crossed.begin(), crossed.end(), [towardsPositiveZ](const RaycastHit2D& a, const RaycastHit2D& b) {
        return towardsPositiveZ ? DepthOf(*a.collider) < DepthOf(*b.collider)
                                : DepthOf(*a.collider) > DepthOf(*b.collider);
    });
    if (std::fabs(unit.z) < kSmallestDepthStep)
        return 0;
    for (const RaycastHit2D& hit : crossed)
    {
        const float enter = (DepthOf(*hit.collider) - origin.z) / unit.z;
        if (!(enter > 0.0f))
            continue;
        const Vector2f at(origin.x + enter * unit.x, origin.y + enter * unit.y);
        if (!hit.collider->OverlapPoint(at))
            continue;
        RaycastHit2D kept = hit;
        kept.point = at;
        kept.distance = kept.fraction = enter * scale;
        out.push_back(kept);
    }
    return static_cast<int32_t>(out.size());
}

int32_t GetRayIntersectionNonAlloc(const Vector3f& origin, const Vector3f& direction, int32_t layerMask,
                                   RaycastHit2D* hits, int32_t capacity, float distance)
{
    if (capacity <= 0 || hits == nullptr)
        return 0;
    std::vector<RaycastHit2D>& scratch = ScratchHits();
    const int32_t count = std::min(capacity, GetRayIntersectionAll(origin, direction, layerMask, scratch, distance));
    std::copy(scratch.begin(), scratch.begin() + count, hits);
    return count;
}

int32_t OverlapPointAll(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth,
                        std::vector<Collider2D*>& out)
{
    out.clear();
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr || !Finite(point))
        return 0;
    OrderDepthRange(minDepth, maxDepth);
    OverlapPointQuery2D query(point, layerMask, minDepth, maxDepth, out);
    b2AABB box;
    box.lowerBound = b2Vec2(point.x, point.y);
    box.upperBound = box.lowerBound;
    world->QueryAABB(&query, box);
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return DepthOf(*a) < DepthOf(*b); });
    return static_cast<int32_t>(out.size());
}

Collider2D* OverlapPoint(const Vector2f& point, int32_t layerMask, float minDepth, float maxDepth)
{
    static std::vector<Collider2D*> found;
    return OverlapPointAll(point, layerMask, minDepth, maxDepth, found) > 0 ? found.front() : nullptr;
}
} // namespace Physics2D
