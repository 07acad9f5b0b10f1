#pragma once
// A box of m_Size about m_Center in the collider's local space: one polygon of four vertices.
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DSerialize.h"

class BoxCollider2D : public Collider2D
{
    REGISTER_DERIVED_CLASS(BoxCollider2D, Collider2D, 61)
    DECLARE_OBJECT_SERIALIZE()
public:
    BoxCollider2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void CheckConsistency() override;
    void CreateShapes(const Rigidbody2D* ignore) override;

    // A size equal to the current one rebuilds nothing.
    void SetSize(const Vector2f& size);
    void SetCenter(const Vector2f& center);
    const Vector2f& GetSize() const { return m_Size; }
    const Vector2f& GetCenter() const { return m_Center; }

private:
    Vector2f m_Size;
    Vector2f m_Center;
};

template <class TransferFunction>
void BoxCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferVector2(transfer, m_Size, "m_Size");
    TransferVector2(transfer, m_Center, "m_Center");
}
