#pragma once
// The wheel of a vehicle body: a shape that meets nothing itself but casts a ray down its local -Y from its pose
// (the top of its suspension) through the suspension travel plus its radius. Where the ray finds ground, a spring
// and damper push the body up at the wheel, and the tyre's two slip curves push it along and across the wheel's
// rolling direction (local +Z). Motor torque, brake torque and steer angle are kept at what the description gave.
#include <cstdint>

#include "Platform/Physics/PhysicsJointDesc.h"
#include "Platform/Physics/PhysicsTypes.h"

namespace physics
{
class Shape;

// Force over slip: rising in a line to the extremum, then in a line to the asymptote, level beyond; times the
// stiffness factor.
struct TireFunctionDesc
{
    float extremumSlip = 1.0f;
    float extremumValue = 0.02f;
    float asymptoteSlip = 2.0f;
    float asymptoteValue = 0.01f;
    float stiffnessFactor = 1000000.0f;

    // 0 < extremum slip < asymptote slip, both values above 0, a stiffness factor of at least 0, all finite.
    bool isValid() const;
    float evaluate(float slip) const;
};

struct WheelShapeDesc
{
    float suspensionTravel = 1.0f;
    SpringDesc suspension; // its target value: where along the travel it rests, 0 fully extended, 1 compressed
    TireFunctionDesc longitudalTireForceFunction;
    TireFunctionDesc lateralTireForceFunction;
    float inverseWheelMass = 1.0f;
    uint32_t wheelFlags = 0;
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;

    bool isValid() const;
};

// Where the wheel met the ground at the last step.
struct WheelContact
{
    bool touching = false;
    Vec3 point;
    Vec3 normal;
    float suspensionPosition = 0.0f; // compression along the travel, 0 to the travel
    float suspensionForce = 0.0f;
    // The rolling and the sideways directions along the ground, and the slip of each.
    Vec3 longitudalDirection;
    Vec3 lateralDirection;
    float longitudalSlip = 0.0f;
    float lateralSlip = 0.0f; // the slip angle, radians
    Shape* other = nullptr;
};

class WheelShape
{
public:
    explicit WheelShape(const WheelShapeDesc& desc) : m_Desc(desc) {}

    // Refused (reported, old value kept) when not finite, negative or, for curves, invalid.
    void setSuspensionTravel(Shape& shape, float travel);
    float getSuspensionTravel() const { return m_Desc.suspensionTravel; }
    void setSuspension(Shape& shape, const SpringDesc& spring);
    const SpringDesc& getSuspension() const { return m_Desc.suspension; }
    void setLongitudalTireForceFunction(Shape& shape, const TireFunctionDesc& function);
    const TireFunctionDesc& getLongitudalTireForceFunction() const { return m_Desc.longitudalTireForceFunction; }
    void setLateralTireForceFunction(Shape& shape, const TireFunctionDesc& function);
    const TireFunctionDesc& getLateralTireForceFunction() const { return m_Desc.lateralTireForceFunction; }
    void setInverseWheelMass(Shape& shape, float inverseMass);
    float getInverseWheelMass() const { return m_Desc.inverseWheelMass; }
    float getMotorTorque() const { return m_Desc.motorTorque; }
    float getBrakeTorque() const { return m_Desc.brakeTorque; }
    float getSteerAngle() const { return m_Desc.steerAngle; }
    uint32_t getWheelFlags() const { return m_Desc.wheelFlags; }
    float getAxleSpeed() const { return m_AxleSpeed; }
    // How far the wheel has turned about its local X, radians in [0, 2 pi).
    float getAxleAngle() const { return m_AxleAngle; }
    const WheelContact& getContact() const { return m_Contact; }

    // Before a step of the wheel's scene: the suspension and tyre forces on the wheel's body.
    void Step(Shape& shape, float elapsed);

private:
    void TurnAxle(float elapsed);

    WheelShapeDesc m_Desc;
    WheelContact m_Contact;
    float m_AxleSpeed = 0.0f; // radians a second about the wheel's local X
    float m_AxleAngle = 0.0f;
};
} // namespace physics
