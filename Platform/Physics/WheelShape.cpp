#include "Platform/Physics/WheelShape.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>

#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Platform/Physics/PhysicsSDK.h"

namespace physics
{
namespace
{
bool FiniteWheelValue(float value) { return std::isfinite(value); }

void RefuseWheelValue(Shape& shape, const char* message) { shape.getActor().getScene().getSDK().reportError(kInvalidParameter, message); }

// The nearest hit of another actor's solid shape.
class GroundReport final : public RaycastReport
{
public:
    explicit GroundReport(const Actor& own) : m_Own(own) {}
    bool onHit(const RaycastHit& hit) override
    {
        if (hit.shape == nullptr || &hit.shape->getActor() == &m_Own || hit.shape->isTrigger())
            return true;
        if (!found || hit.distance < nearest.distance)
            nearest = hit;
        found = true;
        return true;
    }
    RaycastHit nearest;
    bool found = false;

private:
    const Actor& m_Own;
};

// A direction along the ground: the axis without its part along the normal, or zero when it has none.
btVector3 AlongGround(const btVector3& axis, const btVector3& normal)
{
    btVector3 along = axis - normal * axis.dot(normal);
    const btScalar length = along.length();
    return length > btScalar(1e-6) ? along / length : btVector3(0, 0, 0);
}
} // namespace

bool TireFunctionDesc::isValid() const
{
    return FiniteWheelValue(extremumSlip) && FiniteWheelValue(asymptoteSlip) && FiniteWheelValue(extremumValue) && FiniteWheelValue(asymptoteValue) &&
           FiniteWheelValue(stiffnessFactor) && extremumSlip > 0.0f && extremumSlip < asymptoteSlip && extremumValue > 0.0f &&
           asymptoteValue > 0.0f && stiffnessFactor >= 0.0f;
}

float TireFunctionDesc::evaluate(float slip) const
{
    const float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip)
        value = extremumValue * s / extremumSlip;
    else if (s < asymptoteSlip)
        value = extremumValue + (asymptoteValue - extremumValue) * (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    else
        value = asymptoteValue;
    return std::copysign(value * stiffnessFactor, slip);
}

bool WheelShapeDesc::isValid() const
{
    return FiniteWheelValue(suspensionTravel) && suspensionTravel >= 0.0f && FiniteWheelValue(suspension.spring) &&
           suspension.spring >= 0.0f && FiniteWheelValue(suspension.damper) && suspension.damper >= 0.0f &&
           FiniteWheelValue(suspension.targetValue) && longitudalTireForceFunction.isValid() &&
           lateralTireForceFunction.isValid() && FiniteWheelValue(inverseWheelMass) && inverseWheelMass >= 0.0f &&
           FiniteWheelValue(motorTorque) && FiniteWheelValue(brakeTorque) && FiniteWheelValue(steerAngle);
}

void WheelShape::setSuspensionTravel(Shape& shape, float travel)
{
    if (!FiniteWheelValue(travel) || travel < 0.0f)
        return RefuseWheelValue(shape, "Wheel suspension travel must be finite and not negative");
    m_Desc.suspensionTravel = travel;
}

void WheelShape::setSuspension(Shape& shape, const SpringDesc& spring)
{
    if (!FiniteWheelValue(spring.spring) || !FiniteWheelValue(spring.damper) || !FiniteWheelValue(spring.targetValue) || spring.spring < 0.0f ||
        spring.damper < 0.0f)
        return RefuseWheelValue(shape, "Wheel suspension must be finite, its spring and damper not negative");
    m_Desc.suspension = spring;
}

void WheelShape::setLongitudalTireForceFunction(Shape& shape, const TireFunctionDesc& function)
{
    if (!function.isValid())
        return RefuseWheelValue(shape, "Invalid tire force function");
    m_Desc.longitudalTireForceFunction = function;
}

void WheelShape::setLateralTireForceFunction(Shape& shape, const TireFunctionDesc& function)
{
    if (!function.isValid())
        return RefuseWheelValue(shape, "Invalid tire force function");
    m_Desc.lateralTireForceFunction = function;
}

void WheelShape::setInverseWheelMass(Shape& shape, float inverseMass)
{
    if (!FiniteWheelValue(inverseMass) || inverseMass < 0.0f)
        return RefuseWheelValue(shape, "Inverse wheel mass must be finite and not negative");
    m_Desc.inverseWheelMass = inverseMass;
}

void WheelShape::Step(Shape& shape, float elapsed)
{
    Actor& actor = shape.getActor();
    btRigidBody* body = btRigidBody::upcast(actor.GetBulletObject());
    m_Contact = WheelContact();
    if (body == nullptr || body->getInvMass() <= 0.0f || !(elapsed > 0.0f))
        return;
    const btTransform pose = ToBullet(shape.getGlobalPose());
    const btVector3 up = pose.getBasis().getColumn(1).normalized();
    const btVector3 origin = pose.getOrigin();
    const float radius = shape.getRadius();
    const float travel = m_Desc.suspensionTravel;
    GroundReport ground(actor);
    actor.getScene().raycastAllShapes(FromBullet(origin), FromBullet(-up), ground, ~0u, travel + radius);
    if (!ground.found)
    {
        // In the air the wheel keeps turning as it did.
        TurnAxle(elapsed);
        return;
    }
    const btVector3 point = ToBullet(ground.nearest.worldImpact);
    const btVector3 normal = ToBullet(ground.nearest.worldNormal);
    const btVector3 relative = point - body->getCenterOfMassPosition();
    const btVector3 velocity = body->getVelocityInLocalPoint(relative);

    // The spring pushes towards its target along the travel, the damper against the compression's speed; the
    // suspension pushes only, never pulls the body down.
    const float compression = std::clamp(travel + radius - ground.nearest.distance, 0.0f, travel);
    const float compressionSpeed = -float(velocity.dot(up));
    const float push = m_Desc.suspension.spring * (compression - m_Desc.suspension.targetValue * travel) +
                       m_Desc.suspension.damper * compressionSpeed;
    const float suspensionForce = std::fmax(push, 0.0f);
    const btVector3 suspension = up * suspensionForce;
    btVector3 force(0, 0, 0);

    // Tyres: the wheel rolls freely (no motor or brake torque in this system), so it turns at the ground's speed
    // and the rolling direction takes no slip; sideways, the slip angle gives the lateral force, never more than
    // stops the body's share (by load) of sideways motion within this step.
    const btVector3 forward = AlongGround(pose.getBasis().getColumn(2), normal);
    const btVector3 side = AlongGround(pose.getBasis().getColumn(0), normal);
    // The tyre forces act at the height of the centre of mass: at the ground they would roll the body over
    // against the very slide they stop. Their slip is measured there too.
    const btVector3 tyreAt = relative - up * relative.dot(up);
    const btVector3 tyreVelocity = body->getVelocityInLocalPoint(tyreAt);
    const float forwardSpeed = float(tyreVelocity.dot(forward)), sideSpeed = float(tyreVelocity.dot(side));
    const float longitudalSlip = 0.0f;
    force += forward * m_Desc.longitudalTireForceFunction.evaluate(longitudalSlip);
    m_AxleSpeed = radius > 0.0f ? forwardSpeed / radius : 0.0f;
    TurnAxle(elapsed);
    const float slipAngle = std::atan2(sideSpeed, std::fmax(std::fabs(forwardSpeed), 0.1f));
    const float mass = 1.0f / float(body->getInvMass());
    const Vec3 gravity = actor.getScene().getGravity();
    const float weight = mass * std::sqrt(gravity.x * gravity.x + gravity.y * gravity.y + gravity.z * gravity.z);
    const float share = weight > 0.0f ? std::fmin(suspensionForce / weight, 1.0f) : 1.0f;
    const float sideLimit = share * mass * std::fabs(sideSpeed) / elapsed;
    const float sideForce = std::clamp(-m_Desc.lateralTireForceFunction.evaluate(slipAngle), -sideLimit, sideLimit);
    force += side * sideForce;
    body->activate();
    body->applyForce(suspension, relative);
    body->applyForce(force, tyreAt);
    m_Contact.touching = true;
    m_Contact.point = FromBullet(point);
    m_Contact.normal = FromBullet(normal);
    m_Contact.suspensionPosition = compression;
    m_Contact.suspensionForce = suspensionForce;
    m_Contact.longitudalDirection = FromBullet(forward);
    m_Contact.lateralDirection = FromBullet(side);
    m_Contact.longitudalSlip = longitudalSlip;
    m_Contact.lateralSlip = slipAngle;
    m_Contact.other = ground.nearest.shape;
}

void WheelShape::TurnAxle(float elapsed)
{
    constexpr float kTurn = 6.28318530718f;
    const float angle = std::fmod(m_AxleAngle + m_AxleSpeed * elapsed, kTurn);
    m_AxleAngle = !std::isfinite(angle) ? 0.0f : angle < 0.0f ? angle + kTurn : angle;
}
} // namespace physics
