#include "Runtime/Physics2D/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PolygonDecomposition2D.h"

void PolygonColliderBase2D::CreateShapes(const Rigidbody2D* ignore)
{
    b2Body* body = FindBody(ignore, nullptr);
    float m[6];
    if (body == nullptr || !BodyFrameTransform(*body, m))
        return;
    Physics2DSettings* settings = GetPhysics2DSettings();
    std::vector<b2PolygonShape> pieces;
    const Polygon2D& polygon = GetPaths();
    std::vector<std::vector<Vector2f>> paths;
    for (size_t i = 0; i < polygon.GetPathCount(); i++)
        paths.push_back(polygon.GetPath(i));
    DecomposePolygonPaths2D(paths, m, settings != nullptr ? settings->GetPolygonRadius() : 0.01f, pieces);
    for (const b2PolygonShape& piece : pieces)
        AddFixture(*body, piece);
}

PolygonCollider2D::PolygonCollider2D(MemLabelId label, ObjectCreationMode mode) : PolygonColliderBase2D(label, mode)
{
    PolygonCollider2D::Reset();
}

void PolygonCollider2D::Reset()
{
    Super::Reset();
    m_Poly.SetPathCount(1);
    m_Poly.SetPath(0, MakeRegularPolygon2D(5, 1.0f, Vector2f(0.0f, 0.0f)));
}

void PolygonCollider2D::SetPoints(const Vector2f* points, size_t count)
{
    m_Poly.SetPoints(points, count);
    Recreate();
}

void PolygonCollider2D::SetPath(int32_t index, const Polygon2D::Path& points)
{
    m_Poly.SetPath(index, points);
    Recreate();
}

void PolygonCollider2D::SetPathCount(int32_t count)
{
    m_Poly.SetPathCount(count);
    Recreate();
}

IMPLEMENT_OBJECT_CLASS(PolygonColliderBase2D)
IMPLEMENT_OBJECT_SERIALIZE(PolygonColliderBase2D)
IMPLEMENT_OBJECT_CLASS(PolygonCollider2D)
IMPLEMENT_OBJECT_SERIALIZE(PolygonCollider2D)
