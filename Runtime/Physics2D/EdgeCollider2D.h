#pragma once
// An open line of m_Points in the collider's local space: one two-sided edge fixture per segment that is
// finite and longer than zero. Edges hold no area, so they contain no point.
#include <vector>

#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Sprites/Polygon2D.h"

class EdgeCollider2D : public Collider2D
{
    REGISTER_DERIVED_CLASS(EdgeCollider2D, Collider2D, 68)
    DECLARE_OBJECT_SERIALIZE()
public:
    EdgeCollider2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CreateShapes(const Rigidbody2D* ignore) override;

    // Fewer than two points are refused (false) and the old line kept.
    bool SetPoints(const Vector2f* points, size_t count);
    const std::vector<Vector2f>& GetPoints() const { return m_Points; }

private:
    std::vector<Vector2f> m_Points;
};

template <class TransferFunction>
void EdgeCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Counts are checked against the bytes left through the point's stored size.
    std::vector<Polygon2DPoint> stored;
    if constexpr (!TransferFunction::IsReading())
        for (const Vector2f& p : m_Points)
            stored.push_back(Polygon2DPoint{p});
    transfer.Transfer(stored, "m_Points");
    if constexpr (TransferFunction::IsReading())
    {
        m_Points.clear();
        for (const Polygon2DPoint& p : stored)
            m_Points.push_back(p.value);
    }
}
