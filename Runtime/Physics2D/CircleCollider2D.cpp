#include "Runtime/Physics2D/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics2D/Physics2DClamp.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

CircleCollider2D::CircleCollider2D(MemLabelId label, ObjectCreationMode mode)
    : Collider2D(label, mode), m_Radius(0.5f), m_Center(0.0f, 0.0f)
{
}

void CircleCollider2D::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector2f(0.0f, 0.0f);
}

void CircleCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Radius = ClampFinite2D(m_Radius, 0.0001f, 1000000.0f, 0.5f);
    if (!std::isfinite(m_Center.x) || !std::isfinite(m_Center.y))
        m_Center = Vector2f(0.0f, 0.0f);
}

void CircleCollider2D::CreateShapes(const Rigidbody2D* ignore)
{
    b2Body* body = FindBody(ignore, nullptr);
    float m[6];
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (body == nullptr || transform == nullptr || !BodyFrameTransform(*body, m))
        return;
    const Vector3f scale = transform->GetApproxWorldScale();
    const float radius = m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (!(radius > 0.0f) || !std::isfinite(radius))
        return;
    b2CircleShape shape;
    shape.m_p = b2Vec2(m[0] * m_Center.x + m[1] * m_Center.y + m[2], m[3] * m_Center.x + m[4] * m_Center.y + m[5]);
    shape.m_radius = radius;
    AddFixture(*body, shape);
}

void CircleCollider2D::SetRadius(float radius)
{
    const float clamped = ClampFinite2D(radius, 0.0001f, 1000000.0f, m_Radius);
    if (clamped == m_Radius)
        return;
    m_Radius = clamped;
    Recreate();
}

void CircleCollider2D::SetCenter(const Vector2f& center)
{
    if (!std::isfinite(center.x) || !std::isfinite(center.y))
        return;
    m_Center = center;
    Recreate();
}

IMPLEMENT_OBJECT_CLASS(CircleCollider2D)
IMPLEMENT_OBJECT_SERIALIZE(CircleCollider2D)
