#pragma once
// The abstract base of the 3D colliders. A collider is one shape of the physics layer, on the actor of the
// nearest active Rigidbody of its game object or its ancestors, or else on a static actor of its own. It
// keeps the shape's pose, layer, trigger state, material and continuous-collision skeleton in step with
// the component and its Transform. Subclasses describe their shape and call CreateWithShape.
#include "Runtime/Math/AABB.h"
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Scene/Component.h"

namespace physics
{
class Shape;
class CCDSkeleton;
struct ShapeDesc;
} // namespace physics

namespace Orvel
{
class Transform;
}

class Rigidbody;
struct Ray;
struct RaycastHit;
struct ContactRecord;

class Collider : public Orvel::Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(Collider, Orvel::Component, 56)
    DECLARE_OBJECT_SERIALIZE()
public:
    static constexpr uint32_t kCenterChanged = 0x80000000u;

    Collider(MemLabelId label, ObjectCreationMode mode);
    ~Collider() override;

    void FinishLoad(int32_t mode) override;
    void MessageMaskChanged(uint32_t combinedMask) override;
    void Deactivate(int32_t operation) override;

    // Own operations.
    virtual void SetEnabled(bool enabled);
    virtual bool SupportsMaterial() const { return true; }
    virtual void SetIsTrigger(bool trigger);
    virtual AABB GetBounds();
    virtual void CreateShape(Rigidbody* ignore) = 0;
    virtual void RefreshShapeSize() = 0;
    virtual void Cleanup();
    virtual void RecreateShape();
    virtual bool ComputeRelativePose(Orvel::Transform& own, Orvel::Transform& body, Matrix4x4f& out);
    virtual void TransformChanged(uint32_t changeMask);
    virtual void SetShapeGlobalPose();
    virtual physics::CCDSkeleton* CreateCCDSkeleton(float scale);

    static void InitializeClass();
    // The script collision a receiver of a contact message sees: the other party, its velocity relative to the
    // receiver and the contact points seen from the receiver, by the record's flipped byte. Null without the
    // script classes.
    static ScriptingObjectRef ConvertCollision(const ContactRecord& record);

    void CreateWithShape(physics::ShapeDesc& desc, bool applyMaterial, Rigidbody* ignore);
    physics::Shape* GetShape();
    physics::Shape* GetShapeIfExists() const { return m_Shape; }
    Rigidbody* GetRigidbody() const;
    Rigidbody* FindRigidbody(Rigidbody* ignore);
    void UpdateMassDistribution();
    void RefreshCCDSkeleton();
    bool ComputeRelativePoseWithCenter(Orvel::Transform& own, Orvel::Transform& body, const Vector3f& center,
                                       Matrix4x4f& out);
    void SetShapeGlobalPoseWithCenter(const Vector3f& center);
    // A world pose relative to the body's Transform (scales ignored); false, logged, when not finite.
    bool RelativePoseOfWorldPose(Orvel::Transform& body, const Vector3f& position, const Quaternionf& rotation,
                                 Matrix4x4f& out);
    // A static shape whose pose is its actor's: moves the actor, position first, then orientation.
    void MoveStaticActorTo(const Vector3f& position, const Quaternionf& rotation);
    void FollowTransformOfSizedShape(uint32_t changeMask);
    void SetMaterial(PPtr<PhysicMaterial> material);
    PPtr<PhysicMaterial> GetMaterial() const { return m_Material; }
    int32_t GetMaterialIndex() const;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance);
    void RecreateIgnoring(Rigidbody* body);
    bool GetEnabled() const { return m_Enabled; }
    bool GetIsTrigger() const { return m_IsTrigger; }

    // Message handlers.
    void OnLayersChanged();
    void ForceRecreate();
    void OnTransformChangedMessage(int32_t changeMask);

protected:
    bool IsActiveAndEnabled();
    // Applies a relative pose as the shape's local pose.
    void SetLocalPoseFromMatrix(const Matrix4x4f& matrix);

    PPtr<PhysicMaterial> m_Material;
    physics::Shape* m_Shape;
    bool m_IsTrigger;
    bool m_Enabled;
};

template <class TransferFunction>
void Collider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (SupportsMaterial())
        transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_IsTrigger, "m_IsTrigger");
    transfer.Transfer(m_Enabled, "m_Enabled");
    transfer.Align();
}
