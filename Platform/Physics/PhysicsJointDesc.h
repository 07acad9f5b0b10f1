#pragma once
// Descriptions of the layer's joint kinds: a revolute joint (one free rotation about the axis), a
// six-degree-of-freedom joint whose three linear and three angular motions are each locked, limited or free,
// with springs, drives and limits, and a distance joint whose spring keeps the anchors' distance in a band. Angles are radians. A null actor is the world.
#include <cfloat>
#include <cstdint>

#include "Platform/Physics/PhysicsTypes.h"

namespace physics
{
enum JointType : int32_t
{
    kRevoluteJoint = 0,
    kD6Joint = 1,
    kDistanceJoint = 2,
};

enum JointState : int32_t
{
    kJointUnbound = 0,
    kJointSimulating = 1,
    kJointBroken = 2,
};

// Joint flags.
enum JointFlags : uint32_t
{
    kJointCollisionEnabled = 1, // the two bodies still collide with each other
};

enum JointProjectionMode : int32_t
{
    kProjectionNone = 0,
    kProjectionPointMinDistance = 1,
};

struct JointDesc
{
    Actor* actors[2] = {nullptr, nullptr};
    // Per actor, in its frame (the world's without an actor).
    Vec3 localAnchor[2];
    Vec3 localAxis[2] = {Vec3{0.0f, 0.0f, 1.0f}, Vec3{0.0f, 0.0f, 1.0f}};
    Vec3 localNormal[2] = {Vec3{1.0f, 0.0f, 0.0f}, Vec3{1.0f, 0.0f, 0.0f}};
    float maxForce = FLT_MAX;
    float maxTorque = FLT_MAX;
    uint32_t jointFlags = 0;
    void* userData = nullptr;

    // Finite values, unit-free axes and normals that are not zero, non-negative break limits.
    bool IsValid() const;
};

struct JointLimitDesc
{
    float value = 0.0f;
    float restitution = 0.0f;
    float hardness = 1.0f;
};

struct JointLimitPairDesc
{
    JointLimitDesc low;
    JointLimitDesc high;
};

struct MotorDesc
{
    float velTarget = 0.0f;
    float maxForce = FLT_MAX;
    bool freeSpin = false;
};

struct SpringDesc
{
    float spring = 0.0f;
    float damper = 0.0f;
    float targetValue = 0.0f;
};

enum RevoluteJointFlags : uint32_t
{
    kRevoluteLimitEnabled = 1,
    kRevoluteMotorEnabled = 2,
    kRevoluteSpringEnabled = 4,
};

struct RevoluteJointDesc : JointDesc
{
    JointLimitPairDesc limit;
    MotorDesc motor;
    SpringDesc spring;
    float projectionDistance = 1.0f;
    float projectionAngle = 0.0872665f;
    int32_t projectionMode = kProjectionNone;
    uint32_t flags = 0;

    bool IsValid() const;
};

enum D6Motion : int32_t
{
    kMotionLocked = 0,
    kMotionLimited = 1,
    kMotionFree = 2,
};

// Drive type bits.
enum D6DriveType : uint32_t
{
    kDrivePosition = 1,
    kDriveVelocity = 2,
};

struct SoftLimitDesc
{
    float value = 0.0f;
    float restitution = 0.0f;
    float spring = 0.0f;
    float damping = 0.0f;
};

struct SoftLimitPairDesc
{
    SoftLimitDesc low;
    SoftLimitDesc high;
};

struct DriveDesc
{
    uint32_t driveType = 0;
    float spring = 0.0f;
    float damping = 0.0f;
    float forceLimit = FLT_MAX;
};

enum D6JointFlags : uint32_t
{
    kD6SlerpDrive = 1,
};

struct D6JointDesc : JointDesc
{
    int32_t xMotion = kMotionFree, yMotion = kMotionFree, zMotion = kMotionFree;
    int32_t twistMotion = kMotionFree, swing1Motion = kMotionFree, swing2Motion = kMotionFree;
    SoftLimitDesc linearLimit;
    SoftLimitDesc swing1Limit;
    SoftLimitDesc swing2Limit;
    SoftLimitPairDesc twistLimit;
    DriveDesc xDrive, yDrive, zDrive;
    DriveDesc swingDrive, twistDrive, slerpDrive;
    Vec3 drivePosition;
    Quat driveOrientation;
    Vec3 driveLinearVelocity;
    Vec3 driveAngularVelocity;
    int32_t projectionMode = kProjectionNone;
    float projectionDistance = 0.1f;
    float projectionAngle = 0.0872665f;
    uint32_t flags = 0;

    bool IsValid() const;
};
enum DistanceJointFlags : uint32_t
{
    kDistanceMaxEnabled = 1,
    kDistanceMinEnabled = 2,
    kDistanceSpringEnabled = 4,
};

// The anchors' distance kept between the two limits by the spring: outside the band a force of spring x the
// distance beyond the limit plus damper x the speed apart pulls or pushes the anchors, inside it none. The limits
// act only through the spring.
struct DistanceJointDesc : JointDesc
{
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    SpringDesc spring;
    uint32_t flags = 0;

    // Finite, non-negative distances with the minimum not above the maximum, a non-negative spring and damper.
    bool IsValid() const;
};
} // namespace physics
