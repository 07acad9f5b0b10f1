#pragma once
// A sphere collider: radius and centre in the Transform's local space; the kit radius follows the largest
// axis of the Transform's lossy world scale.
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsSerialize.h"

class SphereCollider : public Collider
{
    REGISTER_DERIVED_CLASS(SphereCollider, Collider, 135)
    DECLARE_OBJECT_SERIALIZE()
public:
    SphereCollider(MemLabelId label, ObjectCreationMode mode);

    void FinishLoad(int32_t mode) override;
    void Reset() override;
    // Fits the game object's local bounds (its renderer's or mesh's), else radius 0.5 about the origin.
    void SmartReset();

    AABB GetBounds() override;
    void CreateShape(Rigidbody* ignore) override;
    void RefreshShapeSize() override;
    bool ComputeRelativePose(Orvel::Transform& own, Orvel::Transform& body, Matrix4x4f& out) override;
    void TransformChanged(uint32_t changeMask) override;
    void SetShapeGlobalPose() override;
    physics::CCDSkeleton* CreateCCDSkeleton(float scale) override;

    void SetRadius(float radius);
    void SetCenter(const Vector3f& center);
    float GetRadius() const { return m_Radius; }
    const Vector3f& GetCenter() const { return m_Center; }
    // Never below 1e-5 (a NaN becomes the minimum).
    float GetWorldRadius();
    Vector3f GetWorldCenter();

private:
    float m_Radius;
    Vector3f m_Center;
};

template <class TransferFunction>
void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Radius, "m_Radius", 2048);
    TransferVector3(transfer, m_Center, "m_Center", 0x200000);
}
