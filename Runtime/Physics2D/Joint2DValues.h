#pragma once
// The value types the 2D joints store as nested nodes, and the reference angle that the hinge and the slider
// keep across the re-creations of their Box2D joint.
#include "Runtime/Serialize/SerializeTypes.h"

struct JointMotor2D
{
    static const char* GetTypeString() { return "JointMotor2D"; }
    static constexpr bool kMightContainPPtr = false;
    float m_MotorSpeed;
    float m_MaximumMotorForce;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(m_MotorSpeed, "m_MotorSpeed");
        transfer.Transfer(m_MaximumMotorForce, "m_MaximumMotorForce");
    }
};

// Degrees.
struct JointAngleLimit2D
{
    static const char* GetTypeString() { return "JointAngleLimit2D"; }
    static constexpr bool kMightContainPPtr = false;
    float m_LowerAngle;
    float m_UpperAngle;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(m_LowerAngle, "m_LowerAngle");
        transfer.Transfer(m_UpperAngle, "m_UpperAngle");
    }
};

struct JointTranslationLimits2D
{
    static const char* GetTypeString() { return "JointTranslationLimits2D"; }
    static constexpr bool kMightContainPPtr = false;
    float m_LowerTranslation;
    float m_UpperTranslation;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(m_LowerTranslation, "m_LowerTranslation");
        transfer.Transfer(m_UpperTranslation, "m_UpperTranslation");
    }
};

// The angle is in degrees.
struct JointSuspension2D
{
    static const char* GetTypeString() { return "JointSuspension2D"; }
    static constexpr bool kMightContainPPtr = false;
    float m_DampingRatio;
    float m_Frequency;
    float m_Angle;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_DampingRatio, "m_DampingRatio");
        transfer.Transfer(m_Frequency, "m_Frequency");
        transfer.Transfer(m_Angle, "m_Angle");
    }
};

// Radians, captured from the live joint when it is destroyed, so limits stay relative to the angle the bodies
// had when the joint was first made.
struct SavedReferenceAngle2D
{
    float angle = 0.0f;
    bool valid = false;
};

constexpr float kJoint2DDegreesToRadians = 0.017453292f;
