#pragma once
// A raycast collider: a thin swept capsule reaching m_Length down the object's Y axis from its centre, a ray
// that collides. It never adds to a body's mass.
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsSerialize.h"

class RaycastCollider : public Collider
{
    REGISTER_DERIVED_CLASS(RaycastCollider, Collider, 140)
    DECLARE_OBJECT_SERIALIZE()
public:
    RaycastCollider(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();

    void FinishLoad(int32_t mode) override;
    void Reset() override;
    // Fits the game object's local bounds (length: the half extent along Y), else length 1 at the origin.
    void SmartReset();

    void CreateShape(Rigidbody* ignore) override;
    void RefreshShapeSize() override;
    bool ComputeRelativePose(Orvel::Transform& own, Orvel::Transform& body, Matrix4x4f& out) override;
    void TransformChanged(uint32_t changeMask) override;
    void SetShapeGlobalPose() override;

    void SetLength(float length);
    void SetCenter(const Vector3f& center);
    float GetLength() const { return m_Length; }
    const Vector3f& GetCenter() const { return m_Center; }
    // Never below 1e-5 (a NaN becomes the minimum).
    float GetWorldLength();
    void GetWorldPose(Vector3f& position, Quaternionf& rotation);

private:
    Vector3f m_Center;
    float m_Length;
};

template <class TransferFunction>
void RaycastCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(1);
    TransferVector3(transfer, m_Center, "m_Center", 2048 | 0x200000);
    transfer.Transfer(m_Length, "m_Length", 2048);
}
