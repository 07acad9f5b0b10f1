#pragma once
// A capsule collider: radius, total height (both caps included), axis direction (0 X, 2 Z, any other Y)
// and centre in the Transform's local space. The kit's capsule lies along its own Y axis; its height is
// the cylinder between the cap centres.
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsSerialize.h"

class CapsuleCollider : public Collider
{
    REGISTER_DERIVED_CLASS(CapsuleCollider, Collider, 136)
    DECLARE_OBJECT_SERIALIZE()
public:
    CapsuleCollider(MemLabelId label, ObjectCreationMode mode);

    void FinishLoad(int32_t mode) override;
    void Reset() override;
    void SmartReset();

    AABB GetBounds() override;
    void CreateShape(Rigidbody* ignore) override;
    void RefreshShapeSize() override;
    bool ComputeRelativePose(Orvel::Transform& own, Orvel::Transform& body, Matrix4x4f& out) override;
    void TransformChanged(uint32_t changeMask) override;
    void SetShapeGlobalPose() override;
    physics::CCDSkeleton* CreateCCDSkeleton(float scale) override;

    void SetRadius(float radius);
    void SetHeight(float height);
    void SetCenter(const Vector3f& center);
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    int32_t GetDirection() const { return m_Direction; }
    const Vector3f& GetCenter() const { return m_Center; }
    // The kit radius and cylinder length from the fields and the lossy world scale.
    void GetScaledRadiusAndHeight(float& radius, float& height);
    // Position and rotation of the kit capsule in world space.
    void GetWorldPose(Vector3f& position, Quaternionf& rotation);

private:
    float m_Radius;
    float m_Height;
    int32_t m_Direction;
    Vector3f m_Center;
};

template <class TransferFunction>
void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(1);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Direction, "m_Direction");
    TransferVector3(transfer, m_Center, "m_Center");
}
