#pragma once
// A box collider: full size and centre in the Transform's local space; the shape's half extents follow
// the Transform's lossy world scale.
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsSerialize.h"

class BoxCollider : public Collider
{
    REGISTER_DERIVED_CLASS(BoxCollider, Collider, 65)
    DECLARE_OBJECT_SERIALIZE()
public:
    BoxCollider(MemLabelId label, ObjectCreationMode mode);

    void FinishLoad(int32_t mode) override;
    void Reset() override;
    void SmartReset();

    void CreateShape(Rigidbody* ignore) override;
    void RefreshShapeSize() override;
    bool ComputeRelativePose(Orvel::Transform& own, Orvel::Transform& body, Matrix4x4f& out) override;
    void TransformChanged(uint32_t changeMask) override;
    void SetShapeGlobalPose() override;
    physics::CCDSkeleton* CreateCCDSkeleton(float scale) override;

    void SetSize(const Vector3f& size);
    void SetCenter(const Vector3f& center);
    const Vector3f& GetSize() const { return m_Size; }
    const Vector3f& GetCenter() const { return m_Center; }
    Vector3f GetScaledHalfExtents();

private:
    Vector3f m_Size;
    Vector3f m_Center;
};

template <class TransferFunction>
void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TransferVector3(transfer, m_Size, "m_Size");
    TransferVector3(transfer, m_Center, "m_Center");
}
