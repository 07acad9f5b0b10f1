#pragma once
// A joint of the layer: a revolute joint over a Bullet hinge constraint, a six-degree-of-freedom joint
// over a Bullet 6-DoF spring constraint, or a distance joint (a constraint of ours that only links the bodies,
// its spring applied as forces), between two actors or an actor and the world. The joint keeps its
// description; the constraint is rebuilt from it on every load. After each step the scene compares the
// constraint's feedback with the break force and torque.
#include <cstdint>

#include "Platform/Physics/PhysicsJointDesc.h"

class btTypedConstraint;
struct btJointFeedback;

namespace physics
{
class Scene;

class Joint
{
public:
    void* userData = nullptr;

    JointType getType() const { return m_Type; }
    JointState getState() const { return m_State; }
    Scene& getScene() const { return *m_Scene; }

    // A description of the other kind, or one its IsValid refuses, is reported and changes nothing. A load
    // rebinds a broken joint.
    void loadFromDesc(const RevoluteJointDesc& desc);
    void loadFromDesc(const D6JointDesc& desc);
    void loadFromDesc(const DistanceJointDesc& desc);
    // False (nothing written) for a description of the other kind.
    bool saveToDesc(RevoluteJointDesc& desc) const;
    bool saveToDesc(D6JointDesc& desc) const;
    bool saveToDesc(DistanceJointDesc& desc) const;
    // Six-degree-of-freedom joints: the rotation the angular drives turn towards.
    void setDriveOrientation(const Quat& orientation);

    // Test access: the constraint, null while the joint is broken or has no body.
    btTypedConstraint* GetBulletConstraint() const { return m_Constraint; }

private:
    friend class Scene;
    template <class T, class... Args>
    friend T* New(Args&&... args);
    template <class T>
    friend void Delete(T* object);
    Joint(Scene& scene, JointType type);
    ~Joint();

    const JointDesc& Common() const;
    JointDesc& Common();
    void Rebuild();
    void DestroyConstraint();
    void ApplyRevoluteSettings();
    void ApplyD6Settings();
    // Distance joints: the spring's force on the two bodies for the coming step.
    void ApplyDistanceSpring();
    // Before a step: world membership, frames that follow a changed centre of mass, motor and spring.
    void PrepareStep(float elapsedTime);
    // After a step: true (with the force) when the feedback is over a break limit.
    bool IsOverBreakLimits(float& force) const;
    void Break();
    // The actor is going away: the joint loses it and stops simulating.
    bool ForgetActor(const Actor& actor);

    Scene* m_Scene;
    JointType m_Type;
    JointState m_State;
    RevoluteJointDesc m_Revolute;
    D6JointDesc m_D6;
    DistanceJointDesc m_Distance;
    float m_SpringForce; // the distance joint's spring force of the last step
    btTypedConstraint* m_Constraint;
    btJointFeedback* m_Feedback;
    bool m_InWorld;
    Pose m_BodyFrames[2]; // the centre-of-mass frames the constraint was built against
};
} // namespace physics
