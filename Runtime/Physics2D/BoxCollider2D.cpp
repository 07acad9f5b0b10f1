#include "Runtime/Physics2D/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PolygonDecomposition2D.h"

BoxCollider2D::BoxCollider2D(MemLabelId label, ObjectCreationMode mode)
    : Collider2D(label, mode), m_Size(1.0f, 1.0f), m_Center(0.0f, 0.0f)
{
}

void BoxCollider2D::Reset()
{
    Super::Reset();
    m_Size = Vector2f(1.0f, 1.0f);
    m_Center = Vector2f(0.0f, 0.0f);
}

void BoxCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Size.x = ClampFinite2D(m_Size.x, 0.0001f, 1000000.0f, 1.0f);
    m_Size.y = ClampFinite2D(m_Size.y, 0.0001f, 1000000.0f, 1.0f);
    if (!std::isfinite(m_Center.x) || !std::isfinite(m_Center.y))
        m_Center = Vector2f(0.0f, 0.0f);
}

void BoxCollider2D::CreateShapes(const Rigidbody2D* ignore)
{
    b2Body* body = FindBody(ignore, nullptr);
    float m[6];
    if (body == nullptr || !BodyFrameTransform(*body, m))
        return;
    const float hx = 0.5f * m_Size.x;
    const float hy = 0.5f * m_Size.y;
    const Vector2f corners[4] = {{m_Center.x - hx, m_Center.y - hy}, {m_Center.x + hx, m_Center.y - hy},
                                 {m_Center.x + hx, m_Center.y + hy}, {m_Center.x - hx, m_Center.y + hy}};
    b2Vec2 points[4];
    for (int i = 0; i < 4; i++)
        points[i] = b2Vec2(m[0] * corners[i].x + m[1] * corners[i].y + m[2],
                           m[3] * corners[i].x + m[4] * corners[i].y + m[5]);
    // A box squashed to a line, too small or too far makes no fixture (Box2D would make a unit box of it).
    Vector2f mapped[4];
    for (int i = 0; i < 4; i++)
    {
        if (points[i].x * points[i].x + points[i].y * points[i].y > 1e12f)
            return;
        mapped[i] = Vector2f(points[i].x, points[i].y);
    }
    if (!ValidateConvexPolygon2D(mapped, 4))
        return;
    b2PolygonShape shape;
    shape.Set(points, 4);
    Physics2DSettings* settings = GetPhysics2DSettings();
    shape.m_radius = settings != nullptr ? settings->GetPolygonRadius() : 0.01f;
    AddFixture(*body, shape);
}

void BoxCollider2D::SetSize(const Vector2f& size)
{
    const Vector2f clamped(ClampFinite2D(size.x, 0.0001f, 1000000.0f, m_Size.x),
                           ClampFinite2D(size.y, 0.0001f, 1000000.0f, m_Size.y));
    if (clamped.x == m_Size.x && clamped.y == m_Size.y)
        return;
    m_Size = clamped;
    Recreate();
}

void BoxCollider2D::SetCenter(const Vector2f& center)
{
    if (!std::isfinite(center.x) || !std::isfinite(center.y))
        return;
    m_Center = center;
    Recreate();
}

IMPLEMENT_OBJECT_CLASS(BoxCollider2D)
IMPLEMENT_OBJECT_SERIALIZE(BoxCollider2D)
