#pragma once
// The records the scene's report objects collect while it steps, and the report objects themselves.
// The manager owns the record vectors and empties them after each step.
#include <cstdint>
#include <vector>

#include "Platform/Physics/PhysicsTypes.h"
#include "Runtime/Math/Vector3.h"

class Collider;
class Rigidbody;

struct TriggerRecord
{
    int32_t status; // 1 entered, 2 left, other values stayed
    Collider* trigger;
    Collider* other;
};

struct ContactPointRecord
{
    Collider* colliders[2];
    Vector3f position;
    Vector3f normal;
};

struct ContactRecord
{
    uint32_t events;
    uint8_t flipped;
    Rigidbody* bodies[2];
    Collider* colliders[2];
    Vector3f normalForce;
    Vector3f frictionForce;
    Vector3f relativeVelocity;
    std::vector<ContactPointRecord> points;
};

struct JointBreakRecord
{
    float breakImpulse;
    int32_t jointInstanceID;
};

class TriggerMessage : public physics::TriggerReport
{
public:
    explicit TriggerMessage(std::vector<TriggerRecord>& records) : m_Records(&records) {}
    void onTrigger(physics::Shape& triggerShape, physics::Shape& otherShape, uint32_t status) override;

private:
    std::vector<TriggerRecord>* m_Records;
};

class ContactMessage : public physics::ContactReport
{
public:
    explicit ContactMessage(std::vector<ContactRecord>& records) : m_Records(&records) {}
    void onContactNotify(physics::ContactPair& pair, uint32_t events) override;

private:
    std::vector<ContactRecord>* m_Records;
};

class BrokenJointMessage : public physics::UserNotify
{
public:
    explicit BrokenJointMessage(std::vector<JointBreakRecord>& records) : m_Records(&records) {}
    bool onJointBreak(float breakingImpulse, void* joint) override;
    void onWake(physics::Actor**, uint32_t) override {}
    void onSleep(physics::Actor**, uint32_t) override {}

private:
    std::vector<JointBreakRecord>* m_Records;
};
