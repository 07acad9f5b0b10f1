#pragma once
// The component that makes a game object a simulated 2D body: it owns one Box2D body while its game object
// is active, keeps the body's type, mass, damping, gravity scale and sleeping policy in step with its
// fields, pushes Transform changes into the body and applies forces from scripts. Colliders on the game
// object or below it attach their fixtures to this body.
#include <cstdint>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Scene/Component.h"

struct AnimatorMoveData;
class b2Body;
class b2World;

// Where the manager keeps a body's poses for write-back and interpolation.
struct Physics2DPoseRecord
{
    Physics2DLink link;
    Vector3f previousPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf previousRotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    bool previousPoseValid = false;
    Vector3f lastSyncedPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf lastSyncedRotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    Vector3f currentPosition = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf currentRotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    float savedAngularVelocity = 0.0f;
    bool beingWritten = false;
    bool rotationMovePending = false;
};

class Rigidbody2D : public Orvel::Component
{
    REGISTER_DERIVED_CLASS(Rigidbody2D, Orvel::Component, 50)
    DECLARE_OBJECT_SERIALIZE()
public:
    Rigidbody2D(MemLabelId label, ObjectCreationMode mode);
    ~Rigidbody2D() override;

    void FinishLoad(int32_t mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int32_t operation) override;

    static void InitializeClass();

    // Makes the Box2D body at the Transform's pose and gathers the colliders that belong to it.
    void CreateBody();
    // With moveColliders the colliders on the body move to an ancestor's body or the ground. The joints on the
    // body lose their Box2D joints first, forgetting their reference angles when told to.
    void DestroyBody(bool moveColliders, bool forgetJointAngles = false);
    // Makes every joint on the body again from its fields (after the body moved, turned or scaled).
    void RefreshJoints();
    b2Body* GetBody() const { return m_Body; }
    // The mass rule: the body mass is m_Mass, its inertia scaled by m_Mass over the shapes' mass.
    void ApplyMassRule();
    // A body whose pose became infinite or NaN goes back to the origin, at rest.
    void ResetInvalidPose();
    // One fixed step's rotation towards the angle (radians): the angular velocity that reaches it, undamped,
    // until the step's write-back restores the body's own.
    void StepRotationTo(float angle);
    void FinishRotationMove();
    void TransformChanged(uint32_t changeMask);
    // Root motion of an animator: a kinematic body is placed, a dynamic one given the velocity and turn.
    void ApplyRootMotion(AnimatorMoveData& move);

    void SetMass(float mass);
    float GetMass() const { return m_Mass; }
    void SetIsKinematic(bool kinematic);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetGravityScale(float scale);
    float GetGravityScale() const { return m_GravityScale; }
    void SetInterpolate(uint8_t mode) { m_Interpolate = mode; }
    uint8_t GetInterpolate() const { return m_Interpolate; }
    Vector2f GetVelocity() const;
    void SetVelocity(const Vector2f& velocity);
    float GetAngularVelocity() const; // degrees per second
    // mode 0 is a force, any other value an impulse.
    void AddForce(const Vector2f& force, int32_t mode);
    void AddTorque(float torque, int32_t mode);
    bool IsSleeping() const;

    Physics2DLink& GetDepthLink() { return m_DepthLink; }
    Physics2DPoseRecord& GetPoseRecord() { return m_Pose; }

    // The nearest active Rigidbody2D of the game object or its ancestors, other than ignore.
    static Rigidbody2D* FindAttachedRigidbody(Orvel::GameObject& gameObject, const Rigidbody2D* ignore);

private:
    void ApplyBodyType();
    void RecreateCollidersBelow(const Rigidbody2D* ignore);

    float m_Mass;
    float m_LinearDrag;
    float m_AngularDrag;
    float m_GravityScale;
    bool m_FixedAngle;
    bool m_IsKinematic;
    uint8_t m_Interpolate;
    uint8_t m_SleepingMode;
    uint8_t m_CollisionDetection;
    b2Body* m_Body;
    b2World* m_BodyWorld;
    Physics2DLink m_DepthLink;
    Physics2DPoseRecord m_Pose;
};

template <class TransferFunction>
void Rigidbody2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mass, "m_Mass");
    transfer.Transfer(m_LinearDrag, "m_LinearDrag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    transfer.Transfer(m_GravityScale, "m_GravityScale");
    transfer.Transfer(m_FixedAngle, "m_FixedAngle");
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Transfer(m_SleepingMode, "m_SleepingMode");
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
    transfer.Align();
}
