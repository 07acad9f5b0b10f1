#pragma once
// A circle of m_Radius about m_Center; the radius follows the larger of the lossy x and y scales.
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DSerialize.h"

class CircleCollider2D : public Collider2D
{
    REGISTER_DERIVED_CLASS(CircleCollider2D, Collider2D, 58)
    DECLARE_OBJECT_SERIALIZE()
public:
    CircleCollider2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void CreateShapes(const Rigidbody2D* ignore) override;

    void SetRadius(float radius);
    void SetCenter(const Vector2f& center);
    float GetRadius() const { return m_Radius; }
    const Vector2f& GetCenter() const { return m_Center; }

private:
    float m_Radius;
    Vector2f m_Center;
};

template <class TransferFunction>
void CircleCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    TransferVector2(transfer, m_Center, "m_Center");
}
