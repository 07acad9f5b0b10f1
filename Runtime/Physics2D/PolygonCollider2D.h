#pragma once
// Colliders made of closed paths decomposed into convex pieces (PolygonDecomposition2D), and the polygon
// collider whose paths are its own m_Poly; by default one path, the regular pentagon of radius 1.
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Sprites/Polygon2D.h"

class PolygonColliderBase2D : public Collider2D
{
    REGISTER_DERIVED_ABSTRACT_CLASS(PolygonColliderBase2D, Collider2D, 69)
    DECLARE_OBJECT_SERIALIZE()
public:
    PolygonColliderBase2D(MemLabelId label, ObjectCreationMode mode) : Collider2D(label, mode) {}

    void CreateShapes(const Rigidbody2D* ignore) override;
    virtual const Polygon2D& GetPaths() const = 0;
};

class PolygonCollider2D : public PolygonColliderBase2D
{
    REGISTER_DERIVED_CLASS(PolygonCollider2D, PolygonColliderBase2D, 60)
    DECLARE_OBJECT_SERIALIZE()
public:
    PolygonCollider2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    const Polygon2D& GetPaths() const override { return m_Poly; }
    // Replaces every path with the one given; fewer than three points make no fixture.
    void SetPoints(const Vector2f* points, size_t count);
    void SetPath(int32_t index, const Polygon2D::Path& points);
    void SetPathCount(int32_t count);

private:
    Polygon2D m_Poly;
};

template <class TransferFunction>
void PolygonColliderBase2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

template <class TransferFunction>
void PolygonCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Poly, "m_Poly");
}
