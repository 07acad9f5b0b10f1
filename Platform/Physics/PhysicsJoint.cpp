#include "Platform/Physics/PhysicsJoint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"

namespace physics
{
namespace
{
constexpr float kPi = 3.14159265f;
// Bullet's 6-DoF constraint turns about its middle axis only inside a quarter turn either way.
constexpr float kMiddleAxisReach = kPi * 0.5f - 1e-3f;
// Motor and drive limits Bullet can multiply without overflowing.
constexpr float kLargestLimit = 1e30f;

bool JointValueFinite(float value) { return std::isfinite(value); }
bool JointValueNonNegative(float value) { return std::isfinite(value) && value >= 0.0f; }
bool JointAxisNotZero(const Vec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z > 1e-12f; }

btVector3 JointPerpendicular(const btVector3& axis)
{
    const btVector3 other = std::fabs(axis.x()) < 0.9f ? btVector3(1, 0, 0) : btVector3(0, 1, 0);
    return axis.cross(other).normalized();
}

// The joint frame of one side in that side's actor frame. Revolute frames turn about their Z axis (Bullet's
// hinge axis); six-degree-of-freedom frames twist about X and swing about Y (the normal) and Z.
btTransform JointSideFrame(JointType type, const Vec3& anchor, const Vec3& axis, const Vec3& normal)
{
    btVector3 a = ToBullet(axis);
    a = a.length2() > 1e-12f ? a.normalized() : btVector3(1, 0, 0);
    btVector3 n = ToBullet(normal);
    n -= a * a.dot(n);
    n = n.length2() > 1e-10f ? n.normalized() : JointPerpendicular(a);
    btMatrix3x3 basis;
    if (type == kRevoluteJoint)
    {
        const btVector3 y = a.cross(n);
        basis.setValue(n.x(), y.x(), a.x(), n.y(), y.y(), a.y(), n.z(), y.z(), a.z());
    }
    else
    {
        const btVector3 z = a.cross(n);
        basis.setValue(a.x(), n.x(), z.x(), a.y(), n.y(), z.y(), a.z(), n.z(), z.z());
    }
    return btTransform(basis, ToBullet(anchor));
}

float JointClamp(float value, float low, float high) { return std::min(std::max(value, low), high); }

bool ValidSoftLimit(const SoftLimitDesc& limit)
{
    return JointValueFinite(limit.value) && JointValueNonNegative(limit.restitution) && JointValueNonNegative(limit.spring) &&
           JointValueNonNegative(limit.damping);
}

bool ValidDrive(const DriveDesc& drive)
{
    return drive.driveType <= 3 && JointValueNonNegative(drive.spring) && JointValueNonNegative(drive.damping) &&
           !std::isnan(drive.forceLimit) && drive.forceLimit >= 0.0f;
}

bool ValidMotion(int32_t motion) { return motion >= kMotionLocked && motion <= kMotionFree; }

// The distance joint's constraint: no rows of its own (its spring pushes the bodies as forces), it only ties the
// bodies together in the world, so that the collision flag and the world membership work as for the others. The
// pivots are in each body's centre-of-mass frame (the world's for the fixed body).
class DistanceLink : public btTypedConstraint
{
public:
    DistanceLink(btRigidBody& a, btRigidBody& b, const btVector3& pivotA, const btVector3& pivotB)
        : btTypedConstraint(POINT2POINT_CONSTRAINT_TYPE, a, b), pivots{pivotA, pivotB}
    {
    }
    void getInfo1(btConstraintInfo1* info) override
    {
        info->m_numConstraintRows = 0;
        info->nub = 0;
    }
    void getInfo2(btConstraintInfo2*) override {}
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

    btVector3 pivots[2];
};
} // namespace

bool JointDesc::IsValid() const
{
    for (int side = 0; side < 2; side++)
        if (!IsFinite(localAnchor[side]) || !IsFinite(localAxis[side]) || !IsFinite(localNormal[side]) ||
            !JointAxisNotZero(localAxis[side]))
            return false;
    const bool breakLimits = !std::isnan(maxForce) && !std::isnan(maxTorque) && maxForce >= 0.0f && maxTorque >= 0.0f;
    return breakLimits && (actors[0] == nullptr || actors[0] != actors[1]);
}

bool RevoluteJointDesc::IsValid() const
{
    return JointDesc::IsValid() && JointValueFinite(limit.low.value) && JointValueFinite(limit.high.value) &&
           JointValueNonNegative(limit.low.restitution) && JointValueNonNegative(limit.high.restitution) &&
           JointValueFinite(motor.velTarget) && !std::isnan(motor.maxForce) && motor.maxForce >= 0.0f &&
           JointValueNonNegative(spring.spring) && JointValueNonNegative(spring.damper) && JointValueFinite(spring.targetValue) &&
           JointValueNonNegative(projectionDistance) && JointValueFinite(projectionAngle);
}

bool D6JointDesc::IsValid() const
{
    const int32_t motions[6] = {xMotion, yMotion, zMotion, twistMotion, swing1Motion, swing2Motion};
    for (int32_t motion : motions)
        if (!ValidMotion(motion))
            return false;
    const SoftLimitDesc* limits[5] = {&linearLimit, &swing1Limit, &swing2Limit, &twistLimit.low, &twistLimit.high};
    for (const SoftLimitDesc* limit : limits)
        if (!ValidSoftLimit(*limit))
            return false;
    const DriveDesc* drives[6] = {&xDrive, &yDrive, &zDrive, &swingDrive, &twistDrive, &slerpDrive};
    for (const DriveDesc* drive : drives)
        if (!ValidDrive(*drive))
            return false;
    return JointDesc::IsValid() && IsFinite(drivePosition) && IsFinite(driveOrientation) &&
           IsFinite(driveLinearVelocity) && IsFinite(driveAngularVelocity) && JointValueNonNegative(projectionDistance) &&
           JointValueFinite(projectionAngle);
}

bool DistanceJointDesc::IsValid() const
{
    return JointDesc::IsValid() && JointValueNonNegative(minDistance) && JointValueNonNegative(maxDistance) &&
           minDistance <= maxDistance && JointValueNonNegative(spring.spring) && JointValueNonNegative(spring.damper);
}

Joint::Joint(Scene& scene, JointType type)
    : m_Scene(&scene), m_Type(type), m_State(kJointUnbound), m_SpringForce(0.0f), m_Constraint(nullptr),
      m_Feedback(nullptr), m_InWorld(false)
{
}

Joint::~Joint()
{
    DestroyConstraint();
    Delete(m_Feedback);
}

const JointDesc& Joint::Common() const
{
    if (m_Type == kDistanceJoint)
        return m_Distance;
    return m_Type == kRevoluteJoint ? static_cast<const JointDesc&>(m_Revolute) : m_D6;
}

JointDesc& Joint::Common() { return const_cast<JointDesc&>(static_cast<const Joint*>(this)->Common()); }

void Joint::loadFromDesc(const RevoluteJointDesc& desc)
{
    if (m_Type != kRevoluteJoint || !desc.IsValid())
    {
        m_Scene->getSDK().reportError(kInvalidParameter, "Invalid revolute joint description");
        return;
    }
    m_Revolute = desc;
    userData = desc.userData;
    Rebuild();
}

void Joint::loadFromDesc(const D6JointDesc& desc)
{
    if (m_Type != kD6Joint || !desc.IsValid())
    {
        m_Scene->getSDK().reportError(kInvalidParameter, "Invalid D6 joint description");
        return;
    }
    m_D6 = desc;
    userData = desc.userData;
    Rebuild();
}

void Joint::loadFromDesc(const DistanceJointDesc& desc)
{
    if (m_Type != kDistanceJoint || !desc.IsValid())
    {
        m_Scene->getSDK().reportError(kInvalidParameter, "Invalid distance joint description");
        return;
    }
    m_Distance = desc;
    userData = desc.userData;
    Rebuild();
}

bool Joint::saveToDesc(DistanceJointDesc& desc) const
{
    if (m_Type != kDistanceJoint)
        return false;
    desc = m_Distance;
    return true;
}

bool Joint::saveToDesc(RevoluteJointDesc& desc) const
{
    if (m_Type != kRevoluteJoint)
        return false;
    desc = m_Revolute;
    return true;
}

bool Joint::saveToDesc(D6JointDesc& desc) const
{
    if (m_Type != kD6Joint)
        return false;
    desc = m_D6;
    return true;
}

void Joint::setDriveOrientation(const Quat& orientation)
{
    if (m_Type != kD6Joint || !IsFinite(orientation))
        return;
    m_D6.driveOrientation = orientation;
    if (m_Constraint != nullptr)
        ApplyD6Settings();
}

void Joint::DestroyConstraint()
{
    if (m_Constraint == nullptr)
        return;
    if (m_InWorld)
        m_Scene->GetBulletWorld()->removeConstraint(m_Constraint);
    m_InWorld = false;
    Delete(m_Constraint);
    m_Constraint = nullptr;
}

void Joint::Rebuild()
{
    DestroyConstraint();
    const JointDesc& desc = Common();
    btRigidBody* bodies[2] = {&btTypedConstraint::getFixedBody(), &btTypedConstraint::getFixedBody()};
    btTransform frames[2];
    for (int side = 0; side < 2; side++)
    {
        Actor* actor = desc.actors[side];
        const btTransform local =
            JointSideFrame(m_Type, desc.localAnchor[side], desc.localAxis[side], desc.localNormal[side]);
        if (actor != nullptr && actor->m_Body != nullptr)
        {
            bodies[side] = actor->m_Body;
            m_BodyFrames[side] = actor->m_CMassLocal;
            frames[side] = ToBullet(actor->CMassInverse()) * local;
        }
        else
        {
            // The world, or a static actor: a fixed frame in world space.
            m_BodyFrames[side] = Pose{};
            frames[side] = actor != nullptr ? ToBullet(actor->getGlobalPose()) * local : local;
        }
    }
    if (bodies[0] == bodies[1])
    {
        m_Scene->getSDK().reportError(kInvalidParameter, "A joint needs a dynamic actor on at least one side");
        m_State = kJointUnbound;
        return;
    }
    if (m_Type == kRevoluteJoint)
        m_Constraint = New<btHingeConstraint>(*bodies[0], *bodies[1], frames[0], frames[1], false);
    else if (m_Type == kDistanceJoint)
        m_Constraint = New<DistanceLink>(*bodies[0], *bodies[1], frames[0].getOrigin(), frames[1].getOrigin());
    else
        m_Constraint = New<btGeneric6DofSpring2Constraint>(*bodies[0], *bodies[1], frames[0], frames[1], RO_XYZ);
    if (m_Feedback == nullptr)
        m_Feedback = New<btJointFeedback>();
    m_Constraint->setJointFeedback(m_Feedback);
    m_Constraint->enableFeedback(true);
    if (m_Type == kRevoluteJoint)
        ApplyRevoluteSettings();
    else if (m_Type == kD6Joint)
        ApplyD6Settings();
    m_SpringForce = 0.0f;
    m_State = kJointSimulating;
    PrepareStep(0.0f);
}

void Joint::ApplyRevoluteSettings()
{
    btHingeConstraint& hinge = *static_cast<btHingeConstraint*>(m_Constraint);
    if ((m_Revolute.flags & kRevoluteLimitEnabled) != 0)
    {
        // Bullet measures the hinge angle within half a turn either way.
        const float low = JointClamp(m_Revolute.limit.low.value, -kPi, kPi);
        const float high = JointClamp(m_Revolute.limit.high.value, -kPi, kPi);
        const float bounce = std::max(m_Revolute.limit.low.restitution, m_Revolute.limit.high.restitution);
        if (low <= -kPi + 1e-4f && high >= kPi - 1e-4f)
            hinge.setLimit(1.0f, -1.0f);
        else
            hinge.setLimit(low, high, 0.9f, 0.3f, std::min(bounce, 1.0f));
    }
    else
        hinge.setLimit(1.0f, -1.0f);
    if ((m_Revolute.flags & kRevoluteMotorEnabled) == 0)
        hinge.enableAngularMotor(false, 0.0f, 0.0f);
}

void Joint::ApplyD6Settings()
{
    btGeneric6DofSpring2Constraint& d6 = *static_cast<btGeneric6DofSpring2Constraint*>(m_Constraint);
    const int32_t linear[3] = {m_D6.xMotion, m_D6.yMotion, m_D6.zMotion};
    for (int i = 0; i < 3; i++)
    {
        const float reach = std::fabs(m_D6.linearLimit.value);
        if (linear[i] == kMotionLocked)
            d6.setLimit(i, 0.0f, 0.0f);
        else if (linear[i] == kMotionLimited)
            d6.setLimit(i, -reach, reach);
        else
            d6.setLimit(i, 1.0f, -1.0f);
        d6.setBounce(i, std::min(m_D6.linearLimit.restitution, 1.0f));
    }
    const float twistLow = JointClamp(m_D6.twistLimit.low.value, -kPi, kPi);
    const float twistHigh = JointClamp(m_D6.twistLimit.high.value, -kPi, kPi);
    const float swing1 = std::min(std::fabs(m_D6.swing1Limit.value), kMiddleAxisReach);
    const float swing2 = std::min(std::fabs(m_D6.swing2Limit.value), kPi);
    const int32_t angular[3] = {m_D6.twistMotion, m_D6.swing1Motion, m_D6.swing2Motion};
    const float lows[3] = {twistLow, -swing1, -swing2};
    const float highs[3] = {twistHigh, swing1, swing2};
    const float bounces[3] = {std::max(m_D6.twistLimit.low.restitution, m_D6.twistLimit.high.restitution),
                              m_D6.swing1Limit.restitution, m_D6.swing2Limit.restitution};
    for (int i = 0; i < 3; i++)
    {
        if (angular[i] == kMotionLocked)
            d6.setLimit(3 + i, 0.0f, 0.0f);
        else if (angular[i] == kMotionLimited)
            d6.setLimit(3 + i, lows[i], highs[i]);
        else
            d6.setLimit(3 + i, 1.0f, -1.0f);
        d6.setBounce(3 + i, std::min(bounces[i], 1.0f));
    }
    // Drives: springs towards the target pose, motors towards the target velocities.
    const bool slerp = (m_D6.flags & kD6SlerpDrive) != 0;
    const DriveDesc* drives[6] = {&m_D6.xDrive,
                                  &m_D6.yDrive,
                                  &m_D6.zDrive,
                                  slerp ? &m_D6.slerpDrive : &m_D6.twistDrive,
                                  slerp ? &m_D6.slerpDrive : &m_D6.swingDrive,
                                  slerp ? &m_D6.slerpDrive : &m_D6.swingDrive};
    btVector3 angles;
    btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBullet(m_D6.driveOrientation).normalized()),
                                                     angles);
    const float targets[6] = {m_D6.drivePosition.x, m_D6.drivePosition.y, m_D6.drivePosition.z,
                              angles.x(),            angles.y(),            angles.z()};
    const float velocities[6] = {m_D6.driveLinearVelocity.x,  m_D6.driveLinearVelocity.y,
                                 m_D6.driveLinearVelocity.z,  m_D6.driveAngularVelocity.x,
                                 m_D6.driveAngularVelocity.y, m_D6.driveAngularVelocity.z};
    for (int i = 0; i < 6; i++)
    {
        const DriveDesc& drive = *drives[i];
        const bool spring = (drive.driveType & kDrivePosition) != 0 && (drive.spring > 0.0f || drive.damping > 0.0f);
        d6.enableSpring(i, spring);
        if (spring)
        {
            d6.setStiffness(i, drive.spring);
            d6.setDamping(i, drive.damping);
            d6.setEquilibriumPoint(i, targets[i]);
        }
        const bool motor = (drive.driveType & kDriveVelocity) != 0;
        d6.enableMotor(i, motor);
        if (motor)
        {
            d6.setTargetVelocity(i, velocities[i]);
            d6.setMaxMotorForce(i, std::min(drive.forceLimit, kLargestLimit));
        }
    }
}

void Joint::PrepareStep(float elapsedTime)
{
    if (m_Constraint == nullptr)
        return;
    const JointDesc& desc = Common();
    bool wanted = true;
    for (int side = 0; side < 2; side++)
    {
        const Actor* actor = desc.actors[side];
        if (actor == nullptr || actor->m_Body == nullptr)
            continue;
        wanted = wanted && actor->m_InWorld;
        const Pose& frame = actor->m_CMassLocal;
        const Pose& built = m_BodyFrames[side];
        if (frame.p.x != built.p.x || frame.p.y != built.p.y || frame.p.z != built.p.z || frame.q.x != built.q.x ||
            frame.q.y != built.q.y || frame.q.z != built.q.z || frame.q.w != built.q.w)
        {
            // The centre of mass moved under the joint: the frames follow it.
            Rebuild();
            return;
        }
    }
    btDiscreteDynamicsWorld* world = m_Scene->GetBulletWorld();
    if (wanted != m_InWorld)
    {
        if (wanted)
            world->addConstraint(m_Constraint, (desc.jointFlags & kJointCollisionEnabled) == 0);
        else
            world->removeConstraint(m_Constraint);
        m_InWorld = wanted;
    }
    if (m_Type == kDistanceJoint && m_InWorld && elapsedTime > 0.0f)
        ApplyDistanceSpring();
    if (m_Type != kRevoluteJoint || elapsedTime <= 0.0f)
        return;
    btHingeConstraint& hinge = *static_cast<btHingeConstraint*>(m_Constraint);
    if ((m_Revolute.flags & kRevoluteMotorEnabled) != 0)
        hinge.enableAngularMotor(true, m_Revolute.motor.velTarget,
                                 std::min(m_Revolute.motor.maxForce, kLargestLimit) * elapsedTime);
    if ((m_Revolute.flags & kRevoluteSpringEnabled) != 0 &&
        (m_Revolute.spring.spring > 0.0f || m_Revolute.spring.damper > 0.0f))
    {
        // Bullet's hinge has no spring: a torque about the axis pulls the angle towards the target.
        btRigidBody& a = hinge.getRigidBodyA();
        btRigidBody& b = hinge.getRigidBodyB();
        const btVector3 axis = a.getCenterOfMassTransform().getBasis() * hinge.getAFrame().getBasis().getColumn(2);
        const float angle = hinge.getHingeAngle();
        const float speed = (a.getAngularVelocity() - b.getAngularVelocity()).dot(axis);
        const float torque = -m_Revolute.spring.spring * (angle - m_Revolute.spring.targetValue) -
                             m_Revolute.spring.damper * speed;
        if (std::isfinite(torque))
        {
            a.applyTorque(axis * torque);
            b.applyTorque(-axis * torque);
            a.activate();
            b.activate();
        }
    }
}

void Joint::ApplyDistanceSpring()
{
    m_SpringForce = 0.0f;
    if ((m_Distance.flags & kDistanceSpringEnabled) == 0)
        return;
    DistanceLink& link = *static_cast<DistanceLink*>(m_Constraint);
    btRigidBody* bodies[2] = {&link.getRigidBodyA(), &link.getRigidBodyB()};
    btVector3 anchors[2], offsets[2], velocities[2];
    for (int side = 0; side < 2; side++)
    {
        const btTransform& frame = bodies[side]->getCenterOfMassTransform();
        anchors[side] = frame * link.pivots[side];
        offsets[side] = anchors[side] - frame.getOrigin();
        velocities[side] = bodies[side]->getVelocityInLocalPoint(offsets[side]);
    }
    const btVector3 apart = anchors[1] - anchors[0];
    const float distance = apart.length();
    if (!(distance > 1e-6f))
        return; // no direction to push along
    float beyond = 0.0f;
    if ((m_Distance.flags & kDistanceMaxEnabled) != 0 && distance > m_Distance.maxDistance)
        beyond = distance - m_Distance.maxDistance;
    else if ((m_Distance.flags & kDistanceMinEnabled) != 0 && distance < m_Distance.minDistance)
        beyond = distance - m_Distance.minDistance;
    if (beyond == 0.0f)
        return;
    const btVector3 direction = apart / distance;
    const float speed = direction.dot(velocities[1] - velocities[0]);
    // Positive pulls the anchors together.
    const float force = m_Distance.spring.spring * beyond + m_Distance.spring.damper * speed;
    if (!std::isfinite(force))
        return;
    bodies[0]->applyForce(direction * force, offsets[0]);
    bodies[1]->applyForce(-direction * force, offsets[1]);
    bodies[0]->activate();
    bodies[1]->activate();
    m_SpringForce = std::fabs(force);
}

bool Joint::IsOverBreakLimits(float& force) const
{
    const JointDesc& desc = Common();
    if (m_Constraint == nullptr || !m_InWorld || (desc.maxForce >= FLT_MAX && desc.maxTorque >= FLT_MAX))
        return false;
    if (m_Type == kDistanceJoint)
    {
        force = m_SpringForce;
        return force > desc.maxForce;
    }
    // The feedback of the side that moves: the fixed body gathers none.
    const bool sideA = &m_Constraint->getRigidBodyA() != &btTypedConstraint::getFixedBody();
    const btVector3& linear = sideA ? m_Feedback->m_appliedForceBodyA : m_Feedback->m_appliedForceBodyB;
    const btVector3& angular = sideA ? m_Feedback->m_appliedTorqueBodyA : m_Feedback->m_appliedTorqueBodyB;
    force = linear.length();
    return force > desc.maxForce || angular.length() > desc.maxTorque;
}

void Joint::Break()
{
    DestroyConstraint();
    m_State = kJointBroken;
}

bool Joint::ForgetActor(const Actor& actor)
{
    JointDesc& desc = Common();
    if (desc.actors[0] != &actor && desc.actors[1] != &actor)
        return false;
    for (Actor*& side : desc.actors)
        if (side == &actor)
            side = nullptr;
    if (m_Constraint != nullptr)
        Break();
    return true;
}
} // namespace physics
