#pragma once
// The component that puts a game object under the 3D simulation: it owns one dynamic (or kinematic) actor
// of the physics layer, on which the colliders of its game object and of its children without a body of
// their own place their shapes.
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Scene/Component.h"

struct AnimatorMoveData;

namespace physics
{
class Actor;
struct Pose;
}

class Rigidbody : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(Rigidbody, Orvel::Component, 54)
    DECLARE_OBJECT_SERIALIZE()
public:
    Rigidbody(MemLabelId label, ObjectCreationMode mode);
    ~Rigidbody() override;

    void FinishLoad(int32_t mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void MessageMaskChanged(uint32_t combinedMask) override;
    void Deactivate(int32_t operation) override;

    static void InitializeClass();

    // Makes sure the body has an actor: in the dynamics scene (true) or parked in the inactive scene.
    void Create(bool active);
    void ReleaseActor(bool recreateColliders);
    void UpdateMassDistribution();
    float GetMass() const;
    void SetMass(float mass);
    void SetPoseFromTransform();
    void SetIsKinematic(bool kinematic);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetUseGravity(bool useGravity);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetConstraints(uint32_t constraints);
    uint32_t GetConstraints() const { return m_Constraints; }
    void SetCollisionDetectionMode(int32_t mode);
    void SetInterpolation(uint8_t mode);

    bool IsSleeping() const;
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    // Both from one read of the body's pose (each getter above reads it).
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    Vector3f GetVelocity() const;
    Vector3f GetAngularVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    void SetAngularVelocity(const Vector3f& velocity);
    // Teleports: a kinematic body is placed and targeted there, a dynamic one placed and left out of this
    // frame's interpolation.
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    // Turns automatic mass distribution off for good: the colliders no longer move it.
    void SetCenterOfMass(const Vector3f& center);
    Vector3f GetCenterOfMass() const;
    bool HasAutomaticMassDistribution() const { return m_AutomaticMassDistribution; }
    void AddForce(const Vector3f& force, int32_t mode);
    void AddRelativeForce(const Vector3f& force, int32_t mode);
    void AddTorque(const Vector3f& torque, int32_t mode);
    void AddRelativeTorque(const Vector3f& torque, int32_t mode);
    // Moves or turns the body through the simulation (the other half of its pose kept): a kinematic body is
    // carried there by the next step, a dynamic one is placed there. Non-finite values are refused by the actor.
    void MovePosition(const Vector3f& position);
    void MoveRotation(const Quaternionf& rotation);

    // "OnTransformChanged".
    void TransformChanged(int32_t mask);
    // "OnAnimatorMoveBuiltin": applies the root motion once and marks the record handled.
    void OnAnimatorMove(AnimatorMoveData& data);

    physics::Actor* GetActor() const { return m_Actor; }
    bool IsInDynamicsScene() const { return m_InDynamicsScene; }
    uint8_t GetInterpolate() const { return m_Interpolate; }
    int32_t GetCollisionDetection() const { return m_CollisionDetection; }
    bool IsTransformDriven() const { return m_TransformDriven != 0; }
    RigidbodyListNode& GetDepthNode() { return m_DepthNode; }
    InterpolationRecord* GetInterpolationRecord() const { return m_Interpolation; }

private:
    void UpdateInterpolationRecord();
    void ReleaseInterpolationRecord();

    RigidbodyListNode m_DepthNode;
    physics::Actor* m_Actor;
    float m_Mass;
    float m_Drag;
    float m_AngularDrag;
    bool m_InDynamicsScene;
    bool m_AutomaticMassDistribution;
    bool m_UseGravity;
    bool m_IsKinematic;
    uint32_t m_Constraints;
    int32_t m_CollisionDetection;
    int32_t m_AppliedCollisionDetection;
    uint8_t m_Interpolate;
    uint32_t m_TransformDriven;
    InterpolationRecord* m_Interpolation;
};

template <class TransferFunction>
void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Mass, "m_Mass", 2048);
    transfer.Transfer(m_Drag, "m_Drag", 2048);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", 2048);
    transfer.Transfer(m_UseGravity, "m_UseGravity", 2048);
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Align();
    SInt32 constraints = static_cast<SInt32>(m_Constraints);
    transfer.Transfer(constraints, "m_Constraints", 0x400001);
    m_Constraints = static_cast<uint32_t>(constraints);
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
}
