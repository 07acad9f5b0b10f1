#pragma once
// The small records the joint components serialize: springs, motors, limits and drives. Angles are degrees.
#include <cfloat>
#include <cmath>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Serialize/SerializeTypes.h"

namespace Orvel
{
constexpr float kJointDegreesToRadians = 3.14159265f / 180.0f;

struct JointSpring
{
    static const char* GetTypeString() { return "JointSpring"; }
    static constexpr bool kMightContainPPtr = false;
    float spring = 0.0f;
    float damper = 0.0f;
    float targetPosition = 0.0f;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(spring, "spring");
        transfer.Transfer(damper, "damper");
        transfer.Transfer(targetPosition, "targetPosition");
    }
};

struct JointMotor
{
    static const char* GetTypeString() { return "JointMotor"; }
    static constexpr bool kMightContainPPtr = false;
    float targetVelocity = 0.0f;
    float force = 0.0f;
    SInt32 freeSpin = 0;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(targetVelocity, "targetVelocity");
        transfer.Transfer(force, "force");
        transfer.Transfer(freeSpin, "freeSpin");
    }
};

// The hardness of either side is never serialized.
struct JointLimits
{
    static const char* GetTypeString() { return "JointLimits"; }
    static constexpr bool kMightContainPPtr = false;
    float min = 0.0f;
    float minBounce = 0.0f;
    float minHardness = 0.0f;
    float max = 0.0f;
    float maxBounce = 0.0f;
    float maxHardness = 0.0f;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(min, "min");
        transfer.Transfer(max, "max");
        transfer.Transfer(minBounce, "minBounce");
        transfer.Transfer(maxBounce, "maxBounce");
    }
};

struct SoftJointLimit
{
    static const char* GetTypeString() { return "SoftJointLimit"; }
    static constexpr bool kMightContainPPtr = false;
    float limit = 0.0f;
    float bounciness = 0.0f;
    float spring = 0.0f;
    float damper = 0.0f;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(limit, "limit");
        transfer.Transfer(bounciness, "bounciness");
        transfer.Transfer(spring, "spring");
        transfer.Transfer(damper, "damper");
    }
};

struct JointDrive
{
    static const char* GetTypeString() { return "JointDrive"; }
    static constexpr bool kMightContainPPtr = false;
    SInt32 mode = 0;
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = FLT_MAX;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(mode, "mode");
        transfer.Transfer(positionSpring, "positionSpring");
        transfer.Transfer(positionDamper, "positionDamper");
        transfer.Transfer(maximumForce, "maximumForce");
    }
};

struct StoredQuaternionf
{
    static const char* GetTypeString() { return "Quaternionf"; }
    static constexpr bool kMightContainPPtr = false;
    float x, y, z, w;
    template <class T>
    void Transfer(T& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

template <class TransferFunction>
void TransferQuaternion(TransferFunction& transfer, Quaternionf& value, const char* name)
{
    StoredQuaternionf stored{value.x, value.y, value.z, value.w};
    transfer.Transfer(stored, name);
    value = Quaternionf(stored.x, stored.y, stored.z, stored.w);
}

// Values from scene data that the kit cannot take: non-finite ones become the fallback.
inline void KeepFinite(float& value, float fallback)
{
    if (!std::isfinite(value))
        value = fallback;
}
void KeepFinite(JointSpring& spring);
void KeepFinite(JointMotor& motor);
void KeepFinite(JointLimits& limits);
void KeepFinite(SoftJointLimit& limit);
void KeepFinite(JointDrive& drive);
} // namespace Orvel
