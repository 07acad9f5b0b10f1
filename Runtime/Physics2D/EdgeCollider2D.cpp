#include "Runtime/Physics2D/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics2D/Physics2DSettings.h"

EdgeCollider2D::EdgeCollider2D(MemLabelId label, ObjectCreationMode mode)
    : Collider2D(label, mode), m_Points{Vector2f(-0.5f, 0.0f), Vector2f(0.5f, 0.0f)}
{
}

void EdgeCollider2D::Reset()
{
    Super::Reset();
    m_Points = {Vector2f(-0.5f, 0.0f), Vector2f(0.5f, 0.0f)};
}

void EdgeCollider2D::CreateShapes(const Rigidbody2D* ignore)
{
    if (m_Points.size() < 2)
        return;
    b2Body* body = FindBody(ignore, nullptr);
    float m[6];
    if (body == nullptr || !BodyFrameTransform(*body, m))
        return;
    Physics2DSettings* settings = GetPhysics2DSettings();
    const float radius = settings != nullptr ? settings->GetPolygonRadius() : 0.01f;
    auto toBody = [&](const Vector2f& p) { return b2Vec2(m[0] * p.x + m[1] * p.y + m[2], m[3] * p.x + m[4] * p.y + m[5]); };
    for (size_t i = 0; i + 1 < m_Points.size(); i++)
    {
        const b2Vec2 a = toBody(m_Points[i]);
        const b2Vec2 b = toBody(m_Points[i + 1]);
        // Only finite segments of some length reach Box2D.
        if (!a.IsValid() || !b.IsValid() || std::fabs(a.x) > 1e6f || std::fabs(a.y) > 1e6f ||
            std::fabs(b.x) > 1e6f || std::fabs(b.y) > 1e6f || b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop)
            continue;
        b2EdgeShape shape;
        shape.SetTwoSided(a, b);
        shape.m_radius = radius;
        AddFixture(*body, shape);
    }
}

bool EdgeCollider2D::SetPoints(const Vector2f* points, size_t count)
{
    if (points == nullptr || count < 2)
        return false;
    m_Points.assign(points, points + count);
    Recreate();
    return true;
}

IMPLEMENT_OBJECT_CLASS(EdgeCollider2D)
IMPLEMENT_OBJECT_SERIALIZE(EdgeCollider2D)
