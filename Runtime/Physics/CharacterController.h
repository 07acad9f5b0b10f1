#pragma once
// A character controller: a collider that is not simulated but owns a kinematic capsule the engine moves
// by explicit displacements. Each move is resolved against the dynamics scene (sliding along walls,
// climbing steps up to the step offset, refusing slopes over the limit) and written back to the
// Transform; the shapes touched are sent to scripts as "OnControllerColliderHit". Root motion reaches it
// through "OnAnimatorMoveBuiltin", with gravity added.
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsSerialize.h"

namespace physics
{
class CapsuleController;
}
struct AnimatorMoveData;

class CharacterController : public Collider
{
    REGISTER_DERIVED_CLASS(CharacterController, Collider, 143)
    DECLARE_OBJECT_SERIALIZE()
public:
    CharacterController(MemLabelId label, ObjectCreationMode mode);
    ~CharacterController() override;

    static void InitializeClass();
    // The process-wide controller manager, made when the physics kit starts and released before it stops.
    static void CreateManager();
    static void DestroyManager();

    void FinishLoad(int32_t mode) override;
    void Reset() override;
    void SmartReset();
    void SetIsTrigger(bool trigger) override;
    AABB GetBounds() override;
    void CreateShape(Rigidbody* ignore) override;
    void RefreshShapeSize() override;
    void Cleanup() override;
    void TransformChanged(uint32_t changeMask) override;

    // The kit move's collision flags (4: touched something below); 0 without a kit controller.
    uint32_t Move(const Vector3f& displacement);
    void OnAnimatorMove(AnimatorMoveData& data);

    void SetRadius(float radius);
    void SetHeight(float height);
    float GetRadius() const { return m_Radius; }
    float GetHeight() const { return m_Height; }
    float GetSlopeLimit() const { return m_SlopeLimit; }
    float GetStepOffset() const { return m_StepOffset; }
    float GetSkinWidth() const { return m_SkinWidth; }
    float GetMinMoveDistance() const { return m_MinMoveDistance; }
    const Vector3f& GetCenter() const { return m_Center; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    uint32_t GetCollisionFlags() const { return m_CollisionFlags; }
    float GetFallSpeed() const { return m_FallSpeed; }
    bool GetDetectCollisions() const { return m_DetectCollisions; }
    void SetDetectCollisions(bool detect);
    physics::CapsuleController* GetKitController() const { return m_Controller; }
    // The kit radius and cylinder length from the fields and the lossy world scale.
    void GetScaledRadiusAndHeight(float& radius, float& height);

private:
    physics::CapsuleController* m_Controller;
    float m_MinMoveDistance;
    float m_SkinWidth;
    float m_SlopeLimit;
    float m_StepOffset;
    float m_Height;
    float m_Radius;
    Vector3f m_Center;
    bool m_DetectCollisions;
    // Set while a move writes the Transform, so that the write does not come back as a teleport.
    bool m_WritingTransform;
    float m_FallSpeed;
    Vector3f m_Velocity;
    uint32_t m_CollisionFlags;
};

// The trigger and enabled flags of colliders are not part of a controller's data.
template <class TransferFunction>
void CharacterController::Transfer(TransferFunction& transfer)
{
    Orvel::Component::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_SlopeLimit, "m_SlopeLimit");
    transfer.Transfer(m_StepOffset, "m_StepOffset");
    transfer.Transfer(m_SkinWidth, "m_SkinWidth");
    transfer.Transfer(m_MinMoveDistance, "m_MinMoveDistance");
    TransferVector3(transfer, m_Center, "m_Center");
}
